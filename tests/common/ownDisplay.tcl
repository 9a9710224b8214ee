# ownDisplay.tcl -- an X server of a test's own, for the editors a test
# starts whose windows another program (xdotool windowclose) takes away: on
# a server shared with other tests, a window of theirs going off one of the
# editor's makes it redraw, at any time. The constraint xdotool holds when
# both programs are there.
testConstraint xdotool [expr {[auto_execok xdotool] ne "" && [auto_execok Xvfb] ne ""}]

# Starts the server (it tells its display's number once it takes clients)
# and makes it the display of the programs started after; answers its
# channel.
proc ownDisplay {} {
    set server [open "|Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null" r]
    set ::sharedDisplay $::env(DISPLAY)
    set ::env(DISPLAY) :[gets $server]
    return $server
}

# Ends the server; the shared display is the programs' again.
proc dropDisplay {server} {
    set ::env(DISPLAY) $::sharedDisplay
    exec kill [pid $server]
    catch {close $server}
}

# Runs the script (editor --trusted-script) once for each case, with the
# model and the case as its arguments, and answers, a line each, the case,
# the run's status and its output's lines. Its error output goes to the
# test's: a sanitizer's report is no answer.
proc childRuns {script model cases} {
    set out {}
    foreach which $cases {
        set status [catch {exec [info nameofexecutable] --trusted-script $script $model $which \
                               2>@ stderr} output]
        lappend out $which $status [split [string trim $output] \n]
    }
    return [join $out \n]
}
