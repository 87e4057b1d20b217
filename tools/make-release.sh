#!/usr/bin/env bash
# The release command: installs what is missing, builds the two .aex in a
# tree of their own (build/release) and packs them with the user guide (also
# as an HTML page), the change log, the license and the runtime notices into
# dist/Tavrelio-<version>-<revision>-windows.zip (tools/package-release.sh).
# The version and revision are the product version the plug-ins carry
# (resources/EffectIdentity.h).
# JOBS sets the jobs inside each Windows sub-build.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
build_dir=build/release
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTAVRELIO_BUILD_TESTS=OFF -DTAVRELIO_BUILD_BENCHMARKS=OFF -DTAVRELIO_WINE_CHECKS=OFF \
  -DTAVRELIO_WINDOWS_JOBS="${JOBS:-$(nproc)}" >/dev/null
cmake --build "$build_dir" -j1 --target tavrelio_windows_plugins tavrelio_pipl_generator
version=$("$build_dir/pipl_generator/tavrelio_pipl_generator" --version)
zip=$(tools/package-release.sh "$build_dir/aex" "$version" dist)
echo
echo "Release: $zip"
unzip -l "$zip"
cat "$zip.sha256"
