# growthPlacement.test.tcl -- the overview's first drawing of a model whose
# pages have no positions, or overlap, places them apart in work linear in
# the pages: the Tcl commands of the drawing and the boxes the placement
# tests against one another (::wm::placementWork), at two sizes.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common smallModels.tcl]
source [file join $::env(WM_TESTS) common growth.tcl]

set small 500
set big 2000

# A model of n pages in its root zone, each at the position the script
# gives for its number i (none for "").
proc pages {n script} {
    set root [::wm::newElement Root]
    set zone [first [first $root webApp] webZone]
    for {set i 0} {$i < $n} {incr i} {
        set page [addNamed $zone webTargets WebPage page$i]
        set at [apply [list i $script] $i]
        if {$at ne ""} { setValue $page position $at }
    }
    return $root
}

# The work of the first drawing of the model: {commands placement}.
proc firstDrawing {root} {
    set placed [::wm::placementWork]
    set commands [::growth::commands {
        ::editor::show $root
        update idletasks
    }]
    return [list $commands [expr {[::wm::placementWork] - $placed}]]
}

# The kinds of model: pages without positions, and pages 10 pixels apart
# on a grid, each overlapping its neighbours.
set kinds {
    unpositioned {return ""}
    overlapping {list [expr {($i % 50) * 10}] [expr {($i / 50) * 10}]}
}

test growth-placement-1 {the first drawing of pages without positions, and of pages that overlap, grows linearly with the pages} -body {
    set failures {}
    foreach {kind script} $kinds {
        lassign [firstDrawing [pages $small $script]] c1 p1
        lassign [firstDrawing [pages $big $script]] c2 p2
        foreach {what a b} [list commands $c1 $c2 placement [expr {max($p1, 1)}] $p2] {
            if {[catch {::growth::check "$kind pages' first drawing ($what)" $small $a $big $b} message]} {
                lappend failures $message
            }
        }
    }
    set failures
} -result {}

cleanupTests
