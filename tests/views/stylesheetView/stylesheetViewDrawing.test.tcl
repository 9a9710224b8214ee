# The style-sheet view on the canvas under the virtual display: the
# example's style sheet and the test's full sheet drawn, with the canvas
# items the recording layer logs, insertion lines among them (the pictures
# are kept in the build tree); a colour Tk cannot read draws the neutral fill and an empty font the
# standard one, and the view finishes.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common drawingLog.tcl]
source [file join $::env(WM_TESTS) views stylesheetView stylesheetViewModel.tcl]
source [file join $::env(WM_SOURCE) examples guestbook.tcl]

proc exampleSheet {} {
    set root [guestbook]
    set app [::c::getFirst [roleOf $root webApp]]
    return [::c::getFirst [roleOf $app styleSheet]]
}

test drawing-1 {the example's style sheet and the full sheet are drawn as logged; the pictures are kept} -body {
    set out {}
    foreach {model sheet} [list guestbook [exampleSheet] full [sheet-full]] {
        lassign [::drawingLog::drawnAsLogged stylesheetView $sheet stylesheetView-$model] count differences
        lappend out $model $differences
    }
    set out
} -result {guestbook {} full {}}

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
