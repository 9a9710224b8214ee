# Draws a few items with the canvas layer, the way the views do, and writes
# the canvas as PostScript to $env(WM_SCREENSHOT_PS) (screenshot.ps by
# default). Run inside the editor: editor --trusted-script screenshot.tcl
source [file join $::wm::scriptDir layers.tcl]
useCanvasLayer

set c [::canvasLayer::widget]
$c configure -width 620 -height 330
wm geometry . 620x330

# A small model: a zone with two pages.
proc element {type name} {
    set e [::c::${type}_new]
    ::c::setValue_internal [::wm::role $e name] $name
    return $e
}
set home [element WebPage Home]
set news [element WebPage News]

proc box {element x y w h fill title} {
    ::vlDraw::createObject $element roundedRectangle [list $x $y [expr {$x + $w}] [expr {$y + $h}]] \
        [list -outline #000000 -width 2 -fill $fill -dash {} -cornerradius 12 -stipple {}]
    ::vlDraw::createObject $element roundedRectangle [list $x $y [expr {$x + $w}] [expr {$y + 24}]] \
        [list -outline {} -width 1 -fill #194299 -dash {} -cornerradius 0 -stipple {}]
    ::vlDraw::createObject $element text [list [expr {$x + 8}] [expr {$y + 12}]] \
        [list -text $title -anchor w -font [::font::get _headline] -fill white]
    ::vlDraw::createObject $element image [list [expr {$x + $w - 22}] [expr {$y + 4}]] \
        {-image img::php -anchor nw}
}

box $home 20 20 240 150 #ffffff [::vlDraw::getSimpleName $home]
box $news 360 120 240 150 #f4f4ff [::vlDraw::getSimpleName $news]

# A parameter line of the home page, measured, then drawn at its place.
set s {0 0 0 0 1 0 1 0}
foreach {proc text} {createText id createKeyword : createKeyword Integer createKeyword !EOF} {
    if {$proc eq "createText"} {
        set s [::vlDraw::$proc $home $s $text {}]
    } else {
        set s [::vlDraw::$proc $home $s $text]
    }
}
set d {30 60 30 0 0 0 1 0}
set d [::vlDraw::createText $home $d id {}]
set d [::vlDraw::createKeyword $home $d :]
set d [::vlDraw::createKeyword $home $d Integer]
::vlDraw::createObject $home rect [list 28 58 [expr {32 + [lindex $s 5]}] [expr {62 + [lindex $s 1]}]] \
    {-outline #888888 -fill {} -stipple {}}
::vlDraw::createObject $home text {30 100} \
    [list -text "a text with {braces} and \[brackets\]" -anchor nw -font [::font::get "_standard -underline 1"] -fill black]
::vlDraw::createObject $home text {30 130} \
    [list -text "courier -size 20" -anchor nw -font [::font::get "courier -size 20"] -fill #8b0000]

# A connection from one page to the other, selected.
::vlDraw::createObject $home line {260 95 310 95 310 195 360 195} \
    {-fill #000000 -width 1 -dash {6 6} -smooth 0 -arrow last} \
    [list -width 2 -fill [::vlDraw::getCfg selectionColor]]
::vlDraw::clickFkt_std $home
::vlDraw::createObject 0x0 oval {440 30 470 60} {-fill #daa520 -outline black}

update
set file screenshot.ps
if {[info exists ::env(WM_SCREENSHOT_PS)]} { set file $::env(WM_SCREENSHOT_PS) }
file delete $file
::canvasLayer::postscript $file
if {![file exists $file] || [file size $file] < 1000} { error "no PostScript written to $file" }
# The texts name standard PostScript faces, which every PostScript reader has.
set f [open $file]
set faces [regexp -all -inline -line {^%%IncludeResource: font (\S+)$} [read $f]]
close $f
foreach {line face} $faces {
    if {![regexp {^(Helvetica|Courier|Times)(-.*)?$} $face]} { error "PostScript needs the font $face" }
}
if {[llength $faces] == 0} { error "no font in the PostScript" }
puts "wrote $file"
