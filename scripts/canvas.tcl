# canvas.tcl -- the canvas layer: the drawing procedures the core calls,
# making real Tk canvas items on one canvas (created on first use, or the
# one named by ::vlDraw::canvas), measuring with Tk fonts and showing the
# dialog fields. Source it after Tk is loaded; sourcing it again restores it
# over the recording layer.

source [file join [file dirname [info script]] common.tcl]

namespace eval ::canvasLayer {}

if {![info exists ::vlDraw::canvas]} { set ::vlDraw::canvas "" }

proc ::canvasLayer::widget {} {
    set c $::vlDraw::canvas
    if {$c ne "" && [winfo exists $c]} { return $c }
    set c .wmCanvas
    if {![winfo exists $c]} {
        canvas $c -width 900 -height 650 -background white -highlightthickness 0
        pack $c -fill both -expand 1
    }
    set ::vlDraw::canvas $c
    return $c
}

# Applies option pairs one by one, so that an option the item kind does not
# know, or a value Tk refuses (an image that does not exist), is skipped
# instead of failing the whole drawing.
proc ::canvasLayer::configure {c id options} {
    if {[catch {llength $options}] || [llength $options] % 2} { return }
    foreach {option value} $options {
        catch {$c itemconfigure $id $option $value}
    }
}

# A binding script that calls a command with the given words. Tk replaces
# every "%" sequence in a binding script before running it; the words are
# data (command lists from the core, handles), so their "%" are doubled and
# arrive unchanged.
proc ::canvasLayer::bindScript {args} { return [string map {% %%} $args] }

proc ::canvasLayer::tags {element} { return [list wm elem:$element] }

proc ::canvasLayer::coords {points} {
    set out {}
    if {[catch {llength $points}]} { return $out }
    foreach v $points {
        if {[string is double -strict $v]} { lappend out $v } else { lappend out 0 }
    }
    return $out
}

# Item kinds: "roundedRectangle" becomes a smoothed polygon along the points
# of ::c::roundedRectanglePoints; "rect" is a rectangle; the others are the
# Tk kinds of the same name.
proc ::vlDraw::createObject {element type points options {options2 {}}} {
    set c [::canvasLayer::widget]
    set xy [::canvasLayer::coords $points]
    set kind $type
    switch -- $type {
        roundedRectangle {
            set radius 0
            if {![catch {dict get $options -cornerradius} r] && [string is integer -strict $r]} {
                set radius $r
            }
            lassign $xy x1 y1 x2 y2
            if {[llength $xy] >= 4 && $radius > 0
                    && ![catch {::c::roundedRectanglePoints $x1 $y1 $x2 $y2 $radius} rp]} {
                set xy $rp
                set kind polygon
                lappend options -smooth 1
            } else {
                set xy [lrange $xy 0 3]
                set kind rectangle
            }
            if {![catch {dict unset options -cornerradius} o]} { set options $o }
        }
        rect { set kind rectangle }
        line - polygon - oval - text - image - arc {}
        default { error "unknown item type \"$type\"" }
    }
    set need [expr {$kind in {text image} ? 2 : 4}]
    while {[llength $xy] < $need} { lappend xy 0 }
    set base [list -tags [::canvasLayer::tags $element]]
    if {$kind eq "polygon"} { lappend base -outline "" -fill "" }
    # All options in one call; when Tk refuses one of them, the item is
    # made without and the options are tried one by one.
    if {[catch {llength $options} n] || $n % 2
            || [catch {$c create $kind {*}$xy {*}$base {*}$options} id]} {
        set id [$c create $kind {*}$xy {*}$base]
        ::canvasLayer::configure $c $id $options
    }
    set ::canvasLayer::selectionOptions($id) $options2
    return $id
}

proc ::vlDraw::createClickableObject {element type points options options2 target command} {
    set c [::canvasLayer::widget]
    set id [::vlDraw::createObject $element $type $points $options $options2]
    $c bind $id <Button-1> [::canvasLayer::bindScript ::canvasLayer::run $command $target]
    return $id
}

