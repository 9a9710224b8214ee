# The web action view's drawing of small actions in the recording layer:
# every call it makes into the scripts, in order, against an expected log.
# The recording layer measures 7 by 14 a character; a text line sets its
# pieces 7 apart (scripts/layers/recording/RECORDING.md).
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common goldenLog.tcl]
source [file join $::env(WM_TESTS) views webActionView webActionViewModel.tcl]

# The models of the golden logs, each made afresh; each answers its action.
proc model-noParameters {} { action plain }
proc model-parameters {} {
    set a [action order]
    formal $a formalParameter n DBInteger
    formal $a formalParameter m
    return $a
}
proc model-operations {} {
    set a [action work]
    set db [databaseOf $a]
    set table [addNamed $db dataSources DataSourceDB item]
    foreach {type name} {DataSourceInsert addItem DataSourceUpdate setItem DataSourceDelete dropItem} {
        set s($type) [add $db dataSourceModifications $type]
        setValue $s($type) name $name
        ref $s($type) targetDataSource $table
    }
    set cheap [addNamed $db dataSources DataSourceProjectionFilter cheap]
    set oops [page $a oops]
    # A PHP operation with an error handler, one without.
    ref [add [add $a operations PHPOperation] errorhandler ActionHandler] targetpage $oops
    add $a operations PHPOperation
    # The insert with an error handler and one parameter, the update and the
    # delete without.
    set insert [add $a operations DataBaseOperation]
    ref $insert filter $s(DataSourceInsert)
    ref [add $insert errorhandler ActionHandler] targetpage $oops
    set count [formal $s(DataSourceInsert) formalParams count DBInteger]
    set p [add $insert params DataSourceActualParam]
    ref $p formalParam $count
    expression $p WebNodeConstantExpression 1
    ref [add $a operations DataBaseOperation] filter $s(DataSourceUpdate)
    ref [add $a operations DataBaseOperation] filter $s(DataSourceDelete)
    # The projection through a filter, with an error handler.
    set projection [add $a operations DataBaseProjection]
    ref $projection filter $cheap
    ref [add $projection errorhandler ActionHandler] targetpage $oops
    ref [successPage $a] targetpage [page $a done]
    return $a
}
proc model-successPage {} {
    set a [action pay]
    set sum [formal $a formalParameter sum DBDouble]
    set done [page $a done]
    set table [add [databaseOf $a] dataSources DataSourceDB]
    setValue $table name bill
    set column [addNamed $table columns DBColumn total]
    set success [successPage $a]
    ref $success targetpage $done
    foreach {name type value} [list a WebNodeConstantExpression x b WebNodeComputedExpression {$a+$b} \
                                   c WebNodeVariableExpression $sum d WebNodeColumnExpression $column] {
        set target [formal $done formalParameter $name DBString]
        set p [add $success params WebNodeActualParam]
        ref $p formalParam $target
        expression $p $type $value
    }
    return $a
}
proc model-unset {} {
    set a [action {}]
    add $a operations DataBaseOperation
    set p [add [successPage $a] params WebNodeActualParam]
    expression $p WebNodeVariableExpression ""
    add [successPage $a] params WebNodeActualParam
    return $a
}

# The action's pattern spans (65, 15) to (420, 370) of its design; drawn
# with its corner at the diagram's origin (10, 10), every design point moves
# by (-55, -5): the header {115 10 245 60}, the body {10 120 365 365}.
# - "plain" measures 35 by 14; its text is centred in the "name" container
#   (115 10 245 35) less 5 on every side: 120 + (120 - 35) / 2 + 35 / 2 = 179,
#   15 + 7 = 22.
# - The empty formal parameters: their insertion line crosses the 25 high
#   "formalParam" container at 35 + 25 / 2 = 47.
# - The success page: the web-page pattern (105 by 25) around "###" (21 by 14,
#   31 by 24 with its margin) grows 4 in its 20 high "name" compartment to 29;
#   the "successpage" container (20 320 355 350) gives it its natural width at
#   its start and its whole height 30: {20 320 125 350}. Its parameter
#   compartment (345 to 350) is empty: the line at 345 + 5 / 2 = 347; the
#   page's own line on its top edge, the container's on its bottom (350).
# - The empty operations: a list of natural size (30, 0) centred in the 110
#   high "operations" container (155 to 265): its line at 155 + 110 / 2 = 210,
#   across the container's width (20 to 350).
test drawing-1 {an action without parameters or operations} -body {
    ::golden::expect noParameters [::golden::run webActionView [model-noParameters]]
} -result {}

# "n : Integer" measures 7 + 7 + 7 + 7 + 49 = 77, "m : ..." 49 (pieces 7
# apart); each line is 14 + 10 = 24 high, so the "formalParam" container
# (25 high) grows to 48: the header ends at 83 and the body moves down by
# 23 (to 143). The lines stand at y 35 and 59, their texts 5 in (120, 40)
# and (120, 64), each line's insertion line on its top edge, the list's at
# its end (83). The "..." of m's empty type is the insertion point of the
# type role: from 141 + 7 to 169, 14 high.
test drawing-2 {an action with a typed and an untyped parameter} -body {
    ::golden::expect parameters [::golden::run webActionView [model-parameters]]
} -result {}

