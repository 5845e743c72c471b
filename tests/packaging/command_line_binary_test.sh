#!/usr/bin/env bash
# The built binary's --version, --help and a bad option, run with no display and no sound server:
# each must answer and exit before Qt or SDL would look for either.
set -u
binary=$1 version=$2
work=$(mktemp -d /tmp/glowtrace-cli-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run NAME ARGS...: the binary's exit code, stdout and stderr into $work/NAME.{rc,out,err}
run() {
  local name=$1; shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u SDL_AUDIODRIVER \
    timeout 20 "$binary" "$@" >"$name.out" 2>"$name.err"
  echo $? >"$name.rc"
}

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

leftovers=$(find . -mindepth 1 -not -name '*.out' -not -name '*.err' -not -name '*.rc' -not -name '*.want')
[ -z "$leftovers" ] || fail "left files in the working directory: $leftovers"

[ $failures -eq 0 ] && echo "command line: all checks passed"
exit $((failures > 0))