# Runs a command list that the core built, with further words appended.
proc ::canvasLayer::run {command args} {
    if {[llength $command] == 0} { return }
    uplevel #0 [linsert $command end {*}$args]
}

# A small square that can be dragged; on release the command runs with the
# square's new centre appended.
proc ::canvasLayer::handle {element region command fill {options {}}} {
    set c [::canvasLayer::widget]
    lassign [::canvasLayer::coords $region] x1 y1 x2 y2
    set id [$c create rectangle $x1 $y1 $x2 $y2 -fill $fill -outline black \
            -tags [concat [::canvasLayer::tags $element] handle]]
    if {[llength $command]} {
        $c bind $id <ButtonPress-1> [list ::canvasLayer::dragStart $c $id %x %y]
        $c bind $id <B1-Motion> [list ::canvasLayer::dragMove $c $id %x %y]
        $c bind $id <ButtonRelease-1> [::canvasLayer::bindScript ::canvasLayer::dragEnd $c $id $command]
    }
    if {![catch {dict get $options -onDoubleClick} dbl]} {
        $c bind $id <Double-Button-1> [::canvasLayer::bindScript ::canvasLayer::run $dbl]
    }
    return $id
}

proc ::canvasLayer::dragStart {c id x y} {
    set ::canvasLayer::drag [list [$c canvasx $x] [$c canvasy $y]]
}
proc ::canvasLayer::dragMove {c id x y} {
    lassign $::canvasLayer::drag ox oy
    set nx [$c canvasx $x]; set ny [$c canvasy $y]
    $c move $id [expr {$nx - $ox}] [expr {$ny - $oy}]
    set ::canvasLayer::drag [list $nx $ny]
}
proc ::canvasLayer::dragEnd {c id command} {
    lassign [$c coords $id] x1 y1 x2 y2
    # The value is set at once; any redraw it causes waits for idle time.
    after idle [list ::canvasLayer::run $command \
            [expr {round(($x1 + $x2) / 2.0)}] [expr {round(($y1 + $y2) / 2.0)}]]
}

proc ::vlDraw::createDragHandle {element region} {
    ::canvasLayer::handle $element $region {} black
    return ""
}

proc ::vlDraw::createAttrReposition {holder region command options} {
    ::canvasLayer::handle $holder $region $command [::vlDraw::getCfg selectionColor] $options
    return ""
}

proc ::vlDraw::createResizer {element region command} {
    lassign [::canvasLayer::coords $region] x1 y1 x2 y2
    ::canvasLayer::handle $element [list [expr {$x2 - 3}] [expr {$y2 - 3}] [expr {$x2 + 3}] [expr {$y2 + 3}]] \
        $command white
    return ""
}

# The area of a zone's web targets: the targets drawn inside it (pages,
# actions, sub-zones: the elements of the role `element`) can be dragged to
# a new place. On release the command runs with the target and the canvas
# point of its new position appended; the command's second word is the
# origin of the area, from which the stored positions count.
proc ::vlDraw::createInsertionRegion {element region command minimumSize} {
    set c [::canvasLayer::widget]
    lassign [::canvasLayer::coords $region] x1 y1 x2 y2
    $c create rectangle $x1 $y1 $x2 $y2 -outline "" -fill "" \
        -tags [concat [::canvasLayer::tags $element] insertionRegion]
    if {[llength $command] >= 2} {
        set ::canvasLayer::targetAreas($element) $command
        ::canvasLayer::bindTargetDrag $c
    }
    return ""
}

# The drag of a web target is bound to the canvas itself, so that a press on
# any item of a target starts it; handles keep their own drags.
proc ::canvasLayer::bindTargetDrag {c} {
    if {[string match *targetPress* [bind $c <ButtonPress-1>]]} return
    bind $c <ButtonPress-1> +[list ::canvasLayer::targetPress $c %x %y]
    bind $c <B1-Motion> +[list ::canvasLayer::targetMove $c %x %y]
    bind $c <ButtonRelease-1> +[list ::canvasLayer::targetRelease $c]
}

