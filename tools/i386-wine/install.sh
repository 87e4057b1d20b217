#!/usr/bin/env bash
# Sets up what running Tavrelio.aex under Wine needs on this machine kind,
# whose kernel runs no i386 code:
#   - the i386 architecture and Debian's 32-bit Wine (wine32, wine32-preloader);
#   - qemu-i386 built from Debian's own qemu source with
#     qemu-i386-threads-and-traps.patch, packaged as tavrelio-wine-i386-qemu,
#     which diverts Wine's 32-bit preloader (dpkg-divert) and puts a script in
#     its place that starts it under that qemu-i386.
# Idempotent: prints nothing and exits 0 when everything is in place. The
# work happens in build/i386-wine/ (removed on success, but for the .deb).
# Undo: see README.md ("What the install changes").
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$root/build/i386-wine
package=tavrelio-wine-i386-qemu

# The package's version follows what goes into it, so an edited patch or
# script rebuilds it.
recipe_hash=$(cat "$here/qemu-i386-threads-and-traps.patch" "$here/package/"* "$0" | sha256sum | cut -c1-12)
version="1+$recipe_hash"

installed() {
  dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null | grep -q "install ok installed"
}

wine_packages=(wine32:i386 wine32-preloader:i386)
build_packages=(dpkg-dev build-essential ninja-build meson pkg-config libglib2.0-dev zlib1g-dev python3)

ready=1
dpkg --print-foreign-architectures | grep -qx i386 || ready=0
for p in "${wine_packages[@]}"; do installed "$p" || ready=0; done
[[ $(dpkg-query -W -f='${Version}' "$package" 2>/dev/null) == "$version" ]] && installed "$package" || ready=0
if ((ready)); then
  exit 0
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
echo "installing 32-bit Wine and the mended qemu-i386 (build/i386-wine/)"

rm -rf "$work"
mkdir -p "$work/apt/parts" "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/src"
log=$work/build.log
fail() {
  echo "FAILED: $1 (last lines of $log):"
  tail -20 "$log"
  exit 1
}

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
missing=()
for p in "${wine_packages[@]}" "${build_packages[@]}"; do installed "$p" || missing+=("$p"); done
if ((${#missing[@]})); then
  {
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  } >"$log" 2>&1 || fail "apt-get could not install ${missing[*]}"
fi

# Debian's qemu source, through deb-src twins of the configured Debian
# archives, kept in build/i386-wine/apt: /etc/apt stays as it is.
source_files=()
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [[ -f $f ]] && source_files+=("$f")
done
awk -v out="$work/apt/parts" -f "$here/deb-src-twins.awk" "${source_files[@]}"
apt_private=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt/parts"
  -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache" -o APT::Sandbox::User=root)
(
  cd "$work/src"
  apt-get "${apt_private[@]}" update -qq
  apt-get "${apt_private[@]}" source -qq qemu
) >>"$log" 2>&1 || fail "could not fetch Debian's qemu source"
source_dir=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qemu-*' | head -1)
source_version=$(cd "$source_dir" && dpkg-parsechangelog -S Version)
patch -d "$source_dir" -p1 -s <"$here/qemu-i386-threads-and-traps.patch" >>"$log" 2>&1 ||
  fail "the patch does not apply to qemu $source_version"

# Only the i386 Linux user-mode emulator. The python3 first on PATH may be
# another installation without what configure needs: use the system's.
mkdir -p "$source_dir/build"
(
  cd "$source_dir/build"
  export PATH=/usr/bin:$PATH
  ../configure --target-list=i386-linux-user --without-default-features --disable-system \
    --disable-tools --disable-docs --disable-werror
  nice -n 19 ninja -j2 qemu-i386
) >>"$log" 2>&1 || fail "building qemu-i386 failed"

stage=$work/package
mkdir -p "$stage/DEBIAN" "$stage/usr/lib/$package" "$stage/usr/lib/wine"
install -m 0755 -s "$source_dir/build/qemu-i386" "$stage/usr/lib/$package/qemu-i386"
install -m 0755 "$here/package/wine-preloader" "$stage/usr/lib/wine/wine-preloader"
install -m 0755 "$here/package/preinst" "$here/package/postrm" "$stage/DEBIAN/"
cat >"$stage/DEBIAN/control" <<EOF
Package: $package
Version: $version
Architecture: amd64
Maintainer: Tavrelio <tavrelio@localhost>
Depends: libc6, libglib2.0-0, zlib1g
Section: otherosfs
Priority: optional
Description: qemu-i386 mended for 32-bit Wine, and Wine's preloader routed through it
 Built by Tavrelio's tools/i386-wine/install.sh from Debian's qemu $source_version
 with two fixes: a GDT per thread, and the trap number in signal frames.
 Wine's /usr/lib/wine/wine-preloader is diverted to wine-preloader.real.
EOF
dpkg-deb --root-owner-group --build "$stage" "$work/$package.deb" >>"$log" 2>&1 || fail "packaging failed"
"${sudo_cmd[@]}" dpkg -i "$work/$package.deb" >>"$log" 2>&1 || fail "installing $package failed"

# Keep only the package; the source and build trees are large.
rm -rf "$work/src" "$work/apt" "$stage"
