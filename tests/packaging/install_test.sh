#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: the binary, desktop entry, hicolor icons, AppStream
# metainfo, manual page and documentation land where desktops and man look for them, agree with
# each other and pass both validators.
set -u
build=$1 app_id=$2 version=$3
root=$(mktemp -d /tmp/glowtrace-install-XXXXXX)
trap 'rm -rf "$root"' EXIT
prefix=$root/opt/glowtrace
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The languages the program has catalogues for, from the source tree this build was made from.
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
languages=$(cd "$source_dir/translations" && ls glowtrace_*.ts | sed 's/^glowtrace_//; s/\.ts$//')
[ -n "$languages" ] || fail "no catalogues found in $source_dir/translations"

if ! "${CMAKE:-cmake}" --install "$build" --prefix "$prefix" >"$root/install.log" 2>&1; then
  cat "$root/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi

desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
[ -x "$prefix/games/glowtrace" ] || fail "no executable games/glowtrace"
# Where the binary looks for its sound module: ../lib/games/glowtrace from its own folder.
[ -f "$prefix/lib/games/glowtrace/glowtrace-sound.so" ] || fail "no sound module lib/games/glowtrace/glowtrace-sound.so"
[ -f "$desktop" ] || fail "no desktop entry at ${desktop#$prefix/}"
[ -f "$metainfo" ] || fail "no metainfo at ${metainfo#$prefix/}"

# The small sizes are for panels and task bars.
for size in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/glowtrace.png
  if [ ! -f "$icon" ]; then
    fail "no ${size}x${size} icon"
  elif [ "$(identify -format '%m %wx%h' "$icon" 2>&1)" != "PNG ${size}x${size}" ]; then
    fail "${size}x${size} icon is $(identify -format '%m %wx%h' "$icon" 2>&1)"
  else
    # Drawn alike at every size: full colour with smoothed, partly transparent
    # edges, so a panel shows the same icon at 32 pixels as at 24 or 48.
    [ "$(identify -format '%[channels]' "$icon")" = srgba ] || fail "${size}x${size} icon is not RGBA"
    levels=$(convert "$icon" -alpha extract -format '%k' info:)
    [ "$levels" -gt 2 ] || fail "${size}x${size} icon has $levels alpha levels: hard-edged, unlike its neighbours"
  fi
done

if [ -f "$desktop" ]; then
  # Every message counts, with Debian 12's validator (0.26) too.
  out=$(desktop-file-validate "$desktop" 2>&1)
  [ -z "$out" ] || fail "desktop-file-validate: $out"
  # The entry starts the installed binary by its path, wherever the prefix is.
  for line in Type=Application Name=Glowtrace "Exec=$prefix/games/glowtrace --data-dir" Icon=glowtrace \
              'Categories=Game;LogicGame;' StartupNotify=true X-GNOME-SingleWindow=true; do
    grep -qxF "$line" "$desktop" || fail "desktop entry lacks '$line'"
  done
  [ "$(grep -c '^Comment=.' "$desktop")" = 1 ] || fail "desktop entry needs one Comment line"
  grep -q '^SingleMainWindow=' "$desktop" && fail "desktop entry has SingleMainWindow, which Debian 12's validator refuses"
  # Each language the game speaks names and describes it in the menus too.
  for lang in $languages; do
    for key in GenericName Comment Keywords; do
      grep -q "^$key\[$lang\]=." "$desktop" || fail "desktop entry has no $key[$lang]"
    done
  done
fi

if [ -f "$metainfo" ]; then
  out=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
  out=$(appstreamcli validate-tree --no-net --no-color "$prefix" 2>&1) || fail "appstreamcli validate-tree: $out"
  # The developer in the current form: an id, and the name as an element of its own.
  tr -d '\n' <"$metainfo" | grep -qE '<developer id="[a-z0-9.]+">[[:space:]]*<name>The Glowtrace developers</name>' ||
    fail "metainfo has no <developer> with an id and a <name>"
  for lang in $languages; do
    for element in summary p li caption; do
      grep -q "<$element xml:lang=\"$lang\">." "$metainfo" || fail "metainfo has no <$element> in $lang"
    done
  done
  # Software centres list the languages and say that the keyboard plays as well as the mouse.
  for lang in en $languages; do
    grep -qxF "    <lang>$lang</lang>" "$metainfo" || fail "metainfo does not list the language $lang"
  done
  for control in pointing keyboard; do
    grep -qxF "    <control>$control</control>" "$metainfo" || fail "metainfo does not name the control $control"
  done
  grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $app_id.desktop"
  newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)
  [ "$newest" = "$version" ] || fail "newest release in metainfo is '$newest', the project is $version"
  for tag in summary description screenshot content_rating project_license metadata_license developer; do
    grep -q "<$tag[ >/]" "$metainfo" || fail "metainfo has no <$tag>"
  done
fi

# man finds the page by name in the prefix's manual tree.
found=$(man -M "$prefix/share/man" -w glowtrace 2>&1)
[ "$found" = "$prefix/share/man/man6/glowtrace.6.gz" ] || fail "man -w glowtrace found '$found'"
for doc in README.md.gz changelog.gz copyright; do
  [ -s "$prefix/share/doc/glowtrace/$doc" ] || fail "no share/doc/glowtrace/$doc"
done

# The installed binary is the one built, and it runs from its new place.
got=$(env -u DISPLAY timeout 20 "$prefix/games/glowtrace" --version 2>&1)
[ "$got" = "Glowtrace $version" ] || fail "installed glowtrace --version printed '$got'"

[ $failures -eq 0 ] && echo "install: all checks passed"
exit $((failures > 0))