# The element an item was drawn for ("" for none).
proc ::canvasLayer::itemElement {c id} {
    foreach tag [$c gettags $id] {
        if {[string match elem:* $tag]} { return [string range $tag 5 end] }
    }
    return ""
}

# The nearest of the element and its ancestors that stands in a draggable
# target area: {target command}, or {} when there is none.
proc ::canvasLayer::draggedTarget {element} {
    set current $element
    for {set depth 0} {$depth < 1000} {incr depth} {
        if {$current eq "" || $current eq "0x0" || [catch {::c::getParent $current} role]} break
        if {$role eq "0x0" || $role eq ""} break
        if {[info exists ::canvasLayer::targetAreas($role)]} {
            return [list $current $::canvasLayer::targetAreas($role)]
        }
        if {[catch {::c::getParent $role} current]} break
    }
    return {}
}

# Whether the element is the target or lies inside it.
proc ::canvasLayer::inside {element target} {
    set current $element
    for {set depth 0} {$depth < 2000} {incr depth} {
        if {$current eq $target} { return 1 }
        if {$current eq "" || $current eq "0x0" || [catch {::c::getParent $current} current]} {
            return 0
        }
    }
    return 0
}

proc ::canvasLayer::targetPress {c x y} {
    unset -nocomplain ::canvasLayer::targetDrag
    set id [$c find withtag current]
    if {$id eq "" || "handle" in [$c gettags $id]} return
    set found [::canvasLayer::draggedTarget [::canvasLayer::itemElement $c $id]]
    if {[llength $found] == 0} return
    lassign $found target command
    # Everything drawn for the target or inside it moves with it.
    set seen [dict create]
    foreach item [$c find withtag wm] {
        set element [::canvasLayer::itemElement $c $item]
        if {![dict exists $seen $element]} {
            dict set seen $element [::canvasLayer::inside $element $target]
        }
        if {[dict get $seen $element]} { $c addtag targetDrag withtag $item }
    }
    set cx [$c canvasx $x]; set cy [$c canvasy $y]
    set ::canvasLayer::targetDrag [list $target $command $cx $cy $cx $cy]
}

proc ::canvasLayer::targetMove {c x y} {
    if {![info exists ::canvasLayer::targetDrag]} return
    lassign $::canvasLayer::targetDrag target command sx sy lx ly
    set nx [$c canvasx $x]; set ny [$c canvasy $y]
    $c move targetDrag [expr {$nx - $lx}] [expr {$ny - $ly}]
    set ::canvasLayer::targetDrag [list $target $command $sx $sy $nx $ny]
}

# A target that moved gets its new position, at idle time: a redraw that the
# change causes never runs inside the binding.
proc ::canvasLayer::targetRelease {c} {
    if {![info exists ::canvasLayer::targetDrag]} return
    lassign $::canvasLayer::targetDrag target command sx sy lx ly
    unset ::canvasLayer::targetDrag
    $c dtag targetDrag
    set dx [expr {round($lx - $sx)}]; set dy [expr {round($ly - $sy)}]
    if {$dx == 0 && $dy == 0} return
    set stored [::wm::storedPoints [::wm::role $target position]]
    lassign $stored px py
    if {![string is double -strict $px]} { set px 0 }
    if {![string is double -strict $py]} { set py 0 }
    lassign [::canvasLayer::coords [lindex $command 1]] ox oy
    # Positions count from the area's origin: a target is not dragged out of
    # it to the left or above.
    set x [expr {max(round($px) + $dx, 0) + $ox}]
    set y [expr {max(round($py) + $dy, 0) + $oy}]
    after idle [list ::canvasLayer::run $command $target $x $y]
}

