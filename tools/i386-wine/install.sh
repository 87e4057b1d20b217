#!/usr/bin/env bash
# Sets up 32-bit Wine for the test command's i386 Wine checks (Tavrelio.aex
# under Wine). Only tools/run-tests.sh calls it.
#   1. the i386 architecture and Debian's 32-bit Wine (wine32,
#      wine32-preloader), without recommends;
#   2. a probe: does this machine's kernel run i386 code? (Wine's 32-bit
#      loader, `/usr/lib/wine/wine --version`, starts or not)
#      - it does (native route): nothing more. An earlier install's
#        tavrelio-wine-i386-qemu is purged, so Wine runs natively again.
#      - it does not (qemu route): qemu-i386 built from Debian's own qemu
#        source with qemu-i386-threads-and-traps.patch, packaged as
#        tavrelio-wine-i386-qemu, which diverts Wine's 32-bit preloader
#        (dpkg-divert) and puts a script in its place that starts it under
#        that qemu-i386.
# Prints one line saying which route it took; nothing when all is in place.
# Everything it adds to the machine (the architecture, each package that was
# not installed before, the diversion) is written to
# /var/lib/tavrelio/i386-wine.added;
# tools/i386-wine/undo.sh removes exactly that.
#
# Optional outside CI: when it cannot be done (no dpkg/apt, apt sources
# limited to one architecture, no source packages on the mirror, no root) it
# says why and what to run by hand, leaves the reason in
# build/i386-wine/failed -- the i386 Wine checks then report "Skipped" with
# it -- and exits 0. Under CI (CI set) it exits 1.
#
# Environment: TAVRELIO_I386_PROBE, the probe command (default
# "/usr/lib/wine/wine --version"; "false" stands for a kernel that runs no
# i386 code); TAVRELIO_I386_RECORD, TAVRELIO_I386_SETUP_FAILURE: other places
# for the record and the failure reason (the tests').
set -euo pipefail
export LC_ALL=C

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$root/build/i386-wine
failure_file=${TAVRELIO_I386_SETUP_FAILURE:-$work/failed}
record=${TAVRELIO_I386_RECORD:-/var/lib/tavrelio/i386-wine.added}
probe_command=${TAVRELIO_I386_PROBE:-/usr/lib/wine/wine --version}
package=tavrelio-wine-i386-qemu
log=$work/install.log
sudo_cmd=()
arch_added_now=0

# Stops here. Outside CI the step is optional: the reason goes where the
# i386 Wine checks find it, and the test command goes on.
give_up() {
  local why=$1 by_hand=$2
  undo_architecture_if_unused
  echo "32-bit Wine set-up FAILED: $why"
  echo "  by hand: $by_hand"
  if [[ -n ${CI:-} ]]; then
    exit 1
  fi
  echo "  the i386 Wine checks will report \"Skipped\" with this reason; the other checks run"
  mkdir -p "$(dirname "$failure_file")" 2>/dev/null &&
    printf '%s\n  by hand: %s\n' "$why" "$by_hand" >"$failure_file" || true
  exit 0
}
by_hand_default="sudo bash tools/i386-wine/install.sh (after removing the cause), or: sudo dpkg --add-architecture i386 && sudo apt-get update && sudo apt-get install --no-install-recommends wine32:i386 wine32-preloader:i386"

installed() {
  dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null | grep -q "install ok installed"
}
installed_list() {
  dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\n' | awk '$1 == "ii" { print $2 }' | sort
}
probe() {
  probe_output=$(timeout 60 bash -c "$probe_command" 2>&1) && return 0
  probe_output=$(printf '%s' "$probe_output" | head -1)
  return 1
}
has_i386() { dpkg --print-foreign-architectures | grep -qx i386; }

