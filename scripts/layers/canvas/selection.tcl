# selection.tcl -- the selected element marked on its canvas, a canvas
# cleared and redrawn, and what it shows written as PostScript.

# ---------------------------------------------------------------------------
# Selection: a clicked element's items take their second option list.

# The items drawn for the element itself (tagged elem:<element>). Where the
# layer recorded the canvas's items they are looked up by their owner (the
# record holds every item the layer made there, and only those have a
# second option list); else Tk looks at every item of the canvas.
proc ::canvasLayer::elementItems {c element} {
    if {[::canvasLayer::kept knows $c]} { return [::canvasLayer::kept itemsOf $c [list $element]] }
    return [$c find withtag elem:$element]
}

proc ::canvasLayer::click {target} {
    set c [::canvasLayer::widget]
    ::canvasLayer::markSelected $c $target
    set old $::vlDraw::selected
    if {![::wm::isNull $old]} {
        foreach {id saved} [::canvasLayer::kept drop $c savedOptions [::canvasLayer::elementItems $c $old]] {
            ::canvasLayer::configure $c $id $saved
        }
    }
    set ::vlDraw::selected $target
    if {[dict exists $::vlDraw::noSelectionBorder $target]} { return "" }
    set items [::canvasLayer::elementItems $c $target]
    foreach {id options} [::canvasLayer::kept get $c selectionOptions $items] {
        set saved {}
        foreach {option value} $options {
            if {![catch {$c itemcget $id $option} v]} { lappend saved $option $v }
        }
        ::canvasLayer::kept put $c savedOptions $id $saved
        ::canvasLayer::configure $c $id $options
        ::canvasLayer::kept touched $c $id
    }
    return ""
}
::layers::answer clickFkt_std ::canvasLayer::click

# The selected element is marked where it is drawn: a rectangle in the
# selection colour around its own items, one per canvas. It takes no events
# (disabled): the pointer finds what lies below it. It is made as the
# layer's other items are, last of a drawing (redrawEnd), so that a redraw
# keeps it where it stays; a click elsewhere moves it or hides it.
if {![info exists ::canvasLayer::selectionMarks]} { set ::canvasLayer::selectionMarks [dict create] }

# The rectangle around the element's items on the canvas, {} when none
# is drawn.
proc ::canvasLayer::selectedBox {c element} {
    if {[::wm::isNull $element] || [dict exists $::vlDraw::noSelectionBorder $element]} {
        return {}
    }
    set items [::canvasLayer::elementItems $c $element]
    if {[llength $items] == 0} { return {} }
    lassign [$c bbox {*}$items] x1 y1 x2 y2
    if {$y2 eq ""} { return {} }
    return [list [expr {$x1 - 3}] [expr {$y1 - 3}] [expr {$x2 + 3}] [expr {$y2 + 3}]]
}

# Marks the element on the canvas (made: as an item of the drawing that
# ends, hidden at 0 0 0 0 when nothing is to be marked, so that a canvas
# looks the same whatever was selected before). Answers the mark's item.
proc ::canvasLayer::markSelected {c element {made 0}} {
    set box [::canvasLayer::selectedBox $c $element]
    set state disabled
    if {[llength $box] == 0} { lassign {{0 0 0 0} hidden} box state }
    set id [::canvasLayer::selectionMark $c]
    if {!$made && $id ne ""} {
        if {![::canvasLayer::sameNumbers [$c coords $id] $box] || [$c itemcget $id -state] ne $state} {
            $c coords $id {*}$box
            $c itemconfigure $id -state $state
            ::canvasLayer::kept touched $c $id
        }
        return $id
    }
    set id [::canvasLayer::kept made $c [list rectangle {*}$box -outline [::vlDraw::getCfg selectionColor] \
            -width 2 -state $state -tags selectionMark]]
    dict set ::canvasLayer::selectionMarks $c $id
    return $id
}

# Whether two lists of numbers hold the same values (Tk answers "7.0"
# for a coordinate made as 7).
proc ::canvasLayer::sameNumbers {a b} {
    if {[llength $a] != [llength $b]} { return 0 }
    foreach x $a y $b {
        if {$x != $y} { return 0 }
    }
    return 1
}

# The item that marks the canvas's selected element, "" for none (a redraw
# that did not make it again deleted it).
proc ::canvasLayer::selectionMark {c} {
    if {![dict exists $::canvasLayer::selectionMarks $c]} { return "" }
    set id [dict get $::canvasLayer::selectionMarks $c]
    if {[winfo exists $c] && [$c type $id] ne ""} { return $id }
    dict unset ::canvasLayer::selectionMarks $c
    return ""
}

# What is known of the canvas's selection mark goes (the canvas is gone).
proc ::canvasLayer::forgetSelectionMark {c} {
    dict unset ::canvasLayer::selectionMarks $c
}

proc ::canvasLayer::clear {} {
    set c [::canvasLayer::widget]
    ::canvasLayer::forgetSelectionMark $c
    $c delete all
    ::canvasLayer::kept clear $c
    ::canvasLayer::kept forgetState $c
}

# A redraw of the canvas: as clear, but the items stay until redrawEnd,
# and those that the drawing makes again with the same words are kept.
proc ::canvasLayer::redrawBegin {} {
    set c [::canvasLayer::widget]
    ::canvasLayer::kept begin $c
    ::canvasLayer::kept forgetState $c
}

