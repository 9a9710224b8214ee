# growthPlacement.test.tcl -- the overview's first drawing of a model whose
# pages have no positions, or overlap, places them apart: the Tcl commands
# of the drawing grow linearly with the pages, and the placement's work per
# pass (::wm::placementWork: the boxes, stacks and cells it looks at) stays
# within a bound, at two sizes. The passes are the placement's own (a pile
# beside a placed page takes one for each pair of its pages).
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common smallModels.tcl]
source [file join $::env(WM_TESTS) common growth.tcl]
source [file join $::env(WM_SOURCE) examples guestbook.tcl]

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

# The guest book with n framed pages appended to its root zone without
# positions, as a model script that makes pages in a loop leaves them.
proc guestbookPages {n} {
    set root [guestbook]
    for {set i 0} {$i < $n} {incr i} {
        add [addNamed $::guestbook::e(zone) webTargets WebPage page$i] frame Frame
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

# The kinds of model, each built for n pages: pages without positions;
# pages 10 pixels apart on a grid, each overlapping its neighbours; pages
# without positions beside one placed page that overlaps their spot; the
# guest book with pages without positions (a pile beside the example's
# placed pages, of other sizes, one of them a sub zone far larger than a
# page).
set kinds {
    unpositioned {pages $n {return ""}}
    overlapping {pages $n {list [expr {($i % 50) * 10}] [expr {($i / 50) * 10}]}}
    besidePlaced {pages $n {if {$i == 0} { return {30 5} } else { return "" }}}
    guestbook {guestbookPages $n}
}

test growth-placement-1 {the first drawing of pages without positions, of pages that overlap, of a pile beside a placed page and of the guest book with pages without positions: commands linear in the pages, placement work per pass bounded} -body {
    set failures {}
    foreach {kind build} $kinds {
        lassign [firstDrawing [apply [list n $build] $small]] c1 w1 n1
        lassign [firstDrawing [apply [list n $build] $big]] c2 w2 n2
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
