#!/usr/bin/env bash
# A long fuzzing session: the chosen targets run side by side under nice for
# the given time, starting from the corpus in fuzzing/corpus/. Afterwards the
# inputs that reached new coverage are merged into a minimal set, each crash
# is minimised, and the commands to replay them are printed.
#
#   tools/fuzz.sh [DURATION] [TARGET ...]
#     DURATION  like 90s, 30m or 2h (default 30m), per target
#     TARGET    plugin64, plugin32, scenario_file (default: plugin64 plugin32)
#
# Exits 1 when a target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."

duration=${1:-30m}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then targets=(plugin64 plugin32); fi

case "$duration" in
  *h) seconds=$((${duration%h} * 3600)) ;;
  *m) seconds=$((${duration%m} * 60)) ;;
  *s) seconds=${duration%s} ;;
  *) seconds=$duration ;;
esac

corpus_of() {
  case "$1" in
    plugin64 | plugin32) echo fuzzing/corpus/plugin ;;
    scenario_file) echo fuzzing/corpus/scenario_file ;;
    *) echo "tools/fuzz.sh: unknown target $1" >&2 && exit 2 ;;
  esac
}

build_targets=()
for target in "${targets[@]}"; do
  corpus_of "$target" >/dev/null
  build_targets+=("fuzz_${target}")
done

cmake --preset fuzz >/dev/null
nice cmake --build build/fuzz -j2 --target "${build_targets[@]}"

session=build/fuzz/session-$(date -u +%Y%m%d-%H%M%S)
options=(-max_len=4096 -timeout=10 -rss_limit_mb=3000 -print_final_stats=1)
echo "== session ${session}: ${targets[*]} for ${seconds} s each"
pids=()
for target in "${targets[@]}"; do
  mkdir -p "${session}/${target}/found"
  nice -n 19 "build/fuzz/fuzzing/fuzz_${target}" "${options[@]}" -max_total_time="${seconds}" \
    -artifact_prefix="${session}/${target}/" "${session}/${target}/found" "$(corpus_of "$target")" \
    >"${session}/${target}/log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

faults=0
for target in "${targets[@]}"; do
  binary="build/fuzz/fuzzing/fuzz_${target}"
  dir="${session}/${target}"
  corpus=$(corpus_of "$target")
  echo "== ${target}"
  grep -E '^#[0-9]+.*(cov|DONE)' "${dir}/log" | tail -1 || true
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' \
    "${dir}/log" || true

  # The inputs that add coverage to the corpus, as few as do it.
  mkdir -p "${dir}/merged" "${dir}/new"
  cp "${corpus}"/* "${dir}/merged/"
  nice -n 19 "$binary" -merge=1 "${options[@]}" "${dir}/merged" "${dir}/found" >"${dir}/merge.log" 2>&1 || true
  for file in "${dir}/merged"/*; do
    [[ -e "${corpus}/$(basename "$file")" ]] || cp "$file" "${dir}/new/"
  done
  echo "   new coverage: $(ls "${dir}/new" | wc -l) input(s) in ${dir}/new (cp them to ${corpus}/ to keep)"

  for artifact in "${dir}"/crash-* "${dir}"/leak-* "${dir}"/timeout-* "${dir}"/oom-*; do
    [[ -e "$artifact" ]] || continue
    [[ "$artifact" == *.min ]] && continue
    faults=1
    nice -n 19 "$binary" -minimize_crash=1 -max_total_time=120 "${options[@]}" \
      -exact_artifact_path="${artifact}.min" "$artifact" >"${artifact}.minimise.log" 2>&1 || true
    [[ -e "${artifact}.min" ]] || cp "$artifact" "${artifact}.min"
    echo "   FOUND $(basename "$artifact"), minimised to $(wc -c <"${artifact}.min") bytes; replay:"
    echo "     ${binary} ${artifact}.min"
    if [[ "$target" != scenario_file ]]; then
      echo "     TAVRELIO_FUZZ_TRACE=1 ${binary} ${artifact}.min    # the program, step by step"
    fi
  done
done

if ((faults != 0 || status != 0)); then
  echo "== faults found: see above"
  exit 1
fi
echo "== clean"
