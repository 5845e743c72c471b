#!/usr/bin/env bash
# Fails when a tracked C++ file differs from the layout .clang-format gives, naming each such file.
set -euo pipefail
cd "$1"
command -v clang-format >/dev/null || { echo "clang-format not installed: skipped"; exit 77; }
status=0
while IFS= read -r -d '' file; do
  if ! clang-format --style=file "$file" | cmp -s - "$file"; then
    echo "not in the project's layout: $file (run clang-format -i $file)"
    status=1
  fi
done < <(git ls-files -z "*.cpp" "*.h")
exit $status
