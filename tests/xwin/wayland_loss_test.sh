#!/usr/bin/env bash
# The game on a private headless Weston loses its compositor while a new high score's name is being
# entered: it must still save the entry, with the name typed, and exit with 1. The game is played
# over AT-SPI on a private D-Bus session. Exit 77 (skipped) when Weston, Qt's Wayland plugin or the
# buses cannot run here.
set -u
if [ -z "${GLOWTRACE_WAYLAND_SESSION:-}" ]; then
  command -v dbus-run-session >/dev/null || { echo "skipped: dbus-run-session is missing (package dbus)"; exit 77; }
  export GLOWTRACE_WAYLAND_SESSION=1
  exec timeout -k 5 120 dbus-run-session -- "$0" "$@"
fi

game=$(realpath "$1")
here=$(dirname "$0")
command -v weston >/dev/null || { echo "skipped: weston is missing (package weston)"; exit 77; }
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  { echo "skipped: Qt's Wayland plugin is missing (package qt6-wayland)"; exit 77; }
. "$here/atspi_session.sh"

export XDG_RUNTIME_DIR="$work"
unset DISPLAY
weston --backend=headless-backend.so --socket=glowtrace-wayland --idle-time=0 >"$work/weston.log" 2>&1 &
weston=$!
pids+=($weston)
for _ in $(seq 1 100); do
  [ -S "$work/glowtrace-wayland" ] && break
  sleep 0.1
done
[ -S "$work/glowtrace-wayland" ] || { echo "skipped: weston did not start headless"; cat "$work/weston.log"; exit 77; }

# The new score of 1 goes in below Ann's 3, at byte 504 (entry 21).
mkdir "$work/game"
file="$work/game/GLOWTRACE.DAT"
seed_scores "$file"
cp "$file" "$work/expected"
printf 'Compositor gone' | dd of="$work/expected" bs=1 seek=504 conv=notrunc status=none
printf '\001' | dd of="$work/expected" bs=1 seek=524 conv=notrunc status=none

# A headless Weston has no seat: Qt 6.4's Wayland input method then crashes an edit box that draws
# its caret (QWaylandInputDevice::textInput on no device), so the game takes no input method here.
(cd "$work/game" && WAYLAND_DISPLAY=glowtrace-wayland QT_QPA_PLATFORM=wayland QT_IM_MODULE=none \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C LANGUAGE= LC_ALL= exec "$game") >"$work/game.log" 2>&1 &
game_pid=$!
pids+=($game_pid)
if ! PYTHONPATH="$here" /usr/bin/python3 "$here/wayland_loss_client.py" "Compositor gone"; then
  cat "$work/game.log"
  exit 1
fi
kill -KILL "$weston"
wait "$weston" 2>/dev/null
status=0
wait "$game_pid"
code=$?
if [ "$code" -ne 1 ]; then
  echo "FAIL: the game exited with $code, not 1, when its compositor went"
  status=1
fi
if ! cmp "$work/expected" "$file"; then
  echo "FAIL: the score file is not the one with the entry and its name:"
  od -A d -c "$file" | sed -n '30,36p'
  status=1
fi
[ $status -ne 0 ] && cat "$work/game.log"
[ $status -eq 0 ] && echo "passed"
exit $status
