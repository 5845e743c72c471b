#!/usr/bin/env bash
# A short game by ear through the real Orca: a private D-Bus session with AT-SPI's bus, a private
# speech-dispatcher speaking through its dummy output, Orca writing its debug log, the game, and the
# player (orca_player.py) who listens to that log and answers by keys. Exit 77 (skipped), with the
# reason, where Orca cannot run.
set -u
if [ -z "${GLOWTRACE_ORCA_SESSION:-}" ]; then
  command -v dbus-run-session >/dev/null || { echo "skipped: dbus-run-session is missing (package dbus)"; exit 77; }
  export GLOWTRACE_ORCA_SESSION=1
  exec timeout -k 5 150 dbus-run-session -- "$0" "$@"
fi

game=$(realpath "$1")
player=$(dirname "$0")/orca_player.py
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "skipped: $launcher is missing (package at-spi2-core)"; exit 77; }
command -v orca >/dev/null || { echo "skipped: orca is missing (package orca)"; exit 77; }
[ -x /usr/lib/speech-dispatcher-modules/sd_dummy ] || { echo "skipped: speech-dispatcher's dummy output is missing (package speech-dispatcher)"; exit 77; }
command -v xdotool >/dev/null || { echo "skipped: xdotool is missing (package xdotool)"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: pyatspi is missing (package python3-pyatspi)"; exit 77; }

work=$(mktemp -d /tmp/glowtrace-orca-XXXXXX)
pids=()
# Orca takes its time to close down on SIGTERM, and may hang doing it; what has not gone after a
# few seconds is killed.
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for _ in $(seq 1 30); do
    alive=false
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=true; done
    $alive || break
    sleep 0.1
  done
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

# Orca and speech-dispatcher read their settings from homes of their own, so no user's settings
# change what is said, and speech goes to the dummy output.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export GSETTINGS_BACKEND=memory
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$work/orca"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
LogDir "$work"
CONF

# Orca's speech client finds this server on its socket under XDG_RUNTIME_DIR and starts no other.
speech-dispatcher --run-single --timeout 0 --config-dir "$XDG_CONFIG_HOME/speech-dispatcher" \
  --log-dir "$work" --pid-file "$work/speechd.pid" >"$work/speechd.out" 2>&1 &
pids+=($!)

. "$(dirname "$0")/atspi_bus.sh"
start_atspi_bus

# Orca writes its debug log through a buffer that it flushes only now and then; written to a
# terminal, which `script` gives it, the log is written line by line as Orca speaks.
script --quiet --flush --return --command "orca -u '$work/orca' --debug-file=/dev/stdout" "$work/orca.log" \
  </dev/null >"$work/orca.out" 2>&1 &
pids+=($!)
for _ in $(seq 1 300); do
  grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$work/orca.log" 2>/dev/null && break
  sleep 0.1
done
if ! grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$work/orca.log" 2>/dev/null; then
  echo "skipped: Orca did not start speaking here"
  tail -n 20 "$work/orca.log" "$work/orca.out"
  exit 77
fi

# No score file: the game's first point takes the first place and asks for a name.
(cd "$work" && LANG=C LANGUAGE= LC_ALL= exec "$game") >"$work/game.log" 2>&1 &
pids+=($!)
/usr/bin/python3 "$player" "$work/orca.log"
status=$?
if [ $status -ne 0 ]; then
  echo "--- what Orca said"
  grep "SPEECH OUTPUT" "$work/orca.log"
  echo "--- the game's output"
  cat "$work/game.log"
fi
exit $status
