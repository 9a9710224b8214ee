# The global frame view on the canvas: a global frame with something of
# every kind the view draws is drawn in the canvas layer, its picture kept
# in the build tree's artefacts folder (tests/common/canvasPicture.tcl); the
# canvas holds the texts the log's drawing calls name
# (tests/common/drawingLog.tcl). The guest book
# example has no global frame, so the test adds one to the example's
# application.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common drawingLog.tcl]
source [file join $::env(WM_TESTS) common smallModels.tcl]
source [file normalize [file join $::env(WM_SOURCE) examples guestbook.tcl]]

# A global frame "Banner" of the guest book's application: the page views'
# sample components (sampleComponents: a heading, a paragraph with a text,
# a linked text and an image, a table whose cell holds a frame, here with a
# heading), a reference to the global frame "Footer", and a form to the
# example's first page with a text input and a checkbox.
proc sampleGlobalFrame {} {
    set root [guestbook]
    set app [firstIn $root webApp]
    set zone [firstIn $app webZone]
    set page [::c::getFirst [roleOf $zone webTargets]]
    set footer [addNamed $app frames GlobalFrame Footer]
    set global [addNamed $app frames GlobalFrame Banner]
    set inner [sampleComponents $global $page]
    setValue [add $inner components Heading] text Inner
    ::c::setValue_internal [roleOf [add $global components FrameRef] frame] $footer
    set form [add $global components Formular]
    ::c::setValue_internal [roleOf $form action] $page
    addNamed $form elements FormularTextElement nick
    addNamed $form elements FormularCheckboxElement agree
    return $global
}

# The form rows' empty descriptions show as "(no text)".
test drawing-1 {the canvas draws a sample global frame with the log's texts; the picture is kept} -body {
    set global [sampleGlobalFrame]
    set logged [::drawingLog::texts [::golden::run globalFrameView $global]]
    set drawn [::picture::draw globalFrameView $global globalFrameView-sample]
    list [expr {[lsort [dict get $drawn texts]] eq $logged}] $logged \
        [expr {[file size [dict get $drawn picture]] > 1000}]
} -result {1 {{(no text)} {(no text)} Banner Footer Inner {Some text} Welcome {a link} agree agree nick start} 1}

set failed $::tcltest::numTests(Failed)
cleanupTests
exit [expr {$failed > 0}]
