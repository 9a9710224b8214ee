# textFit.tcl -- texts bounded to what a widget can show. X measures windows
# and pixmaps in 16 bits: a label whose text is wider (or taller) than
# that gets a size that wraps round, and the X server refuses the pixmap
# with BadAlloc, which ends the program. Every text our layer puts into a
# label, a status line, a button, a window title or a message box goes
# through ::textFit::fit (or ::textFit::show, which also keeps the whole
# text reachable): a line wider than ::textFit::width pixels, or lines
# beyond the count asked for, end in an ellipsis.
#
# A widget whose text was cut keeps the whole text (::textFit::whole): the
# pointer resting on it shows the text in a tooltip, and a right click
# opens it in a window of its own, scrolled and selectable.

namespace eval ::textFit {
    # The widest line shown, in pixels: wider than any screen, far inside
    # the 16-bit sizes.
    variable width 4000
    # The width a wrapped paragraph (a message box, a question) wraps at,
    # and the most rows of that width it may fill.
    variable wrapWidth 400
    variable rows 40
    variable ellipsis \u2026
    # The most characters of a text Tk is given to measure at once, as the
    # canvas layer cuts its texts (a received model's name of megabytes
    # would take Tk seconds to minutes); the layer's own length where it
    # is installed.
    variable length 16384
    if {[info exists ::canvasLayer::drawnTextLength]} { set length $::canvasLayer::drawnTextLength }
    # The whole texts of the widgets whose text was cut: widget -> text.
    variable whole
    array set whole {}
}

# The text cut to at most `lines` lines, each at most `width` pixels wide
# in the font (defaults: one line of ::textFit::width pixels in Tk's
# standard font). A text that fits is answered unchanged.
proc ::textFit::fit {text {font TkDefaultFont} {width ""} {lines 1}} {
    if {$width eq ""} { set width $::textFit::width }
    if {$font eq ""} { set font TkDefaultFont }
    if {[catch {font measure $font x}]} { set font TkDefaultFont }
    if {$lines < 1} { set lines 1 }
    # Short texts are the rule: at most `width` one-pixel characters on one
    # line can't be too wide for any font. No more than those lines of
    # those characters are split.
    set most [expr {$lines * ($width + 1)}]
    set cut [expr {[string length $text] > $most}]
    if {$cut} { set text [string range $text 0 [expr {$most - 1}]] }
    set parts [split $text \n]
    if {[llength $parts] > $lines} { set cut 1 }
    if {$cut} { set parts [lrange $parts 0 [expr {$lines - 1}]] }
    set out {}
    set n [llength $parts]
    set i 0
    foreach line $parts {
        incr i
        lappend out [::textFit::fitLine $line $font $width [expr {$cut && $i == $n}]]
    }
    return [join $out \n]
}

# One line at most `width` pixels wide; `more` says that text follows it
# that was cut, so it ends in the ellipsis in any case.
proc ::textFit::fitLine {line font width more} {
    variable ellipsis
    # No character is narrower than one pixel that counts: more characters
    # than pixels never fit (zero-width ones are dropped with the rest).
    if {[string length $line] > $width} {
        set line [string range $line 0 [expr {$width - 1}]]
        set more 1
    }
    if {!$more && [font measure $font $line] <= $width} { return $line }
    # The longest start of the line that fits with the ellipsis after it.
    set low 0
    set high [string length $line]
    while {$low < $high} {
        set mid [expr {($low + $high + 1) / 2}]
        if {[font measure $font [string range $line 0 [expr {$mid - 1}]]$ellipsis] <= $width} {
            set low $mid
        } else {
            set high [expr {$mid - 1}]
        }
    }
    return [string range $line 0 [expr {$low - 1}]]$ellipsis
}

# One line cut in the middle to at most `width` pixels: its start and its
# end, with the ellipsis between them (a full name whose last part tells
# which element it is). A line that fits is answered unchanged.
proc ::textFit::middle {text font width} {
    variable ellipsis
    set line [lindex [split $text \n] 0]
    if {[string length $line] <= $width && [font measure $font $line] <= $width} { return $line }
    if {[string length $line] > 2 * $width} {
        set line [string range $line 0 [expr {$width - 1}]][string range $line end-[expr {$width - 1}] end]
    }
    # The most characters, half from the start and half from the end, that
    # fit with the ellipsis between them.
    set low 0
    set high [string length $line]
    while {$low < $high} {
        set mid [expr {($low + $high + 1) / 2}]
        if {[font measure $font [::textFit::ends $line $mid]] <= $width} {
            set low $mid
        } else {
            set high [expr {$mid - 1}]
        }
    }
    return [::textFit::ends $line $low]
}
# A full name cut to at most `width` pixels so that its last part (`last`,
# the element's own name) stays whole: the path before it loses its start
# (the model's name, the same for every element) and keeps the owners
# nearest the element, after the ellipsis. A name whose last part alone
# does not fit beside the ellipsis is cut in the middle as a whole.
proc ::textFit::path {text last font width} {
    variable ellipsis
    set line [lindex [split $text \n] 0]
    # No character is narrower than a pixel that counts: a line (or an own
    # name) of more characters than pixels does not fit, and is not measured
    # whole (a received name of megabytes).
    if {[string length $line] <= $width && [font measure $font $line] <= $width} { return $line }
    set n [string length $last]
    if {$n == 0 || $n >= [string length $line] || $n > $width
            || [string range $line end-[expr {$n - 1}] end] ne $last} {
        return [::textFit::middle $line $font $width]
    }
    set room [expr {$width - [font measure $font $ellipsis$last]}]
    if {$room < 0} { return [::textFit::middle $line $font $width] }
    set path [string range $line 0 end-$n]
    # The longest end of the path that fits (no character is narrower than
    # a pixel that counts).
    set low 0
    set high [expr {min([string length $path], $room)}]
    while {$low < $high} {
        set mid [expr {($low + $high + 1) / 2}]
        if {[font measure $font [string range $path end-[expr {$mid - 1}] end]] <= $room} {
            set low $mid
        } else {
            set high [expr {$mid - 1}]
        }
    }
    if {$low == 0} { return $ellipsis$last }
    return $ellipsis[string range $path end-[expr {$low - 1}] end]$last
}
proc ::textFit::ends {line count} {
    set head [expr {($count + 1) / 2}]
    set tail [expr {$count - $head}]
    set out [string range $line 0 [expr {$head - 1}]]$::textFit::ellipsis
    if {$tail > 0} { append out [string range $line end-[expr {$tail - 1}] end] }
    return $out
}

