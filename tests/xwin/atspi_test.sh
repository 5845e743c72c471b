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
. "$(dirname "$0")/atspi_session.sh"

seed_scores "$work/GLOWTRACE.DAT"

(cd "$work" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C LANGUAGE= LC_ALL= exec "$game") >"$work/game.log" 2>&1 &
pids+=($!)
/usr/bin/python3 "$client"
status=$?
[ $status -ne 0 ] && cat "$work/game.log"
exit $status