# The operations, 20 apart, each with its insertion line 10 above it and as
# wide as the operations area:
# - a PHP operation is 120 by 64: "PHP-Script" (70 by 14, 80 by 24 with its
#   margin) grows the 20 high "content" container by 4. Its error handler
#   (the handler pattern, 170 by 50) stands centred in the "errorhandler"
#   column: {210 162 320 212} for the rectangle, the "error" arrow left of it;
#   without a handler the column holds the empty list, 30 wide, at
#   239 + 64 / 2 = 271.
# - a database operation is 110 by 44 ("addItem" 49 by 14 grows the 20 high
#   "filter" half to 24); with the 50 high handler beside it it grows to 50
#   and its lower half to 25 + 1, where the parameter line "addItem.count <-
#   ' 1 '" (154 + 10 wide, 24 high) takes the whole 164 width; its text starts
#   5 in, at (25, 353).
# - the stack: 64 + 20 + 64 + 20 + 50 + 20 + 44 + 20 + 44 + 20 + 50 = 416 high,
#   306 more than the 110 of the "operations" container, so the body ends at
#   365 + 306 = 671; the list's insertion line lies on the stack's bottom,
#   155 + 416 = 571.
test drawing-3 {one operation of each kind, with and without error handlers} -body {
    ::golden::expect operations [::golden::run webActionView [model-operations]]
} -result {}

# The success page names its target "done"; its four parameter lines
# (names relative to the handler, "<-", the expression's pieces: quotes and
# a text for a constant or computed value, a reference text for a variable
# or column) stack in its "formalParam" compartment, 24 high each.
test drawing-4 {a success page with its target and parameters of the four expression kinds} -body {
    ::golden::expect successPage [::golden::run webActionView [model-successPage]]
} -result {}

# An unset filter or target page shows "###" without asking for a name;
# an unset formal parameter or content is asked for (the null handle), and
# the scripts answer "###". The parameter without expression shows "..." and
# offers its expressions' insertion point.
test drawing-5 {unset references show "###"} -body {
    ::golden::expect unset [::golden::run webActionView [model-unset]]
} -result {}

test drawing-6 {an action whose name is empty shows "(no text)"} -body {
    set log [::golden::run webActionView [model-noParameters] {::rec::answer vlDraw::getSimpleName ""}]
    lmap entry [::golden::calls $log vlDraw::measure] { lindex $entry 1 }
} -result {{(no text)} ###}

test drawing-7 {a second run draws the same again} -body {
    set a [model-operations]
    string equal [::golden::run webActionView $a] [::golden::run webActionView $a]
} -result 1

# The "PHP-Script" label is its operation's text item; every text box asks
# for its font before its name.
test conventions-1 {the label belongs to its operation; a text box's font comes before its name} -body {
    set log [::golden::run webActionView [model-operations]]
    set labels [lmap entry [::golden::calls $log vlDraw::createObject] {
        if {[lindex $entry 2] ne "text" || [dict get [lindex $entry 4] -text] ne "PHP-Script"} continue
        lindex $entry 1
    }]
    # The call before each name request.
    set before {}
    set entries [split $log \n]
    foreach i [lsearch -all $entries {vlDraw::getRelativeName @WebPage:*}] {
        lappend before [lindex [lindex $entries [expr {$i - 1}]] 0]
    }
    list $labels [lsort -unique $before]
} -result {{@PHPOperation @PHPOperation#2} font::get}

# The start command answers the answer of the last script procedure the run
# called (the operations' insertion line here); the action's stored
# position takes no part, and nothing is written back to the model.
test conventions-2 {the start answers the last procedure's answer; the stored position is not used} -body {
    set a [model-noParameters]
    setValue $a position {300 200}
    set ::rec::applyEdits 1
    set log [::golden::record [list ::c::startProcessor_webActionView $a] {
        ::rec::answer vlDraw::createInsertionLine last
    }]
    set ::rec::applyEdits 0
    useRecordingLayer
    ::rec::answer vlDraw::createInsertionLine last
    list [::c::startProcessor_webActionView $a] [string equal $log [::golden::run webActionView [model-noParameters]]] \
        [llength [::golden::calls $log edit::setValue]]
} -result {last 1 0}

# 3,000 formal parameters and 1,000 operations draw from the frame's loops,
# without a deep stack. The parameter lines, 24 high each, stack to 72,000
# below the header's top (35): the list's line at 72,035. Insertion lines:
# one per parameter and the list's, three of the success page, the
# operations' list's, two per operation (its own and its error handlers'):
# 3000 + 1 + 3 + 1 + 2000 = 5005.
test conventions-3 {long lists draw without a deep stack} -body {
    set a [action long]
    for {set i 0} {$i < 3000} {incr i} { formal $a formalParameter p$i DBString }
    for {set i 0} {$i < 1000} {incr i} { add $a operations PHPOperation }
    set log [::golden::run webActionView $a]
    list [llength [::golden::calls $log vlDraw::createInsertionLine]] \
        [lindex [::golden::calls $log vlDraw::createInsertionLine] 0]
} -result {5005 {vlDraw::createInsertionLine @WebAction:long.formalParameter {115 72035 245 72035}}}

set failed $::tcltest::numTests(Failed)
testConstraint interactive 1
cleanupTests
exit [expr {$failed > 0}]
