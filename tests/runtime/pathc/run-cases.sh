#!/usr/bin/env bash
# Runs pathc on every cases/NAME.in (as standard input) and compares its
# standard output, standard error and exit status with NAME.out, NAME.err and
# NAME.rc (a missing file means: empty, empty, 0). Then checks the command
# line: a file argument, a missing file, two arguments.
set -u
pathc=$1
cases=$(cd "$(dirname "$0")/cases" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

check() {  # name expected-out expected-err expected-rc
  local name=$1 out=$2 err=$3 rc=$4
  if ! cmp -s "$out" "$work/out"; then
    echo "FAIL $name: standard output differs"; diff "$out" "$work/out" | head -20; fail=1
  fi
  if ! cmp -s "$err" "$work/err"; then
    echo "FAIL $name: standard error differs"; diff "$err" "$work/err" | head -20; fail=1
  fi
  if [ "$rc" != "$work_rc" ]; then
    echo "FAIL $name: exit status $work_rc, expected $rc"; fail=1
  fi
}

for in in "$cases"/*.in; do
  name=$(basename "$in" .in)
  out=$cases/$name.out; [ -f "$out" ] || out=/dev/null
  err=$cases/$name.err; [ -f "$err" ] || err=/dev/null
  rc=0; [ -f "$cases/$name.rc" ] && rc=$(cat "$cases/$name.rc")
  "$pathc" < "$in" > "$work/out" 2> "$work/err"; work_rc=$?
  check "$name" "$out" "$err" "$rc"
done

# The input named on the command line; reports carry its name.
cd "$work"
printf 'THIS.a\n' > ok.path
printf 'THIS.a**\n' > bad.path
"$pathc" ok.path > out 2> err; work_rc=$?
cp "$cases/this-dot-a.out" expected.out
check "file argument" expected.out /dev/null 0
"$pathc" bad.path > out 2> err; work_rc=$?
printf '"bad.path", line 1:8 ERROR: Syntax error\n"bad.path", line 2:1 NOTE: Parsing resumed here\n' > expected.err
check "file argument with an error" /dev/null expected.err 1

# A file that cannot be opened: exit 2; an argument beginning with "-" is
# a file name too.
"$pathc" no-such-file > out 2> err; work_rc=$?
printf '%s: cannot open no-such-file for reading\n' "$pathc" > expected.err
check "missing file" /dev/null expected.err 2
"$pathc" -x > out 2> err < /dev/null; work_rc=$?
printf '%s: cannot open -x for reading\n' "$pathc" > expected.err
check "dash argument" /dev/null expected.err 2

# Two arguments: the usage text, nothing read.
"$pathc" ok.path bad.path > out 2> err; work_rc=$?
printf 'Usage: %s [options] parameters\n  Items marked with * may be repeated.\n  Options:\n  Parameters:\n    InputFile File to be processed\n' "$pathc" > expected.err
check "two arguments" /dev/null expected.err 1

# Output that can't be written is a failure.
"$pathc" ok.path > /dev/full 2> err; work_rc=$?
printf '%s: cannot write the output\n' "$pathc" > expected.err
: > out
check "output not written" /dev/null expected.err 1

# Long expressions make trees as deep as they are long; evaluation and
# printing must not need a stack that deep. With a small stack: a long
# sequence prints its 2 procedures per item, and a deep nesting with an
# error at its end is evaluated and reports just that error.
seq=$(printf '.a%.0s' $(seq 2000))
nest=$(printf '(.a%.0s' $(seq 20000))$(printf ')%.0s' $(seq 20000))
(ulimit -s 256; printf 'THIS%s\n' "$seq" | "$pathc" > out 2> err); work_rc=$?
printf '%s\n' 4000 > expected.out
grep -c '^proc ' out > count; cp count out
check "long sequence, small stack" expected.out /dev/null 0
(ulimit -s 256; printf 'THIS%s**\n' "$nest" | "$pathc" > out 2> err); work_rc=$?
printf '"stdin", line 1:%d ERROR: Syntax error\n"stdin", line 2:1 NOTE: Parsing resumed here\n' \
  $((4 + 20000 * 4 + 2)) > expected.err
check "deep nesting, small stack" /dev/null expected.err 1
# A long run of symbols that can't follow, over a deep stack: one report,
# every one of them deleted, parsing resumed at the end.
opens=$(printf '(%.0s' $(seq 5000))
junk=$(printf ' INCLUDING%.0s' $(seq 5000))
printf 'THIS%s%s\n' "$opens" "$junk" | "$pathc" > out 2> err; work_rc=$?
printf '"stdin", line 1:5006 ERROR: Syntax error\n"stdin", line 2:1 NOTE: Parsing resumed here\n' > expected.err
check "long run of deleted symbols" /dev/null expected.err 1

# Memory that runs out ends the run with "memory exhausted" and status 1,
# wherever it runs out (not under AddressSanitizer, which needs far more
# address space than such a limit allows).
if ! ldd "$pathc" 2>/dev/null | grep -q asan; then
  big=$(printf '.a%.0s' $(seq 300000))
  (ulimit -v 60000; printf 'THIS%s**\n' "$big" | "$pathc" > out 2> err); work_rc=$?
  tail -n 1 err > last; printf 'memory exhausted\n' > expected.err; cp last err
  check "memory exhausted" /dev/null expected.err 1
fi

[ $fail = 0 ] && echo "all pathc cases passed"
exit $fail
