# main.tcl -- the editor's main script (our stand-in for the application's
# own scripts). The editor runs it after its initialisation, with the
# user's arguments in $argv.
#
#   editor ?arg ...?            opens the main window
#   editor --open model.tcl     opens the main window with the model that
#                               the script model.tcl builds (run in a safe
#                               interpreter, modelFile.tcl), its overview
#                               drawn on the canvas (editor.tcl)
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

# The main window: its menu and canvas, the model named by "--open" drawn
# on it; without one the status line tells what the editor was started with.
proc ::wm::showMainWindow {} {
    ::editor::window
    set at [lsearch -exact $::wm::arguments --open]
    if {$at >= 0 && $at + 1 < [llength $::wm::arguments]} {
        set file [lindex $::wm::arguments [expr {$at + 1}]]
        if {[catch {::editor::open $file} message]} {
            puts stderr "Cannot open $file: [::userMessages::text $message]"
        }
    } elseif {[llength $::wm::arguments] == 0} {
        ::editor::status "No model"
        # A new model an editor before did not save may come back.
        ::autosave::offerNew
    } else {
        ::editor::status "Arguments: $::wm::arguments"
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
source [file join $::wm::scriptDir modelFile.tcl]
source [file join $::wm::scriptDir editor.tcl]

if {[llength $::wm::arguments] > 0 && [string match *.tcl [lindex $::wm::arguments 0]]} {
    ::wm::runScript [lindex $::wm::arguments 0]
} else {
    ::wm::showMainWindow
}
