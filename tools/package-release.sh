#!/usr/bin/env bash
# Packs built plug-ins into the release zip:
#   tools/package-release.sh AEX_DIR VERSION OUT_DIR
# writes OUT_DIR/Tavrelio-VERSION-windows.zip, holding a folder
# Tavrelio-VERSION/ with both .aex, the user guide, the license, the change
# log and SHA256SUMS of those files, and OUT_DIR/Tavrelio-VERSION-windows.zip.sha256
# to publish next to it. The same inputs give the same zip: every entry
# carries the time of the last commit (or 1980-01-01 outside a clone), fixed
# permissions and no extra attributes, in a fixed order.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if (($# != 3)); then
  echo "usage: $0 AEX_DIR VERSION OUT_DIR" >&2
  exit 2
fi
aex_dir=$1
version=$2
out_dir=$3

name="Tavrelio-${version}"
zip_name="${name}-windows.zip"
# Shipped name, then where it comes from.
files=(
  "Tavrelio(64bit).aex" "$aex_dir/Tavrelio(64bit).aex"
  "Tavrelio.aex" "$aex_dir/Tavrelio.aex"
  "USER-GUIDE.md" "$root/docs/USER-GUIDE.md"
  "CHANGELOG.md" "$root/CHANGELOG.md"
  "LICENSE" "$root/LICENSE"
)

stage=$(mktemp -d "${TMPDIR:-/tmp}/tavrelio-release.XXXXXX")
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/$name"
shipped=()
for ((i = 0; i < ${#files[@]}; i += 2)); do
  if [[ ! -f ${files[i + 1]} ]]; then
    echo "$0: missing ${files[i + 1]}" >&2
    exit 1
  fi
  cp "${files[i + 1]}" "$stage/$name/${files[i]}"
  shipped+=("${files[i]}")
done
(cd "$stage/$name" && sha256sum -- "${shipped[@]}" >SHA256SUMS)
shipped+=(SHA256SUMS)

epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 315532800)}
chmod 644 "$stage/$name"/*
touch -d "@$epoch" "$stage/$name"/*

mkdir -p "$out_dir"
rm -f "$out_dir/$zip_name"
(cd "$stage" && TZ=UTC zip -q -X -D "$zip_name" "${shipped[@]/#/$name/}")
mv "$stage/$zip_name" "$out_dir/$zip_name"
(cd "$out_dir" && sha256sum "$zip_name" >"$zip_name.sha256")
echo "$out_dir/$zip_name"
