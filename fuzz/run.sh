#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given number of
# seconds (default 60), all at once. Findings go to build/fuzz/findings/.
#
#   fuzz/run.sh [seconds] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(freeform_fuzz fields_fuzz dialogue_fuzz geometry_reader_fuzz)

if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang libclang-rt-dev
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"

out=$PWD/build/fuzz/findings
mkdir -p "$out"
# The whole-run target creates files under names from its input: it runs as
# an unprivileged user where one is available, so that it can write only
# where anybody may.
as_nobody=()
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 777 "$out"
fi

pids=()
for target in "${targets[@]}"; do
  corpus="$out/$target-corpus"
  mkdir -p "$corpus" "$out/$target-artifacts"
  cp -n fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
  chmod -R a+rwX "$corpus" "$out/$target-artifacts"
  runner=()
  [ "$target" = dialogue_fuzz ] && runner=("${as_nobody[@]}")
  "${runner[@]}" "$PWD/build/fuzz/fuzz/$target" "$corpus" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$out/$target-artifacts/" -print_final_stats=1 \
      </dev/null >"$out/$target.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "${targets[$i]}: finding, see $out/${targets[$i]}.log and $out/${targets[$i]}-artifacts/"
    status=1
  fi
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$out/${targets[$i]}.log" |
    sed "s/^/${targets[$i]}: /"
done
exit "$status"
