# goldenLog.tcl -- golden logs for the tests of views and dialogs: a
# processor runs on a model in the recording layer (scripts/layers/recording/RECORDING.md),
# and its log is compared with an expected file kept beside the test.
#
#   source [file join $::env(WM_TESTS) common goldenLog.tcl]
#   test page-1 {a page with two parameters} -body {
#       ::golden::expect page-two-parameters [::golden::run rootView $root]
#   } -result {}
#
# ::golden::expect answers "" when the log matches the expected file
# (expected/<name>.log in the folder of the test script) and a readable
# difference when it does not, so that tcltest shows that difference as the
# result. With WM_GOLDEN_UPDATE=1 in the environment it writes the log to
# the file instead and answers "":
#
#   WM_GOLDEN_UPDATE=1 xvfb-run -a ctest --test-dir build -R rootView
#
# In the log, handles are named after the model (@WebPage:Start,
# @WebPage:Start.position, ...), so a call added to a run changes only its
# own line of the expected file.

package require tcltest

namespace eval ::golden {
    # The folder that holds "expected", the folder of the expected files:
    # that of the test script the editor runs (a test may set another).
    variable testDir [pwd]
    if {[info exists ::argv0] && [string match *.tcl $::argv0]} {
        set testDir [file dirname [file normalize $::argv0]]
    }
    # Lines of context around a difference, and the most lines shown of
    # either side.
    variable context 3
    variable maxLines 40
}

