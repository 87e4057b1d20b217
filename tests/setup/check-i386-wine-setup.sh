#!/usr/bin/env bash
# Checks of the i386 Wine set-up's machinery, none of which needs Wine.
#   check-i386-wine-setup.sh pe-machine ROOT WORK_DIR [AEX32 AEX64]
#     tools/wine-run.sh --pe-machine reads 014c for an i386 image (a minimal
#     PE header, and Tavrelio.aex when given) and 8664 for an x86-64 one.
#   check-i386-wine-setup.sh skip ROOT WORK_DIR [AEX32]
#     tools/wine-run.sh, pointed at a missing 32-bit loader (a machine without
#     32-bit Wine), exits 77 with a "SKIPPED" reason for an i386 program (a
#     minimal PE header, and Tavrelio.aex when given).
#   check-i386-wine-setup.sh install-optional ROOT WORK_DIR
#     tools/i386-wine/install.sh on a machine without dpkg: outside CI it says
#     why and what to run by hand, exits 0 and leaves the reason, which the
#     i386 Wine checks then report; with CI set it exits 1.
set -uo pipefail

what=$1 root=$2 work=$3
shift 3
wine_run=$root/tools/wine-run.sh
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
rm -rf "$work"
mkdir -p "$work"

# A minimal PE image: the DOS header's e_lfanew (offset 60) points at
# "PE\0\0", followed by the machine field (little-endian).
pe_header() {
  {
    printf 'MZ'
    head -c 58 /dev/zero
    printf '\x40\x00\x00\x00PE\x00\x00'
    printf "$2"
    head -c 18 /dev/zero
  } >"$1"
}
pe_header "$work/i386.exe" '\x4c\x01'
pe_header "$work/x64.exe" '\x64\x86'

expect_machine() {
  local got
  got=$("$wine_run" --pe-machine "$1")
  if [[ $got == "$2" ]]; then
    echo "ok    $(basename "$1"): machine $got"
  else
    fail "$1: machine read as '$got', expected '$2'"
  fi
}

# Runs wine-run.sh on an i386 program ($3, or the minimal one) with no 32-bit
# loader; expects exit 77 and a SKIPPED line that contains $1 (and $2 when
# given).
expect_skip() {
  local out rc
  out=$(TAVRELIO_WINE32_LOADER=$work/no-such-dir/wine TAVRELIO_I386_SETUP_FAILURE=$failure_file \
    "$wine_run" "$work/prefix" "${3:-$work/i386.exe}" 2>&1)
  rc=$?
  echo "$out" | sed 's/^/  wine-run.sh: /'
  ((rc == 77)) || fail "exit code $rc, expected 77 (skip)"
  grep -q "^SKIPPED: .*$1" <<<"$out" || fail "no 'SKIPPED: ...$1' in the output"
  [[ -z ${2:-} ]] || grep -qF "$2" <<<"$out" || fail "the reason '$2' is not in the output"
  [[ ! -e $work/prefix ]] || fail "a prefix was made although the program skips"
}

case $what in
pe-machine)
  expect_machine "$work/i386.exe" 014c
  expect_machine "$work/x64.exe" 8664
  if (($# >= 2)); then
    expect_machine "$1" 014c
    expect_machine "$2" 8664
  fi
  ;;
skip)
  failure_file=$work/no-failure-recorded
  expect_skip "no 32-bit Wine ($work/no-such-dir/wine, from wine32:i386) installed" "tools/i386-wine/install.sh sets it up"
  (($# < 1)) || expect_skip "no 32-bit Wine" "tools/i386-wine/install.sh sets it up" "$1"
  ;;
install-optional)
  # A machine without dpkg: only what the script needs before it finds out.
  bin=$work/bin
  mkdir -p "$bin"
  for tool in dirname mkdir; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
  failure_file=$work/failed
  out=$(env -u CI PATH="$bin" TAVRELIO_I386_SETUP_FAILURE="$failure_file" \
    TAVRELIO_I386_RECORD="$work/record" "$BASH" "$root/tools/i386-wine/install.sh" 2>&1)
  rc=$?
  echo "$out" | sed 's/^/  outside CI: /'
  ((rc == 0)) || fail "outside CI the failed set-up exited $rc, expected 0"
  grep -q "^32-bit Wine set-up FAILED: no dpkg here: not a Debian system" <<<"$out" || fail "no reason given"
  grep -q "by hand: " <<<"$out" || fail "nothing to run by hand given"
  grep -q "no dpkg here" "$failure_file" 2>/dev/null || fail "the reason was not left in $failure_file"
  [[ ! -e $work/record ]] || fail "a record was written although nothing was added"
  expect_skip "no 32-bit Wine" "the 32-bit Wine set-up failed: no dpkg here: not a Debian system"

  rm -f "$failure_file"
  out=$(env CI=true PATH="$bin" TAVRELIO_I386_SETUP_FAILURE="$failure_file" \
    TAVRELIO_I386_RECORD="$work/record" "$BASH" "$root/tools/i386-wine/install.sh" 2>&1)
  rc=$?
  echo "$out" | sed 's/^/  under CI: /'
  ((rc == 1)) || fail "under CI the failed set-up exited $rc, expected 1"
  grep -q "FAILED: no dpkg here" <<<"$out" || fail "under CI: no reason given"
  ;;
*)
  echo "unknown check $what"
  exit 2
  ;;
esac
((failures == 0)) && echo "all as expected"
((failures == 0))
