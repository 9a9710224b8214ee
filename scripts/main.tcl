# main.tcl -- the editor's main script (our stand-in for the application's
# own scripts). The editor runs it after its initialisation, with the
# user's arguments in $argv.
#
#   editor ?arg ...?            opens the main window
#   editor script.tcl ?arg ...? sources script.tcl instead (with the
#                               remaining arguments in $argv) and exits with
#                               its status: 1 when it raised an error or a
#                               tcltest test in it failed, else 0 (or what
#                               the script passed to exit itself)

namespace eval ::wm {
    # The directory of the scripts; the layers and the tests source from here.
    variable scriptDir [file dirname [file normalize [info script]]]
    # The arguments the editor was started with.
    variable arguments $::argv
    # Set when a tcltest run reported failed tests.
    variable testsFailed 0
}

::Class::reinit

# The main window: its title and what the editor was started with.
proc ::wm::showMainWindow {} {
    wm title . "Web application modeller"
    if {![winfo exists .status]} {
        label .status -anchor w
        pack .status -side bottom -fill x
    }
    if {[llength $::wm::arguments] == 0} {
        .status configure -text "No model"
    } else {
        .status configure -text "Arguments: $::wm::arguments"
    }
    return .
}

# tcltest resets its counters in cleanupTests; note failures before that.
proc ::wm::noteTestFailures {args} {
    if {[info exists ::tcltest::numTests(Failed)] && $::tcltest::numTests(Failed) > 0} {
        set ::wm::testsFailed 1
    }
}

# tcltest's cleanupTests ends a Tk application with a plain [exit]: a run
# with failed tests must still end with status 1.
proc ::wm::exitWithTestStatus {{status 0}} {
    if {$status == 0 && $::wm::testsFailed} { set status 1 }
    ::wm::realExit $status
}

proc ::wm::runScript {script} {
    set ::wm::runningScript 1
    rename ::exit ::wm::realExit
    rename ::wm::exitWithTestStatus ::exit
    set ::argv0 $script
    set ::argv [lrange $::wm::arguments 1 end]
    set ::argc [llength $::argv]
    if {![catch {package require tcltest}]} {
        trace add execution ::tcltest::cleanupTests enter ::wm::noteTestFailures
    }
    if {[catch {uplevel #0 [list source $script]} message options]} {
        puts stderr [dict get $options -errorinfo]
        exit 1
    }
    ::wm::noteTestFailures
    exit [expr {$::wm::testsFailed ? 1 : 0}]
}

# The layer that answers the core's drawing and naming calls: the canvas
# layer, or the recording layer with WM_LAYER=recording (useRecordingLayer
# and useCanvasLayer switch later).
source [file join $::wm::scriptDir layers.tcl]

if {[llength $::wm::arguments] > 0 && [string match *.tcl [lindex $::wm::arguments 0]]} {
    ::wm::runScript [lindex $::wm::arguments 0]
} else {
    ::wm::showMainWindow
}
