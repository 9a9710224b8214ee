# The style-sheet view on the canvas under the virtual display: the
# example's style sheet and the test's full sheet drawn, with as many canvas
# items as the recording layer logs (the pictures are kept in the build
# tree); a colour Tk cannot read draws the neutral fill and an empty font the
# standard one, and the view finishes.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common goldenLog.tcl]
source [file join [file dirname [info script]] stylesheetViewModel.tcl]
source [file join $::env(WM_TESTS) .. examples guestbook.tcl]

proc artefactPath {name} {
    set dir [pwd]
    if {[info exists ::env(WM_ARTEFACTS)]} { set dir $::env(WM_ARTEFACTS) }
    file mkdir $dir
    return [file join $dir $name]
}

# The canvas items a log asks for (insertion lines are no items of the
# drawing).
proc loggedItemCount {log} {
    llength [lsearch -all [split $log \n] vlDraw::createObject*]
}

proc drawOnCanvas {sheet} {
    useCanvasLayer
    ::canvasLayer::clear
    ::c::startProcessor_stylesheetView $sheet
    update
    set c [::canvasLayer::widget]
    set items 0
    foreach id [$c find all] {
        if {[$c type $id] in {rectangle polygon text image line}} { incr items }
    }
    return $items
}

proc exampleSheet {} {
    set root [guestbook]
    set app [::c::getFirst [role $root webApp]]
    return [::c::getFirst [role $app styleSheet]]
}

test drawing-1 {the example's style sheet and the full sheet are drawn as logged; the pictures are kept} -body {
    set out {}
    foreach {model sheet} [list guestbook [exampleSheet] full [sheet-full]] {
        set log [::golden::run stylesheetView $sheet]
        set drawn [drawOnCanvas $sheet]
        set picture [artefactPath stylesheetView-$model.ps]
        ::canvasLayer::postscript $picture
        lappend out $model [expr {$drawn >= [loggedItemCount $log]}] [expr {[file size $picture] > 1000}]
    }
    set out
} -result {guestbook 1 1 full 1 1}

test drawing-2 {a colour "redd" draws the neutral fill, an empty font the standard font} -setup {
    set sheet [::wm::newElement StyleSheet]
    pairOf [block $sheet custom CustomStyleSheetBlock b] color ColorValue color redd
    namespace eval ::sheetTest {}
    rename ::font::get ::sheetTest::fontGet
    proc ::font::get {key} { return "" }
} -body {
    useCanvasLayer
    ::canvasLayer::clear
    set result [catch {::c::startProcessor_stylesheetView $sheet} message]
    update
    set c [::canvasLayer::widget]
    set fills {}
    set fonts {}
    foreach id [$c find all] {
        switch [$c type $id] {
            rectangle { if {[$c itemcget $id -outline] eq "black"} { lappend fills [$c itemcget $id -fill] } }
            text { lappend fonts [expr {[$c itemcget $id -font] ne ""}] }
        }
    }
    list $result [join $fills] [lsort -unique $fonts]
} -cleanup {
    rename ::font::get {}
    rename ::sheetTest::fontGet ::font::get
} -result {0 #d9d9d9 1}

set failed $::tcltest::numTests(Failed)
cleanupTests
exit [expr {$failed > 0}]
