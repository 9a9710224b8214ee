# growthPlacement.test.tcl -- the overview's first drawing of a model whose
# pages have no positions, or overlap, places them apart: the Tcl commands
# of the drawing grow linearly with the pages, and the placement's work per
# pass (::wm::placementWork: the boxes and cells it looks at) stays within a
# bound, at two sizes. The passes are the placement's own (a pile beside a
# placed page takes one for each pair of its pages).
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
    set zone [firstIn [firstIn $root webApp] webZone]
    for {set i 0} {$i < $n} {incr i} {
        set page [addNamed $zone webTargets WebPage page$i]
        set at [apply [list i $script] $i]
        if {$at ne ""} { setValue $page position $at }
    }
    return $root
}

# The work of the first drawing of the model: {commands work passes}, the
# last two the placement's.
proc firstDrawing {root} {
    lassign [::wm::placementWork] work passes
    set commands [::growth::commands {
        ::editor::show $root
        update idletasks
    }]
    lassign [::wm::placementWork] workAfter passesAfter
    return [list $commands [expr {$workAfter - $work}] [expr {$passesAfter - $passes}]]
}

# The kinds of model: pages without positions; pages 10 pixels apart on a
# grid, each overlapping its neighbours; pages without positions beside one
# placed page that overlaps their spot.
set kinds {
    unpositioned {return ""}
    overlapping {list [expr {($i % 50) * 10}] [expr {($i / 50) * 10}]}
    besidePlaced {if {$i == 0} { return {30 5} } else { return "" }}
}

test growth-placement-1 {the first drawing of pages without positions, of pages that overlap and of a pile beside a placed page: commands linear in the pages, placement work per pass bounded} -body {
    set failures {}
    foreach {kind script} $kinds {
        lassign [firstDrawing [pages $small $script]] c1 w1 n1
        lassign [firstDrawing [pages $big $script]] c2 w2 n2
        if {[catch {::growth::check "$kind pages' first drawing (commands)" $small $c1 $big $c2} message]} {
            lappend failures $message
        }
        # The work per pass at the big size within 1.5 times that at the
        # small size (and a floor of one unit a pass).
        set perSmall [expr {max(double($w1) / max($n1, 1), 1.0)}]
        set perBig [expr {double($w2) / max($n2, 1)}]
        if {$perBig > 1.5 * $perSmall} {
            lappend failures [format "%s: placement work per pass %.2f at %d pages, %.2f at %d" \
                $kind $perSmall $small $perBig $big]
        }
    }
    set failures
} -result {}

cleanupTests
