#!/usr/bin/env bash
# Runs one Windows program (x86-64 or i386) under Wine in a private, quiet prefix.
#   tools/wine-run.sh PREFIX_DIR PROGRAM.exe [ARGS...]
#   tools/wine-run.sh --start-server PREFIX_DIR   keep the prefix's Wine server up
#   tools/wine-run.sh --stop-server PREFIX_DIR    stop it and every process in the prefix
#   tools/wine-run.sh --pe-machine FILE           print FILE's PE machine field (014c: i386, 8664: x86-64)
# The prefix is created on first use (wineboot, once, under a lock so that
# parallel CTest runs share it). With 32-bit Wine installed it is a WoW64
# prefix, which runs i386 programs through the same wine64 loader. Exits 77
# -- CTest's skip code here -- with the reason on stdout when this machine
# cannot run the program's kind of Windows code.
# TAVRELIO_WINE32_LOADER names Wine's 32-bit loader (default
# /usr/lib/wine/wine; the tests point it at a missing file to stand for a
# machine without 32-bit Wine).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The PE header's machine field as od prints it: 014c for i386 programs,
# 8664 for x86-64 ones.
pe_machine() {
  local offset
  offset=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  od -An -tx2 -j$((offset + 4)) -N2 "$1" | tr -d ' '
}

mode=run
if [[ $1 == --start-server || $1 == --stop-server || $1 == --pe-machine ]]; then
  mode=${1#--}
  shift
fi
if [[ $mode == pe-machine ]]; then
  pe_machine "$1"
  exit
fi
prefix=$1
shift

# Wine starts every i386 process through its 32-bit loader and preloader. On
# a kernel that runs i386 code they run natively; on one that runs none only
# the mended qemu-i386 route gets them going (tools/i386-wine/install.sh).
wine32_loader=${TAVRELIO_WINE32_LOADER:-/usr/lib/wine/wine}
# Why the test command's 32-bit Wine set-up failed, when it did.
setup_failure=${TAVRELIO_I386_SETUP_FAILURE:-$here/../build/i386-wine/failed}
# Sets why (and fails) when this machine cannot run i386 Windows programs.
why=""
i386_missing() {
  if [[ ! -x $wine32_loader ]]; then
    why="no 32-bit Wine ($wine32_loader, from wine32:i386) installed"
  elif ! "$wine32_loader" --version >/dev/null 2>&1 &&
    [[ $(dpkg-divert --truename /usr/lib/wine/wine-preloader 2>/dev/null) != */wine-preloader.real ]]; then
    why="this kernel runs no i386 code and Wine's preloader is not routed through the mended qemu-i386"
  else
    return 1
  fi
}
can_run_i386() {
  i386_missing || return 0
  if [[ -s $setup_failure ]]; then
    echo "SKIPPED: $why; the 32-bit Wine set-up failed: $(head -1 "$setup_failure")"
    tail -n +2 "$setup_failure"
  else
    echo "SKIPPED: $why; tools/i386-wine/install.sh sets it up"
  fi
  return 1
}

# Checked before anything else: without 32-bit Wine an i386 program skips
# with that reason, whatever else is missing.
if [[ $mode == run && -f $1 ]] && [[ $(pe_machine "$1") == 014c ]]; then
  can_run_i386 || exit 77
fi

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

mkdir -p "$(dirname "$prefix")"
(
  flock 9
  # A prefix made before 32-bit Wine was installed runs no i386 program:
  # the server's start (before every check) makes it again.
  if [[ $mode == start-server && -f $prefix/system.reg &&
    ! -f $prefix/drive_c/windows/syswow64/kernel32.dll ]] && ! i386_missing; then
    echo "making $prefix again: it was made before 32-bit Wine was installed"
    "$wineserver_bin" -k >/dev/null 2>&1 || true
    rm -rf "$prefix"
  fi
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
  # Persistent until --stop-server. A server already running (from an
  # earlier run) serves as well.
  "$wineserver_bin" -p >/dev/null 2>&1 || echo "a Wine server already runs for $prefix"
  # The first program started against the server starts Wine's services,
  # and they keep that program's standard output and error open until the
  # server stops: CTest would wait on the first check's output until its
  # time-out. So the first program is this one, on /dev/null.
  "$wine" cmd.exe /c exit 0 </dev/null >/dev/null 2>&1 || true
  exit 0
fi

if [[ $(pe_machine "$1") == 014c ]] && [[ ! -f $prefix/drive_c/windows/syswow64/kernel32.dll ]]; then
  echo "FAILED: $prefix was made before 32-bit Wine was installed and cannot run i386 programs; delete it (or start its server: --start-server makes it again)"
  exit 1
fi

exec "$wine" "$@"
