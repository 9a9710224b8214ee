# growthZone.tcl -- what the growth tests of modelling share: tcltest, the
# small models and the growth measure, the overview's calls counted, and a
# new model whose root zone holds a wanted number of pages.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common smallModels.tcl]
source [file join $::env(WM_TESTS) common growth.tcl]

wm geometry . 1000x800+0+0
update

# A step trace on the overview's start command: the core's calls are
# counted.
trace add execution ::c::startProcessor_rootView enterstep ::growth::step

# A new model whose root zone holds n pages on a grid, drawn; answers the
# zone's role of targets.
proc zoneOf {n} {
    set root [::editor::new]
    set zone [firstIn [firstIn $root webApp] webZone]
    for {set i 0} {$i < $n} {incr i} {
        setValue [addNamed $zone webTargets WebPage page$i] position \
            [list [expr {($i % 10) * 160}] [expr {($i / 10) * 60}]]
    }
    ::editor::redraw
    update
    return [roleOf $zone webTargets]
}