# ::golden::record script ?setup?
#   Runs the script at global level in the recording layer with a fresh log
#   (::rec::reset, which keeps the definition keys) and handles named after
#   the model. The setup script, when given, runs after the reset and before
#   the script (answers and failures: ::rec::answer, ::rec::failOn). Answers
#   the log as text, one entry per line; when the script fails, a last line
#   "error: <message>" follows.
proc ::golden::record {script {setup ""}} {
    if {$::wm::layer ne "recording"} { useRecordingLayer }
    ::rec::reset
    uplevel #0 $setup
    set naming $::rec::naming
    set ::rec::naming model
    # The error is part of the log: a run that fails where it should is a
    # result to compare like any other.
    set failed [catch {uplevel #0 $script} message]
    set ::rec::naming $naming
    set text [::rec::text]
    if {$failed} {
        if {$text ne ""} { append text \n }
        append text "error: $message"
    }
    return $text
}

# ::golden::run processor root ?setup?
#   The log of one run of a processor on its root element: the start command
#   ::c::startProcessor_<processor> called with the root's handle, after the
#   setup script as in ::golden::record.
proc ::golden::run {processor root {setup ""}} {
    return [::golden::record [list ::c::startProcessor_$processor $root] $setup]
}

# ::golden::runAskingNoNullClass processor root
#   The log of a run as ::golden::run, in which asking ::c::getClassName for
#   the class of the null handle fails the run: a view tests a handle (a
#   form that submits to nothing) before it asks the scripts for its class.
#   The questions themselves are logged as the layer records them.
proc ::golden::runAskingNoNullClass {processor root} {
    rename ::c::getClassName ::golden::getClassName
    proc ::c::getClassName {element} {
        if {[::wm::isNull $element]} { error "the class of the null handle was asked for" }
        ::golden::getClassName $element
    }
    try {
        return [::golden::run $processor $root]
    } finally {
        rename ::c::getClassName {}
        rename ::golden::getClassName ::c::getClassName
    }
}

# ::golden::startResult processor root ?procedure answer ...?
#   What the start command answers on the root in the recording layer, with
#   the layer's procedures answering as the pairs ask (::rec::answer); the
#   layer is reset before and after.
proc ::golden::startResult {processor root args} {
    if {$::wm::layer ne "recording"} { useRecordingLayer }
    ::rec::reset
    foreach {procedure answer} $args { ::rec::answer $procedure $answer }
    try {
        return [::c::startProcessor_$processor $root]
    } finally {
        ::rec::reset
    }
}

# ::golden::calls log procedure...
#   The entries of a log made by the named procedures, in order.
proc ::golden::calls {log args} {
    set out {}
    foreach entry [::golden::entries $log] {
        if {[lindex $entry 0] in $args} { lappend out $entry }
    }
    return $out
}

# ::golden::about log name...
#   The entries of a log whose object (their second word) is one of the
#   named handles, in order.
proc ::golden::about {log args} {
    set out {}
    foreach entry [::golden::entries $log] {
        if {[lindex $entry 1] in $args} { lappend out $entry }
    }
    return $out
}

# ::golden::lastEntry log
#   The last entry of a log (its "error: ..." line when the run failed).
proc ::golden::lastEntry {log} { lindex [::golden::entries $log] end }

# ::golden::entries log
#   The entries of a log in order. An entry whose argument holds a line
#   break spans lines (scripts/layers/recording/RECORDING.md): its lines are joined until the
#   entry is a complete list again.
proc ::golden::entries {log} {
    set out {}
    set entry ""
    foreach line [split $log \n] {
        append entry $line
        if {[info complete $entry]} {
            lappend out $entry
            set entry ""
        } else {
            append entry \n
        }
    }
    if {$entry ne ""} { lappend out [string range $entry 0 end-1] }
    return $out
}

# ::golden::path name
#   The expected file of a golden log: expected/<name>.log in the folder of
#   the test script (::golden::testDir).
proc ::golden::path {name} {
    variable testDir
    return [file join $testDir expected $name.log]
}

# ::golden::expect name log
#   Compares the log with its expected file; answers "" when they agree, else
#   the difference (see ::golden::difference). Rewrites the file instead
#   when WM_GOLDEN_UPDATE is 1.
proc ::golden::expect {name log} {
    return [::golden::compare [::golden::path $name] $log]
}

proc ::golden::updating {} {
    return [expr {[info exists ::env(WM_GOLDEN_UPDATE)] && $::env(WM_GOLDEN_UPDATE) eq "1"}]
}

# ::golden::compare path log
#   As ::golden::expect, with the path of the expected file.
proc ::golden::compare {path log} {
    if {[::golden::updating]} {
        file mkdir [file dirname $path]
        set f [open $path w]
        fconfigure $f -encoding utf-8 -translation lf
        puts $f $log
        close $f
        return ""
    }
    if {![file exists $path]} {
        return "no expected log $path (WM_GOLDEN_UPDATE=1 writes it); the log is:\n$log"
    }
    set f [open $path r]
    fconfigure $f -encoding utf-8
    set expected [read $f]
    close $f
    # The file ends with one line break that the log does not have.
    if {[string index $expected end] eq "\n"} { set expected [string range $expected 0 end-1] }
    if {$expected eq $log} { return "" }
    return "log differs from $path (WM_GOLDEN_UPDATE=1 rewrites it):\n[::golden::difference $expected $log]"
}

# ::golden::difference expected actual
#   The lines in which two texts differ: the common lines at the start and at
#   the end are left out except for a few lines of context ("  "), then the
#   expected lines ("- ") and the actual lines ("+ ") of the part between,
#   each with its line number, under a header "@@ expected lines a-b, actual
#   lines c-d @@". Answers "" for equal texts.
proc ::golden::difference {expected actual} {
    variable context
    variable maxLines
    if {$expected eq $actual} { return "" }
    set old [split $expected \n]
    set new [split $actual \n]
    set nOld [llength $old]
    set nNew [llength $new]
    # Common head and tail.
    set head 0
    while {$head < $nOld && $head < $nNew && [lindex $old $head] eq [lindex $new $head]} { incr head }
    set tail 0
    while {$tail < $nOld - $head && $tail < $nNew - $head
           && [lindex $old end-$tail] eq [lindex $new end-$tail]} { incr tail }
    set oldEnd [expr {$nOld - $tail}]   ;# first line after the changed part
    set newEnd [expr {$nNew - $tail}]
    set from [expr {max(0, $head - $context)}]
    set out {}
    lappend out [format "@@ expected lines %d-%d, actual lines %d-%d @@" \
        [expr {$head + 1}] $oldEnd [expr {$head + 1}] $newEnd]
    for {set i $from} {$i < $head} {incr i} {
        lappend out [format "  %5d %s" [expr {$i + 1}] [lindex $old $i]]
    }
    foreach {sign lines first last} [list - $old $head $oldEnd + $new $head $newEnd] {
        for {set i $first} {$i < $last} {incr i} {
            if {$i - $first == $maxLines} {
                lappend out "$sign ... [expr {$last - $i}] more lines"
                break
            }
            lappend out [format "%s %5d %s" $sign [expr {$i + 1}] [lindex $lines $i]]
        }
    }
    set to [expr {min($nOld, $oldEnd + $context)}]
    for {set i $oldEnd} {$i < $to} {incr i} {
        lappend out [format "  %5d %s" [expr {$i + 1}] [lindex $old $i]]
    }
    return [join $out \n]
}

# ---------------------------------------------------------------------------
# A view or dialog started again from inside one of its
# own runs, as a script procedure it calls could do: the views' tests check
# that such a start is refused with an error value and the outer run goes on.
# ::nested keeps, for every nested start, the code and the message of it.
namespace eval ::nestedStart {
    variable saved
    array set saved {}
    variable count 0
}

# Starts the processor on the element and keeps what came of it in ::nested.
proc ::nestedStart::start {processor element} {
    lappend ::nested [catch {::c::startProcessor_$processor $element} message] $message
}

# Until [::nestedStart::restore command], every call of the command starts
# the processor on the element first and then goes on as the command does
# ("call"), or answers nothing ("drop"). ::nested starts empty.
proc ::nestedStart::around {command processor element {then call}} {
    variable saved
    variable count
    set ::nested {}
    set original ::nestedStart::original[incr count]
    rename $command $original
    set saved($command) $original
    if {$then eq "drop"} { set original "" }
    proc $command {args} [list ::nestedStart::step $processor $element $original]
}
proc ::nestedStart::step {processor element original} {
    start $processor $element
    if {$original eq ""} { return }
    upvar 1 args arguments
    return [uplevel 1 [list $original {*}$arguments]]
}

# The command as it was before ::nestedStart::around.
proc ::nestedStart::restore {command} {
    variable saved
    rename $command {}
    rename $saved($command) $command
    unset saved($command)
}

# ::nestedStart::outerLog command processor element ?then?
#   The log of a run of the processor on the element in the recording layer
#   while every call of the command starts it again first (as
#   ::nestedStart::around, with "call" or "drop"); the command is put back
#   after the run.
proc ::nestedStart::outerLog {command processor element {then call}} {
    around $command $processor $element $then
    try {
        return [::golden::run $processor $element]
    } finally {
        restore $command
    }
}

# ::nestedStart::fromChangeHandler processor element
#   The log of a run of the processor on the element in the recording layer
#   with the run's edits applied, while a change handler of the element
#   starts the processor again on every change (what came of each start in
#   ::nested, which starts empty); the handler is removed after the run.
proc ::nestedStart::fromChangeHandler {processor element} {
    set ::nested {}
    set handler [::c::ChangeHandler_new [list ::nestedStart::start $processor $element]]
    ::c::addChangeHandler $element $handler
    set ::rec::applyEdits 1
    try {
        return [::golden::run $processor $element]
    } finally {
        set ::rec::applyEdits 0
        ::c::removeChangeHandler $element $handler
    }
}
