# The root view on bad answers of the scripts and on a nested start: the run
# fails with the error of the answer (or the nested start with its refusal),
# and the next run works.
source [file join $::env(WM_TESTS) common viewTest.tcl]

# The last line of a log.

# What the zone's size role is asked for answers; the expected end of the
# run. A null handle is no size role: the zone has no resizer and its area
# is as large as its targets.
set subElementCases {
    {{} {error: Error during function execution: Invalid pointer value: }}
    {{no handle} {error: Error during function execution: Invalid pointer value: no handle}}
    {abc {error: Error during function execution: Not a valid object pointer: abc}}
    {0x0 {vlDraw::createInsertionLine @WebApplication:Shop.frames {10 407 625 407}}}
}

test badInput-1 {an answer of c::getSubElement that is no handle fails the run; the next run works} -body {
    lassign [shopRoot] root
    set out {}
    foreach case $subElementCases {
        lassign $case answer expected
        set log [::golden::run rootView $root [list ::rec::answer c::getSubElement $answer]]
        set again [::golden::run rootView $root]
        if {[::golden::lastEntry $log] ne $expected || [string match *error:* $again]} {
            lappend out [list $answer [::golden::lastEntry $log] [::golden::lastEntry $again]]
        }
    }
    list [llength $subElementCases] $out
} -result {4 {}}

test badInput-2 {a null size role draws no resizer} -body {
    lassign [shopRoot] root
    set log [::golden::run rootView $root {::rec::answer c::getSubElement 0x0}]
    llength [lsearch -all -inline [split $log \n] vlDraw::createResizer*]
} -result 0

test badInput-3 {a change handler that starts the root view while it runs is refused; the outer run goes on} -body {
    lassign [shopRoot] root app zone
    foreach name {A B} { setValue [add $zone webTargets SubWebZone] name $name }
    set log [::nestedStart::fromChangeHandler rootView $root]
    set refusals [lsort -unique $::nested]
    # The outer run wrote both positions and drew to its end; the next run
    # works.
    list [expr {[llength $::nested] > 0}] $refusals [::golden::lastEntry $log] \
        [llength [lsearch -all -inline [split $log \n] edit::setValue*]] \
        [::golden::lastEntry [::golden::run rootView $root]]
} -result {1 {1 {Error during function execution: Processor rootView is already running}} {vlDraw::createInsertionLine @WebApplication:Shop.frames {10 407 625 407}} 2 {vlDraw::createInsertionLine @WebApplication:Shop.frames {10 407 625 407}}}

set failed $::tcltest::numTests(Failed)
testConstraint interactive 1
cleanupTests
exit [expr {$failed > 0}]
