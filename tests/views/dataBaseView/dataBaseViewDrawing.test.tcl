# The database view on the canvas: the example's database and a database with
# one data source of each kind are drawn by the canvas layer under Xvfb, with
# the same items the recording layer logs, and their pictures are kept.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common goldenLog.tcl]
source [file join $::env(WM_TESTS) views dataBaseView dataBaseModel.tcl]
source [file normalize [file join $::env(WM_TESTS) .. examples guestbook.tcl]]

# The guest book's database.
proc model-guestbook {} {
    set root [::guestbook]
    set app [first $root webApp]
    return [first $app database]
}
# One data source of each kind, connected to one table.
proc model-everyKind {} {
    set db [database]
    set t [table $db Items {20 20} {id DBInteger name DBString}]
    set x 200
    foreach {type name} {DataSourceProjectionFilter Filter LimitDataSource Limit DataSourceJoin Join} {
        set e [dataSource $db dataSources $type $name [list $x 20]]
        incr x 180
        switch $type {
            DataSourceProjectionFilter {
                ::c::setValue_internal [role $e sourceDataSource] $t
                set p [add $e projectionColumns ColumnProjection]
                setValue $p name key
                ::c::setValue_internal [role $p column] [named $t columns id]
                expression $e condition ConstantExpression value yes
            }
            LimitDataSource {
                ::c::setValue_internal [role $e sourceDataSouce] $t
                expression $e minRow ConstantExpression value 1
            }
            DataSourceJoin {
                ::c::setValue_internal [role $e dataSource1] $t
                ::c::setValue_internal [role $e dataSource2] $t
                ::c::setValue_internal [role $e columnRef1] [named $t columns id]
                ::c::setValue_internal [role $e columnRef2] [named $t columns id]
            }
        }
    }
    set x 20
    foreach {type name} {DataSourceInsert Add DataSourceUpdate Change DataSourceDelete Remove} {
        set e [dataSource $db dataSourceModifications $type $name [list $x 20]]
        incr x 200
        ::c::setValue_internal [role $e targetDataSource] $t
        setValue [add $e formalParams DataSourceFormalParam] name p
        if {$type ne "DataSourceDelete"} {
            set v [add $e values DataSourceValue]
            ::c::setValue_internal [role $v column] [named $t columns name]
        }
    }
    return $db
}

# Where the pictures go: the build tree's artefacts folder when the test
# runs under ctest, else the current folder.
proc artefactPath {name} {
    set dir [pwd]
    if {[info exists ::env(WM_ARTEFACTS)]} { set dir $::env(WM_ARTEFACTS) }
    file mkdir $dir
    return [file join $dir $name]
}

# The texts a log draws: text items and the drawn pieces of text lines.
proc loggedTexts {log} {
    set out {}
    foreach entry [split $log \n] {
        lassign $entry call element a b c
        if {$call eq "vlDraw::createObject" && $a eq "text"} {
            lappend out [dict get $c -text]
        } elseif {$call in {vlDraw::createText vlDraw::createKeyword vlDraw::createRefText}
                  && [lindex $a 4] == 0 && $b ne "!EOF"} {
            lappend out $b
        }
    }
    return [lsort $out]
}

# Draws the model in the recording layer and then on the canvas, keeps the
# picture, and answers whether the canvas shows the texts the log lists and
# the picture holds a drawing.
proc drawnAsLogged {model} {
    set db [model-$model]
    useRecordingLayer
    set log [::golden::run dataBaseView $db]
    useCanvasLayer
    ::canvasLayer::clear
    ::c::startProcessor_dataBaseView $db
    update
    set c [::canvasLayer::widget]
    set picture [artefactPath dataBaseView-$model.ps]
    ::canvasLayer::postscript $picture
    set texts {}
    foreach id [$c find all] {
        if {[$c type $id] eq "text"} { lappend texts [$c itemcget $id -text] }
    }
    set out [list $model [expr {[llength [$c find all]] > 20}] [expr {[file size $picture] > 1000}]]
    if {[lsort $texts] ne [loggedTexts $log]} {
        lappend out [list logged [loggedTexts $log]] [list drawn [lsort $texts]]
    }
    return $out
}

test drawing-1 {the example's database and one data source of each kind are drawn on the canvas; the pictures are kept} -body {
    list [drawnAsLogged guestbook] [drawnAsLogged everyKind]
} -result {{guestbook 1 1} {everyKind 1 1}}

set failed $::tcltest::numTests(Failed)
cleanupTests
exit [expr {$failed > 0}]
