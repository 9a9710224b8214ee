# harness.sh -- what the shell tests share: a line for each check's outcome
# and the run's exit status from them. Sourced first, by the tests that
# take the project's folder from its path ("$SRC/tests/common/harness.sh"),
# the others from $WM_TESTS ("$WM_TESTS/common/harness.sh").
#   pass WORDS...   prints "ok   WORDS"
#   fail WORDS...   prints "FAIL WORDS"; the run fails
#   finish NAME     prints "NAME passed" or "NAME FAILED" and exits with the
#                   run's status: 0 when no check failed, 1 otherwise
FAILED=0
pass() { echo "ok   $*"; }
fail() { echo "FAIL $*"; FAILED=1; }
finish() {
  if [ "$FAILED" = 0 ]; then echo "$1 passed"; else echo "$1 FAILED"; fi
  exit "$FAILED"
}
