#!/bin/sh
# The editor started without a reachable display: one line that says so on
# standard error, nothing else, and a non-zero status; with no DISPLAY at
# all and with one that names no server.
editor="$1"
expected="no display: set DISPLAY or run under xvfb-run"
failed=0
for display in unset :97531; do
    if [ "$display" = unset ]; then
        out=$(env -u DISPLAY "$editor" 2>&1 >/dev/null); rc=$?
    else
        out=$(env DISPLAY="$display" "$editor" 2>&1 >/dev/null); rc=$?
    fi
    if [ "$rc" -eq 0 ] || [ "$out" != "$expected" ]; then
        echo "DISPLAY $display: status $rc, said: $out"
        failed=1
    fi
done
exit $failed
