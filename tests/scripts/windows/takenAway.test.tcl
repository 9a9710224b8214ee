# takenAway.test.tcl -- the windows and menus the editor keeps to use again,
# taken away by another program (xdotool windowclose): a menu of the
# properties pane and the menu of new elements closed while they show, then
# opened again, by the same row and by the row of another element in that
# place; a view's window whose View menu was so closed, put aside and taken
# by the next view; a view's window put aside, withdrawn, destroyed before
# the watch of windows gone has looked and after; a view's window taken
# again, destroyed while it shows. Each in an editor of its own on an X
# server of the test's own (tests/common/ownDisplay.tcl), with an unsaved
# change open: it prints what it saw, and then that the editor still asks
# its questions; it ends by itself if nothing answers in 60 s.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common textFiles.tcl]
source [file join $::env(WM_TESTS) common ownDisplay.tcl]
if {![testConstraint xdotool]} { puts "takenAway-1: skipped: no xdotool or no Xvfb" }

set dir [makeDirectory takenAway]
set model [file join $dir guestbook.tcl]
file copy -force [file join $::env(WM_SOURCE) examples guestbook.tcl] $model

writeFile [file join $dir taking.tcl] {
    source [file join $::env(WM_TESTS) common modelWalk.tcl]
    lassign $argv model which
    after 60000 { puts "no answer"; exit 3 }
    wm geometry . 1000x700+0+0
    ::editor::open $model
    set root $::vlAccess::rootNode
    set start [elementNamed $root WebPage start]
    set thanks [elementNamed $root WebPage thanks]
    ::editor::set [elementNamed $root WebPage login] title changed
    update
    # Destroys the window from another X client (one there still); returns
    # once the server has it gone.
    proc closeFromOutside {id} {
        if {[::wm::xWindowExists $id]} { exec xdotool windowclose $id }
        for {set i 0} {[::wm::xWindowExists $id]} {incr i} {
            if {$i == 3000} { puts "not closed"; exit 4 }
            after 20
        }
    }
    # Whether the window shows: mapped, and there on the server.
    proc shows {w} {
        expr {[winfo exists $w] && [winfo ismapped $w] && [::wm::xWindowExists [winfo id $w]]}
    }
    # A press and release on the menu button, as the mouse does; answers its
    # menu.
    proc press {b} {
        update
        event generate $b <Enter> -x 8 -y 8
        event generate $b <ButtonPress-1> -x 8 -y 8
        event generate $b <ButtonRelease-1> -x 8 -y 8
        update
        return [$b cget -menu]
    }
    # The menu taken down, as a click beside it does.
    proc takeDown {m} {
        catch {::tk::MenuUnpost $m}
        foreach g [grab current] { grab release $g }
        update
    }
    # The copy of a view window's View menu that its menu bar posts.
    proc viewMenuOf {w} {
        set pending [winfo children $w]
        while {[llength $pending]} {
            set pending [lassign $pending m]
            if {[winfo class $m] eq "Menu" && [string match *#view $m]} { return $m }
            lappend pending {*}[winfo children $m]
        }
        return ""
    }
    # The editor's events for a second: the watch of windows gone has looked.
    proc aSecond {} { for {set i 0} {$i < 20} {incr i} { after 50; update } }
    switch -- $which {
        pane {
            # Closed while it shows, then pressed again; closed again, and
            # another element's row in its place pressed.
            ::canvasPress::select .view.canvas $start
            update
            set m [press [::properties::row styleSheetBlock]]
            set out [shows $m]
            closeFromOutside [winfo id $m]
            takeDown $m
            set m [press [::properties::row styleSheetBlock]]
            lappend out [shows $m] [expr {[$m index end] > 0}]
            closeFromOutside [winfo id $m]
            takeDown $m
            ::canvasPress::select .view.canvas $thanks
            update
            set m [press [::properties::row styleSheetBlock]]
            lappend out [shows $m] [expr {[$m index end] > 0}]
            takeDown $m
            puts [list answered {*}$out]
        }
        insert {
            set role [::wm::role [lindex [elementsOf $root RootWebZone] 0] webTargets]
            ::canvasPress::popup .view.canvas $role "" {} 200 200
            update
            set m $::canvasPress::menu
            set out [shows $m]
            closeFromOutside [winfo id $m]
            takeDown $m
            ::canvasPress::popup .view.canvas $role "" {} 200 200
            update
            lappend out [shows $::canvasPress::menu] [expr {[$::canvasPress::menu index end] > 0}]
            takeDown $::canvasPress::menu
            puts [list answered {*}$out]
        }
        viewMenu {
            set w [::editor::openView $start]
            update
            set m [viewMenuOf $w]
            $m post 100 100
            update
            set out [shows $m]
            closeFromOutside [winfo id $m]
            $m unpost
            ::viewWindows::close $w
            update
            set w [::editor::openView $thanks]
            update
            set m [viewMenuOf $w]
            $m post 100 100
            update
            lappend out [shows $w] [shows $m]
            $m unpost
            puts [list answered {*}$out]
        }
        spare - spareSwept {
            # Put aside, destroyed withdrawn; the next view at once, or
            # once the watch of windows gone has looked.
            set w [::editor::openView $start]
            update
            ::viewWindows::close $w
            update
            closeFromOutside [wm frame $w]
            if {$which eq "spareSwept"} aSecond
            set w [::editor::openView $thanks]
            update
            set out [shows $w]
            aSecond
            lappend out [winfo exists $w] [expr {[::viewWindows::windows] eq [list $w]}]
            ::viewWindows::close $w
            update
            set w [::editor::openView $start]
            update
            lappend out [shows $w]
            puts [list answered {*}$out]
        }
        reused {
            # Taken again, then destroyed while it shows.
            set w [::editor::openView $start]
            update
            ::viewWindows::close $w
            update
            set w [::editor::openView $thanks]
            update
            closeFromOutside [wm frame $w]
            aSecond
            set out [list [winfo exists $w] [::viewWindows::windows]]
            set w [::editor::openView $start]
            update
            lappend out [shows $w]
            puts [list answered {*}$out]
        }
    }
    after 100 { .ask.buttons.cancel invoke }
    puts [list again [::editor::confirmDiscard "opening another model"] $::editor::modified]
    flush stdout
    exit 0
}

test takenAway-1 {menus and view windows kept to use again, taken away by another program: the next use makes them anew, the editor goes on and still asks} -constraints xdotool -body {
    set server [ownDisplay]
    childRuns [file join $dir taking.tcl] $model {pane insert viewMenu spare spareSwept reused}
} -cleanup {
    dropDisplay $server
} -result [join {pane 0 {{answered 1 1 1 1 1} {again 0 1}} insert 0 {{answered 1 1 1} {again 0 1}}
    viewMenu 0 {{answered 1 1 1} {again 0 1}} spare 0 {{answered 1 1 1 1} {again 0 1}}
    spareSwept 0 {{answered 1 1 1 1} {again 0 1}} reused 0 {{answered 0 {} 1} {again 0 1}}} \n]

removeDirectory takenAway
cleanupTests