# The end of a redraw: the items not made again go; answers {kept made
# deleted}.
proc ::canvasLayer::redrawEnd {} {
    set c [::canvasLayer::widget]
    set selected 0x0
    if {[info exists ::vlDraw::selected]} { set selected $::vlDraw::selected }
    ::canvasLayer::markSelected $c $selected 1
    return [::canvasLayer::kept end $c]
}

# The number of items the layer drew on the canvas (tag wm).
proc ::canvasLayer::itemCount {c} {
    if {[::canvasLayer::kept knows $c]} { return [::canvasLayer::kept count $c] }
    return [llength [$c find withtag wm]]
}

# Writes the canvas as PostScript (the screenshot of a view).
# The texts keep their faces in the PostScript: each font in use is mapped
# to the standard PostScript font of its kind (Courier for fixed families,
# Times for serif ones, Helvetica for the rest), at its point size.
proc ::canvasLayer::postscriptFont {font} {
    if {[catch {font actual $font} actual]} { return {Helvetica 10} }
    set family [string tolower [dict get $actual -family]]
    set bold [expr {[dict get $actual -weight] eq "bold"}]
    set italic [expr {[dict get $actual -slant] eq "italic"}]
    if {[string match *courier* $family] || [string match *mono* $family]} {
        set name Courier; set faces {"" -Bold -Oblique -BoldOblique}
    } elseif {[string match *times* $family] || [string match *serif* $family]
              || [string match *roman* $family]} {
        set name Times; set faces {-Roman -Bold -Italic -BoldItalic}
    } else {
        set name Helvetica; set faces {"" -Bold -Oblique -BoldOblique}
    }
    set size [expr {abs([dict get $actual -size])}]
    if {$size == 0} { set size 10 }
    return [list $name[lindex $faces [expr {$bold + 2 * $italic}]] $size]
}

# Writes what the canvas shows to the file as PostScript, through the file
# module (a new file beside it, renamed over it: no planted link or
# temporary name redirects the write). Tk writes an image pixel by pixel,
# six bytes each: the images shown are written as their pixels, smallest
# first, up to the pictureLimit pixels in all (::canvasLayer::imageLimits),
# and each one past it as its box with its name, so that a picture of any
# canvas is written soon and small.
proc ::canvasLayer::postscript {file} {
    set c [::canvasLayer::widget]
    update idletasks
    set boxed {}
    try {
        ::canvasLayer::boxImages $c boxed
        ::canvasLayer::writePostscript $c $file
    } finally {
        ::canvasLayer::unboxImages $c $boxed
    }
}

# Hides the image items of the canvas past the limit above, each covered
# by its box and its name (items tagged wm::pictureBox); the hidden items
# with their states before are added to the list in the variable (each as
# soon as it is hidden).
proc ::canvasLayer::boxImages {c boxedVar} {
    upvar 1 $boxedVar boxed
    set shown {}
    foreach id [$c find withtag all] {
        if {[$c type $id] ne "image" || [$c itemcget $id -state] eq "hidden"} continue
        set image [$c itemcget $id -image]
        if {$image eq "" || [catch {expr {[image width $image] * [image height $image]}} pixels]} continue
        lappend shown [list $pixels $id $image]
    }
    set left [dict get $::canvasLayer::imageLimits pictureLimit]
    foreach entry [lsort -integer -index 0 $shown] {
        lassign $entry pixels id image
        if {$pixels <= $left} {
            incr left -$pixels
            continue
        }
        # (Once one is past the limit, every larger one is too.)
        set left -1
        lassign [$c bbox $id] x1 y1 x2 y2
        if {$x1 eq ""} continue
        lappend boxed $id [$c itemcget $id -state]
        $c itemconfigure $id -state hidden
        set name $image
        if {[info exists ::canvasLayer::imageNames($image)]} { set name $::canvasLayer::imageNames($image) }
        set box [$c create rectangle $x1 $y1 $x2 $y2 -outline #808080 -fill #f0f0f0 -tags wm::pictureBox]
        set label [$c create text [expr {($x1 + $x2) / 2}] [expr {($y1 + $y2) / 2}] -text $name \
                       -width [expr {max($x2 - $x1 - 4, 20)}] -justify center -tags wm::pictureBox]
        $c raise $box $id
        $c raise $label $box
    }
}

proc ::canvasLayer::unboxImages {c boxed} {
    $c delete wm::pictureBox
    foreach {id state} $boxed {
        if {[$c type $id] ne ""} { $c itemconfigure $id -state $state }
    }
}

proc ::canvasLayer::writePostscript {c file} {
    array unset ::canvasLayer::fontmap
    foreach id [$c find withtag all] {
        if {[$c type $id] ne "text"} continue
        set font [$c itemcget $id -font]
        if {![info exists ::canvasLayer::fontmap($font)]} {
            set ::canvasLayer::fontmap($font) [::canvasLayer::postscriptFont $font]
        }
    }
    lassign [$c bbox all] x1 y1 x2 y2
    if {$x1 eq ""} { lassign {0 0 100 100} x1 y1 x2 y2 }
    set text [$c postscript -x [expr {$x1 - 10}] -y [expr {$y1 - 10}] \
        -width [expr {$x2 - $x1 + 20}] -height [expr {$y2 - $y1 + 20}] -colormode color \
        -fontmap ::canvasLayer::fontmap]
    ::wm::file::write $file [encoding convertto [encoding system] $text]
}
