#!/usr/bin/env bash
# The accessibility test's session: a private D-Bus session bus with AT-SPI's bus and registry, the
# game with Qt's bridge on, and the client. Exit 77 (skipped) only when the buses cannot start.
set -u
if [ -z "${GLOWTRACE_ATSPI_SESSION:-}" ]; then
  command -v dbus-run-session >/dev/null || { echo "skipped: dbus-run-session is missing (package dbus)"; exit 77; }
  export GLOWTRACE_ATSPI_SESSION=1
  exec timeout -k 5 90 dbus-run-session -- "$0" "$@"
fi

game=$(realpath "$1")
client=$(dirname "$0")/atspi_client.py
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "skipped: $launcher is missing (package at-spi2-core)"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: pyatspi is missing (package python3-pyatspi)"; exit 77; }

work=$(mktemp -d /tmp/glowtrace-atspi-XXXXXX)
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
pids+=($!)
# Asking the bus for the name would start a second launcher by activation; this only looks.
owned=""
for _ in $(seq 1 100); do
  owned=$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | tr -d ' ')
  [ "$owned" = "booleantrue" ] && break
  sleep 0.1
done
if [ "$owned" != "booleantrue" ]; then
  echo "skipped: the AT-SPI bus did not start"
  cat "$work/launcher.log"
  exit 77
fi

# The Advanced block's first entry: "Ann" with 3.
head -c 480 /dev/zero >"$work/GLOWTRACE.DAT"
printf 'Ann' >>"$work/GLOWTRACE.DAT"
head -c 17 /dev/zero >>"$work/GLOWTRACE.DAT"
printf '\003' >>"$work/GLOWTRACE.DAT"
head -c 219 /dev/zero >>"$work/GLOWTRACE.DAT"

(cd "$work" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C LANGUAGE= LC_ALL= exec "$game") >"$work/game.log" 2>&1 &
pids+=($!)
/usr/bin/python3 "$client"
status=$?
[ $status -ne 0 ] && cat "$work/game.log"
exit $status
