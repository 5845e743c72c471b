#!/usr/bin/env bash
# Brings translations/*.ts up to date with the program's English texts: new texts come in unfinished,
# texts no longer used go. `update-translations.sh BUILD_DIR [TS_FILE...]`; BUILD_DIR has glowtrace_l10n.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: update-translations.sh BUILD_DIR [TS_FILE...]}
shift
if [ $# -eq 0 ]; then set -- "$root"/translations/glowtrace_*.ts; fi
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
l10n=$build/tools/l10n/glowtrace_l10n
[ -x "$l10n" ] || { echo "update-translations.sh: no $l10n; build first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The desktop entry's and the metainfo's texts, as source lupdate reads.
"$l10n" strings "$root/data/io.github.glowtrace.Glowtrace.desktop" \
  "$root/data/io.github.glowtrace.Glowtrace.metainfo.xml" "$work/desktop_texts.cpp"

# The game's code marks its texts with GLOWTRACE_TRANSLATE_NOOP and looks them up with Translate.
"$lupdate" -silent -locations none -no-obsolete -source-language en \
  -tr-function-alias QT_TRANSLATE_NOOP+=GLOWTRACE_TRANSLATE_NOOP,translate+=Translate \
  "$root/src" "$work/desktop_texts.cpp" -ts "$@"
