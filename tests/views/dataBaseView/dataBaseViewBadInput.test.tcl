# The database view on failing and malformed answers of the scripts, on a
# nested start and on a long list: the run fails with the error (the nested
# start with its refusal), and the next run works.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common goldenLog.tcl]
source [file join $::env(WM_TESTS) views dataBaseView dataBaseModel.tcl]

# A database with a connected query box and modification box, a column
# without a type, a column projection and an expression: every kind of call
# is made.
proc connected {} {
    set db [database]
    set t [table $db Items {20 20} {id DBInteger note {}}]
    set f [dataSource $db dataSources DataSourceProjectionFilter Cheap {200 20}]
    ::c::setValue_internal [roleOf $f sourceDataSource] $t
    set p [add $f projectionColumns ColumnProjection]
    ::c::setValue_internal [roleOf $p column] [childNamed $t columns id]
    expression $f condition ConstantExpression value 1
    set i [dataSource $db dataSourceModifications DataSourceInsert Add {20 20}]
    ::c::setValue_internal [roleOf $i targetDataSource] $t
    return $db
}

# The procedures whose failure ends a run, each failing at its first call.
set failing {
    font::get vlDraw::measure vlDraw::getSimpleName c::getSubElement vlDraw::createObject
    vlDraw::createKeyword vlDraw::createText vlDraw::createRefText vlDraw::getRelativeName
    vlDraw::createInsertionLine vlDraw::createInsertionPoint vlDraw::getTextRegion
    vlDraw::createInsertionRegion vlDraw::createResizer vlProperty::set
    vlDraw::disableSelectionBorder vlDraw::getCfg vlDraw::createDragHandle
}

test badInput-1 {a failing script procedure ends the run with its error; the next run works} -body {
    set db [connected]
    set out {}
    foreach procedure $::failing {
        set log [::golden::run dataBaseView $db [list ::rec::failOn $procedure 1]]
        set again [::golden::run dataBaseView $db]
        set expected "error: Error during function execution: Error while executing command: recorded failure of $procedure"
        if {[::golden::lastEntry $log] ne $expected || [string match *error:* $again]} {
            lappend out [list $procedure [::golden::lastEntry $log] [::golden::lastEntry $again]]
        }
    }
    list [llength $::failing] $out
} -result {18 {}}

test badInput-2 {a text state the scripts answer that is no list of integers ends the run; the next run works} -body {
    set db [connected]
    set out {}
    foreach answer {abc {1 2 x}} {
        set log [::golden::run dataBaseView $db [list ::rec::answer vlDraw::createKeyword $answer]]
        lappend out [::golden::lastEntry $log]
    }
    lappend out [string match *error:* [::golden::run dataBaseView $db]]
} -result {{error: Error during function execution: Error while executing command: abc} {error: Error during function execution: Error while executing command: 1 2 x} 0}

test badInput-3 {a change handler that starts the view while it runs is refused; the outer run goes on} -body {
    set db [database]
    table $db A {20 20} {id DBInteger}
    table $db B {20 20} {id DBInteger}
    set log [::nestedStart::fromChangeHandler dataBaseView $db]
    list [lsort -unique $::nested] [::golden::lastEntry $log] \
        [::golden::lastEntry [::golden::run dataBaseView $db]]
} -result {{1 {Error during function execution: Processor dataBaseView is already running}} {vlDraw::createObject @DataBase:Shop text {23 57} {-text {modifications (inserts, updates, deletes)} -anchor nw -font {-family Helvetica -size 8} -fill #8c8c8c} {}} {vlDraw::createObject @DataBase:Shop text {23 57} {-text {modifications (inserts, updates, deletes)} -anchor nw -font {-family Helvetica -size 8} -fill #8c8c8c} {}}}

test badInput-4 {a table of 2,000 columns draws to the end} -body {
    set db [database]
    set columns {}
    for {set i 0} {$i < 2000} {incr i} { lappend columns c$i DBInteger }
    table $db Wide {20 20} $columns
    set log [::golden::run dataBaseView $db]
    list [llength [::golden::calls $log vlDraw::createInsertionLine]] [::golden::lastEntry $log]
} -match glob -result {2001 {vlDraw::createObject @DataBase:Shop text * {-text {modifications (inserts, updates, deletes)} *}}}

set failed $::tcltest::numTests(Failed)
cleanupTests
exit [expr {$failed > 0}]
