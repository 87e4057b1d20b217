#!/usr/bin/env bash
# Instructions Tavrelio's own code executes in a host that renders on a copy:
# per steady armed pre-render (10 effects), and per idle call with nothing to
# do and with one transfer to make (1 and 100 armed instances). Same method
# as tools/callgrind-frame.sh: tavrelio_idle_loop plays each case under
# callgrind at FEW and MANY calls, and the difference is divided by
# MANY - FEW, so loading and setting up cancel out.
#
# Usage: tools/callgrind-idle.sh [BUILD_DIR]   (default build/bench)
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-${BUILD_DIR:-build/bench}}
loop="$build_dir/benchmarks/tavrelio_idle_loop"
few=${FEW_CALLS:-5}
many=${MANY_CALLS:-25}

if [[ ! -x $loop ]]; then
  echo "no $loop: build the target tavrelio_idle_loop first" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

own_instructions() {  # case count calls -> own instructions of the whole run
  local out="$work/callgrind.$1.$2.$3"
  valgrind --tool=callgrind --callgrind-out-file="$out" "$loop" "$1" "$2" "$3" \
    2>"$work/log.$1.$2.$3" || { cat "$work/log.$1.$2.$3" >&2; exit 1; }
  awk -v plugin="libtavrelio64.so" -v host="tavrelio_idle_loop" -f tools/callgrind-split.awk \
    "$out" | head -1 | cut -d' ' -f1
}

echo "## Own instructions in a host that renders on a copy (callgrind, $few and $many calls, difference)"
echo
echo "| case | count | own code per call |"
echo "|---|--:|--:|"
for row in "frame 10" "nothing 1" "nothing 100" "transfer 1" "transfer 100"; do
  read -r kind count <<<"$row"
  a=$(own_instructions "$kind" "$count" "$few")
  b=$(own_instructions "$kind" "$count" "$many")
  printf '| %s | %s | %s |\n' "$kind" "$count" $(((b - a) / (many - few)))
done
