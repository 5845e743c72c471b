# Sourced by the accessibility tests: starts AT-SPI's bus launcher on the session bus and waits for its
# bus; with `launcher`, `work` and `pids` set by the caller. launch_atspi_bus returns 1 when the bus
# does not start; start_atspi_bus then exits 77 (skipped).
launch_atspi_bus() {
  "$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
  pids+=($!)
  # Asking the bus for the name would start a second launcher by activation; this only looks.
  local owned=""
  for _ in $(seq 1 100); do
    owned=$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | tr -d ' ')
    [ "$owned" = "booleantrue" ] && return 0
    sleep 0.1
  done
  return 1
}
start_atspi_bus() {
  launch_atspi_bus && return 0
  echo "skipped: the AT-SPI bus did not start"
  cat "$work/launcher.log"
  exit 77
}
