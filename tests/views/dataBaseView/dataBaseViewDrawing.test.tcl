# The database view on the canvas: the example's database and a database with
# one data source of each kind are drawn by the canvas layer under Xvfb, with
# the same items the recording layer logs, and their pictures are kept.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common drawingLog.tcl]
source [file join $::env(WM_TESTS) views dataBaseView dataBaseModel.tcl]
source [file normalize [file join $::env(WM_SOURCE) examples guestbook.tcl]]

# The guest book's database.
proc model-guestbook {} {
    set root [::guestbook]
    set app [firstIn $root webApp]
    return [firstIn $app database]
}
# One data source of each kind, connected to one table.
proc model-everyKind {} {
    set db [database]
    set t [table $db Items {20 20} {id DBInteger name DBString}]
    set x 200
    foreach {type name} {DataSourceProjectionFilter Filter LimitDataSource Limit DataSourceJoin Join} {
        set e [dataSource $db dataSources $type $name [list $x 20]]
        incr x 180
        connect $e $t
        switch $type {
            DataSourceProjectionFilter {
                set p [addNamed $e projectionColumns ColumnProjection key]
                ::c::setValue_internal [roleOf $p column] [childNamed $t columns id]
                expression $e condition ConstantExpression value yes
            }
            LimitDataSource {
                expression $e minRow ConstantExpression value 1
            }
            DataSourceJoin {
                ::c::setValue_internal [roleOf $e columnRef1] [childNamed $t columns id]
                ::c::setValue_internal [roleOf $e columnRef2] [childNamed $t columns id]
            }
        }
    }
    set x 20
    foreach {type name} {DataSourceInsert Add DataSourceUpdate Change DataSourceDelete Remove} {
        set e [dataSource $db dataSourceModifications $type $name [list $x 20]]
        incr x 200
        connect $e $t
        addNamed $e formalParams DataSourceFormalParam p
        if {$type ne "DataSourceDelete"} {
            set v [add $e values DataSourceValue]
            ::c::setValue_internal [roleOf $v column] [childNamed $t columns name]
        }
    }
    return $db
}

# Draws the model in the recording layer and then on the canvas and keeps
# the picture (tests/common/drawingLog.tcl); answers whether the canvas holds
# more than 20 items and, when it does not hold the items the log lists or
# the picture is empty, what differs.
proc drawnAsLogged {model} {
    lassign [::drawingLog::drawnAsLogged dataBaseView [model-$model] dataBaseView-$model] count differences
    list $model [expr {$count > 20}] $differences
}

test drawing-1 {the example's database and one data source of each kind are drawn on the canvas; the pictures are kept} -body {
    list [drawnAsLogged guestbook] [drawnAsLogged everyKind]
} -result {{guestbook 1 {}} {everyKind 1 {}}}

set failed $::tcltest::numTests(Failed)
cleanupTests
exit [expr {$failed > 0}]
