#!/usr/bin/env bash
# Undoes tools/i386-wine/install.sh: removes exactly what its record says it
# added (/var/lib/tavrelio/i386-wine.added: the i386 architecture, each
# package that was not installed before, the diversion of Wine's preloader)
# and nothing a person had before. No autoremove: apt's plan is simulated
# first, and the undo stops if apt would take away any package the record
# does not name (one installed since that depends on them).
#   sudo bash tools/i386-wine/undo.sh [--dry-run]
# TAVRELIO_I386_RECORD names another record.
set -euo pipefail
export LC_ALL=C

record=${TAVRELIO_I386_RECORD:-/var/lib/tavrelio/i386-wine.added}
package=tavrelio-wine-i386-qemu
dry_run=0
[[ ${1:-} == --dry-run ]] && dry_run=1
run() {
  echo "+ $*"
  ((dry_run)) || "$@"
}
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi

if [[ ! -s $record ]]; then
  echo "nothing recorded in $record: tools/i386-wine/install.sh added nothing here (or it was undone)"
  if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    echo "$package (from an install before the record existed) is installed: sudo dpkg --purge $package"
  fi
  exit 0
fi

native=$(dpkg --print-architecture)
# One spelling for dpkg's and apt's names: no ":amd64" on native packages.
normalise() { sed "s/:$native\$//"; }
is_installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }

recorded=$(awk '$1 == "package" { print $2 }' "$record" | normalise | sort -u)
packages=()
while IFS= read -r p; do
  [[ -n $p ]] && is_installed "$p" && packages+=("$p")
done <<<"$recorded"

# The qemu package first: its removal gives Wine its own preloader back.
if is_installed "$package"; then
  run "${sudo_cmd[@]}" dpkg --purge "$package"
  packages=("${packages[@]/$package/}")
elif grep -qx "diversion /usr/lib/wine/wine-preloader" "$record" &&
  dpkg-divert --listpackage /usr/lib/wine/wine-preloader 2>/dev/null | grep -qx "$package"; then
  run "${sudo_cmd[@]}" dpkg-divert --package "$package" --remove --rename \
    --divert /usr/lib/wine/wine-preloader.real /usr/lib/wine/wine-preloader
fi
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | grep -v '^$' || true)

if ((${#packages[@]})); then
  plan=$(apt-get -s -o APT::Get::AutomaticRemove=false purge "${packages[@]}" |
    awk '$1 == "Purg" || $1 == "Remv" { print $2 }' | normalise | sort -u)
  extra=$(comm -23 <(printf '%s\n' "$plan") <(printf '%s\n' "$recorded"))
  if [[ -n $extra ]]; then
    echo "STOPPED: removing what the install added would also remove packages it did not add:"
    printf '  %s\n' $extra
    echo "Remove those (or keep them and remove the rest by hand) and run the undo again."
    exit 1
  fi
  # The i386 C library and GCC runtime count as essential even as a foreign
  # architecture's; apt removes them only when told. Only the record's
  # i386 packages may be so.
  allow=()
  for p in "${packages[@]}"; do
    if [[ $(dpkg-query -W -f='${Essential}${Protected}' "$p" 2>/dev/null) == *yes* ]]; then
      if [[ $p != *:i386 ]]; then
        echo "STOPPED: $p is an essential package of this machine's own architecture; the undo does not remove it"
        exit 1
      fi
      allow=(--allow-remove-essential)
    fi
  done
  echo "purging the ${#packages[@]} packages the install added"
  run "${sudo_cmd[@]}" apt-get purge -y -q --no-auto-remove "${allow[@]}" "${packages[@]}"
fi

if grep -qx "architecture i386" "$record" && dpkg --print-foreign-architectures | grep -qx i386; then
  left=$(dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package} ${Architecture}\n' |
    awk '$1 == "ii" && $3 == "i386" { print $2 }')
  if ((dry_run)) && ((${#packages[@]})); then
    echo "+ ${sudo_cmd[*]} dpkg --remove-architecture i386 (when no i386 package is left)"
  elif [[ -n $left ]]; then
    echo "the i386 architecture stays: i386 packages the install did not add are installed:"
    printf '  %s\n' $left
  else
    run "${sudo_cmd[@]}" dpkg --remove-architecture i386
  fi
fi

if ((dry_run)); then
  echo "(dry run: nothing changed)"
else
  "${sudo_cmd[@]}" rm -f "$record"
  echo "undone: what tools/i386-wine/install.sh recorded is removed"
fi
