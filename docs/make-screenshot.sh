#!/usr/bin/env bash
# Redraws docs/screenshot.png with the frame review tool: Intermediate, one lamp lit during a showing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${1:-$root/build}
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target glowtrace_review >/dev/null
QT_QPA_PLATFORM=offscreen "$build/tools/review/glowtrace_review" "$root/docs/screenshot.png" \
  --level 500 --state showing --lit 3 --score 7 --streak 12 --scores "$root/docs/screenshot-scores.dat"
