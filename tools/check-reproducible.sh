#!/usr/bin/env bash
# Builds the two .aex a second time, from a copy of the sources in another
# folder, and compares them byte for byte with the ones given:
#   tools/check-reproducible.sh 'AEX64' AEX32
# Only the two plug-ins (and the native property-list generator they embed
# the output of) are built. JOBS sets the jobs inside each Windows sub-build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
built=("$@")
if ((${#built[@]} != 2)); then
  echo "usage: $0 AEX64 AEX32" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tavrelio-rebuild.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The working tree as it is, without build trees, packages or history.
mkdir "$work/sources"
tar -C "$root" --exclude='./build*' --exclude=./dist --exclude=./.git -cf - . |
  tar -C "$work/sources" -xf -

cmake -S "$work/sources" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTAVRELIO_BUILD_TESTS=OFF -DTAVRELIO_BUILD_BENCHMARKS=OFF -DTAVRELIO_WINE_CHECKS=OFF \
  -DTAVRELIO_WINDOWS_JOBS="${JOBS:-2}" >"$work/log" 2>&1 &&
  cmake --build "$work/build" -j1 --target tavrelio_windows_plugins >>"$work/log" 2>&1 ||
  { cat "$work/log" >&2; echo "the second build failed" >&2; exit 1; }

status=0
for file in "${built[@]}"; do
  again="$work/build/aex/$(basename "$file")"
  if cmp -s "$file" "$again"; then
    echo "identical: $(basename "$file") $(sha256sum <"$file" | cut -d' ' -f1)"
  else
    echo "DIFFERENT: $(basename "$file") built in $(dirname "$file") and again in another folder;" \
      "$(cmp -l "$file" "$again" 2>/dev/null | wc -l) bytes differ, the first at:" >&2
    cmp "$file" "$again" >&2 || true
    status=1
  fi
done
exit $status
