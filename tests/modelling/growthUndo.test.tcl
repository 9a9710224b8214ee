# growthUndo.test.tcl -- undo and redo grow no faster than what they take
# back and make again: a step of a move of every page of the root zone, and
# a step of one page inserted, each undone and redone with the overview
# drawn after each (every call the core makes counted), at two sizes of
# the zone, their commands against a linear bound; and each comes back to
# the model it left.
source [file join $::env(WM_TESTS) modelling growthZone.tcl]

# Every page of the role a row lower, as one step.
proc moveAll {role} {
    ::modelEdit::run "Move pages" [list apply {{pages} {
        foreach page $pages {
            lassign [::c::getValue [roleOf $page position]] x y
            ::editor::set $page position [list $x [expr {$y + 60}]]
        }
    }} [::c::getSubElements $role]]
}

test growth-undo-1 {undo and redo of a step of every page moved, and of one page inserted: commands linear in the pages} -body {
    set sizes {100 400}
    set out {}
    set counts [dict create]
    foreach n $sizes {
        set targets [zoneOf $n]
        foreach what {moves insertion} {
            set before [dump]
            if {$what eq "moves"} { moveAll $targets } else { ::editor::insert $targets WebPage }
            update
            set after [dump]
            set undo [::growth::commands {
                ::editor::undo
                update
            }]
            set undone [dump]
            set redo [::growth::commands {
                ::editor::redo
                update
            }]
            dict lappend counts $what $n [expr {$undo + $redo}]
            lappend out [expr {$undone eq $before && [dump] eq $after}]
        }
    }
    dict for {what pairs} $counts {
        lappend out [::growth::check "undo and redo of a step of $what" {*}$pairs]
    }
    set out
} -result {1 1 1 1 {} {}}

cleanupTests
exit [expr {$::tcltest::numTests(Failed) > 0}]
