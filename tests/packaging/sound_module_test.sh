#!/usr/bin/env bash
# The game's binary as a process on a private X server: it starts with neither its sound module
# nor SDL in memory, loads the module from where it looks for it (beside itself in the build tree,
# under lib/games/glowtrace in an installed tree) once a lamp key is first pressed, and, beside a
# module that is no shared object, stays up and silent with nothing on standard error.
# Usage: sound_module_test.sh GLOWTRACE_BINARY RUN_UNDER_XVFB
set -u
binary=$(realpath "$1") run_under_xvfb=$2
work=$(mktemp -d /tmp/glowtrace-module-XXXXXX)
trap 'rm -rf "$work"' EXIT

cat >"$work/press.sh" <<'SCRIPT'
set -u
binary=$1 play=$2
cd "$play"
"$binary" >game.out 2>game.err &
game=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name Glowtrace | head -n1)
if [ -z "$window" ]; then echo "no visible Glowtrace window within 30 s"; kill "$game"; exit 1; fi
grep -E 'glowtrace-sound\.so|libSDL2' "/proc/$game/maps" | awk '{print $6}' | sort -u >at-start.maps
# Real key presses (XTEST) into the focused window, as a player's.
xdotool windowfocus --sync "$window" 2>>xdotool.err
xdotool key 1 2>>xdotool.err
# The module loads on a thread of the game's; given ten seconds, well past the tenth it takes.
for _ in $(seq 1 100); do
  grep -q 'glowtrace-sound\.so' "/proc/$game/maps" && break
  sleep 0.1
done
xdotool key ctrl+n 2>>xdotool.err
sleep 1
grep -E 'glowtrace-sound\.so|libSDL2' "/proc/$game/maps" | awk '{print $6}' | sort -u >after-press.maps
kill -0 "$game" 2>/dev/null && echo alive >state
kill "$game"; wait "$game" 2>/dev/null
SCRIPT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
run() {  # the binary, a play directory
  mkdir -p "$2"
  SDL_AUDIODRIVER=dummy "$run_under_xvfb" bash "$work/press.sh" "$1" "$2" || fail "$1 did not run: see above"
}

# Where the binary looks: beside itself, then its installed place.
folder=$(dirname "$binary")
module=$folder/glowtrace-sound.so
[ -f "$module" ] || module=$(realpath -m "$folder/../lib/games/glowtrace/glowtrace-sound.so")
[ -f "$module" ] || { echo "FAIL: no glowtrace-sound.so beside $binary nor in ../lib/games/glowtrace"; exit 1; }

run "$binary" "$work/play"
[ -s "$work/play/at-start.maps" ] && fail "loaded at start, before any press: $(tr '\n' ' ' <"$work/play/at-start.maps")"
grep -qxF "$module" "$work/play/after-press.maps" || fail "after a lamp key, $module is not loaded"
grep -q libSDL2 "$work/play/after-press.maps" || fail "after a lamp key, SDL is not loaded"
[ -f "$work/play/state" ] || fail "the game did not survive the press"
for stream in out err; do
  [ -s "$work/play/game.$stream" ] && fail "the game wrote to std$stream: $(cat "$work/play/game.$stream")"
done

# A copy of the binary with a module beside it that cannot be loaded: the game plays on in silence.
mkdir "$work/broken"
cp "$binary" "$work/broken/glowtrace"
echo "not a shared object" >"$work/broken/glowtrace-sound.so"
run "$work/broken/glowtrace" "$work/broken/play"
[ -f "$work/broken/play/state" ] || fail "beside a broken module, the game did not survive a lamp key and a New Game"
grep -q libSDL2 "$work/broken/play/after-press.maps" && fail "beside a broken module, SDL was loaded all the same"
for stream in out err; do
  [ -s "$work/broken/play/game.$stream" ] &&
    fail "beside a broken module, the game wrote to std$stream: $(cat "$work/broken/play/game.$stream")"
done

[ $failures -eq 0 ] && echo "sound module: loaded on the first press from $module, none at start; a broken one is silent"
exit $((failures > 0))
