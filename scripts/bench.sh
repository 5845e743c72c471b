#!/usr/bin/env bash
# Builds the benchmarks and runs each of them once, printing their figures: frame composition, the
# tone latency, the lamp timing of a real showing, press to paint, the program's start, memory and
# CPU beside a bare Qt main window with a menu bar (those on a private Xvfb server), the tones end
# to end on a private PulseAudio server and from the game's own window to a private PipeWire's
# sink (each benchmark that needs one starts its own, and says so when it cannot), then the soak's
# peak memory.
# GLOWTRACE_BUILD_DIR chooses the build directory (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${GLOWTRACE_BUILD_DIR:-build}
bash scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOWTRACE_BENCH=ON >/dev/null
cmake --build "$build" --target bench glowtrace glowtrace_tests -j "$(nproc)" >/dev/null

xvfb=tests/xwin/run-under-xvfb.sh
section() { printf '\n== %s\n' "$*"; }

section "Machine"
printf '%s, %s cores, %s, %s\n' "$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)" "$(nproc)" \
  "$(uname -sr)" "$(date -u '+%Y-%m-%d %H:%M UTC')"

for source in bench/*_bench.cpp; do
  name=$(basename "$source" .cpp)
  program="$build/bench/$name"
  case "$name" in
    showing_bench | press_bench)
      section "$name (real window, Xvfb)"
      SDL_AUDIODRIVER=dummy "$xvfb" "$program" ;;
    game_sound_bench)
      section "$name (real window, Xvfb, private PipeWire)"
      "$xvfb" "$program" ;;
    process_bench)
      # A screen big enough for the window at three times the pixels as well.
      section "$name (real program, Xvfb)"
      GLOWTRACE_XVFB_SCREEN=2560x2048x24 "$xvfb" "$program" "$build/src/glowtrace" ;;
    *)
      section "$name"
      "$program" ;;
  esac
done

section "Soak: 10,000 games in virtual time"
report=$(mktemp)
"$build/tests/glowtrace_tests" --gtest_filter='Soak.*' --gtest_brief=1 --gtest_output="xml:$report" >/dev/null
property() { sed -n "s/.*name=\"$1\" value=\"\([^\"]*\)\".*/\1/p" "$report" | head -n1; }
seconds=$(sed -n 's/.*<testcase name="[^"]*" .* time="\([0-9.]*\)".*/\1/p' "$report" | head -n1)
printf 'checked in %s s; peak RSS of the test process %s KiB; heap growth after the warm-up %s bytes\n' \
  "$seconds" "$(property peak_rss_kib)" "$(property heap_growth_bytes)"
rm -f "$report"
