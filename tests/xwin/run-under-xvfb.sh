#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb server and a private D-Bus session bus, which it
# starts and stops itself; GLOWTRACE_XVFB_SCREEN sets the screen (1280x1024x24 unless given). With
# --openbox first, an openbox window manager runs on that server too.
set -u
with_openbox=false
if [ "${1:-}" = --openbox ]; then
  with_openbox=true
  shift
fi
runtime=$(mktemp -d /tmp/glowtrace-xwin-XXXXXX)
chmod 700 "$runtime"
exec 3> "$runtime/displayfd"
Xvfb -displayfd 3 -screen 0 "${GLOWTRACE_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -auth /dev/null >"$runtime/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
display=""
for _ in $(seq 1 100); do
  display=$(head -n1 "$runtime/displayfd" 2>/dev/null)
  [ -n "$display" ] && break
  sleep 0.1
done
if [ -z "$display" ]; then
  echo "Xvfb did not start" >&2
  cat "$runtime/xvfb.log" >&2
  kill "$xvfb" 2>/dev/null
  exit 1
fi
export DISPLAY=":$display" XDG_RUNTIME_DIR="$runtime"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# Every desktop session has a session bus. Without one, each D-Bus client in the game (Qt's
# accessibility bridge, SDL's audio start) asks libdbus to autolaunch a bus, which forks; a
# sanitizer's allocator can leave that child locked for good, and the game waiting on it.
bus=""
if command -v dbus-daemon >/dev/null; then
  dbus-daemon --session --nofork --nosyslog --address="unix:dir=$runtime" --print-address=4 \
    4>"$runtime/bus.address" >/dev/null 2>&1 &
  bus=$!
  for _ in $(seq 1 100); do
    [ -s "$runtime/bus.address" ] && break
    sleep 0.05
  done
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$runtime/bus.address")
  export DBUS_SESSION_BUS_ADDRESS
fi

wm=""
if $with_openbox; then
  # Its own configuration home, so no user's settings change what the tests see.
  XDG_CONFIG_HOME="$runtime/config" openbox --sm-disable >"$runtime/openbox.log" 2>&1 &
  wm=$!
  managed=false
  for _ in $(seq 1 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      managed=true
      break
    fi
    sleep 0.1
  done
  if ! $managed; then
    echo "openbox did not start" >&2
    cat "$runtime/openbox.log" >&2
    kill "$wm" "$xvfb" $bus 2>/dev/null
    exit 1
  fi
fi

"$@"
status=$?
[ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
[ -n "$bus" ] && kill "$bus" 2>/dev/null && wait "$bus" 2>/dev/null
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
rm -rf "$runtime"
exit $status
