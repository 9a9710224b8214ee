# openGrowth.test.tcl -- opening a model again and again, as the user does,
# keeps nothing of the models it replaced: the bytes the allocator has
# handed out rise by less than 64 bytes an open, the least rise of three
# rounds of 512 opens after a warm-up (::growth::bytesKept), at two sizes of
# the model: a copy of the guest-book example and a model of 50 units of the
# growth model, both in the saved form. Each open is File > Open... in the
# main window, its overview and properties pane showing (Tk's file dialog
# answers the file's name: it is Tk's own, kept from one open to the next),
# and then a click's selection of the model's first page, which the pane
# shows, with the editor's events handled after each: the overview draws the
# model, its items' tags naming the elements, and the pane makes the rows of
# the page, whose menus Tk keeps a part of for good when they are made anew.
# The skip in the sanitized build is its allocator's, which the count does
# not see.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) model growthModel.tcl]
source [file join $::env(WM_TESTS) common modelWalk.tcl]
testConstraint unsanitized [expr {!$::growth::sanitized}]

set dir [freshFolder openGrowth]
wm geometry . 1000x700+0+0

::editor::open [file join $::env(WM_SOURCE) examples guestbook.tcl]
set guestbook [::editor::save [file join $dir guestbook.tcl]]
::editor::open [::growthModel::scriptFile $dir 50]
set saved [::editor::save [file join $dir saved.tcl]]
update

# The file dialog answers the file chosen.
rename ::tk_getOpenFile ::realGetOpenFile
proc ::tk_getOpenFile {args} { return $::chosen }

# The open model's first page (its zone's first target).
proc firstPage {} {
    set app [::c::getFirst [::wm::role $::vlAccess::rootNode webApp]]
    return [::c::getFirst [::wm::role [::c::getFirst [::wm::role $app webZone]] webTargets]]
}

test growth-open {an open through File > Open and a selection keeps under 64 bytes, at two sizes of the model} -constraints {
    unsanitized
} -body {
    set out {}
    foreach ::chosen [list $guestbook $saved] {
        # What stays once (the pools of Tcl and of the allocator, the
        # element store's memory, the spares the definition table keeps for
        # the next model, the tags Tk keeps of the elements' first places,
        # the pane's menus) is there after the warm-up.
        set rises [::growth::bytesKept {
            .menu.file invoke "Open model..."
            update
            ::canvasPress::select .view.canvas [firstPage]
            update
        } 32 3 512]
        if {[tcl::mathfunc::min {*}$rises] >= 64} {
            set elements [llength [elementsBelow $::vlAccess::rootNode]]
            lappend out "[file tail $::chosen] ($elements elements): $rises bytes an open over\
                rounds of 512 opens"
        }
    }
    set out
} -result {}

rename ::tk_getOpenFile {}
rename ::realGetOpenFile ::tk_getOpenFile
file delete -force $dir
cleanupTests
