# openGrowth.test.tcl -- opening a model again and again keeps nothing of
# the models it replaced: the bytes the allocator has handed out rise by
# less than 64 bytes an open, the least rise of three rounds of 512 opens
# after a warm-up (::growth::bytesKept), at two sizes of the model: a copy
# of the guest-book example (its model script, run in the model-building
# process) and a model of 50 units of the growth model saved in the saved
# form (read without running it). Each open draws the model in the
# overview, whose items' tags name the elements; the skip in the sanitized
# build is its allocator's, which the count does not see.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) model growthModel.tcl]
source [file join $::env(WM_TESTS) common modelWalk.tcl]
testConstraint unsanitized [expr {!$::growth::sanitized}]

set dir [freshFolder openGrowth]
wm geometry . 1000x700+0+0

set guestbook [file join $dir guestbook.tcl]
file copy [file join $::env(WM_SOURCE) examples guestbook.tcl] $guestbook
set saved [file join $dir saved.tcl]
::editor::open [::growthModel::scriptFile $dir 50]
::editor::save $saved

test growth-open {an open keeps under 64 bytes, at two sizes of the model} -constraints {
    unsanitized
} -body {
    set out {}
    foreach file [list $guestbook $saved] {
        # What stays once (the pools of Tcl and of the allocator, the
        # element store's memory, the spares the definition table keeps for
        # the next model, the tags Tk keeps of the elements' first places)
        # is there after the warm-up.
        set rises [::growth::bytesKept {
            ::editor::open $file
            update
        } 64 3 512]
        if {[tcl::mathfunc::min {*}$rises] >= 64} {
            set elements [llength [elementsBelow $::vlAccess::rootNode]]
            lappend out "[file tail $file] ($elements elements): $rises bytes an open over\
                rounds of 512 opens"
        }
    }
    set out
} -result {}

file delete -force $dir
cleanupTests
