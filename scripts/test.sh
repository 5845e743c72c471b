#!/usr/bin/env bash
# Builds Glowtrace with its tests and runs every test (unit tests offscreen, window tests under Xvfb),
# then proves them again: the whole suite under AddressSanitizer with UndefinedBehaviorSanitizer,
# the tests that start tone workers or touch the sound output under ThreadSanitizer, and the score
# file fuzzer for a bounded number of inputs. Any sanitizer report fails its run. Every run goes
# ahead whatever the one before found; the exit status is non-zero if any of them failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The run gets a session bus, as a desktop session has, when it has none: without one, every test
# process whose sound output starts SDL would have libdbus fork to autolaunch a bus, and under a
# sanitizer such a child can hang for good. The real-window tests start buses of their own.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- bash "$PWD/scripts/test.sh" "$@"
fi
jobs=$(nproc)
failed=()
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
say() { printf '\n== %s (%d min %02d s so far)\n' "$1" $((SECONDS / 60)) $((SECONDS % 60)) >&2; }

# Runs one build's suite. The real-window suites drive real X servers and a window manager with
# XTEST events and watch the screen; on a heavily loaded machine one of them has, rarely, lost an
# event, and the whole-tone test, which plays against real sound servers, can be starved by another
# process that takes the cores while it runs. When only those failed they run once more, and the
# rerun is announced; a failure of any other test, or of one of those twice, fails the run.
run_suite() {
  local dir=$1
  shift
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure "$@" && return 0
  local list="$dir/Testing/Temporary/LastTestsFailed.log"
  [ -s "$list" ] && ! grep -v -q -E '^[0-9]+:(xwin|SoundWholeTones$)' "$list" || return 1
  say "Real-window suites again, once: $(cut -d: -f2 "$list" | tr '\n' ' ')"
  ctest --test-dir "$dir" --rerun-failed --output-on-failure "$@"
}

run_suite build --timeout 600 || failed+=("tests")

sanitizers="$PWD/tests/sanitizers"

# The whole suite but the whole-tone test: what it guards is the tone's timing at a real server, which
# the plain build measures; the same sound paths run here in the other real-server tests.
say "AddressSanitizer and UndefinedBehaviorSanitizer: the whole suite"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOWTRACE_SANITIZE=address \
  -DGLOWTRACE_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS="suppressions=$sanitizers/lsan.supp:print_suppressions=0" \
  run_suite build-asan --timeout 1800 -E '^SoundWholeTones$' || failed+=("AddressSanitizer tests")

say "ThreadSanitizer: tone workers and the sound output"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOWTRACE_SANITIZE=thread \
  -DGLOWTRACE_BENCH=OFF >/dev/null
cmake --build build-tsan --target glowtrace_tests -j "$jobs"
# ThreadSanitizer's memory layout needs the address space unrandomised on kernels with many bits of
# randomisation; where the personality cannot be changed (some containers) it runs as it is.
no_aslr=()
if setarch "$(uname -m)" -R true 2>/dev/null; then no_aslr=(setarch "$(uname -m)" -R); fi
# Against a real PulseAudio, SDL's PulseAudio driver and libpulse, which ThreadSanitizer cannot see
# into, share memory between their threads (and with the server) in ways that it reports as races;
# the output's own code runs here through SDL's disk and dummy drivers, as does the output that
# loads the sound module, with a stand-in for it and with the module itself. libpipewire's output
# runs against a private PipeWire (its plays, its thread loop and the graph's real-time thread, with
# the lock-free mailbox between them; its tones' timing is the plain build's to check).
tsan_tests='SoundOutput*:SoundWorker*:RobustSound*:Soak*:OnDemandSound*:SoundModule*:VoiceMailbox*:WorkerThreads*'
tsan_tests+=':*ServerOutput*/PipeWire:*PipeWireOutput*:-*SoundOutputPulse*:*EveryToneArrivesWhole*'
(
  cd build-tsan/tests
  QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    "${no_aslr[@]}" ./glowtrace_tests --gtest_filter="$tsan_tests" --gtest_brief=1
) || failed+=("ThreadSanitizer tests")

say "libFuzzer: the score file through LoadScores and every level's panel"
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz --target score_file_fuzzer -j "$jobs"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS="suppressions=$sanitizers/lsan.supp:print_suppressions=0" \
  ctest --test-dir build-fuzz --output-on-failure --timeout 1800 || failed+=("fuzz test")

say "done"
if [ ${#failed[@]} -ne 0 ]; then
  printf 'Failed: %s\n' "$(IFS=,; echo "${failed[*]}" | sed 's/,/, /g')" >&2
  exit 1
fi
