#!/usr/bin/env bash
# The manual page renders without a warning from groff or man, has the usual sections, and names
# every option that --help lists and the score file.
set -u
page=$1 binary=$2
work=$(mktemp -d /tmp/glowtrace-man-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" >"$work/groff.err" 2>&1
[ -s "$work/groff.err" ] && fail "groff warns: $(cat "$work/groff.err")"
# man's own check, as lintian runs it: every warning of groff and of the page's preprocessors.
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" >"$work/page.txt" 2>"$work/man.err"
[ -s "$work/man.err" ] && fail "man warns: $(cat "$work/man.err")"
[ -s "$work/page.txt" ] || fail "man rendered nothing"

for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT; do
  grep -qx "$section" "$work/page.txt" || fail "no $section section"
done
grep -qE '^ *glowtrace - ' "$work/page.txt" || fail "NAME is not 'glowtrace - ...', which whatis reads"
for name in GLOWTRACE.DAT XDG_DATA_HOME QT_QPA_PLATFORM SDL_AUDIODRIVER '~/.local/share/glowtrace/GLOWTRACE.DAT'; do
  grep -qF -- "$name" "$work/page.txt" || fail "the page never names $name"
done
env -u DISPLAY timeout 20 "$binary" --help >"$work/help.txt" 2>&1 || fail "--help failed"
for option in $(grep -oE '(^|[ ,])--?[a-z][a-z-]*' "$work/help.txt" | grep -oE -- '-.*' | sort -u); do
  case $option in -platform|-display|-style|-stylesheet|-qwindowgeometry|-reverse) continue ;; esac
  grep -qF -- "$option" "$work/page.txt" || fail "--help lists $option, the manual page does not"
done

[ $failures -eq 0 ] && echo "manual page: all checks passed"
exit $((failures > 0))
