#!/usr/bin/env bash
# A start from the installed desktop entry, as a desktop makes it (gio launch, from /), runs in the
# per-user data directory and keeps its score file there; a start from a terminal keeps it in the
# directory it was started in. HOME and XDG_DATA_HOME point into a scratch directory.
set -u
build=$1 app_id=$2 run_under_xvfb=$3
work=$(mktemp -d /tmp/glowtrace-launch-XXXXXX)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

command -v gio >/dev/null || { echo "FAIL: gio is not installed (scripts/install-deps.sh installs it)"; exit 1; }
if ! "${CMAKE:-cmake}" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi

# Each case starts the game one way, waits until its window shows (the score file is made before
# that), closes it and says where the score file is.
cat >"$work/start.sh" <<'SCRIPT'
set -u
how=$1 prefix=$2 app_id=$3 from=$4 log=$5
cd "$from"
case $how in
  desktop) gio launch "$prefix/share/applications/$app_id.desktop" >"$log.out" 2>"$log.err" ;;
  terminal) "$prefix/games/glowtrace" >"$log.out" 2>"$log.err" & ;;
esac
window=$(timeout 60 xdotool search --sync --onlyvisible --name Glowtrace 2>/dev/null | head -n1)
[ -n "$window" ] || { echo "no visible Glowtrace window within 60 s"; cat "$log.err"; exit 1; }
pid=$(xdotool getwindowpid "$window")
kill "$pid"
for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || exit 0; sleep 0.1; done
echo "the game did not end on SIGTERM"; kill -9 "$pid"; exit 1
SCRIPT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# case NAME HOW FROM XDG_DATA_HOME EXPECTED-SCORE-FILE
launch() {
  local name=$1 how=$2 from=$3 xdg=$4 expected=$5
  local home=$work/$name/home
  mkdir -p "$home"
  local before_root=absent
  [ -e /GLOWTRACE.DAT ] && before_root=present
  if ! env -u XDG_DATA_HOME HOME="$home" ${xdg:+XDG_DATA_HOME="$xdg"} SDL_AUDIODRIVER=dummy \
       "$run_under_xvfb" bash "$work/start.sh" "$how" "$prefix" "$app_id" "$from" "$work/$name/game"; then
    fail "$name: the game did not start and end"
    return
  fi
  if [ ! -f "$expected" ]; then
    fail "$name: no score file at $expected; found: $(find "$work/$name" -name GLOWTRACE.DAT)"
  elif [ "$(stat -c %s "$expected")" != 720 ]; then
    fail "$name: the score file is $(stat -c %s "$expected") bytes"
  fi
  found=$(find "$work/$name" -name GLOWTRACE.DAT | grep -vxF "$expected")
  [ -z "$found" ] || fail "$name: score files elsewhere too: $found"
  if [ "$before_root" = absent ] && [ -e /GLOWTRACE.DAT ]; then
    rm -f /GLOWTRACE.DAT
    fail "$name: the game wrote its score file into /"
  fi
  for stream in out err; do
    [ -s "$work/$name/game.$stream" ] && fail "$name: std$stream not empty: $(cat "$work/$name/game.$stream")"
  done
}

launch xdg desktop / "$work/xdg/data" "$work/xdg/data/glowtrace/GLOWTRACE.DAT"
[ "$(stat -c %a "$work/xdg/data" 2>/dev/null)" = 700 ] || fail "xdg: the data directory it made is not private"
launch home desktop / "" "$work/home/home/.local/share/glowtrace/GLOWTRACE.DAT"
mkdir -p "$work/terminal/cwd"
launch terminal terminal "$work/terminal/cwd" "$work/terminal/data" "$work/terminal/cwd/GLOWTRACE.DAT"

[ $failures -eq 0 ] && echo "desktop launch: all checks passed"
exit $((failures > 0))
