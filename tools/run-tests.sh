#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the
# default build (native plug-ins, both .aex files, stand-in host tests, PE
# checks, scenarios), the sanitizer build of the stand-in host tests, and the
# fuzz build (a replay of the fuzz corpus and a short fixed run per target).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
# 32-bit Wine for the i386 Wine checks (quiet when in place). Outside CI a
# failure is not fatal: those checks then report "Skipped" with the reason.
bash tools/i386-wine/install.sh

for preset in default sanitize fuzz; do
  echo "== ${preset}: configure and build"
  cmake --preset "${preset}" >/dev/null
  cmake --build --preset "${preset}"
  echo "== ${preset}: test"
  ctest --preset "${preset}"
done
