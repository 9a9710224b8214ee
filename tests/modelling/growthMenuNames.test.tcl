# growthMenuNames.test.tcl -- a reference menu names its entries in work
# that grows with the names it makes, however many rounds two entries that
# read alike take: a new model's pages q0 .. q(n-1) in the root zone, and
# two pages "p" each at the foot of a chain of n/4 zones named "z", which
# read alike up to the root zone; the menu of a success handler's page, at
# two sizes, its Tcl commands against a linear bound. A round lengthens
# only the names that read alike, not every entry's.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common growth.tcl]
source [file join $::env(WM_TESTS) common modelWalk.tcl]

# A new model of the size (see above): answers the handler's targetpage role.
proc pagesModel {n} {
    ::editor::new
    set root [firstOf RootWebZone]
    for {set i 0} {$i < $n} {incr i} {
        ::editor::set [::editor::insert [::wm::role $root webTargets] WebPage] name q$i
    }
    foreach chain {1 2} {
        set zone $root
        for {set depth 0} {$depth < $n / 4} {incr depth} {
            set zone [::editor::insert [::wm::role $zone webTargets] SubWebZone]
            ::editor::set $zone name z
        }
        ::editor::set [::editor::insert [::wm::role $zone webTargets] WebPage] name p
    }
    set action [::editor::insert [::wm::role $root webTargets] WebAction]
    ::editor::set $action name post
    return [::wm::role [::c::getFirst [::wm::role $action successpage]] targetpage]
}

test growth_menuNames-1 {a reference menu's names take work linear in the entries when two read alike through many holders} -body {
    set counts {}
    set names {}
    foreach n {100 400} {
        set role [pagesModel $n]
        lappend counts [::growth::commands { set targets [::language::targets $role] }]
        lappend names [lmap pair $targets { lindex $pair 0 }]
    }
    ::growth::check "a reference menu's commands" 100 [lindex $counts 0] 400 [lindex $counts 1]
    # The two pages "p" read as their whole chains; the others by their own names.
    lmap entry [lindex $names 0] { if {[string match *p $entry]} { set entry } else continue }
} -result [lrepeat 2 [string repeat z. 25]p]

cleanupTests