# Insertion marks are drop targets; they stay hidden until a drag of a new
# element shows them (tag "insertion").
proc ::vlDraw::createInsertionLine {element points} {
    set c [::canvasLayer::widget]
    set xy [::canvasLayer::coords $points]
    while {[llength $xy] < 4} { lappend xy 0 }
    $c create line {*}$xy -fill [::vlDraw::getCfg insertionColor] -width 2 -state hidden \
        -tags [concat [::canvasLayer::tags $element] insertion]
    return ""
}

proc ::vlDraw::createInsertionPoint {element region} {
    set c [::canvasLayer::widget]
    set xy [::canvasLayer::coords $region]
    while {[llength $xy] < 4} { lappend xy 0 }
    $c create rectangle {*}$xy -outline [::vlDraw::getCfg insertionColor] -state hidden \
        -tags [concat [::canvasLayer::tags $element] insertion]
    return ""
}

proc ::vlDraw::drawGrid {element spacing origin size background color extra} {
    set c [::canvasLayer::widget]
    if {![string is integer -strict $spacing] || $spacing < 2} { return "" }
    lassign [::canvasLayer::coords $origin] ox oy
    lassign [::canvasLayer::coords $size] w h
    if {$color eq ""} { set color [::vlDraw::getCfg gridColor] }
    for {set x $ox} {$x <= $ox + $w} {incr x $spacing} {
        $c create line $x $oy $x [expr {$oy + $h}] -fill $color -tags {wm grid}
    }
    for {set y $oy} {$y <= $oy + $h} {incr y $spacing} {
        $c create line $ox $y [expr {$ox + $w}] $y -fill $color -tags {wm grid}
    }
    $c lower grid
    return ""
}

# ---------------------------------------------------------------------------
# Measuring with Tk fonts.

# Each font description measured gets a named font of its own, made once.
# Tk 8.6 frees the loaded face of a font that no widget or item holds and
# loads it anew through fontconfig on the next use (hundreds of times the
# cost of a measurement), so a hidden canvas keeps a text item in each
# measuring font and one in the description itself (which the drawn items
# name), for the whole session. The names are kept per description (a
# handful).
proc ::canvasLayer::measuringFont {font} {
    if {[info exists ::canvasLayer::measuring($font)]} { return $::canvasLayer::measuring($font) }
    if {[catch {font actual $font} actual]} {
        if {$font eq [::font::get _standard]} { error "no standard font" }
        return [::canvasLayer::measuringFont [::font::get _standard]]
    }
    set name [font create {*}$actual]
    set holder .canvasLayerFonts
    if {![winfo exists $holder]} { canvas $holder -width 1 -height 1 }
    $holder create text 0 0 -text "" -font $name
    $holder create text 0 0 -text "" -font $font
    set ::canvasLayer::measuring($font) [list $name [font metrics $name -linespace]]
    return $::canvasLayer::measuring($font)
}

# The sizes of the texts measured, by font and text: a view measures the
# same names and labels at every redraw. Set ::canvasLayer::measureCache to
# 0 to measure every time. The cache is emptied when it holds
# measureCacheLimit texts, so that a long session's memory stays bounded.
# Sourcing the layer again keeps the cache and the settings.
if {![info exists ::canvasLayer::measureCache]} { set ::canvasLayer::measureCache 1 }
if {![info exists ::canvasLayer::measureCacheLimit]} { set ::canvasLayer::measureCacheLimit 50000 }

proc ::canvasLayer::clearMeasureCache {} {
    array unset ::canvasLayer::measured
    set ::canvasLayer::measuredCount 0
}
if {![info exists ::canvasLayer::measuredCount]} { ::canvasLayer::clearMeasureCache }

