#!/usr/bin/env bash
# The launch feedback under Wayland: a game started with an activation token, as a desktop starts
# an entry with StartupNotify=true, hands the token back to the compositor once its window is up.
# A private headless sway is the compositor; the game's own protocol log shows what it sent. A box
# there keeps the frame sway draws.
# `wayland_startup_test.sh GLOWTRACE`; exit 77 (skipped) when no compositor can be started.
set -u
binary=$(realpath "$1")
work=$(mktemp -d /tmp/glowtrace-wayland-XXXXXX)
chmod 755 "$work"
compositor=
cleanup() {
  # $compositor is the subshell that runs `run`; sway is its child, and outlives it unless killed.
  if [ -n "$compositor" ]; then
    pkill -P "$compositor" 2>/dev/null || kill "$compositor" 2>/dev/null
    wait "$compositor" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

skip() { echo "SKIP: $*"; exit 77; }
command -v sway >/dev/null || skip "sway is not installed"
[ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so ] ||
  ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 || skip "Qt's Wayland plugin is not installed"

# sway refuses to run as root; under root the compositor and the game run as "nobody".
as_user=()
if [ "$(id -u)" -eq 0 ]; then as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi
mkdir -m 700 "$work/runtime" "$work/game"
: >"$work/sway.conf"
[ ${#as_user[@]} -eq 0 ] || chown -R 65534:65534 "$work/runtime" "$work/game" "$work/sway.conf"
# That user may not reach the build tree (a clone in root's home, say), so the program runs from a
# copy beside the test's own files: everything it shows is built in (the sound module, left behind,
# is not needed here; without it the game is silent).
if [ ${#as_user[@]} -ne 0 ]; then
  install -m 755 "$binary" "$work/glowtrace"
  binary=$work/glowtrace
fi
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u DESKTOP_STARTUP_ID -u XDG_ACTIVATION_TOKEN HOME="$work" \
    XDG_RUNTIME_DIR="$work/runtime" "$@"
}

run WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman "${as_user[@]}" \
  sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
compositor=$!
socket=
for _ in $(seq 100); do
  socket=$(cd "$work/runtime" && ls wayland-* 2>/dev/null | grep -v lock | head -n1)
  [ -n "$socket" ] && break
  kill -0 "$compositor" 2>/dev/null || break
  sleep 0.1
done
[ -n "$socket" ] || { tail -n 5 "$work/sway.log"; skip "the headless compositor did not start"; }

token=glowtrace-launch-$$
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# The game runs until its window has been shown and the token could have gone back; the protocol
# log says whether it did.
(cd "$work/game" && run WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland SDL_AUDIODRIVER=dummy LANG=C.UTF-8 \
  XDG_ACTIVATION_TOKEN="$token" WAYLAND_DEBUG=1 "${as_user[@]}" timeout 8 "$binary" >"$work/game.log" 2>&1)
grep -q 'xdg_activation_v1@[0-9]*\.activate("'"$token"'", wl_surface@' "$work/game.log" ||
  fail "the game did not hand its activation token back: $(grep -m3 -E 'xdg_activation|error' "$work/game.log")"
grep -q 'xdg_toplevel@[0-9]*\.set_title("Waiting for new game - Glowtrace v1.0")' "$work/game.log" ||
  fail "the main window did not appear under the compositor"

# sway draws the frames itself (xdg-decoration): the box that tells of an unusable data directory,
# up with the main window, is left in the compositor's frame as the main window is, not framed by
# the game. Each window that leaves its frame to the compositor asks for a decoration object.
: >"$work/not-a-dir"
[ ${#as_user[@]} -eq 0 ] || chown 65534:65534 "$work/not-a-dir"
(cd "$work/game" && run WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland SDL_AUDIODRIVER=dummy LANG=C.UTF-8 \
  XDG_DATA_HOME="$work/not-a-dir" WAYLAND_DEBUG=1 "${as_user[@]}" timeout 8 "$binary" --data-dir >"$work/box.log" 2>&1)
grep -q 'xdg_toplevel@[0-9]*\.set_title("Glowtrace v1.0")' "$work/box.log" ||
  fail "the data directory's box did not appear under the compositor"
decorations=$(grep -c -- '-> zxdg_decoration_manager_v1@[0-9]*\.get_toplevel_decoration(' "$work/box.log")
[ "$decorations" -eq 2 ] ||
  fail "$decorations windows, not the main window and the box, left their frames to the compositor"

[ $failures -eq 0 ] && echo "wayland startup: the token went back with the main window, the box in sway's frame"
exit $((failures > 0))
