# Sourced by the tests that drive the game over AT-SPI, inside their private D-Bus session: skips
# (exit 77) when AT-SPI's bus or pyatspi is missing or the bus does not start; makes the scratch
# directory `work`, removed at exit with the processes listed in `pids`; and gives seed_scores.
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

. "$(dirname "${BASH_SOURCE[0]}")/atspi_bus.sh"
start_atspi_bus

# Writes a score file to $1 whose Advanced block's first entry is "Ann" with 3.
seed_scores() {
  head -c 480 /dev/zero >"$1"
  printf 'Ann' >>"$1"
  head -c 17 /dev/zero >>"$1"
  printf '\003' >>"$1"
  head -c 219 /dev/zero >>"$1"
}
