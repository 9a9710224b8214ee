# savePicture.tcl -- Save picture of a page view with one camera-sized
# photo (4000 x 3000 pixels) and of one with many images each within the
# bound: the time of each save (PostScript, and PNG when Ghostscript is
# installed), the file's size and the editor's resident size after. Run
# inside the editor:
#     xvfb-run -a build/editor --trusted-script bench/savePicture.tcl ?repeats?
# (repeats default 3; the median is printed).

set repeats [expr {[llength $argv] > 0 ? [lindex $argv 0] : 3}]
source [file join [file dirname [info script]] common.tcl]
source [file join $::env(WM_TESTS) common exampleViews.tcl]
set ::autosave::enabled 0

wm geometry . 1200x900+0+0
set dir [file join [pwd] bench-savePicture-[pid]]
file mkdir $dir

# The guest book saved in the folder, its start page holding the images.
proc pageOf {names} {
    ::editor::open $::example
    ::editor::save [file join $::dir guestbook.tcl]
    ::c::setValue_internal [::wm::role [named WebApplication guestbook] imagePath] ""
    set frame [::c::getFirst [::wm::role [named WebPage start] frame]]
    foreach name $names {
        set paragraph [::model::add $frame components Paragraph]
        ::model::add $paragraph fragments ImageFragment imageName $name
    }
    set view [::editor::openView [named WebPage start]]
    update
    return $view
}
proc photo {file width height} {
    set image [image create photo -width $width -height $height]
    $image put #336699 -to 0 0 $width $height
    $image put #993366 -to 0 0 [expr {$width / 2}] [expr {$height / 2}]
    $image write $file -format png
    image delete $image
}
photo [file join $dir camera.png] 4000 3000
photo [file join $dir tile.png] 400 300
set many [lrepeat 40 tile.png]

set kinds {ps}
if {[auto_execok gs] ne ""} { lappend kinds png }
foreach {what names} [list "one 4000 x 3000 photo" camera.png "40 photos of 400 x 300" $many] {
    set view [pageOf $names]
    foreach kind $kinds {
        set times {}
        for {set i 0} {$i < $repeats} {incr i} {
            set file [file join $dir page.$kind]
            set start [clock microseconds]
            ::editor::screenshot $file $view.canvas
            lappend times [expr {([clock microseconds] - $start) / 1000.0}]
        }
        puts [format "%-24s %-3s %8.0f ms %8.2f MB, resident %d MB" $what $kind [::bench::median $times] \
                  [expr {[file size $file] / 1048576.0}] [expr {[::bench::residentKb] / 1024}]]
        file delete $file
    }
    destroy $view
}
file delete -force $dir
exit 0
