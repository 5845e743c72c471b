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

. "$(dirname "$0")/atspi_bus.sh"
start_atspi_bus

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
