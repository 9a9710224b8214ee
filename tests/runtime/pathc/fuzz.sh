#!/usr/bin/env bash
# Builds pathc's fuzz target with clang (libFuzzer, AddressSanitizer and
# UBSan) and runs it for a bounded time (default 60 s) on a corpus seeded
# with the test inputs. Fails on a crash or a sanitizer report; the input
# that caused it is left in the build folder (fuzz-crash-..., fuzz-timeout-...).
#   tests/runtime/pathc/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/../../.."
seconds=${1:-60}
build=build-fuzz
# The sanitizers are set here rather than through WM_SANITIZE: glibc's
# obstack macros compute aligned pointers as an offset from a null pointer,
# which clang's pointer-overflow check reports in every obstack user.
san="-fsanitize=address,undefined -fno-sanitize=pointer-overflow -fno-sanitize-recover=undefined"
CC=clang CXX=clang++ cmake -S . -B "$build" -DWM_FUZZ=ON -DWM_SANITIZE=OFF \
  -DCMAKE_BUILD_TYPE=Debug \
  "-DCMAKE_C_FLAGS=$san -fno-omit-frame-pointer" "-DCMAKE_CXX_FLAGS=$san -fno-omit-frame-pointer" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j4 --target pathc_fuzz
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp tests/runtime/pathc/cases/*.in "$corpus"/
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:quarantine_size_mb=32 \
  "$build/pathc_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -artifact_prefix="$build/fuzz-" -print_final_stats=1 "$corpus"
echo "pathc fuzzing: no crash in $seconds s"
