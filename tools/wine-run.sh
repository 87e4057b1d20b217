#!/usr/bin/env bash
# Runs one Windows program (x86-64 or i386) under Wine in a private, quiet prefix.
#   tools/wine-run.sh PREFIX_DIR PROGRAM.exe [ARGS...]
#   tools/wine-run.sh --start-server PREFIX_DIR   keep the prefix's Wine server up
#   tools/wine-run.sh --stop-server PREFIX_DIR    stop it and every process in the prefix
# The prefix is created on first use (wineboot, once, under a lock so that
# parallel CTest runs share it). With 32-bit Wine installed it is a WoW64
# prefix, which runs i386 programs through the same wine64 loader. Exits 77
# -- CTest's skip code here -- with the reason on stdout when this machine
# cannot run the program's kind of Windows code.
set -euo pipefail

mode=run
if [[ $1 == --start-server || $1 == --stop-server ]]; then
  mode=${1#--}
  shift
fi
prefix=$1
shift

wine=""
for candidate in wine64 /usr/lib/wine/wine64 /usr/lib64/wine/wine64; do
  if command -v "$candidate" >/dev/null 2>&1; then
    wine=$(command -v "$candidate")
    break
  fi
done
if [[ -z $wine ]]; then
  # The server checks have nothing to do; each program check says why it skips.
  [[ $mode != run ]] && echo "no wine64 found: no Wine server to $mode" && exit 0
  echo "SKIPPED: no wine64 found (looked for wine64 on PATH and in /usr/lib/wine); install wine64 to run the Windows checks"
  exit 77
fi
wineserver_bin=$(dirname "$wine")/wineserver
command -v wineserver >/dev/null 2>&1 && wineserver_bin=wineserver

export WINEPREFIX=$prefix
export WINEDEBUG=-all
# No Mono or Gecko download dialogs, no window system.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

if [[ $mode == stop-server ]]; then
  [[ -d $prefix ]] && "$wineserver_bin" -k >/dev/null 2>&1 || true
  exit 0
fi

# The PE header's machine field: 014c for i386 programs.
pe_machine() {
  local offset
  offset=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  od -An -tx2 -j$((offset + 4)) -N2 "$1" | tr -d ' '
}

# Wine starts every i386 process through /usr/lib/wine/wine-preloader; on a
# kernel that runs no i386 code only the mended qemu-i386 route gets it going.
can_run_i386() {
  [[ -x /usr/lib/wine/wine ]] || {
    echo "SKIPPED: no 32-bit Wine (wine32:i386) installed; tools/i386-wine/install.sh sets it up"
    return 1
  }
  if ! /usr/lib/wine/wine --version >/dev/null 2>&1 &&
    [[ $(dpkg-divert --truename /usr/lib/wine/wine-preloader 2>/dev/null) != */wine-preloader.real ]]; then
    echo "SKIPPED: this kernel runs no i386 code and Wine's preloader is not routed through the mended qemu-i386 (tools/i386-wine/install.sh)"
    return 1
  fi
}

if [[ $mode == run ]] && [[ $(pe_machine "$1") == 14c ]]; then
  can_run_i386 || exit 77
fi

mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [[ ! -f $prefix/system.reg ]]; then
    # wineboot may be killed although the prefix is complete: judge by system.reg.
    "$wine" wineboot --init >/dev/null 2>&1 || true
    "$wineserver_bin" -w >/dev/null 2>&1 || true
  fi
  if [[ ! -f $prefix/system.reg ]]; then
    echo "SKIPPED: wineboot could not create the prefix $prefix"
    exit 77
  fi
) 9>"$prefix.lock"

if [[ $mode == start-server ]]; then
  # Persistent until --stop-server; the first program starts the services.
  # A server already running (from an earlier run) serves as well.
  "$wineserver_bin" -p >/dev/null 2>&1 || echo "a Wine server already runs for $prefix"
  exit 0
fi

if [[ $(pe_machine "$1") == 14c ]] && [[ ! -f $prefix/drive_c/windows/syswow64/kernel32.dll ]]; then
  echo "FAILED: $prefix was made before 32-bit Wine was installed and cannot run i386 programs; delete it"
  exit 1
fi

exec "$wine" "$@"
