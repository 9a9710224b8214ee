# The web action view on bad input: an action without success page, failing
# and malformed answers of the scripts, a nested start and bad handles. Each
# run fails with its message and the next run works.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common goldenLog.tcl]
source [file join $::env(WM_TESTS) views webActionView webActionViewModel.tcl]

# An action that calls every kind of script procedure the view uses: a
# typed and an untyped formal parameter, an operation with a filter, a
# success page with a target and a parameter.
proc busyAction {} {
    set a [action busy]
    formal $a formalParameter n DBInteger
    formal $a formalParameter m
    set table [add [databaseOf $a] dataSources DataSourceDB]
    setValue $table name item
    ref [add $a operations DataBaseOperation] filter $table
    set success [successPage $a]
    ref $success targetpage [page $a done]
    expression [add $success params WebNodeActualParam] WebNodeConstantExpression 1
    return $a
}

test badInput-1 {an action without success page fails with its message, again on a second start} -body {
    set a [::c::WebAction_new]
    set out {}
    foreach run {1 2} {
        lappend out [catch {::c::startProcessor_webActionView $a} message] $message
    }
    ::c::insertBefore_internal [::c::getEOL [roleOf $a successpage]] [::wm::newElement ActionHandler]
    lappend out [::golden::lastEntry [::golden::run webActionView $a]]
} -result {1 {Error during function execution: Required subelement is missing} 1 {Error during function execution: Required subelement is missing} {vlDraw::createInsertionLine @WebAction.operations {20 210 350 210}}}

# Every script procedure the view calls, made to fail at its first call:
# the run ends with the procedure's error, the next run draws to its end.
set procedures {
    font::get vlDraw::getSimpleName vlDraw::measure vlDraw::getRelativeName
    vlDraw::createText vlDraw::createKeyword vlDraw::createRefText vlDraw::createObject
    vlDraw::createInsertionLine vlDraw::getTextRegion vlDraw::createInsertionPoint
}
test badInput-2 {a failing script procedure ends the run with its error; the next run works} -body {
    set a [busyAction]
    set out {}
    set last [::golden::lastEntry [::golden::run webActionView $a]]
    foreach name $procedures {
        set log [::golden::run webActionView $a [list ::rec::failOn $name 1]]
        set again [::golden::lastEntry [::golden::run webActionView $a]]
        set want "error: Error during function execution: Error while executing command: recorded failure of $name"
        if {[::golden::lastEntry $log] ne $want || $again ne $last} {
            lappend out [list $name [::golden::lastEntry $log] $again]
        }
    }
    list [llength $procedures] $out
} -result {11 {}}

# Answers that are no lists of numbers where the view reads numbers: the run
# fails with the answer; the next run works.
set malformed {
    {vlDraw::measure abc}
    {vlDraw::measure 5}
    {vlDraw::createKeyword {x y}}
    {vlDraw::createText {1 2 {3 4}}}
    {vlDraw::createRefText "\{"}
    {vlDraw::getTextRegion {0 0 a 1}}
}
test badInput-3 {a size, region or flow state that is no list of numbers fails the run} -body {
    set a [busyAction]
    set out {}
    foreach case $malformed {
        lassign $case name answer
        set log [::golden::run webActionView $a [list ::rec::answer $name $answer]]
        set again [::golden::lastEntry [::golden::run webActionView $a]]
        lappend out [string map {"error: Error during function execution: Error while executing command: " ""} \
            [::golden::lastEntry $log]] [string match error* $again]
    }
    set out
} -result {abc 0 5 0 {x y} 0 {1 2 {3 4}} 0 \{ 0 {0 0 a 1} 0}

test badInput-4 {a start while the view runs is refused; the outer run draws to its end} -body {
    set a [busyAction]
    useRecordingLayer
    ::nestedStart::around ::font::get webActionView $a
    set code [catch {::c::startProcessor_webActionView $a} message]
    ::nestedStart::restore ::font::get
    list $code [lsort -unique $::nested] [::golden::lastEntry [::golden::run webActionView $a]]
} -result {0 {1 {Error during function execution: Processor webActionView is already running}} {vlDraw::createInsertionLine @DataBaseOperation {20 201 350 201}}}

test badInput-5 {the start command takes only a web action's handle} -body {
    set out {}
    foreach handle [list abc {} 0x0 0x12345 [::wm::newElement WebPage]] {
        lappend out [catch {::c::startProcessor_webActionView $handle} message] $message
    }
    regsub -all {0x[0-9a-f]{7,}} $out 0xPAGE
} -result {1 {Parameter 1 is invalid: Not a valid object pointer: abc} 1 {Parameter 1 is invalid: Invalid pointer value: } 1 {Parameter 1 is invalid: Object pointer has invalid type: 0x0} 1 {Parameter 1 is invalid: Not a valid object pointer: 0x12345} 1 {Parameter 1 is invalid: Object pointer has invalid type: 0xPAGE}}

set failed $::tcltest::numTests(Failed)
testConstraint interactive 1
cleanupTests
exit [expr {$failed > 0}]
