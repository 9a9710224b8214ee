# commandResults.tcl -- a command's outcome as the tests of the ::c
# commands compare it.

# The return code and result of the script, run in the caller's frame.
proc res {script} {
    set code [catch {uplevel 1 $script} result]
    list $code $result
}
