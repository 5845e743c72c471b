#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb server, which it starts and stops itself;
# GLOWTRACE_XVFB_SCREEN sets the screen (1280x1024x24 unless given).
set -u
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
"$@"
status=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
rm -rf "$runtime"
exit $status
