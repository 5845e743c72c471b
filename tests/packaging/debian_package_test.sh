#!/usr/bin/env bash
# Builds the Debian package with CPack, checks its control fields, contents and documentation,
# unpacks it into a temporary root and starts the unpacked binary under a private X server until
# its window shows.
set -u
build=$1 version=$2 run_under_xvfb=$3 source=$4
metainfo=$source/data/io.github.glowtrace.Glowtrace.metainfo.xml
work=$(mktemp -d /tmp/glowtrace-deb-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! "${CPACK:-cpack}" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack -G DEB"
  exit 1
fi
debs=("$work"/out/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAIL: expected one .deb, found: ${debs[*]}"
  exit 1
fi
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "glowtrace_${version}_${arch}.deb" ] || fail "package file is named $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = glowtrace ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
depended_on=$(tr ',' '\n' <<<"$depends" | sed -E 's/^ *//; s/[ (].*//' | sort -u)
# The fonts: the board's faces (Liberation), the dialogs' (DejaVu Sans Condensed) and their last
# resort (DejaVu Sans).
for needed in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libsdl2-2.0-0 fonts-liberation2 fonts-dejavu-extra \
              fonts-dejavu-core; do
  grep -qxF "$needed" <<<"$depended_on" || fail "Depends lacks $needed: $depends"
done
# A face with the Japanese glyphs: the one the fit tests measure, or Noto's where it is there already.
recommends="qt6-wayland, qt6-translations-l10n, fonts-ipafont-gothic | fonts-noto-cjk"
[ "$(field Recommends)" = "$recommends" ] || fail "Recommends is '$(field Recommends)', not $recommends"
# Every package named must be one this system knows, so the .deb can be installed.
for name in $depended_on qt6-wayland qt6-translations-l10n fonts-ipafont-gothic fonts-noto-cjk; do
  dpkg-query -W "$name" >/dev/null 2>&1 || apt-cache show "$name" >/dev/null 2>&1 || fail "Depends names unknown package $name"
done

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
for path in /usr/games/glowtrace /usr/lib/games/glowtrace/glowtrace-sound.so \
            /usr/share/applications/io.github.glowtrace.Glowtrace.desktop \
            /usr/share/metainfo/io.github.glowtrace.Glowtrace.metainfo.xml \
            /usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/glowtrace.png \
            /usr/share/man/man6/glowtrace.6.gz \
            /usr/share/doc/glowtrace/{copyright,changelog.gz,README.md.gz}; do
  grep -qxF "$path" "$work/contents" || fail "package lacks $path"
done
strays=$(grep -vE '^/(usr/?)?$|^/usr/(games|share)(/|$)|^/usr/lib/(games/(glowtrace/.*)?)?$' "$work/contents")
[ -z "$strays" ] || fail "package installs outside /usr/games, /usr/lib/games/glowtrace and /usr/share: $strays"

root=$work/root
dpkg -x "$deb" "$root"
binary=$root/usr/games/glowtrace
[ -x "$binary" ] || { echo "FAIL: unpacked package has no usr/games/glowtrace"; exit 1; }
grep -qxF 'Exec=/usr/games/glowtrace --data-dir' "$root/usr/share/applications/io.github.glowtrace.Glowtrace.desktop" ||
  fail "the desktop entry does not start /usr/games/glowtrace --data-dir"

# The changelog's newest entry is the metainfo's newest release: same version, same day.
doc=$root/usr/share/doc/glowtrace
gunzip -c "$doc/changelog.gz" >"$work/changelog"
release=$(grep -o '<release version="[^"]*" date="[^"]*"' "$metainfo" | head -n1)
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
  fail "changelog's newest version is $(dpkg-parsechangelog -l "$work/changelog" -S Version), not $version"
[ "$release" = "<release version=\"$version\" date=\"$(date -u -d "$(dpkg-parsechangelog -l "$work/changelog" -S Date)" +%F)\"" ] ||
  fail "changelog's newest entry does not match the metainfo's $release"
# The copyright file carries the licence word for word, in the machine-readable format.
head -n1 "$doc/copyright" | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright is not in the machine-readable format"
licence_in_copyright=$(awk '/^License: Expat$/ { text = ""; next } { text = text $0 "\n" } END { printf "%s", text }' \
                       "$doc/copyright" | sed 's/^ \.$//; s/^ //')
licence=$(sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE")
[ "$licence_in_copyright" = "$licence" ] || fail "copyright's licence text differs from LICENSE"
got=$(env -u DISPLAY timeout 20 "$binary" --version 2>&1)
[ "$got" = "Glowtrace $version" ] || fail "packaged glowtrace --version printed '$got'"

# The unpacked game, started as a desktop would in a fresh working directory, must map its window;
# a Qt option on the command line proves those still reach Qt.
mkdir "$work/play"
cat >"$work/show-window.sh" <<'SCRIPT'
set -u
binary=$1 play=$2
cd "$play"
"$binary" -platform xcb >game.out 2>game.err &
game=$!
timeout 30 xdotool search --sync --onlyvisible --name Glowtrace >window.id 2>xdotool.err &
watcher=$!
wait -n "$game" "$watcher"
if ! kill -0 "$game" 2>/dev/null; then
  wait "$game"; echo "the game exited ($?) before its window showed"
  kill "$watcher" 2>/dev/null; exit 1
fi
wait "$watcher"; found=$?
kill "$game"; wait "$game" 2>/dev/null
[ $found -eq 0 ] || { echo "no visible Glowtrace window within 30 s"; cat xdotool.err; exit 1; }
SCRIPT
if ! SDL_AUDIODRIVER=dummy "$run_under_xvfb" bash "$work/show-window.sh" "$binary" "$work/play"; then
  fail "the packaged game did not show its window"
fi
[ -s "$work/play/window.id" ] || fail "no window id was found"
for stream in out err; do
  [ -s "$work/play/game.$stream" ] && fail "the game wrote to std$stream: $(cat "$work/play/game.$stream")"
done

# The unpacked game finds its sound module where the package puts it, once a lamp key is pressed.
if ! bash "$source/tests/packaging/sound_module_test.sh" "$binary" "$run_under_xvfb"; then
  fail "the packaged game's sound module"
fi

[ $failures -eq 0 ] && echo "debian package: all checks passed ($(basename "$deb"), $(stat -c %s "$deb") bytes)"
exit $((failures > 0))
