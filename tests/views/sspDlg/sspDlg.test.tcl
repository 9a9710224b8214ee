# The style-sheet-pair dialog in the recording layer: the field exchange for
# each category and each kind of value (golden logs, the role names asked of
# ::c::getRole included), the category read after its own field, several
# values, and bad input (failing script procedures, a nested start from
# inside renewCreate, an abstract value, bad handles).
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common goldenLog.tcl]
source [file join $::env(WM_TESTS) views sspDlg sspDlgModel.tcl]
useRecordingLayer

# name, category, value type, value roles
set exchanges {
    {font-size Font SizeValue {value 12 measure pt}}
    {custom-size Custom SizeValue {value 12 measure pt}}
    {lowercase-custom custom ColorValue {color red}}
    {empty-category {} FamilyValue {family Arial}}
    {color Color ColorValue {color #ff0000}}
    {family Font FamilyValue {family Courier}}
    {style Font StyleValue {style bold}}
    {heading Font HeadingValue {heading h2}}
    {alignment Font AlignmentValue {alignment left}}
    {list List ListValue {listed none}}
    {custom-value Custom CustomValue {value 1px}}
    {no-value Border {} {}}
    {padding Padding SizeValue {value 4 measure px}}
    {link Link ColorValue {color blue}}
}

test exchange-1 {the fields of a pair for each category and each kind of value} -body {
    set out {}
    foreach case $exchanges {
        lassign $case name category type roles
        set difference [::golden::expect pair-$name [dialogLog [pair $category $type {*}$roles]]]
        if {$difference ne ""} { lappend out $name $difference }
    }
    set out
} -result {}

# The exchange for a Font pair with a size value, step by step.
test exchange-2 {the seven steps of a Font pair with a size value} -body {
    split [dialogLog [pair Font SizeValue]] \n
} -result [list \
    {c::getRole @StyleSheetPair.category} \
    {c::getRole @StyleSheetPair.attribute} \
    {c::getRole @StyleSheetPair.valueCategory} \
    {c::getRole @SizeValue.measure} \
    {SpecialDialogView renewCreate @StyleSheetPair.category Listbox {-values {Color Color Font Font Padding Padding Border Border List List Link Link Custom Custom} -label category -labelWidth 13 -enabled 1}} \
    {getAttributeList @StyleSheetPair.attribute} \
    {SpecialDialogView renewCreate @StyleSheetPair.attribute Listbox {-values {font-family font-family font-size font-size font-style font-style font-weight font-weight text-align text-align text-decoration text-decoration} -label attribute -labelWidth 13 -enabled 1}} \
    {SpecialDialogView renewCreate @StyleSheetPair.valueCategory None {-values {Color Color Size Size Family Family Style Style List List Alignment Alignment Custom Custom} -label valueCategory -labelWidth 13 -enabled 1}} \
    {SpecialDialogView renewCreate @SizeValue.measure Option {-values {mm mm cm cm pt pt px px} -label measure -labelWidth 13 -enabled 1}} \
    {SpecialDialogView renewCreate @SizeValue.value Entry {-label value -labelWidth 13 -enabled 1}}]

# The scripts' answer for the attribute's choices goes on unchanged, also an
# empty one or one that is no list.
test exchange-3 {the attribute's choices are the answer of getAttributeList as it stands} -body {
    set pair [pair Font ""]
    set out {}
    foreach answer [list {} "a \{b" {x y}] {
        set log [dialogLog $pair [list ::rec::answer getAttributeList $answer]]
        set field [fieldOf $log @StyleSheetPair.attribute]
        lappend out [lindex $field 4 1]
    }
    set out
} -result [list {} "a \{b" {x y}]

# A pair whose category field, when handed over, is changed to "Custom" (as
# the user may do before the next field comes): the attribute and value
# category follow the new value.
test exchange-4 {the category that decides the later fields is the one after its own field} -setup {
    set pair [pair Font ""]
    rename ::rec::impl::__SpecialDialogView ::sspTest::dialog
    proc ::rec::impl::__SpecialDialogView {method handle args} {
        if {[::sspTest::coreGetRole $handle] eq "category"} {
            ::c::setValue_internal $handle Custom
        }
    }
} -body {
    set log [dialogLog $pair]
    list [lrange [fieldOf $log @StyleSheetPair.attribute] 3 end] \
        [lindex [fieldOf $log @StyleSheetPair.valueCategory] 3] \
        [llength [::golden::calls $log getAttributeList]]
} -cleanup {
    rename ::rec::impl::__SpecialDialogView {}
    rename ::sspTest::dialog ::rec::impl::__SpecialDialogView
} -result {{Entry {-label attribute -labelWidth 13 -enabled 1}} Listbox 0}

# The value role is not bounded on insert: of several values the dialog
# shows the first, as the code generator takes it.
test exchange-5 {of several values the first one's fields are handed over} -body {
    set pair [pair Font StyleValue style bold]
    setValue [add $pair value SizeValue] value 12
    set log [dialogLog $pair]
    list [llength [::golden::calls $log SpecialDialogView]] \
        [lindex [split $log \n] end] [llength [::golden::calls $log c::getRole]]
} -result {4 {SpecialDialogView renewCreate @StyleValue.style Radio {-values {normal normal bold bold italic italic} -label value -labelWidth 13 -enabled 1}} 3}

# The start command answers what the run's last script procedure answered:
# the last field's renewCreate.
test exchange-6 {the start result is the answer of the last renewCreate} -body {
    ::golden::startResult sspDlg [pair Font SizeValue] SpecialDialogView renewed
} -result renewed

# ---------------------------------------------------------------------------
# Bad input.

# Where the failure is put; the entries of the failing run; its last line.
set failures {
    {{set ::sspTest::failRoleAt 2} 2
        {error: Error during function execution: Error while executing command: recorded failure of c::getRole}}
    {{::rec::failOn getAttributeList 1} 6
        {error: Error during function execution: Error while executing command: recorded failure of getAttributeList}}
    {{::rec::failOn SpecialDialogView 4} 9
        {error: Error during function execution: Error while executing command: recorded failure of SpecialDialogView}}
}

test badInput-1 {a failing script procedure ends the run at that field; the next run works} -body {
    set pair [pair Font SizeValue]
    set good [dialogLog $pair]
    set out {}
    foreach case $failures {
        lassign $case setup entries last
        set log [dialogLog $pair $setup]
        set lines [split $log \n]
        set again [dialogLog $pair]
        if {[llength $lines] != $entries + 1 || [lindex $lines end] ne $last
                || [join [lrange $lines 0 end-1] \n] ne [join [lrange [split $good \n] 0 $entries-1] \n]
                || $again ne $good} {
            lappend out [list $setup $log]
        }
    }
    set out
} -result {}

test badInput-2 {a start from inside renewCreate is refused; the outer run hands over every field} -setup {
    set pair [pair Font SizeValue]
    ::nestedStart::around ::rec::impl::__SpecialDialogView sspDlg $pair drop
} -body {
    set log [dialogLog $pair]
    ::nestedStart::restore ::rec::impl::__SpecialDialogView
    list [llength $::nested] [lsort -unique $::nested] \
        [llength [::golden::calls $log SpecialDialogView]] [::golden::lastEntry $log] \
        [llength [::golden::calls [dialogLog $pair] SpecialDialogView]]
} -result {10 {1 {Error during function execution: Processor sspDlg is already running}} 5 {SpecialDialogView renewCreate @SizeValue.value Entry {-label value -labelWidth 13 -enabled 1}} 5}

test badInput-3 {an abstract value fails the start with the type's name; the model is unchanged and the next start works} -body {
    set pair [pair Font ""]
    set abstract [add $pair value AttrValue]
    set log [dialogLog $pair]
    set category [::c::getValue [roleOf $pair category]]
    ::c::extract $abstract
    list $log $category [llength [::golden::calls [dialogLog $pair] SpecialDialogView]]
} -result {{error: Error during function execution: No tree builder for type AttrValue in processor sspDlg} Font 3}

test badInput-4 {a handle of another class, or none, runs nothing} -body {
    set sheet [::wm::newElement StyleSheet]
    list [catch {::c::startProcessor_sspDlg $sheet} m1] [string match {*invalid type*} $m1] \
        [catch {::c::startProcessor_sspDlg} m2] $m2 [catch {::c::startProcessor_sspDlg 0x1} m3] $m3
} -result {1 1 1 {Function 'startProcessor_sspDlg' needs 1 parameters.} 1 {Parameter 1 is invalid: Not a valid object pointer: 0x1}}

set failed $::tcltest::numTests(Failed)
cleanupTests
exit [expr {$failed > 0}]
