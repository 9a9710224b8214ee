# The style-sheet-pair dialog in the canvas layer under the virtual display:
# a run fills the Tk dialog with one row per field, of the field's kind; a
# field edited there sets the model value once, and a later run renews the
# rows in place.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) views sspDlg sspDlgModel.tcl]

test dialog-1 {a run opens the dialog with its fields; an edit sets the model once} -setup {
    useCanvasLayer
    SpecialDialogView clear
    set pair [pair Font SizeValue value 12 measure pt]
    set size [::c::getFirst [roleOf $pair value]]
    set ::sets {}
    proc noteSet {command args} { lappend ::sets [lrange $command 1 end] }
    trace add execution ::c::setValue_internal enter noteSet
} -body {
    ::c::startProcessor_sspDlg $pair
    update
    set w .specialDialog
    set rows {}
    foreach r {1 2 3 4 5} { lappend rows [$w.l$r cget -text] [winfo class $w.f$r] }
    # The size's value entry: typed text, Return, then leaving the field.
    $w.f5 delete 0 end
    $w.f5 insert 0 14
    event generate $w.f5 <Return>
    event generate $w.f5 <FocusOut>
    update
    set afterEdit [list [llength $::sets] [::c::getValue [roleOf $size value]]]
    # A second run renews the rows: still five, the entry shows the value.
    ::c::startProcessor_sspDlg $pair
    update
    # The Close button shows below the last row.
    set below [expr {[winfo ismapped $w.close]
                     && [winfo y $w.close] >= [winfo y $w.f5] + [winfo height $w.f5]}]
    list [winfo ismapped $w] [wm title $w] $rows $afterEdit \
        [llength [winfo children $w]] [$w.f5 get] [$w.l1 cget -width] $below
} -cleanup {
    trace remove execution ::c::setValue_internal enter noteSet
    SpecialDialogView clear
} -result {1 Properties {category TCombobox attribute TCombobox valueCategory TLabel measure TCombobox value Entry} {1 14} 11 14 13 1}

set failed $::tcltest::numTests(Failed)
cleanupTests
exit [expr {$failed > 0}]
