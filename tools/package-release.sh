#!/usr/bin/env bash
# Packs built plug-ins into the release zip:
#   tools/package-release.sh AEX_DIR VERSION OUT_DIR
# VERSION is the effect version and the package revision ("1.0.1-2"). Writes
# OUT_DIR/Tavrelio-VERSION-windows.zip, holding one folder Tavrelio-VERSION/
# with each .aex in a folder of its own (copying that folder into After
# Effects' Plug-ins folder installs it), the user guide as Markdown and as an
# HTML page made from it, the change log, the license, the notices of the
# runtime code linked into the .aex, and SHA256SUMS of all of them; and
# OUT_DIR/Tavrelio-VERSION-windows.zip.sha256 to publish next to it. The same
# inputs give the same zip: every entry carries the time of the last commit
# (or 1980-01-01 outside a clone), fixed permissions and no extra
# attributes, in a fixed order.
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

stage=$(mktemp -d "${TMPDIR:-/tmp}/tavrelio-release.XXXXXX")
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/$name" "$stage/made"
"$root/tools/markdown-page.sh" "$root/docs/USER-GUIDE.md" "Tavrelio $version user guide" \
  >"$stage/made/USER-GUIDE.html"

# Shipped name, then where it comes from.
files=(
  "Tavrelio-64bit/Tavrelio(64bit).aex" "$aex_dir/Tavrelio(64bit).aex"
  "Tavrelio-32bit-CS3-CS4/Tavrelio.aex" "$aex_dir/Tavrelio.aex"
  "USER-GUIDE.md" "$root/docs/USER-GUIDE.md"
  "USER-GUIDE.html" "$stage/made/USER-GUIDE.html"
  "CHANGELOG.md" "$root/CHANGELOG.md"
  "LICENSE" "$root/LICENSE"
  "THIRD-PARTY-NOTICES.txt" "$root/docs/THIRD-PARTY-NOTICES.txt"
)
shipped=()
for ((i = 0; i < ${#files[@]}; i += 2)); do
  if [[ ! -f ${files[i + 1]} ]]; then
    echo "$0: missing ${files[i + 1]}" >&2
    exit 1
  fi
  mkdir -p "$(dirname "$stage/$name/${files[i]}")"
  cp "${files[i + 1]}" "$stage/$name/${files[i]}"
  shipped+=("${files[i]}")
done
(cd "$stage/$name" && sha256sum -- "${shipped[@]}" >SHA256SUMS)
shipped+=(SHA256SUMS)

epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 315532800)}
find "$stage/$name" -type f -exec chmod 644 {} +
find "$stage/$name" -type f -exec touch -d "@$epoch" {} +

mkdir -p "$out_dir"
rm -f "$out_dir/$zip_name"
(cd "$stage" && TZ=UTC zip -q -X -D "$zip_name" "${shipped[@]/#/$name/}")
mv "$stage/$zip_name" "$out_dir/$zip_name"
(cd "$out_dir" && sha256sum "$zip_name" >"$zip_name.sha256")
echo "$out_dir/$zip_name"
