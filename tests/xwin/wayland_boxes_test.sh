#!/usr/bin/env bash
# The boxes' own title bars on a Wayland compositor that leaves the frame to the client: a private
# Weston, nested on the private X server that run-under-xvfb.sh started, so that XTEST moves and
# clicks its pointer and the X screen shows its output. At the scale given, in every language, the
# About box and How to Play (and, once, the box of an unusable data directory) show the caption
# whole between the window icon and a close button alone; a click on that button closes the box and
# the game goes on; a drag on the bar moves the box. Weston's scene graph tells where each window is.
# `wayland_boxes_test.sh GLOWTRACE TITLE_BAR_PROBE SCALE`; exit 77 (skipped) where Weston cannot start.
# GLOWTRACE_BOX_LANGUAGES, when set, names the languages to check instead of all ten.
set -u
game=$(realpath "$1")
probe=$(realpath "$2")
scale=$3
skip() { echo "skipped: $*"; exit 77; }
command -v weston >/dev/null || skip "weston is missing (package weston)"
command -v weston-debug >/dev/null || skip "weston-debug is missing (package weston)"
ls /usr/lib/*/libweston-*/x11-backend.so >/dev/null 2>&1 || skip "Weston's X11 back end is missing"
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  skip "Qt's Wayland plugin is missing (package qt6-wayland)"
[ -n "${DISPLAY:-}" ] || skip "no X server to nest Weston in"
command -v xdotool >/dev/null && command -v import >/dev/null || skip "xdotool or ImageMagick's import is missing"

work=$(mktemp -d /tmp/glowtrace-boxes-XXXXXX)
chmod 700 "$work"
weston_pid=
game_pid=
pids=()  # AT-SPI's bus launcher
cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work
failures=0
fail() {
  echo "FAIL ($scale x, $language): $*"
  failures=$((failures + 1))
}

# The views of Weston's scene graph: one line each, "X Y WIDTH HEIGHT TITLE", in logical pixels.
views() {
  WAYLAND_DISPLAY=$socket timeout 5 weston-debug scene-graph 2>/dev/null |
    /usr/bin/python3 -c '
import re, signal, sys
signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # a reader that takes only the first line
title = None
for line in sys.stdin:
    m = re.search(r"top-level window \x27(.*)\x27 of ", line)
    if m:
        title = m.group(1)
        continue
    m = re.search(r"position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)", line)
    if m and title is not None:
        x, y, x2, y2 = map(int, m.groups())
        print(x, y, x2 - x, y2 - y, title)
    title = None'
}
# Waits until `test` (a command given the view lines on its input) succeeds; its output is kept.
found=
wait_views() {
  for _ in $(seq 100); do
    found=$(views | "$@") && [ -n "$found" ] && return 0
    sleep 0.1
  done
  return 1
}
main_view() { grep -m1 -- ' - Glowtrace v1\.0$'; }
box_view() { grep -v -- ' - Glowtrace v1\.0$' | head -n1; }
# Device pixels for logical ones.
px() { echo $(($1 * scale)); }
# Moves the pointer to logical X Y and waits until Weston has it there, as its cursor's place in the
# scene graph tells. Now and then Weston on X hears the pointer's buttons but not its motions, until
# the pointer leaves its window and comes back.
point_at() {
  local x=$1 y=$2
  for _ in $(seq 20); do
    xdotool mousemove --sync "$(px "$x")" "$(px "$y")" sleep 0.1
    WAYLAND_DISPLAY=$socket timeout 5 weston-debug scene-graph 2>/dev/null | grep -A1 'wl_pointer-cursor' |
      /usr/bin/python3 -c '
import re, sys
x, y = int(sys.argv[1]), int(sys.argv[2])
m = re.search(r"position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)", sys.stdin.read())
sys.exit(0 if m and abs(int(m.group(1)) - x) <= 32 and abs(int(m.group(2)) - y) <= 32 else 1)' "$x" "$y" && return 0
    xdotool mousemove --sync "$((1200 * scale + 20))" "$((900 * scale + 20))" sleep 0.1
  done
  return 1
}
# Clicks at logical X Y, once the client has heard of the pointer's arrival there.
click_at() {
  point_at "$1" "$2" || fail "Weston lost the pointer"
  xdotool sleep 0.2 click 1
}

