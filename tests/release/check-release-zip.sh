#!/usr/bin/env bash
# Packs the release zip from the given built plug-ins and checks it:
#   check-release-zip.sh PACKAGE_SCRIPT GENERATOR AEX64 AEX32
# - the name carries the version the plug-ins carry (the generator's --version);
# - the zip holds exactly the shipped files, in one folder;
# - its .aex are byte for byte the built ones, and SHA256SUMS lists every
#   other file with its right checksum;
# - packed again later it has the same bytes, and so does its .sha256.
set -euo pipefail
package=$1
generator=$2
aex64=$3
aex32=$4
aex_dir=$(dirname "$aex64")
[[ $(dirname "$aex32") == "$aex_dir" ]] || { echo "FAIL: the two .aex are not in one folder" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tavrelio-release-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

version=$("$generator" --version)
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "version '$version' is not major.minor.fix"
zip=$("$package" "$aex_dir" "$version" "$work/first")
[[ $zip == "$work/first/Tavrelio-$version-windows.zip" ]] || fail "zip written as $zip"

folder="Tavrelio-$version"
expected=$(printf '%s\n' "$folder/Tavrelio(64bit).aex" "$folder/Tavrelio.aex" "$folder/USER-GUIDE.md" \
  "$folder/CHANGELOG.md" "$folder/LICENSE" "$folder/SHA256SUMS")
listed=$(unzip -Z1 "$zip")
[[ $listed == "$expected" ]] || fail "the zip lists"$'\n'"$listed"$'\n'"instead of"$'\n'"$expected"

unzip -q "$zip" -d "$work/unpacked"
cmp "$aex64" "$work/unpacked/$folder/Tavrelio(64bit).aex" || fail "Tavrelio(64bit).aex differs from the built one"
cmp "$aex32" "$work/unpacked/$folder/Tavrelio.aex" || fail "Tavrelio.aex differs from the built one"
(cd "$work/unpacked/$folder" && sha256sum --quiet --strict -c SHA256SUMS) || fail "SHA256SUMS does not match"
sums_listed=$(cut -d' ' -f3- "$work/unpacked/$folder/SHA256SUMS")
[[ $sums_listed == "$(grep -v '/SHA256SUMS$' <<<"$expected" | sed "s#^$folder/##")" ]] ||
  fail "SHA256SUMS lists"$'\n'"$sums_listed"
(cd "$work/first" && sha256sum --quiet --strict -c "$(basename "$zip").sha256") || fail "the zip's .sha256 does not match"

# Zip entries store time to 2 seconds: pack again after that.
sleep 2
again=$("$package" "$aex_dir" "$version" "$work/second")
cmp "$zip" "$again" || fail "packing again gave other bytes"
cmp "$zip.sha256" "$again.sha256" || fail "packing again gave another .sha256"
echo "release zip checked: $(basename "$zip"), $(wc -l <<<"$listed") files"
