#!/usr/bin/env bash
# The built binary with no display and no sound server: --version, --help and a bad option answer
# before Qt or SDL would look for either, and a plain start says in one line that no display answers.
set -u
binary=$1 version=$2
work=$(mktemp -d /tmp/glowtrace-cli-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run_with NAME VAR=VALUE... -- ARGS...: the binary's exit code, stdout and stderr into
# $work/NAME.{rc,out,err}, with no display or sound server, in English, but the given variables set
run_with() {
  local name=$1; shift
  local settings=()
  while [ "$1" != -- ]; do settings+=("$1"); shift; done
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u SDL_AUDIODRIVER -u LANGUAGE -u LC_ALL -u LC_MESSAGES \
    XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 \
    "${settings[@]}" timeout 20 "$binary" "$@" >"$name.out" 2>"$name.err"
  echo $? >"$name.rc"
}

# run NAME ARGS...: as run_with, with nothing set
run() { local name=$1; shift; run_with "$name" -- "$@"; }

expect() {  # NAME RC STDOUT-FILE STDERR-FILE
  local name=$1
  [ "$(cat "$name.rc")" = "$2" ] || fail "$name: exit code $(cat "$name.rc"), expected $2"
  cmp -s "$name.out" "$3" || { fail "$name: standard output differs"; diff "$3" "$name.out"; }
  cmp -s "$name.err" "$4" || { fail "$name: standard error differs"; diff "$4" "$name.err"; }
}

run version --version
printf 'Glowtrace %s\n' "$version" >version.want
expect version 0 version.want /dev/null

run help --help
[ "$(cat help.rc)" = 0 ] || fail "help: exit code $(cat help.rc)"
head -n1 help.out | grep -q '^Usage: glowtrace' || fail "help: no usage line first"
[ -s help.err ] && fail "help: wrote to standard error: $(cat help.err)"

run unknown --foo
printf "glowtrace: unknown option '--foo'\nTry 'glowtrace --help' for more information.\n" >unknown.want
expect unknown 2 /dev/null unknown.want

# The desktop's language, as the variables name it; English exactly as written under C and en_US.
run_with help_c LANG=C -- --help
run_with help_en LANG=en_US.UTF-8 -- --help
run_with help_en_first LANGUAGE=en:de LANG=de_DE.UTF-8 -- --help
for name in help_c help_en help_en_first; do expect $name 0 help.out /dev/null; done
run_with unknown_c LANG=C -- --foo
expect unknown_c 2 /dev/null unknown.want
run_with help_de LANGUAGE=de -- --help
head -n1 help_de.out | grep -qxF 'Aufruf: glowtrace [OPTION]...' || fail "help_de: $(head -n1 help_de.out)"
run_with help_es LC_MESSAGES=es_ES.UTF-8 -- --help
head -n1 help_es.out | grep -qxF 'Uso: glowtrace [OPCIÓN]...' || fail "help_es: $(head -n1 help_es.out)"
run_with unknown_fr LANGUAGE=sv:fr LANG=C.UTF-8 -- --foo
printf "glowtrace: option inconnue '--foo'\nEssayez \xc2\xab\xc2\xa0glowtrace --help\xc2\xa0\xc2\xbb pour en savoir plus.\n" >unknown_fr.want
expect unknown_fr 2 /dev/null unknown_fr.want
run_with help_all LC_ALL=de_DE.UTF-8 LANG=fr_FR.UTF-8 -- --help
head -n1 help_all.out | grep -qxF 'Aufruf: glowtrace [OPTION]...' || fail "help_all: LC_ALL does not win over LANG"
# LANGUAGE counts only where the locale named is not C or POSIX, as gettext programs have it.
run_with help_c_language LC_ALL=C LANG=C LANGUAGE=de -- --help
run_with help_posix_language LANG=POSIX LANGUAGE=de:fr -- --help
run_with help_c_over_de LC_MESSAGES=C LANG=de_DE.UTF-8 LANGUAGE=de -- --help
run_with help_unset_language LANG= LANGUAGE=de -- --help
for name in help_c_language help_posix_language help_c_over_de help_unset_language; do
  expect $name 0 help.out /dev/null
done
run_with unknown_c_language LC_ALL=C LANGUAGE=fr -- --foo
expect unknown_c_language 2 /dev/null unknown.want
run_with help_language_over_lang LANGUAGE=es LANG=de_DE.UTF-8 -- --help
head -n1 help_language_over_lang.out | grep -qxF 'Uso: glowtrace [OPCIÓN]...' ||
  fail "help_language_over_lang: $(head -n1 help_language_over_lang.out)"

# No display at all, a Wayland platform with no compositor, and an X display nobody serves: one line
# that says what is missing, exit code 1, no abort and no core file.
mkdir -m 700 "$work/runtime"
run nodisplay
printf 'glowtrace: cannot connect to a display: set DISPLAY or WAYLAND_DISPLAY\n' >nodisplay.want
expect nodisplay 1 /dev/null nodisplay.want

run_with nocompositor QT_QPA_PLATFORM=wayland --
printf 'glowtrace: cannot connect to a display (QT_QPA_PLATFORM=wayland): set DISPLAY or WAYLAND_DISPLAY\n' >nocompositor.want
expect nocompositor 1 /dev/null nocompositor.want

# A display number far above the ones the suite's own Xvfb servers take (they start at the lowest
# free one, and may do so while this runs), and above any in use.
unserved=7300
while [ -e "/tmp/.X11-unix/X$unserved" ] || [ -e "/tmp/.X$unserved-lock" ]; do unserved=$((unserved + 1)); done
run_with noserver DISPLAY=":$unserved" --
printf 'glowtrace: cannot connect to a display (DISPLAY=:%s)\n' "$unserved" >noserver.want
expect noserver 1 /dev/null noserver.want
rm -rf "$work/runtime"

leftovers=$(find . -mindepth 1 -not -name '*.out' -not -name '*.err' -not -name '*.rc' -not -name '*.want')
[ -z "$leftovers" ] || fail "left files in the working directory: $leftovers"

[ $failures -eq 0 ] && echo "command line: all checks passed"
exit $((failures > 0))
