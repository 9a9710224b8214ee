# growthInsert.test.tcl -- an insertion of a page without a position, with
# the overview's placement after it, grows no faster than the model: its
# commands (the insertion's, and the overview's drawing with every call the
# core makes counted) at two sizes of the root zone against a linear bound;
# and a session of insertions, each drawn, keeps in its steps no more
# records than it made insertions, as the pages placed before stay where
# they are.
source [file join $::env(WM_TESTS) modelling growthZone.tcl]

proc positions {role} { lmap e [::c::getSubElements $role] {::c::getValue [roleOf $e position]} }
# The records the undo history holds.
proc records {} {
    set n 0
    foreach step $::modelEdit::steps { incr n [llength [lindex $step 1]] }
    return $n
}

test growth-insert-1 {an insertion with the overview's placement: commands linear in the pages, none moved} -body {
    set sizes {100 400}
    set counts {}
    set out {}
    foreach n $sizes {
        set targets [zoneOf $n]
        set before [positions $targets]
        lappend counts [::growth::commands {
            foreach i {1 2 3} {
                ::editor::insert $targets WebPage
                update
            }
        }]
        lappend out [expr {[lrange [positions $targets] 0 [expr {$n - 1}]] eq $before}] [records]
    }
    lappend out [::growth::check "an insertion with the overview's placement" {*}[concat {*}[lmap n $sizes c $counts {list $n $c}]]]
} -result {1 3 1 3 {}}

test growth-insert-2 {a session of insertions into the to-do example, each drawn: the records its steps keep, linear in the insertions} -body {
    set todo [file join [temporaryDirectory] growthInsert-[pid].tcl]
    file copy -force [file join $::env(WM_SOURCE) examples todo.tcl] $todo
    set sizes {40 160}
    set counts {}
    foreach k $sizes {
        ::editor::open $todo
        update
        set targets [roleOf [firstIn [firstIn $::vlAccess::rootNode webApp] webZone] webTargets]
        for {set i 0} {$i < $k} {incr i} {
            ::editor::insert $targets WebPage
            update
        }
        lappend counts [records]
    }
    file delete $todo
    ::growth::check "the records of a session of insertions" {*}[concat {*}[lmap k $sizes c $counts {list $k $c}]] 1.1
} -result {}

cleanupTests
exit [expr {$::tcltest::numTests(Failed) > 0}]
