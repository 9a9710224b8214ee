# main.tcl -- the editor's main script (our stand-in for the application's
# own scripts). The editor runs it after its initialisation, with the
# user's arguments in $argv.
#
#   editor ?arg ...?            opens the main window
#   editor --open model.tcl     opens the main window with the model of the
#                               file, as File > Open opens it (a script run
#                               in a safe interpreter apart, base/modelFile.tcl),
#                               its overview drawn on the canvas (windows/editor.tcl)
#   editor model.tcl            the same: a first argument ending in .tcl is
#                               a model, whatever it holds, never run here
#   editor model.tcl FOLDER ?arg ...?
#                               the model opened as File > Open opens it (a
#                               script's builder given the arguments after
#                               FOLDER) and its site generated into FOLDER
#                               as File > Generate does; the messages pane's
#                               lines are printed and the editor exits with
#                               0, or with 1 (the lines on the error output)
#                               when the model does not open or its site is
#                               not generated
#   editor --trusted-script script.tcl ?arg ...?
#                               like tclsh, for scripts the user trusts:
#                               sources script.tcl here, with every command
#                               (the remaining arguments in $argv), and exits
#                               with its status: 1 when it raised an error or
#                               a tcltest test in it failed, else 0 (or what
#                               the script passed to exit itself); a model
#                               script that generates itself when given a
#                               folder (examples/guestbook.tcl) does so, and
#                               one that does not (a script that defines the
#                               procedure named after its file that builds
#                               the model) is then generated as a model is

# The loader's and the start's procedures are ::scripts's, the root of
# the scripts beside the editor.
namespace eval ::scripts {}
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
proc ::scripts::showMainWindow {} {
    ::editor::window
    set at [lsearch -exact $::wm::arguments --open]
    set file ""
    if {$at >= 0 && $at + 1 < [llength $::wm::arguments]} {
        set file [lindex $::wm::arguments [expr {$at + 1}]]
    } elseif {[::scripts::modelArgument]} {
        set file [lindex $::wm::arguments 0]
    }
    if {$file ne ""} {
        if {[catch {::editor::open $file} message options]} {
            puts stderr "Cannot open $file: [::userMessages::text $message $options]"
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
proc ::scripts::noteTestFailures {args} {
    if {[info exists ::tcltest::numTests(Failed)] && $::tcltest::numTests(Failed) > 0} {
        set ::wm::testsFailed 1
    }
}

# tcltest's cleanupTests ends a Tk application with a plain [exit]: a run
# with failed tests must still end with status 1.
proc ::scripts::exitWithTestStatus {{status 0}} {
    if {$status == 0 && $::wm::testsFailed} { set status 1 }
    ::wm::realExit $status
}

proc ::scripts::runScript {script arguments} {
    set ::wm::runningScript 1
    rename ::exit ::wm::realExit
    rename ::scripts::exitWithTestStatus ::exit
    set ::argv0 $script
    set ::argv $arguments
    set ::argc [llength $::argv]
    if {![catch {package require tcltest}]} {
        trace add execution ::tcltest::cleanupTests enter ::scripts::noteTestFailures
    }
    if {[catch {uplevel #0 [list source $script]} message options]} {
        puts stderr [dict get $options -errorinfo]
        exit 1
    }
    ::scripts::noteTestFailures
    if {!$::wm::testsFailed} { ::scripts::generateUnlessDone $script }
    exit [expr {$::wm::testsFailed ? 1 : 0}]
}

# After a model script given a folder (one that defines the procedure named
# after its file, which builds the model, as File > Open takes it): when it
# did not generate its site into the folder itself, the model is opened and
# generated as a saved one is (::scripts::generateModel, which exits).
proc ::scripts::generateUnlessDone {script} {
    if {[llength $::argv] == 0} return
    set builder ::[file rootname [file tail $script]]
    if {![regexp {^::[A-Za-z_][A-Za-z0-9_]*$} $builder] || [info procs $builder] eq ""} return
    if {[file normalize $::outputDirectory::dir] eq [file normalize [lindex $::argv 0]]} return
    ::scripts::generateModel $script {*}$::argv
}

# Opens the model as File > Open does (a script's builder given the
# arguments after the folder) and generates its site into the folder (the
# first argument after the file), then exits: 0 when the site was
# generated, 1 when the model did not open or its generation failed, 2 for
# a folder that looks like an option or is empty. What the messages pane
# shows is printed, on the error output when it failed.
proc ::scripts::generateModel {file args} {
    set ::wm::runningScript 1
    ::editor::generatesFromCommandLine
    if {[llength $args] < 1 || [string match -* [lindex $args 0]]} {
        puts stderr "usage: editor MODEL.tcl FOLDER ?ARG ...?: [::modelFile::tail $file] is a model, whose site is\
            generated into FOLDER (open it with \"editor --open [::modelFile::tail $file]\")"
        exit 2
    }
    # A folder left empty (a shell variable unset) names none: no folder
    # remembered from an earlier Generate stands in for it.
    set refusal [::editor::siteFolderNameRefusal [lindex $args 0]]
    if {$refusal ne ""} {
        puts stderr "Cannot generate the site of [::modelFile::tail $file]: $refusal"
        exit 2
    }
    set file [::modelFile::normalize $file]
    # A save of the file that did not end: which of the two to keep is the
    # user's choice, in the window.
    set refusal [::saveRecords::refusal $file]
    if {$refusal ne ""} {
        puts stderr "Cannot open $file: $refusal"
        exit 1
    }
    ::editor::window
    if {[catch {::editor::load $file [list ::editor::showFile $file] [lrange $args 1 end]} message options]} {
        puts stderr "Cannot open $file: [::userMessages::text $message $options]"
        exit 1
    }
    set failed [catch {::editor::generate [lindex $args 0]}]
    puts [expr {$failed ? "stderr" : "stdout"}] [::editor::messagesText]
    exit $failed
}

# Every floor of the scripts, in the order loadOrder.tcl writes: the layer
# that answers the core's drawing and naming calls among them, the canvas
# layer, or the recording layer with WM_LAYER=recording (useRecordingLayer
# and useCanvasLayer switch later).
source [file join $::wm::scriptDir loadOrder.tcl]
::scripts::loadFloors

# Whether a script the editor was started with runs (::wm::runningScript,
# set by ::scripts::runScript and ::scripts::generateModel, which the scripts run so
# read too), as the floors below ask it.
::modelEdit::hook scripted {info exists ::wm::runningScript}

# Whether the first argument is a model (a name ending in .tcl, not an
# option).
proc ::scripts::modelArgument {} {
    set first [lindex $::wm::arguments 0]
    return [expr {[string match *.tcl $first] && ![string match -* $first]}]
}

# What the earlier form of the save in place kept in the state folder goes
# (a call that may go when the old names do: saveRecords.tcl says when).
::saveRecords::dropOldIndex

if {[lindex $::wm::arguments 0] eq "--trusted-script"} {
    if {[llength $::wm::arguments] < 2} {
        puts stderr "usage: editor --trusted-script SCRIPT.tcl ?ARG ...?"
        exit 2
    }
    ::scripts::runScript [lindex $::wm::arguments 1] [lrange $::wm::arguments 2 end]
} elseif {[::scripts::modelArgument] && [llength $::wm::arguments] > 1} {
    ::scripts::generateModel {*}$::wm::arguments
} else {
    ::scripts::showMainWindow
}
