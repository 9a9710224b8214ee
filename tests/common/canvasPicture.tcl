# canvasPicture.tcl -- the drawing tests of the views: a processor draws a
# model's element on the canvas layer, the picture of the canvas is kept
# (PostScript) under the build tree's artefacts folder, and the test reads
# what the canvas holds.
#
#   source [file join $::env(WM_TESTS) common canvasPicture.tcl]
#   set drawn [::picture::draw navigationBarView $bar navigationBar-guestbook]
#
# ::picture::draw answers a dict: items (the number of canvas items), texts
# (the texts of the text items in their order on the canvas), kinds (the
# item types, sorted) and picture (the path of the kept picture);
# ::picture::ofGuestbook answers a part of the guest-book example, which is
# sourced here.

namespace eval ::picture {}
source [file join $::env(WM_SOURCE) examples guestbook.tcl]

# Where the pictures go: the build tree's artefacts folder when the test
# runs under ctest (WM_ARTEFACTS), else the current folder.
proc ::picture::path {name} {
    set dir [pwd]
    if {[info exists ::env(WM_ARTEFACTS)]} { set dir $::env(WM_ARTEFACTS) }
    file mkdir $dir
    return [file join $dir $name]
}

# ::picture::run processor element
#   Runs the processor on the element on a cleared canvas of the canvas layer
#   and lets Tk draw; answers the canvas.
proc ::picture::run {processor element} {
    useCanvasLayer
    ::canvasLayer::clear
    ::c::startProcessor_$processor $element
    update
    return [::canvasLayer::widget]
}

proc ::picture::draw {processor element name} {
    set c [::picture::run $processor $element]
    set picture [::picture::path $name.ps]
    ::canvasLayer::postscript $picture
    set texts {}
    set kinds {}
    foreach id [$c find all] {
        lappend kinds [$c type $id]
        if {[$c type $id] eq "text"} { lappend texts [$c itemcget $id -text] }
    }
    return [dict create items [llength [$c find all]] texts $texts kinds [lsort $kinds] \
        picture $picture]
}

# The first element of a role of the guest-book example's application (the
# example, examples/guestbook.tcl, built anew).
proc ::picture::ofGuestbook {roleName} {
    set app [::c::getFirst [::wm::role [guestbook] webApp]]
    return [::c::getFirst [::wm::role $app $roleName]]
}