# A text that a widget wraps (a message box, a question): bounded so that
# it fills at most ::textFit::rows rows of ::textFit::wrapWidth pixels.
proc ::textFit::paragraph {text {font TkDefaultFont}} {
    variable wrapWidth
    variable rows
    return [::textFit::fit $text $font [expr {$wrapWidth * $rows}] $rows]
}

# The font a widget draws its text in.
proc ::textFit::fontOf {w} {
    if {![catch {$w cget -font} font] && $font ne ""} { return $font }
    set font [ttk::style lookup [winfo class $w] -font]
    if {$font eq ""} { set font TkDefaultFont }
    return $font
}

# Gives the widget the text (through its -text option, or the option
# named), cut to fit; a cut text stays whole in ::textFit::whole for the
# tooltip and the window of the whole text. Answers the text shown.
proc ::textFit::show {w text {lines 1} {option -text}} {
    set shown [::textFit::fit $text [::textFit::fontOf $w] "" $lines]
    $w configure $option $shown
    return [::textFit::keep $w $text $shown]
}

# Notes that the widget shows `shown` for the text (made with the text
# fitted already). Answers the text shown.
proc ::textFit::keep {w text shown} {
    variable whole
    if {$shown eq $text} {
        unset -nocomplain whole($w)
        return $shown
    }
    set whole($w) $text
    set tags [bindtags $w]
    if {"TextFit" ni $tags} { bindtags $w [linsert $tags 0 TextFit] }
    return $shown
}

# The text cut, when it is longer, to ::textFit::length characters, the
# last of them an ellipsis: what an entry is given of a value.
proc ::textFit::bounded {text} {
    variable length
    if {[string length $text] <= $length} { return $text }
    return [string range $text 0 [expr {$length - 2}]]$::textFit::ellipsis
}

# A window title, bounded.
proc ::textFit::title {w text} {
    wm title $w [::textFit::fit $text]
}

# The whole text of a widget whose text was cut ("" for none).
proc ::textFit::whole {w} {
    variable whole
    if {[info exists whole($w)]} { return $whole($w) }
    return ""
}

# (An interpreter without Tk, the recording layer's in the unit tests,
# sources the file for the procedures alone.)
if {[llength [info commands bind]]} {
    bind TextFit <Enter> {::textFit::tipLater %W}
    bind TextFit <Leave> {::textFit::tipHide}
    bind TextFit <ButtonPress-3> {::textFit::wholeWindow %W}
    bind TextFit <Destroy> {::textFit::forget %W}
}

proc ::textFit::forget {w} {
    variable whole
    unset -nocomplain whole($w)
    if {[info exists ::textFit::tipFor] && $::textFit::tipFor eq $w} { ::textFit::tipHide }
}

proc ::textFit::tipLater {w} {
    ::textFit::tipHide
    set ::textFit::tipFor $w
    set ::textFit::tipPending [after 600 [list ::textFit::tip $w]]
}

proc ::textFit::tipHide {} {
    if {[info exists ::textFit::tipPending]} {
        after cancel $::textFit::tipPending
        unset ::textFit::tipPending
    }
    set ::textFit::tipFor ""
    if {[winfo exists .textFitTip]} { destroy .textFitTip }
}

# A text widget holding a whole text: it wraps the text into rows of its
# own width (no row is wider than the widget) and shows a few at a time.
proc ::textFit::textWidget {t text height} {
    text $t -wrap char -width 80 -height $height -borderwidth 0 -highlightthickness 0
    $t insert end $text
    $t configure -state disabled
    return $t
}

# The tooltip with the widget's whole text, below the pointer.
proc ::textFit::tip {w} {
    unset -nocomplain ::textFit::tipPending
    if {![winfo exists $w] || [::textFit::whole $w] eq ""} return
    set tip .textFitTip
    toplevel $tip -background #ffffe0 -borderwidth 1 -relief solid
    wm overrideredirect $tip 1
    ::textFit::textWidget $tip.text [::textFit::whole $w] 8
    $tip.text configure -background #ffffe0
    pack $tip.text
    wm geometry $tip +[expr {[winfo pointerx $w] + 12}]+[expr {[winfo pointery $w] + 16}]
}

# A window of its own with the widget's whole text, scrolled and selectable.
proc ::textFit::wholeWindow {w} {
    set text [::textFit::whole $w]
    if {$text eq ""} return
    ::textFit::tipHide
    set top .textFitWhole
    destroy $top
    toplevel $top
    wm title $top "Whole text"
    ::layers::ownDialog $top [::layers::dialogParent $w]
    ::textFit::textWidget $top.text $text 20
    $top.text configure -yscrollcommand [list $top.y set]
    scrollbar $top.y -orient vertical -command [list $top.text yview]
    pack $top.y -side right -fill y
    pack $top.text -side left -fill both -expand 1
    return $top
}
