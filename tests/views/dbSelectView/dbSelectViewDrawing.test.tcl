# The select-option view on the canvas: a select option fed by the
# guest-book example's data source (the example's forms have none of their
# own), drawn, its picture kept under the build tree's artefacts.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common canvasPicture.tcl]
source [file join $::env(WM_TESTS) common smallModels.tcl]

# An option over the example's paged entries: its parameters first and
# count, the first given the constant 0, the second none.
proc pagedOption {} {
    guestbook
    set option [::wm::newElement FormularDataSourceSelectOption]
    setValue $option values $::guestbook::e(column:author)
    set formals [roleOf $::guestbook::e(paged) formalParameters]
    foreach formal [list [::c::getFirst $formals] [::c::getSuccessor [::c::getFirst $formals]]] \
            value {0 {}} {
        set actual [add $option params DataSourceActualParam]
        setValue $actual formalParam $formal
        if {$value ne ""} { setValue [add $actual expressions WebNodeConstantExpression] value $value }
    }
    return $option
}

# The texts of both lines (the option stands outside the application, so
# the formal parameters are named in full).
test dbSelectDrawing-1 {a select option over the example's data source on the canvas} -body {
    set drawn [::picture::draw dbSelectView [pagedOption] dbSelectView-guestbook]
    list [dict get $drawn texts] [expr {[file size [dict get $drawn picture]] > 1000}]
} -result {{guestbook.guestbook.entryPage.first <- ' 0 ' guestbook.guestbook.entryPage.count <- ...} 1}

set failed $::tcltest::numTests(Failed)
cleanupTests
exit [expr {$failed > 0}]
