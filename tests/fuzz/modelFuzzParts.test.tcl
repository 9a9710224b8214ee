# The parts of the random-model fuzz (modelFuzz.tcl) that keep its cases
# within their time (deep chains that do not pile on each other, and the
# elements of the model found in one walk) and that bring its models to the
# code generator's output (a model made complete and mended).
package require tcltest 2
namespace import ::tcltest::*

set ::modelFuzzParts 1
# (The code generator's runs write below a folder of the test's own.)
set ::env(WM_FUZZ_DIR) [file join [temporaryDirectory] modelFuzzParts]
source [file join $::env(WM_TESTS) fuzz modelFuzz.tcl]

# The deepest element level below the root (the root is level 1).
proc deepest {root} {
    set deepest 0
    set pending [list [list $root 1]]
    while {[llength $pending]} {
        lassign [lindex $pending end] e level
        set pending [lrange $pending 0 end-1]
        set deepest [expr {max($deepest, $level)}]
        foreach role [::c::getSubElements $e] {
            if {![::c::isAggregate $role]} continue
            foreach child [::c::getSubElements $role] { lappend pending [list $child [expr {$level + 1}]] }
        }
    }
    return $deepest
}
# A fresh case on the guest book example, with the random numbers of the seed.
proc startCase {seed} {
    expr {srand($seed)}
    set ::root [guestbook]
    set ::elements [elementsUnder $::root]
    set ::inside {}
    set ::chained [dict create]
}

test modelFuzzParts-1 {deep chains start outside the chains made before: many chains are no deeper than one} -body {
    set out {}
    foreach seed {1 2 3} {
        startCase $seed
        set before [deepest $::root]
        # A table chain takes four levels a step (table, row, cell, frame),
        # and the elements made complete a few more below the last.
        for {set i 0} {$i < 12} {incr i} {
            set ::inside [modelElements]
            deepChain 6
        }
        lappend out [expr {[deepest $::root] - $before <= 6 * 4 + 10}]
    }
    set out
} -result {1 1 1}

test modelFuzzParts-2 {the model's elements are those made whose root is the model's, in the order made} -body {
    set out {}
    foreach seed {4 5} {
        startCase $seed
        for {set i 0} {$i < 60} {incr i} { change }
        set expected {}
        foreach e $::elements {
            if {[::c::getRoot $e] eq [::c::getRoot $::root]} { lappend expected $e }
        }
        lappend out [expr {[modelElements] eq $expected}] [expr {[llength $expected] < [llength $::elements]}]
    }
    set out
} -result {1 1 1 1}

# What a complete model still lacks: {element role} of each empty role a
# processor needs filled, and of each reference the site needs that names
# no element of the model of the type the site takes there.
proc lacking {} {
    set ::inModel [dict create]
    foreach e [elementsUnder $::root] { dict set ::inModel $e 1 }
    set found {}
    dict for {e -} $::inModel {
        foreach role [::c::getSubElements $e] {
            if {[::c::isAggregate $role] && [::c::minProcessorMultiplicityIsOne $role]
                && [::c::isEOLObject [::c::getFirst $role]]} { lappend found [list $e [::c::getRole $role]] }
        }
        foreach role [roles $e reference] {
            lassign [siteNeed $role] need type
            if {$need && ![fitsSite [::c::getValue $role] $type]} { lappend found [list $e [::c::getRole $role]] }
        }
    }
    return $found
}

test modelFuzzParts-3 {a model made complete has every role a processor needs filled and every reference the site needs set; mended, the code generator takes it} -setup {
    # (The tests above hold their results in out, the fuzz's output folder.)
    set ::out [file join $::work out site]
} -body {
    set found {}
    foreach seed {6 7 8} {
        startCase $seed
        if {$seed == 8} { set ::root [::c::Root_new]; set ::elements [list $::root] }
        for {set i 0} {$i < 60} {incr i} { change }
        set before [llength [lacking]]
        completeModel
        lappend found [expr {$before > 0}] [llength [lacking]]
        mendRefusals
        lappend found [catch {::c::startProcessor_codeGen $::root}]
    }
    set found
} -cleanup {
    file delete -force $::work
} -result {1 0 0 1 0 0 1 0 0}

set failed $::tcltest::numTests(Failed)
cleanupTests
exit [expr {$failed > 0}]
