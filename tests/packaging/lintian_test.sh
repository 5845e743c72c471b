#!/usr/bin/env bash
# Builds the Debian package with CPack and runs lintian on it with every tag shown: no error and no
# warning may remain; what is left at info, pedantic or experimental level is printed.
set -u
build=$1
work=$(mktemp -d /tmp/glowtrace-lintian-XXXXXX)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

command -v lintian >/dev/null || { echo "FAIL: lintian is not installed (scripts/install-deps.sh installs it)"; exit 1; }
if ! "${CPACK:-cpack}" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack -G DEB"
  exit 1
fi
debs=("$work"/out/*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: cpack made no .deb"; exit 1; }
chmod -R a+rX "$work/out"

# lintian refuses nothing as root but warns about it; as root it runs as nobody, as a packager would.
as_user=()
if [ "$(id -u)" -eq 0 ]; then as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$work"); fi
if ! (cd "$work" && "${as_user[@]}" lintian --info --display-info --display-experimental --pedantic \
        --no-cfg --color never "${debs[0]}") >"$work/lintian.out" 2>&1; then
  # lintian's exit status is non-zero for errors alone; the tags below are what is judged.
  :
fi
if grep -vE '^([IPXNO]:|$)' "$work/lintian.out" | grep -q .; then
  cat "$work/lintian.out"
  echo "FAIL: lintian reports errors or warnings (or failed to run)"
  exit 1
fi
echo "lintian $(lintian --version | awk '{print $2}'): no error, no warning"
grep -E '^[IPX]:' "$work/lintian.out" | sed 's/^/  remaining: /'
exit 0
