# The form-condition dialog: its fields as the recording layer logs them
# (the labels first, then a list box for the condition and an entry per
# actual parameter, all with the longest label's width), its runs on failing
# answers, on a missing formal parameter and on a nested start, and its
# fields in the canvas layer's dialog window.
source [file join $::env(WM_TESTS) common viewTest.tcl]

# A form condition whose condition is a definition of the library with the
# formal parameters named; one actual parameter per name, each with its
# formal parameter ("-" for one without) and a value. Answers the condition.
proc condition {definitionName args} {
    set definition [::wm::newElement FormularConditionDefinition]
    setValue $definition name $definitionName
    set condition [::wm::newElement FormularCondition]
    setValue $condition condition $definition
    set i 0
    foreach name $args {
        set actual [add $condition params FormularConditionActualParam]
        setValue $actual value v[incr i]
        if {$name eq "-"} continue
        set formal [addNamed $definition params FormularConditionFormalParam $name]
        setValue $actual formalparam $formal
    }
    return $condition
}

# No parameter: one list box whose width is that of its label, the role's
# name "condition" (9; ::c::getRole is the core's own command, which the log
# does not list).
test fcDlg-1 {a condition without parameters} -body {
    ::golden::expect fcDlg-none [::golden::run fcDlg [condition isEmail]]
} -result {}

# Two parameters: the path asked per parameter in the role's order, then
# the list box and the two entries, all 11 wide ("minimumSize" is the
# longest label); the handles are the role objects, not the elements.
test fcDlg-2 {two parameters} -body {
    ::golden::expect fcDlg-two [::golden::run fcDlg [condition between minimumSize max]]
} -result {}

# "Größenangabe" is 12 characters and 14 bytes: the width counts characters.
test fcDlg-3 {a non-ASCII label's width is its number of characters} -body {
    set log [::golden::run fcDlg [condition between Größenangabe]]
    lsort -unique [lmap e [::golden::calls $log SpecialDialogView] {dict get [lindex $e 4] -labelWidth}]
} -result 12

test fcDlg-4 {every option list: six elements, -enabled 1; the condition's without -values} -body {
    set log [::golden::run fcDlg [condition between a bb ccc]]
    lmap e [::golden::calls $log SpecialDialogView] {
        set options [lindex $e 4]
        list [lindex $e 3] [llength $options] [dict get $options -label] [dict get $options -enabled]
    }
} -result {{Listbox 6 condition 1} {Entry 6 a 1} {Entry 6 bb 1} {Entry 6 ccc 1}}

# A parameter whose formal parameter is not set yet: the path meets a null
# reference and answers "", so its entry still comes, with an empty label.
# So does the list box of a condition whose reference is unset.
test fcDlg-5 {no formal parameter, no condition: the fields are still offered} -body {
    set condition [condition between - first]
    setValue $condition condition 0x0
    set log [::golden::run fcDlg $condition]
    lmap e [::golden::calls $log SpecialDialogView] {
        list [lindex $e 2] [lindex $e 3] [dict get [lindex $e 4] -label] [dict get [lindex $e 4] -labelWidth]
    }
} -result {{@FormularCondition.condition Listbox condition 9} {@FormularConditionActualParam.value Entry {} 9} {@FormularConditionActualParam#2.value Entry first 9}}

test fcDlg-6 {an error on the first entry: the list box stays handed over, no entry follows} -body {
    set condition [condition between a b]
    ::golden::expect fcDlg-error-first-entry \
        [::golden::run fcDlg $condition {::rec::failOn SpecialDialogView 2}]
} -result {}

test fcDlg-7 {a failing path fails the run before any field; the next run is whole} -body {
    set condition [condition between a b]
    set log [::golden::run fcDlg $condition {::rec::failOn c::evalSimplePathExpression 2}]
    list [llength [::golden::calls $log SpecialDialogView]] [::golden::lastEntry $log] \
        [llength [::golden::calls [::golden::run fcDlg $condition] SpecialDialogView]]
} -result {0 {error: Error during function execution: Error while executing command: recorded failure of c::evalSimplePathExpression} 3}

test fcDlg-8 {a nested start is refused; the outer run hands over every field} -body {
    set log [::nestedStart::outerLog ::SpecialDialogView fcDlg [condition between a b]]
    list [lsort -unique $::nested] [llength [::golden::calls $log SpecialDialogView]]
} -result {{1 {Error during function execution: Processor fcDlg is already running}} 3}

# The canvas layer's dialog window: one row per field, labels as handed over.
test fcDlg-9 {the fields in the dialog window} -body {
    useCanvasLayer
    ::SpecialDialogView clear
    ::c::startProcessor_fcDlg [condition between minimumSize max]
    update
    set w $::dialogWindow::window
    set labels {}
    foreach child [lsort -dictionary [winfo children $w]] {
        if {[string match *.l* $child]} { lappend labels [$child cget -text] }
    }
    ::SpecialDialogView clear
    set labels
} -result {condition minimumSize max}

# The start command answers what the run's last script call answered: the
# last entry's renewCreate.
test fcDlg-10 {the start command's result is the last script call's answer} -body {
    ::golden::startResult fcDlg [condition between a] SpecialDialogView handed
} -result handed

# A long list is walked by loops: 5,000 actual parameters.
test fcDlg-11 {5,000 parameters without a deep stack} -body {
    set condition [::wm::newElement FormularCondition]
    addMany $condition params FormularConditionActualParam 5000
    llength [::golden::calls [::golden::run fcDlg $condition] SpecialDialogView]
} -result 5001

finishTests
