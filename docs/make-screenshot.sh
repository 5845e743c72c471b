#!/usr/bin/env bash
# Redraws docs/screenshot.png and docs/screenshot-2x.png (a screen of twice the pixels) with the frame
# review tool: Intermediate, one lamp lit during a showing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${1:-$root/build}
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target glowtrace_review >/dev/null
for scale in 1 2; do
  out="$root/docs/screenshot.png"
  [ "$scale" = 1 ] || out="$root/docs/screenshot-${scale}x.png"
  QT_QPA_PLATFORM=offscreen "$build/tools/review/glowtrace_review" "$out" --scale "$scale" \
    --level 500 --state showing --lit 3 --score 7 --streak 12 --scores "$root/docs/screenshot-scores.dat"
done
