#!/usr/bin/env bash
# Builds Glowtrace and starts it; the score file lives in the directory you start it from.
set -euo pipefail
here=$(pwd)
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target glowtrace
cd "$here"
exec "$root/build/src/glowtrace" "$@"