proc ::canvasLayer::textSize {text font} {
    if {$::canvasLayer::measureCache} {
        set key [list $font $text]
        if {[info exists ::canvasLayer::measured($key)]} { return $::canvasLayer::measured($key) }
        set size [::canvasLayer::measureText $text $font]
        if {[incr ::canvasLayer::measuredCount] > $::canvasLayer::measureCacheLimit} {
            ::canvasLayer::clearMeasureCache
            set ::canvasLayer::measuredCount 1
        }
        return [set ::canvasLayer::measured($key) $size]
    }
    return [::canvasLayer::measureText $text $font]
}

proc ::canvasLayer::measureText {text font} {
    lassign [::canvasLayer::measuringFont $font] font line
    set w 0
    set lines [split $text \n]
    foreach l $lines {
        set lw [font measure $font $l]
        if {$lw > $w} { set w $lw }
    }
    set n [llength $lines]
    if {$n < 1} { set n 1 }
    return [list $w [expr {$line * $n}]]
}

proc ::vlDraw::measure {text font} { return [::canvasLayer::textSize $text $font] }

proc ::wm::flow::size {text fontKey} {
    return [::canvasLayer::textSize $text [::font::get $fontKey]]
}

proc ::wm::flow::draw {element text fontKey x y options} {
    set c [::canvasLayer::widget]
    set id [$c create text $x $y -anchor nw -text $text -font [::font::get $fontKey] \
            -tags [::canvasLayer::tags $element]]
    # All options in one call; when Tk refuses one, they are applied one by
    # one (Tk stops at the refused option, having set those before it).
    if {[catch {llength $options} n] || $n % 2} { return }
    if {$n > 0 && [catch {$c itemconfigure $id {*}$options}]} {
        ::canvasLayer::configure $c $id $options
    }
}

set ::wm::flow::gap [lindex [::canvasLayer::textSize " " [::font::get _standard]] 0]

proc ::vlDraw::measureImage {name} {
    if {$name in [image names]} { return [list [image width $name] [image height $name]] }
    return {0 0}
}

proc ::vlDraw::getValidImage {name} {
    if {$name in [image names]} { return $name }
    return img::missing
}

# ---------------------------------------------------------------------------
# Selection: a clicked element's items take their second option list.

proc ::vlDraw::clickFkt_std {target} {
    set c [::canvasLayer::widget]
    set old $::vlDraw::selected
    if {$old ne "0x0"} {
        foreach id [$c find withtag elem:$old] {
            if {[info exists ::canvasLayer::savedOptions($id)]} {
                ::canvasLayer::configure $c $id $::canvasLayer::savedOptions($id)
                unset ::canvasLayer::savedOptions($id)
            }
        }
    }
    set ::vlDraw::selected $target
    if {[dict exists $::vlDraw::noSelectionBorder $target]} { return "" }
    foreach id [$c find withtag elem:$target] {
        if {![info exists ::canvasLayer::selectionOptions($id)]} continue
        set saved {}
        foreach {option value} $::canvasLayer::selectionOptions($id) {
            if {![catch {$c itemcget $id $option} v]} { lappend saved $option $v }
        }
        set ::canvasLayer::savedOptions($id) $saved
        ::canvasLayer::configure $c $id $::canvasLayer::selectionOptions($id)
    }
    return ""
}

