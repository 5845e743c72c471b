#!/usr/bin/env bash
# The catalogues in translations/ against the program's texts: lupdate over the sources, the desktop
# entry and the metainfo finds nothing to add or drop, and lrelease finds nothing unfinished.
# `catalogue_sync_test.sh SOURCE_DIR BUILD_DIR`
set -u
source_dir=$1 build_dir=$2
work=$(mktemp -d /tmp/glowtrace-catalogues-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cp "$source_dir"/translations/glowtrace_*.ts "$work/"
"$source_dir/scripts/update-translations.sh" "$build_dir" "$work"/glowtrace_*.ts || fail "lupdate failed"
for ts in "$source_dir"/translations/glowtrace_*.ts; do
  name=$(basename "$ts")
  cmp -s "$ts" "$work/$name" || {
    fail "$name is not up to date with the program's texts; run scripts/update-translations.sh and translate"
    diff "$ts" "$work/$name" | head -n 40
  }
  report=$("${LRELEASE:-/usr/lib/qt6/bin/lrelease}" "$ts" -qm "$work/${name%.ts}.qm" 2>&1) || fail "lrelease $name failed: $report"
  grep -q ' 0 unfinished' <<<"$report" || fail "$name: $report"
  grep -q 'Ignored\|untranslated' <<<"$report" && fail "$name: $report"
done

[ $failures -eq 0 ] && echo "catalogues: all up to date and finished"
exit $((failures > 0))
