#!/usr/bin/env bash
# Runs the random-model fuzz (tests/fuzz/modelFuzz.tcl), or with "authoring"
# the random authoring through the editor's user paths
# (tests/fuzz/authoringFuzz.tcl), in the sanitizer build's editor under a
# virtual X display for a bounded time (default 75 s of new cases). Fails on
# a crash, a sanitizer report, a hang or a failed check of the fuzz (a
# generated PHP file that fails "php -l", a file outside the output folder,
# an undo that does not come back ...); the seed and the case are printed,
# and
#     WM_FUZZ_SEED=<seed> WM_FUZZ_CASE=<case> tests/fuzz/fuzz.sh [seconds] [build] [fuzz]
# replays that case alone.
#   tests/fuzz/fuzz.sh [seconds] [build folder] [model|authoring]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-75}
build=${2:-build-asan}
fuzz=${3:-model}
editor=$build/editor
if [ ! -x "$editor" ]; then
  echo "model fuzz: no editor in $build (build it first)" >&2
  exit 1
fi
seed=${WM_FUZZ_SEED:-$(( $(date +%s) % 1000000007 ))}
work=$(mktemp -d)
log=$work/log
trap 'rm -rf "$work"' EXIT
# A case that takes much longer than the others is a hang: the editor is
# stopped a while after the time for new cases is over.
limit=$(( seconds + 120 ))
status=0
# The editor's state (autosaves, the records of generated sites) stays in
# the run's own folder, not the user's.
XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config \
WM_SOURCE=$PWD WM_TESTS=$PWD/tests WM_FUZZ_SEED=$seed WM_FUZZ_SECONDS=$seconds WM_FUZZ_DIR=$work/site \
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  timeout --signal=KILL "$limit" \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$editor" --trusted-script "tests/fuzz/${fuzz}Fuzz.tcl" >"$log" 2>&1 || status=$?
last=$(grep "^$fuzz fuzz: case " "$log" | tail -n 1 | sed "s/^$fuzz fuzz: case //" || true)
if [ "$status" -ne 0 ] || grep -q -e 'ERROR: AddressSanitizer' -e 'ERROR: LeakSanitizer' \
    -e 'runtime error:' "$log"; then
  tail -n 60 "$log"
  if [ "$status" -eq 137 ]; then echo "$fuzz fuzz: hang (stopped after $limit s)"; fi
  echo "$fuzz fuzz: FAILED with status $status in case ${last:-?} of seed $seed"
  echo "replay: WM_FUZZ_SEED=$seed WM_FUZZ_CASE=${last:-0} tests/fuzz/fuzz.sh $seconds $build $fuzz"
  exit 1
fi
grep "^$fuzz fuzz:" "$log" | grep -v "^$fuzz fuzz: case "
