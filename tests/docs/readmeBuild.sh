#!/usr/bin/env bash
# readmeBuild.sh -- the README's first command builds what the README sends
# the reader to next: its targets hold the one that writes LANGUAGE.md, and
# each of them is a target of the build.
#   readmeBuild.sh README.md BUILD_FOLDER REFERENCE_TARGET
set -u
README=$1 BUILD=$2 REFERENCE=$3
command=$(grep -m1 'cmake --build build' "$README")
[ -n "$command" ] || { echo "FAIL the README has no build command"; exit 1; }
targets=$(sed -n 's/.*cmake --build build[^&]*--target \([^&]*\).*/\1/p' <<<"$command")
known=$(cmake --build "$BUILD" --target help 2>/dev/null | sed -n 's/^\.\.\. \([^ ]*\).*/\1/p')
FAILED=0
for target in $targets; do
    grep -qx -- "$target" <<<"$known" || { echo "FAIL the README builds \"$target\", which is no target"; FAILED=1; }
done
grep -qw -- "$REFERENCE" <<<"$targets" || { echo "FAIL the README's command 1 builds $targets, not $REFERENCE (LANGUAGE.md)"; FAILED=1; }
[ $FAILED = 0 ] && echo "ok   the README's command 1 builds $targets"
exit $FAILED
