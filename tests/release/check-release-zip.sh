#!/usr/bin/env bash
# Packs the release zip from the given built plug-ins and checks it:
#   check-release-zip.sh PACKAGE_SCRIPT GENERATOR AEX64 AEX32
# - the name carries the effect version and the package revision the
#   plug-ins carry (the generator's --version);
# - the zip holds exactly the shipped files in one folder, each .aex in a
#   folder of its own, the license notices beside the license;
# - its .aex are byte for byte the built ones, the notices and the Markdown
#   files are the repository's, and SHA256SUMS lists every other file with
#   its right checksum;
# - the HTML guide is a standalone page made from the Markdown guide: the
#   same headings in the same order, a table for every Markdown table;
# - packed again later it has the same bytes, and so does its .sha256.
set -euo pipefail
package=$1
generator=$2
aex64=$3
aex32=$4
root=$(cd "$(dirname "$package")/.." && pwd)
aex_dir=$(dirname "$aex64")
[[ $(dirname "$aex32") == "$aex_dir" ]] || { echo "FAIL: the two .aex are not in one folder" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tavrelio-release-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

version=$("$generator" --version)
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+-[0-9]+$ ]] || fail "version '$version' is not major.minor.fix-revision"
zip=$("$package" "$aex_dir" "$version" "$work/first")
[[ $zip == "$work/first/Tavrelio-$version-windows.zip" ]] || fail "zip written as $zip"

folder="Tavrelio-$version"
expected=$(printf "$folder/%s\n" "Tavrelio-64bit/Tavrelio(64bit).aex" "Tavrelio-32bit-CS3-CS4/Tavrelio.aex" \
  USER-GUIDE.md USER-GUIDE.html CHANGELOG.md LICENSE THIRD-PARTY-NOTICES.txt SHA256SUMS)
listed=$(unzip -Z1 "$zip")
[[ $listed == "$expected" ]] || fail "the zip lists"$'\n'"$listed"$'\n'"instead of"$'\n'"$expected"

unzip -q "$zip" -d "$work/unpacked"
unpacked=$work/unpacked/$folder
cmp "$aex64" "$unpacked/Tavrelio-64bit/Tavrelio(64bit).aex" || fail "Tavrelio(64bit).aex differs from the built one"
cmp "$aex32" "$unpacked/Tavrelio-32bit-CS3-CS4/Tavrelio.aex" || fail "Tavrelio.aex differs from the built one"
for shipped in USER-GUIDE.md:docs/USER-GUIDE.md CHANGELOG.md:CHANGELOG.md LICENSE:LICENSE \
  THIRD-PARTY-NOTICES.txt:docs/THIRD-PARTY-NOTICES.txt; do
  cmp "$root/${shipped#*:}" "$unpacked/${shipped%%:*}" || fail "${shipped%%:*} is not ${shipped#*:}"
done
(cd "$unpacked" && sha256sum --quiet --strict -c SHA256SUMS) || fail "SHA256SUMS does not match"
sums_listed=$(cut -d' ' -f3- "$unpacked/SHA256SUMS")
[[ $sums_listed == "$(grep -v '/SHA256SUMS$' <<<"$expected" | sed "s#^$folder/##")" ]] ||
  fail "SHA256SUMS lists"$'\n'"$sums_listed"
(cd "$work/first" && sha256sum --quiet --strict -c "$(basename "$zip").sha256") || fail "the zip's .sha256 does not match"

# The HTML guide: a whole page, with the Markdown's headings (outside code
# blocks) and tables, rendered and not left as Markdown text.
page=$unpacked/USER-GUIDE.html
[[ $(head -1 "$page") == "<!DOCTYPE html>" ]] || fail "USER-GUIDE.html is not a standalone page"
grep -q "<title>Tavrelio $version user guide</title>" "$page" || fail "USER-GUIDE.html has no title naming $version"
markdown_headings=$(awk '/^```/ { fenced = !fenced; next } !fenced && /^#+ / { sub(/^#+ /, ""); print }' \
  "$root/docs/USER-GUIDE.md")
html_headings=$(grep -o '<h[1-6]>.*</h[1-6]>' "$page" |
  sed -e 's/<[^>]*>//g' -e 's/&amp;/\&/g' -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&quot;/"/g')
[[ -n $markdown_headings && $html_headings == "$markdown_headings" ]] ||
  fail "USER-GUIDE.html's headings"$'\n'"$html_headings"$'\n'"are not the guide's"$'\n'"$markdown_headings"
markdown_tables=$(grep -cE '^ *\|( *:?-+:? *\|)+ *$' "$root/docs/USER-GUIDE.md" || true)
html_tables=$(grep -c '^<table>' "$page" || true)
((markdown_tables > 0 && html_tables == markdown_tables)) ||
  fail "USER-GUIDE.html has $html_tables tables, the guide $markdown_tables"
! grep -qE '^ *\|' "$page" || fail "USER-GUIDE.html holds table rows left as text"

# Zip entries store time to 2 seconds: pack again after that.
sleep 2
again=$("$package" "$aex_dir" "$version" "$work/second")
cmp "$zip" "$again" || fail "packing again gave other bytes"
cmp "$zip.sha256" "$again.sha256" || fail "packing again gave another .sha256"
echo "release zip checked: $(basename "$zip"), $(wc -l <<<"$listed") files"
