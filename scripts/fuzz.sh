#!/usr/bin/env bash
# The fuzz targets of tests/fuzz (libFuzzer, with the address and
# undefined-behaviour sanitizers) in a clang build of their own.
#
#   scripts/fuzz.sh --short              every target for a fixed number of runs
#                                        (FUZZ_RUNS, default 3000); the test command
#   scripts/fuzz.sh [TARGET...] [-- OPTION...]
#                                        each target until stopped (Ctrl+C) or until a
#                                        libFuzzer option ends it, e.g.
#                                        scripts/fuzz.sh fuzz_dos_names -- -max_total_time=600
#   scripts/fuzz.sh --list               the targets
#
# Inputs found go to build-fuzz/corpus/TARGET (the seeds in tests/fuzz/corpus
# are read, never written); a crash is kept as build-fuzz/artifacts/TARGET-*.
# Skipped with a message when clang or its libFuzzer runtime is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${FUZZ_BUILD:-build-fuzz}")
jobs=${FUZZ_JOBS:-$(nproc)}

if ! command -v clang++ >/dev/null ||
   ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
     clang++ -x c++ -fsanitize=fuzzer,address,undefined - -o /dev/null 2>/dev/null; then
  echo "fuzz: clang++ with libFuzzer is not installed (scripts/setup-deps.sh installs it); skipped"
  exit 0
fi

flags="-O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None -DVELK_FUZZ=ON \
      -DCMAKE_CXX_FLAGS="$flags" >/dev/null
if ! cmake --build "$build" --target fuzz -j"$jobs" >"$build/build.log" 2>&1; then
  tail -40 "$build/build.log"
  echo "fuzz: the build failed (log: $build/build.log)"
  exit 1
fi

targets=()
for src in tests/fuzz/*_fuzz.cpp; do
  name=$(basename "$src" _fuzz.cpp)
  targets+=("fuzz_$name")
done
mode=long
chosen=()
options=()
while (($#)); do
  case "$1" in
    --short) mode=short ;;
    --list) printf '%s\n' "${targets[@]}"; exit 0 ;;
    --) shift; options=("$@"); break ;;
    *) chosen+=("$1") ;;
  esac
  shift
done
((${#chosen[@]})) || chosen=("${targets[@]}")
[ "$mode" = short ] && options+=("-runs=${FUZZ_RUNS:-3000}")

# The targets make their directories in a temporary directory of this run,
# removed when it ends: libFuzzer stopped by Ctrl+C or a signal ends without
# the targets' own clean-up, which would leave them in /tmp.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velk-fuzz-run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
export TMPDIR="$scratch"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
passed=0
failed=0
for t in "${chosen[@]}"; do
  seeds="$PWD/tests/fuzz/corpus/${t#fuzz_}"
  mkdir -p "$build/corpus/$t" "$build/artifacts"
  log="$build/artifacts/$t.log"
  if "$build/bin/$t" "$build/corpus/$t" "$seeds" -artifact_prefix="$build/artifacts/$t-" \
       -print_final_stats=1 "${options[@]}" >"$log" 2>&1; then
    passed=$((passed + 1))
    echo "fuzz: $t clean, $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs"
  else
    failed=$((failed + 1))
    echo "fuzz: $t FAILED (log: $log)"
    grep -m 20 -E 'ERROR|property failed|runtime error|SUMMARY|Test unit written' "$log" || tail -20 "$log"
  fi
done
echo "fuzz: $passed passed, $failed failed"
((failed == 0))
