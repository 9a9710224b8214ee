# growthSelection.test.tcl -- selecting one element after another keeps
# nothing: the bytes the allocator has handed out rise by less than 64
# bytes a selection, the least rise of three rounds of 512 selections after
# a warm-up (::growth::bytesKept), at two sizes of the model: a copy of the
# guest-book example, and the same with 80 pages more. Each selection is a
# click's on the overview, the guest book's start page and its thanks page in
# turn, with the editor's events handled after it: the overview marks it, and
# the properties pane makes the page's rows and lists anew, with a menu
# button for its reference and for each list's Add (Tk keeps a part of every
# menu it makes for good). The skip in the sanitized build is its
# allocator's, which the count does not see.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common growth.tcl]
source [file join $::env(WM_TESTS) common modelWalk.tcl]
source [file join $::env(WM_TESTS) common textFiles.tcl]
testConstraint unsanitized [expr {!$::growth::sanitized}]

wm geometry . 1000x700+0+0
set dir [::growth::openGuestbook selectionGrowth]

test growth-selection {a selection shown in the properties pane keeps under 64 bytes, at two sizes of the model} -constraints {
    unsanitized
} -body {
    set root $::vlAccess::rootNode
    set pages [list [elementNamed $root WebPage start] [elementNamed $root WebPage thanks]]
    set zone [::wm::role [lindex [elementsOf $root RootWebZone] 0] webTargets]
    set out {}
    foreach more {0 80} {
        for {set i 0} {$i < $more} {incr i} { ::editor::insert $zone WebPage }
        update
        set i 0
        set rises [::growth::bytesKept {
            ::canvasPress::select .view.canvas [lindex $pages [expr {[incr i] % 2}]]
            update
        } 32 3 512]
        if {[tcl::mathfunc::min {*}$rises] >= 64} {
            set elements [llength [elementsBelow $root]]
            lappend out "the guest book with $more pages more ($elements elements): $rises bytes a\
                selection over rounds of 512"
        }
    }
    set out
} -result {}

file delete -force $dir
cleanupTests