# Checks the box on the view line `$1` in a screenshot; leaves the close button's centre in $close.
close=
check_bar() {
  local x y w h title
  read -r x y w h title <<<"$1"
  point_at 1190 890  # the pointer off the box, in the output's corner
  # The box may be on the output a frame or two after the compositor placed it.
  local said
  for _ in $(seq 20); do
    import -window root "$work/shot.png"
    said=$(cd "$work" && WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$probe" "$work/shot.png" "$x" "$y" "$w" \
      "$scale" "$title" 2>/dev/null) && break
    sleep 0.2
  done
  if [ "${said%% *}" != close ]; then
    fail "\"$title\": $said"
    # Kept for a look where the caller names a folder for it.
    [ -n "${GLOWTRACE_FAILED_SHOTS:-}" ] && cp "$work/shot.png" "$GLOWTRACE_FAILED_SHOTS/box-$scale-$language.png"
    return 1
  fi
  close=${said#close }
}
# Waits for the box titled `$1` to go while the main window stays; `$2` says what closed it.
wait_box_gone() {
  local title=$1
  wait_views /usr/bin/python3 -c '
import sys
lines = sys.stdin.read().splitlines()
titles = [l.split(" ", 4)[4] for l in lines if l.count(" ") >= 4]
ok = sys.argv[1] not in titles and any(t.endswith(" - Glowtrace v1.0") for t in titles)
print("gone" if ok else "")' "$title" || fail "$2 left \"$title\" open"
}
# Clicks the close button and waits for the box titled `$1` to go while the main window stays.
close_by_button() {
  local cx cy
  read -r cx cy <<<"$close"
  click_at $((cx / scale)) $((cy / scale))
  wait_box_gone "$1" "the close button"
}
# Presses the close button of the box titled `$1` as a screen reader does, over AT-SPI: a push
# button named `$2` in the box, pressed by its action; then waits for the box to go.
close_over_atspi() {
  PYTHONPATH=$(dirname "$0") /usr/bin/python3 - "$1" "$2" <<'PY' || { fail "over AT-SPI: no push button \"$2\" to press in \"$1\""; return; }
import sys
import pyatspi
from atspi_client import descendants, press, the_app, wait_for
title, name = sys.argv[1], sys.argv[2]
def close_button():
    app = the_app()
    boxes = [app.getChildAtIndex(i) for i in range(app.childCount)] if app else []
    return next((node for box in boxes if box is not None and box.name == title for node in descendants(box)
                 if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == name), None)
button = wait_for(close_button)
sys.exit(0 if button is not None and press(button) else 1)
PY
  wait_box_gone "$1" "pressing the close button over AT-SPI"
}
# AT-SPI's bus on the run's session bus, for the check above; where it cannot start, the check is
# left out, and the test says so.
atspi=
launcher=/usr/libexec/at-spi-bus-launcher
if [ "$scale" = 1 ] && [ -x "$launcher" ] && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null &&
  [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  . "$(dirname "$0")/atspi_bus.sh"
  launch_atspi_bus && atspi=1
fi
[ "$scale" != 1 ] || [ -n "$atspi" ] || echo "note: no AT-SPI bus here, so the close button is not pressed over AT-SPI"
extra_env=()
start_game() {
  (cd "$work/game" && exec env "${extra_env[@]}" ${atspi:+QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1} WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland QT_IM_MODULE=none SDL_AUDIODRIVER=dummy \
    LANG=C.UTF-8 LANGUAGE=$language LC_ALL= "$game" "$@") >"$work/game.log" 2>&1 &
  game_pid=$!
  wait_views main_view || { fail "the main window never showed: $(tail -n 3 "$work/game.log")"; return 1; }
  main=$found
}
stop_game() {
  kill -TERM "$game_pid"
  wait "$game_pid"
  local code=$?
  game_pid=
  [ "$code" -eq 0 ] || fail "the game exited with $code"
}

{
  language=-
  socket=glowtrace-boxes-$scale
  weston --backend=x11-backend.so --use-pixman --no-config --width=1200 --height=900 --scale="$scale" \
    --socket="$socket" --idle-time=0 --debug >"$work/weston.log" 2>&1 &
  weston_pid=$!
  for _ in $(seq 100); do
    [ -S "$work/$socket" ] && break
    sleep 0.1
  done
  [ -S "$work/$socket" ] || { tail -n 5 "$work/weston.log"; skip "weston did not start on the X server"; }
  point_at 1190 890 || skip "Weston does not follow the X server's pointer"
  mkdir -p "$work/game"

  if [ "$scale" = 1 ]; then
    # The box that tells of an unusable data directory comes up with the main window itself.
    language=en
    : >"$work/not-a-dir"
    extra_env=(XDG_DATA_HOME="$work/not-a-dir")
    if start_game --data-dir; then
      if wait_views box_view && check_bar "$found"; then
        close_by_button "$(cut -d' ' -f5- <<<"$found")"
      else
        fail "no box of the data directory"
      fi
      stop_game
    fi
    extra_env=()
  fi

  for language in ${GLOWTRACE_BOX_LANGUAGES:-en de fr es it pt_BR nl pl ru ja}; do
    start_game || continue
    read -r mx my mw mh _ <<<"$main"
    # The About button on the board, 85 and 25 pixels in from the view's lower right corner, inside
    # the frame's 2-pixel edge and Qt's 3-pixel border.
    click_at $((mx + mw - 5 - 85)) $((my + mh - 5 - 25))
    if wait_views box_view && check_bar "$found"; then
      about=$(cut -d' ' -f5- <<<"$found")
      [ "$language" = en ] || [ "$about" != "About Glowtrace" ] || fail "the About caption is not translated"
      case "$atspi:$language" in
        1:en) close_over_atspi "$about" Close ;;
        1:fr) close_over_atspi "$about" Fermer ;;
        *) close_by_button "$about" ;;
      esac
    else
      fail "no About box"
    fi

    # The compositor gives the keyboard back to the main window once it is clicked: on the board's
    # lower left corner, away from the lamps, where a click between games does nothing.
    click_at $((mx + 20)) $((my + mh - 20))
    xdotool key F1
    if wait_views box_view && check_bar "$found"; then
      read -r bx by bw _ title <<<"$found"
      # A drag on the caption moves the box by as much, towards the output's middle, where it stays
      # whole on the output.
      dx=60 dy=40
      [ $((bx + bw / 2)) -lt 600 ] || dx=-60
      [ "$by" -lt 400 ] || dy=-40
      # The compositor moves the box with the pointer once it has taken the press as a move.
      point_at $((bx + bw / 2)) $((by + 8)) || fail "Weston lost the pointer"
      xdotool sleep 0.2 mousedown 1 sleep 0.5 mousemove_relative --sync -- "$(px $dx)" "$(px $dy)" mouseup 1
      if wait_views grep -m1 -F "$((bx + dx)) $((by + dy)) $bw "; then
        read -r bx by bw _ title <<<"$found"
        check_bar "$found" && close_by_button "$title"
      else
        fail "a drag on the title bar did not move How to Play from $bx $by by $dx $dy: $(views | box_view)"
        xdotool key Escape
      fi
    else
      fail "no How to Play box: $(views | tr '\n' ';')"
    fi
    stop_game
  done
}
[ $failures -eq 0 ] && echo "passed"
exit $((failures > 0))