# The record: one line per thing added ("architecture i386", "package NAME",
# "diversion PATH"), kept across runs.
record_add() {
  "${sudo_cmd[@]}" mkdir -p "$(dirname "$record")"
  "${sudo_cmd[@]}" touch "$record"
  local line new=()
  for line in "$@"; do
    grep -qxF "$line" "$record" || new+=("$line")
  done
  ((${#new[@]} == 0)) || printf '%s\n' "${new[@]}" | "${sudo_cmd[@]}" tee -a "$record" >/dev/null
}
record_drop() {
  [[ -f $record ]] || return 0
  local line kept
  for line in "$@"; do
    kept=$(grep -vxF "$line" "$record" || true)
    printf '%s\n' "$kept" | "${sudo_cmd[@]}" tee "$record" >/dev/null
  done
  [[ -n $kept ]] || "${sudo_cmd[@]}" rm -f "$record"
}
# A failed step leaves no architecture of ours behind while nothing uses it
# (apt would otherwise fetch, and fail on, i386 lists on every update).
undo_architecture_if_unused() {
  if ((arch_added_now)) && ! dpkg-query -W -f='${Architecture}\n' 2>/dev/null | grep -qx i386; then
    "${sudo_cmd[@]}" dpkg --remove-architecture i386 >>"$log" 2>&1 && record_drop "architecture i386" || true
  fi
}
apt_tail() { grep -E '^(E|W):' "$log" | tail -3 | sed 's/^/  apt: /'; }

# 1. A Debian system, and someone who may change it.
for tool in dpkg dpkg-query apt-get; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    give_up "no $tool here: not a Debian system" \
      "install your system's 32-bit Wine so that /usr/lib/wine/wine runs (TAVRELIO_WINE32_LOADER names another path for the checks)"
  fi
done

wine_packages=(wine32:i386 wine32-preloader:i386)
build_packages=(dpkg-dev build-essential ninja-build meson pkg-config libglib2.0-dev zlib1g-dev python3)

# The qemu package's version follows what goes into it, so an edited patch or
# script rebuilds it.
recipe_hash=$(cat "$here/qemu-i386-threads-and-traps.patch" "$here/package/"* "$0" | sha256sum | cut -c1-12)
version="1+$recipe_hash"
qemu_current() {
  installed "$package" && [[ $(dpkg-query -W -f='${Version}' "$package" 2>/dev/null) == "$version" ]]
}

# In place: nothing to say.
ready=1
has_i386 || ready=0
for p in "${wine_packages[@]}"; do installed "$p" || ready=0; done
if ((ready)); then
  if probe; then
    installed "$package" && ready=0
  else
    qemu_current || ready=0
  fi
fi
if ((ready)); then
  rm -f "$failure_file"
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null 2>&1; then
    give_up "not root, and no sudo" "run tools/i386-wine/install.sh as root"
  fi
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
mkdir -p "$work"
rm -f "$failure_file"
: >"$log"
echo "setting up 32-bit Wine for the i386 Wine checks (log: ${log#"$root"/})"

before=$(installed_list)
record_new_packages() {
  local added
  added=$(comm -13 <(printf '%s\n' "$before") <(installed_list) | sed 's/^/package /')
  [[ -z $added ]] || mapfile -t lines <<<"$added"
  [[ -z $added ]] || record_add "${lines[@]}"
}

# 2. The i386 architecture and 32-bit Wine.
if ! has_i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386 >>"$log" 2>&1 ||
    give_up "dpkg --add-architecture i386 failed (see $log)" "$by_hand_default"
  arch_added_now=1
  record_add "architecture i386"
fi
missing=()
for p in "${wine_packages[@]}"; do installed "$p" || missing+=("$p"); done
if ((${#missing[@]})); then
  # A source that cannot be reached stops nothing here: what matters is
  # whether the packages install.
  "${sudo_cmd[@]}" apt-get update -qq >>"$log" 2>&1 || true
  if ! "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >>"$log" 2>&1; then
    record_new_packages
    apt_tail
    why="apt-get could not install ${missing[*]} (see $log)"
    if grep -q "Unable to locate package\|has no installation candidate" "$log"; then
      why="$why: no i386 packages in the configured apt sources (are they limited to one architecture, \"Architectures:\" or \"[arch=...]\"? add i386 there)"
    fi
    give_up "$why" "$by_hand_default"
  fi
  record_new_packages
fi

# 3. The probe decides the route.
if probe; then
  note=""
  if installed "$package"; then
    # An earlier install took the qemu route here: give Wine its own
    # preloader back (the package's postrm removes the diversion).
    "${sudo_cmd[@]}" dpkg --purge "$package" >>"$log" 2>&1 ||
      give_up "could not purge $package from an earlier install (see $log)" "sudo dpkg --purge $package"
    record_drop "package $package" "diversion /usr/lib/wine/wine-preloader"
    rm -f "$work/$package.deb"
    note="; purged $package of an earlier install, Wine's own preloader is back"
  fi
  echo "32-bit Wine: native route, this kernel runs i386 code ($probe_command works): no qemu built, nothing diverted$note"
  exit 0
fi

# 4. The qemu route: this kernel runs no i386 code.
echo "32-bit Wine: qemu route, this kernel runs no i386 code ($probe_command: ${probe_output:-fails}): building the mended qemu-i386 and diverting Wine's 32-bit preloader through it (2 to 3 minutes)"
missing=()
for p in "${build_packages[@]}"; do installed "$p" || missing+=("$p"); done
if ((${#missing[@]})); then
  if ! "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >>"$log" 2>&1; then
    record_new_packages
    apt_tail
    give_up "apt-get could not install qemu's build needs ${missing[*]} (see $log)" \
      "sudo apt-get install --no-install-recommends ${missing[*]}; then sudo bash tools/i386-wine/install.sh"
  fi
  record_new_packages
fi

rm -rf "$work/apt" "$work/src" "$work/package"
mkdir -p "$work/apt/parts" "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/src"

# Debian's qemu source, through deb-src twins of the configured Debian
# archives, kept in build/i386-wine/apt: /etc/apt stays as it is.
source_files=()
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [[ -f $f ]] && source_files+=("$f")
done
((${#source_files[@]})) && awk -v out="$work/apt/parts" -f "$here/deb-src-twins.awk" "${source_files[@]}"
apt_private=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt/parts"
  -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache" -o APT::Sandbox::User=root)
if ! (
  cd "$work/src"
  apt-get "${apt_private[@]}" update -qq
  apt-get "${apt_private[@]}" source -qq qemu
) >>"$log" 2>&1; then
  apt_tail
  give_up "could not fetch Debian's qemu source from the configured Debian archives (deb-src twins in build/i386-wine/apt; see $log)" \
    "fetch it where source packages are served (apt-get source qemu) and build qemu-i386 as tools/i386-wine/install.sh does, or run the checks on a machine whose kernel runs i386 code"
fi
source_dir=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qemu-*' | head -1)
source_version=$(cd "$source_dir" && dpkg-parsechangelog -S Version)
patch -d "$source_dir" -p1 -s <"$here/qemu-i386-threads-and-traps.patch" >>"$log" 2>&1 ||
  give_up "the patch does not apply to qemu $source_version (see $log)" "adapt tools/i386-wine/qemu-i386-threads-and-traps.patch"

# Only the i386 Linux user-mode emulator. The python3 first on PATH may be
# another installation without what configure needs: use the system's.
mkdir -p "$source_dir/build"
(
  cd "$source_dir/build"
  export PATH=/usr/bin:$PATH
  ../configure --target-list=i386-linux-user --without-default-features --disable-system \
    --disable-tools --disable-docs --disable-werror
  nice -n 19 ninja -j2 qemu-i386
) >>"$log" 2>&1 || give_up "building qemu-i386 failed (see $log)" "sudo bash tools/i386-wine/install.sh"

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
dpkg-deb --root-owner-group --build "$stage" "$work/$package.deb" >>"$log" 2>&1 ||
  give_up "packaging $package failed (see $log)" "sudo bash tools/i386-wine/install.sh"
"${sudo_cmd[@]}" dpkg -i "$work/$package.deb" >>"$log" 2>&1 ||
  give_up "installing $package failed (see $log)" "sudo dpkg -i build/i386-wine/$package.deb"
record_add "package $package" "diversion /usr/lib/wine/wine-preloader"

# Keep only the package; the source and build trees are large.
rm -rf "$work/src" "$work/apt" "$stage"
echo "32-bit Wine: $package installed (qemu-i386 from Debian's qemu $source_version with the patch; Wine's 32-bit preloader diverted through it)"