proc ::canvasLayer::clear {} {
    set c [::canvasLayer::widget]
    $c delete all
    unset -nocomplain ::canvasLayer::targetDrag
    array unset ::canvasLayer::targetAreas
    array unset ::canvasLayer::selectionOptions
    array unset ::canvasLayer::savedOptions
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

proc ::canvasLayer::postscript {file} {
    set c [::canvasLayer::widget]
    update idletasks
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
    $c postscript -file $file -x [expr {$x1 - 10}] -y [expr {$y1 - 10}] \
        -width [expr {$x2 - $x1 + 20}] -height [expr {$y2 - $y1 + 20}] -colormode color \
        -fontmap ::canvasLayer::fontmap
}

# ---------------------------------------------------------------------------
# Messages.

proc ::log::error {message} {
    lappend ::log::messages [list error $message]
    puts stderr "error: $message"
    return ""
}

# ---------------------------------------------------------------------------
# The dialog object of the dialog processors: one row per field.

proc ::SpecialDialogView {method args} {
    switch -- $method {
        renewCreate { return [::canvasLayer::dialogField {*}$args] }
        clear {
            if {[winfo exists .specialDialog]} { destroy .specialDialog }
            return ""
        }
        default { error "SpecialDialogView: unknown method \"$method\"" }
    }
}

proc ::canvasLayer::dialogField {handle kind options} {
    set w .specialDialog
    if {![winfo exists $w]} {
        toplevel $w
        wm title $w Properties
        set ::canvasLayer::dialogRows 0
    }
    set row [incr ::canvasLayer::dialogRows]
    set label ""
    set values {}
    set enabled 1
    if {![catch {llength $options}]} {
        foreach {option value} $options {
            switch -- $option {
                -label { set label $value }
                -values { set values $value }
                -enabled { set enabled $value }
            }
        }
    }
    label $w.l$row -text $label -anchor w
    set var ::canvasLayer::field($row)
    if {[catch {::c::getValue $handle} current]} { set current "" }
    set $var $current
    switch -- $kind {
        None { label $w.f$row -text "" }
        Listbox - Option - Radio {
            set choices {}
            if {![catch {llength $values}]} {
                foreach {shown stored} $values { lappend choices $stored }
            }
            ttk::combobox $w.f$row -textvariable $var -values $choices -state readonly
            bind $w.f$row <<ComboboxSelected>> [::canvasLayer::bindScript ::canvasLayer::fieldSet $handle $var]
        }
        default {
            entry $w.f$row -textvariable $var
            bind $w.f$row <Return> [::canvasLayer::bindScript ::canvasLayer::fieldSet $handle $var]
        }
    }
    if {!$enabled} { catch {$w.f$row configure -state disabled} }
    grid $w.l$row $w.f$row -sticky ew
    return ""
}

proc ::canvasLayer::fieldSet {handle var} {
    after idle [list ::edit::setValue $handle [set $var]]
}

# ---------------------------------------------------------------------------
# Images the patterns and views name: small generated pictures.

proc ::canvasLayer::makeImages {} {
    set colours {
        navi #194299 database1 #8b5a2b database #8b5a2b php #777bb3 FormularTextElement #ffffff
        dot1 #000000 check2 #2e8b57 constant #daa520 Checkbox1 #2e8b57 Checkbox0 #ffffff
        stylesheet1 #9932cc Radio1 #2e8b57 Radio0 #ffffff bubble1 #87ceeb Submit #c0c0c0
        meta1 #708090 Textarea #ffffff FormularPasswordElement #ffffff FormularFileElement #f5deb3
        select3 #ffffff limit2 #cd5c5c Table #dcdcdc Filter #4682b4 missing #ff00ff
    }
    foreach {name colour} $colours {
        set img img::$name
        if {$img in [image names]} continue
        image create photo $img -width 16 -height 16
        $img put #000000 -to 0 0 16 16
        $img put $colour -to 1 1 15 15
    }
}
::canvasLayer::makeImages

# The output directory of the code generator: in the interactive editor the
# user picks it with a directory dialog at each run, unless the environment
# or a script named one (::outputDirectory::setOutputDirectory). Cancelling
# the dialog answers "": the run writes no file.
proc ::outputDirectory::getOutputDirectory {} {
    if {!$::outputDirectory::chosen && ![info exists ::wm::runningScript]} {
        set dir [tk_chooseDirectory -title "Output directory of the site" \
                     -initialdir [file dirname $::outputDirectory::dir] -mustexist 0]
        if {$dir eq ""} { return "" }
        set ::outputDirectory::dir $dir
    }
    set dir $::outputDirectory::dir
    if {$dir ne "" && ![file isdirectory $dir]} { catch {file mkdir $dir} }
    return $dir
}
