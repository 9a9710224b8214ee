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
