# canvas.tcl -- the canvas layer: the drawing procedures the core calls,
# making real Tk canvas items on one canvas (created on first use, or the
# one named by ::vlDraw::canvas), measuring with Tk fonts and showing the
# dialog fields. Source it after Tk is loaded; sourcing it again restores it
# over the recording layer.

source [file join [file dirname [info script]] common.tcl]

namespace eval ::canvasLayer {}

if {![info exists ::vlDraw::canvas]} { set ::vlDraw::canvas "" }

# The drawing and measuring calls the core makes most (the table
# canvas/canvasNative.def: createObject, createInsertionLine,
# createInsertionPoint, createText, createRefText, createKeyword,
# createSeparators, measure, getTextRegion, getCfg of ::vlDraw, and
# ::font::get) are commands of the editor (canvas/layer.h), which take
# their names at the end of this file, over the flow's procedures of
# common.tcl (the recording layer's). They call the procedures below
# (::canvasLayer::widget, itemForm, coords, configure, measuringFont,
# checkedFont, ...) and keep tables of their own (item forms, measured
# sizes, the flow's fonts), emptied with the layer's.
proc ::canvasLayer::forgetNativeTable {table} {
    if {[llength [info commands ::canvasLayer::forgetNative]]} {
        ::canvasLayer::forgetNative $table
    }
}

# The items a redraw keeps (canvas/keep.h): every item the layer makes
# goes through ::canvasLayer::kept, which records the words it was made
# with for each canvas the layer cleared, so that a redraw
# (redrawBegin ... redrawEnd) takes over the items that the same words make
# again and makes only the others. Items changed after they were made are
# marked touched. The same command keeps each canvas's state: the items'
# selection options and saved options, the draggable target areas and the
# drag under way (its subcommands put, get, drop, drag, forgetState); it
# goes with the canvas.
if {![llength [info commands ::canvasLayer::kept]]} {
    error "cannot install the canvas layer: the editor's command \"::canvasLayer::kept\" is missing" \
        "" {WM CANVAS INSTALL ::canvasLayer::kept}
}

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
    foreach {option value} [::canvasLayer::checkedOptions $options] {
        catch {$c itemconfigure $id $option $value}
    }
}

# Colours and fonts come from the model (a colour value's text, a family)
# and are checked before Tk sees them: a colour that Tk cannot read becomes
# the neutral fill, a font that it cannot read (or an empty one) the
# standard font. An empty colour stays: it means "none" (no fill, no
# outline).
set ::canvasLayer::neutralFill #d9d9d9
set ::canvasLayer::colourOptions {
    -fill -outline -activefill -activeoutline -disabledfill -disabledoutline
    -background -foreground
}

foreach option $::canvasLayer::colourOptions { set ::canvasLayer::optionCheck($option) checkedColour }
set ::canvasLayer::optionCheck(-font) checkedFont

# Whether Tk reads a colour is asked once per value, as for fonts.
proc ::canvasLayer::checkedColour {value} {
    if {![info exists ::canvasLayer::colourReadable($value)]} {
        set ::canvasLayer::colourReadable($value) \
            [expr {$value eq "" || ![catch {winfo rgb . $value}]}]
    }
    if {$::canvasLayer::colourReadable($value)} { return $value }
    return $::canvasLayer::neutralFill
}

# Whether Tk reads a font description is asked once per description (Tk
# would load a font that no item holds anew for each question).
proc ::canvasLayer::checkedFont {value} {
    if {$value eq ""} { return [::font::get _standard] }
    if {![info exists ::canvasLayer::fontReadable($value)]} {
        set ::canvasLayer::fontReadable($value) [expr {![catch {font actual $value}]}]
    }
    if {$::canvasLayer::fontReadable($value)} { return $value }
    return [::font::get _standard]
}

# The option list with every colour and font value checked; a list that is
# no list of pairs is answered unchanged (the callers then try its options
# one by one). Each colour and font is asked of Tk once (above); the item
# forms that hold the checked lists are kept by the editor's command
# (canvas/itemForms.h, within the bounds below).
proc ::canvasLayer::checkedOptions {options} {
    if {[catch {llength $options} n] || $n % 2} { return $options }
    set out {}
    foreach {option value} $options {
        if {[info exists ::canvasLayer::optionCheck($option)]} {
            set value [::canvasLayer::$::canvasLayer::optionCheck($option) $value]
        }
        lappend out $option $value
    }
    return $out
}

# A binding script that calls a command with the given words. Tk replaces
# every "%" sequence in a binding script before running it; the words are
# data (command lists from the core, handles), so their "%" are doubled and
# arrive unchanged.
proc ::canvasLayer::bindScript {args} { return [string map {% %%} $args] }

proc ::canvasLayer::tags {element} { return [list wm elem:$element] }

proc ::canvasLayer::coords {points} {
    # A list of numbers only (what the views hand over) stays as it is;
    # words that are no numbers, NaN and the infinities are read as the
    # model's coordinates are (::wm::modelCoordinate).
    if {![catch {::tcl::mathop::+ {*}$points} sum] && ![catch {expr {abs($sum) < 1e15}} finite]
            && $finite} {
        return $points
    }
    set out {}
    if {[catch {llength $points}]} { return $out }
    foreach v $points {
        if {[string is double -strict $v] && ![catch {expr {abs($v) < 1e15}} finite] && $finite} {
            lappend out $v
        } else {
            lappend out [::wm::modelCoordinate $v]
        }
    }
    return $out
}

# Item kinds: "roundedRectangle" becomes a smoothed polygon along the points
# of ::c::roundedRectanglePoints; "rect" and "rectangle" are rectangles; the
# others are the Tk kinds of the same name. Colours and fonts are checked
# first (checkedOptions).
#
# What a kind and an option list come to: {Tk kind, corner radius,
# options, whether they are pairs, the options of the smoothed polygon,
# number of coordinates needed}. The editor's ::vlDraw::createObject asks
# once per pair (the views hand over the same few pairs for most items) and
# keeps the answers (canvas/itemForms.h): up to checkedLimit forms and
# checkedBytes bytes (the keys, the answers about as long and an entry's
# own cost), none for a list of more than checkedLongest bytes (one with a
# long text, which changes with each edit of it), worked out anew each
# time instead. clearItemForms empties the table.
set ::canvasLayer::checkedLimit 20000
if {![info exists ::canvasLayer::checkedBytes]} { set ::canvasLayer::checkedBytes 4000000 }
if {![info exists ::canvasLayer::checkedLongest]} { set ::canvasLayer::checkedLongest 2048 }
proc ::canvasLayer::clearItemForms {} { ::canvasLayer::forgetNativeTable forms }

proc ::canvasLayer::itemForm {type options} {
    set radius 0
    set smooth {}
    switch -- $type {
        roundedRectangle {
            if {![catch {dict get $options -cornerradius} r] && [string is integer -strict $r]} {
                set radius $r
            }
            if {$radius > 0} {
                set smooth $options
                lappend smooth -smooth 1
                if {![catch {dict unset smooth -cornerradius} o]} { set smooth $o }
                set smooth [::canvasLayer::checkedOptions $smooth]
            }
            if {![catch {dict unset options -cornerradius} o]} { set options $o }
            set kind rectangle
        }
        rect - rectangle { set kind rectangle }
        line - polygon - oval - text - image - arc { set kind $type }
        default { error "unknown item type \"$type\"" }
    }
    set options [::canvasLayer::checkedOptions $options]
    set pairs [expr {![catch {llength $options} n] && $n % 2 == 0}]
    set need [expr {$kind in {text image} ? 2 : 4}]
    return [list $kind $radius $options $pairs $smooth $need]
}

proc ::vlDraw::createClickableObject {element type points options options2 target command} {
    set c [::canvasLayer::widget]
    set id [::vlDraw::createObject $element $type $points $options $options2]
    $c bind $id <Button-1> [::canvasLayer::bindScript ::canvasLayer::run $command $target]
    # An item with bindings is made afresh at each drawing.
    ::canvasLayer::kept touched $c $id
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
    set id [::canvasLayer::kept made $c [list rectangle $x1 $y1 $x2 $y2 -fill $fill -outline black \
            -tags [concat [::canvasLayer::tags $element] handle]]]
    # An item with bindings is made afresh at each drawing.
    ::canvasLayer::kept touched $c $id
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
    ::canvasLayer::kept touched $c $id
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
    ::canvasLayer::kept made $c [list rectangle $x1 $y1 $x2 $y2 -outline "" -fill "" \
        -tags [concat [::canvasLayer::tags $element] insertionRegion]]
    if {[llength $command] >= 2} {
        ::canvasLayer::kept put $c targetAreas $element $command
        ::canvasLayer::bindTargetDrag $c
    }
    return ""
}

# The command of the element's draggable target area on the canvas, "" for
# none.
proc ::canvasLayer::targetArea {c element} {
    return [lindex [::canvasLayer::kept get $c targetAreas [list $element]] 1]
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
proc ::canvasLayer::itemElement {c id} { return [::canvasLayer::tagsElement [$c gettags $id]] }

# The element of an item with the tags ("" for none).
proc ::canvasLayer::tagsElement {tags} {
    foreach tag $tags {
        if {[string match elem:* $tag]} { return [string range $tag 5 end] }
    }
    return ""
}

# The nearest of the element and its ancestors that stands in a draggable
# target area of the canvas: {target command}, or {} when there is none.
proc ::canvasLayer::draggedTarget {c element} {
    set current $element
    for {set depth 0} {$depth < 1000} {incr depth} {
        if {[::wm::isNull $current] || [catch {::c::getParent $current} role]} break
        if {[::wm::isNull $role]} break
        set area [::canvasLayer::kept get $c targetAreas [list $role]]
        if {[llength $area]} { return [list $current [lindex $area 1]] }
        if {[catch {::c::getParent $role} current]} break
    }
    return {}
}

# Whether the element is the target or lies inside it.
proc ::canvasLayer::inside {element target} {
    set current $element
    for {set depth 0} {$depth < 2000} {incr depth} {
        if {$current eq $target} { return 1 }
        if {[::wm::isNull $current] || [catch {::c::getParent $current} current]} {
            return 0
        }
    }
    return 0
}

# The items drawn for the element or for what lies inside it (its roles,
# the elements in them, their roles, and so on). Where the layer recorded
# the canvas's items they are looked up by their owners, found by a walk
# down from the element (a cost that grows with the element's part of the
# model, not with the canvas); else every item's owner is walked up.
proc ::canvasLayer::itemsInside {c element} {
    if {[::canvasLayer::kept knows $c]} {
        return [::canvasLayer::kept itemsOf $c [::canvasLayer::handlesInside $element]]
    }
    set items {}
    set seen [dict create]
    foreach item [$c find withtag wm] {
        set owner [::canvasLayer::itemElement $c $item]
        if {![dict exists $seen $owner]} {
            dict set seen $owner [::canvasLayer::inside $owner $element]
        }
        if {[dict get $seen $owner]} { lappend items $item }
    }
    return $items
}

# The element and every handle whose walk up (::canvasLayer::inside) meets
# it: its roles, the ends of its containment roles, the elements in them,
# and theirs in turn; a loop over a queue.
proc ::canvasLayer::handlesInside {element} {
    set handles {}
    set queue [list $element]
    for {set i 0} {$i < [llength $queue]} {incr i} {
        set current [lindex $queue $i]
        lappend handles $current
        if {[catch {::c::getSubElements $current} roles]} continue
        foreach role $roles {
            lappend handles $role
            if {![::c::isAggregate $role]} continue
            lappend handles [::c::getEOL $role]
            # The elements it holds, in order (a role's sub-elements).
            lappend queue {*}[::c::getSubElements $role]
        }
    }
    return $handles
}

# The drag of a web target under way is kept with the canvas (kept drag):
# {target command startX startY lastX lastY items}.
proc ::canvasLayer::targetPress {c x y} {
    ::canvasLayer::kept drag $c ""
    # The tags of the item under the pointer: the view windows keep them
    # from the pointer's coming onto it; else Tk looks for the item tagged
    # "current" from the lowest up and stops at it (`find withtag` would go
    # on over every item of the canvas).
    if {[llength [info commands ::viewWindows::currentTags]]} {
        set tags [::viewWindows::currentTags $c]
    } else {
        set tags [$c gettags current]
    }
    if {[llength $tags] == 0 || "handle" in $tags} return
    set found [::canvasLayer::draggedTarget $c [::canvasLayer::tagsElement $tags]]
    if {[llength $found] == 0} return
    lassign $found target command
    # Everything drawn for the target or inside it moves with it, item by
    # item (a tag would be looked for in every item of the canvas at each
    # move).
    set items [::canvasLayer::itemsInside $c $target]
    ::canvasLayer::kept touched $c {*}$items
    set cx [$c canvasx $x]; set cy [$c canvasy $y]
    ::canvasLayer::kept drag $c [list $target $command $cx $cy $cx $cy $items]
}

proc ::canvasLayer::targetMove {c x y} {
    set drag [::canvasLayer::kept drag $c]
    if {$drag eq ""} return
    lassign $drag target command sx sy lx ly items
    set nx [$c canvasx $x]; set ny [$c canvasy $y]
    set dx [expr {$nx - $lx}]; set dy [expr {$ny - $ly}]
    foreach item $items { $c move $item $dx $dy }
    ::canvasLayer::kept drag $c [list $target $command $sx $sy $nx $ny $items]
}

# A target that moved gets its new position, at idle time: a redraw that the
# change causes never runs inside the binding.
proc ::canvasLayer::targetRelease {c} {
    set drag [::canvasLayer::kept drag $c]
    if {$drag eq ""} return
    lassign $drag target command sx sy lx ly
    ::canvasLayer::kept drag $c ""
    set dx [expr {round($lx - $sx)}]; set dy [expr {round($ly - $sy)}]
    if {$dx == 0 && $dy == 0} return
    # The stored position as the view placed it (NaN, infinities and words
    # that are no numbers read as the core reads them).
    lassign [::wm::modelPoint [::wm::storedPoints [::wm::role $target position]]] px py
    lassign [::canvasLayer::coords [lindex $command 1]] ox oy
    # Positions count from the area's origin: a target is not dragged out of
    # it to the left or above.
    set x [expr {max($px + $dx, 0) + $ox}]
    set y [expr {max($py + $dy, 0) + $oy}]
    after idle [list ::canvasLayer::run $command $target $x $y]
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
    # The grid goes below the items made before it: the canvas's items are
    # no longer in the order made, and the next redraw makes them all anew.
    ::canvasLayer::kept forget $c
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

# The sizes of the texts measured, by font and text, are kept by the
# editor's measure command (::vlDraw::measure, canvas/measured.h): a view
# measures the same names and labels at every redraw. Set
# ::canvasLayer::measureCache to 0 to measure every time. The cache holds
# two generations: the texts measured (or found again) since the last
# turn, and the ones of the generation before, which a text found again
# leaves for the current one. When the current generation holds half of
# measureCacheLimit texts or of measureCacheBytes bytes (texts and fonts,
# and an entry's own cost), it becomes the one before, and the texts no
# drawing asked for during a whole generation (those of elements that are
# gone, the old texts of an edited title) go. So a long session's memory
# stays bounded by bytes too: long texts fill it in fewer entries.
# Sourcing the layer again keeps the cache and the settings.
if {![info exists ::canvasLayer::measureCache]} { set ::canvasLayer::measureCache 1 }
if {![info exists ::canvasLayer::measureCacheLimit]} { set ::canvasLayer::measureCacheLimit 50000 }
if {![info exists ::canvasLayer::measureCacheBytes]} { set ::canvasLayer::measureCacheBytes 8000000 }

proc ::canvasLayer::clearMeasureCache {} { ::canvasLayer::forgetNativeTable measured }

# The sizes the measure cache holds and the bytes they count: {sizes bytes}.
proc ::canvasLayer::measureCacheSize {} {
    return [list [::canvasLayer::nativeCount measured] [::canvasLayer::nativeCount measuredBytes]]
}

# The size of a text in a font, measured each time; a long text is
# measured as the layer draws it, cut (::textFit::bounded). The measure
# command calls it while ::canvasLayer::measureCache is unset or no
# boolean, and then it fails naming the switch, as a measure does that
# nothing answers.
proc ::canvasLayer::textSize {text font} {
    if {![info exists ::canvasLayer::measureCache]
            || ![string is boolean -strict $::canvasLayer::measureCache]} {
        return -code error -errorcode {WM CANVAS MEASURECACHE} \
            "::canvasLayer::measureCache must be a boolean (1 keeps the sizes measured, 0 measures each time)"
    }
    return [::canvasLayer::measureText [::textFit::bounded $text] $font]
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

proc ::wm::flow::size {text fontKey} {
    return [::vlDraw::measure $text [::font::get $fontKey]]
}

# The checked font of each font key the flow draws with (emptied, as the
# descriptions are, when ::font::base changes or at describedLimit keys).
proc ::canvasLayer::forgetFlowFonts {args} {
    array unset ::canvasLayer::flowFonts
    ::canvasLayer::forgetNativeTable fonts
}
::canvasLayer::forgetFlowFonts
trace remove variable ::font::base write ::canvasLayer::forgetFlowFonts
trace add variable ::font::base write ::canvasLayer::forgetFlowFonts

set ::wm::flow::gap [lindex [::canvasLayer::textSize " " [::font::get _standard]] 0]

proc ::vlDraw::measureImage {name} {
    if {$name in [image names]} { return [list [image width $name] [image height $name]] }
    return {0 0}
}

proc ::vlDraw::getValidImage {name} {
    if {$name in [image names]} { return $name }
    return img::missing
}

# The bounds of an image the views draw: its file's bytes (those the
# generator copies into a site, ::wm::gen::imageLimit), and the pixels its
# header declares (each side, and both together), checked before Tk decodes
# it (a photo takes four bytes per pixel).
namespace eval ::canvasLayer {
    variable imageLimits [dict create bytes $::wm::gen::imageLimit side 8192 pixels 16777216]
}

# The format and size an image's bytes declare: {gif|png|ppm width height},
# read from the header (a GIF's every image block too, which may reach
# beyond its screen), or an error that says what it is not.
proc ::canvasLayer::imageHeader {bytes} {
    set length [string length $bytes]
    if {[binary scan $bytes a6susu magic width height] == 3 && $magic in {GIF87a GIF89a}} {
        # The blocks after the screen and its colour table, in a loop over
        # the bytes: extensions and images, each a chain of sub-blocks.
        binary scan $bytes @10cu flags
        set at [expr {13 + ($flags & 0x80 ? 3 << (($flags & 7) + 1) : 0)}]
        while {$at < $length} {
            binary scan $bytes @${at}cu kind
            if {$kind == 0x3b} break
            if {$kind == 0x2c} {
                if {[binary scan $bytes @[expr {$at + 1}]su4cu box flags] != 2} break
                lassign $box left top w h
                set width [expr {max($width, $left + $w)}]
                set height [expr {max($height, $top + $h)}]
                set at [expr {$at + 10 + ($flags & 0x80 ? 3 << (($flags & 7) + 1) : 0) + 1}]
            } elseif {$kind == 0x21} {
                set at [expr {$at + 2}]
            } else {
                break
            }
            # The sub-blocks, up to the empty one.
            while {$at < $length && [binary scan $bytes @${at}cu size] == 1} {
                incr at [expr {$size + 1}]
                if {$size == 0} break
            }
        }
        return [list gif $width $height]
    }
    if {[binary scan $bytes a8Iua4IuIu magic chunk type width height] == 5
            && $magic eq "\x89PNG\r\n\x1a\n" && $type eq "IHDR"} {
        return [list png $width $height]
    }
    # A portable pixmap: P5 or P6, its sizes in digits after spaces and
    # comments.
    if {[regexp {^P[56](?:\s|#[^\n]*\n)+(\d{1,12})(?:\s|#[^\n]*\n)+(\d{1,12})\s} \
            [string range $bytes 0 1023] -> width height]} {
        return [list ppm [scan $width %lld] [scan $height %lld]]
    }
    error "it is no GIF, PNG or PPM image"
}

# The warning a view gives for an image it draws as its text: in the
# messages pane and the status line of the editor, once for each element
# and name while one model is open; the element named as messages name it,
# and a double click on the line leads to it.
proc ::canvasLayer::imageRefused {element name why} {
    variable refused
    variable refusedRoot
    if {![info exists refusedRoot] || $refusedRoot ne $::vlAccess::rootNode} {
        array unset refused
        set refusedRoot $::vlAccess::rootNode
    }
    set key [list $element $name]
    if {[info exists refused($key)]} return
    set refused($key) $why
    set text "warning: [::wm::names::label $element]: the image \"$name\" is drawn as its text: $why"
    if {[llength [info commands ::editor::addMessages]]} {
        ::editor::addMessages [list [list warning $text $element]]
        ::editor::status $text
    }
}

# The image id of an image fragment or an action connection: a Tk photo
# image read from the file its role "imageName" names, relative to the
# folder of the open model (::wm::gen::imageBase), or the fallback image
# img::missing when there is no name or no such file. Only a file in that
# folder or below (links resolved) is read, only a regular file, of at most
# the bytes of the limits above, in GIF, PNG or PPM with the pixels its
# header declares within them; any other is drawn as img::missing with a
# warning that names the element. A name that is already a Tk image is that
# image. Each file is read once and its image kept under the file's
# resolved path, so that redraws make no new images.
proc ::getImageId {element} {
    variable ::canvasLayer::imageLimits
    set name [::wm::attr $element imageName]
    if {$name eq ""} { return img::missing }
    if {$name in [image names]} { return $name }
    try {
        set path [::wm::file::inside [::wm::gen::imageBase] $name]
    } trap {WM FILE missing} {} {
        return img::missing
    } trap {WM FILE outside} {} {
        ::canvasLayer::imageRefused $element $name "it lies outside the model's folder"
        return img::missing
    } trap {WM FILE} {message} {
        # A path the system can't resolve (a link to itself) says why.
        regsub {^cannot use "[^\n]*": } $message {} message
        ::canvasLayer::imageRefused $element $name $message
        return img::missing
    }
    if {[info exists ::canvasLayer::imageFiles($path)]} {
        set image $::canvasLayer::imageFiles($path)
        if {$image in [image names]} { return $image }
    }
    try {
        set bytes [::wm::file::read $path [dict get $imageLimits bytes]]
        lassign [::canvasLayer::imageHeader $bytes] format width height
        if {$width > [dict get $imageLimits side] || $height > [dict get $imageLimits side]
                || $width * $height > [dict get $imageLimits pixels]} {
            error "it declares $width x $height pixels, more than the views draw"
        }
        set image [image create photo -format $format -data $bytes]
    } on error {message} {
        regsub {^cannot read "[^\n]*": } $message {} message
        ::canvasLayer::imageRefused $element $name $message
        return img::missing
    }
    set ::canvasLayer::imageFiles($path) $image
    return $image
}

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

proc ::vlDraw::clickFkt_std {target} {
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
# temporary name redirects the write).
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
    set text [$c postscript -x [expr {$x1 - 10}] -y [expr {$y1 - 10}] \
        -width [expr {$x2 - $x1 + 20}] -height [expr {$y2 - $y1 + 20}] -colormode color \
        -fontmap ::canvasLayer::fontmap]
    ::wm::file::write $file [encoding convertto [encoding system] $text]
}

# ---------------------------------------------------------------------------
# The editor's answers beside the drawing (errors also on standard error,
# the output directory asked of the user) come with this layer.
source [file join [file dirname [info script]] interactive.tcl]

# ---------------------------------------------------------------------------
# The dialog window the dialog processors fill.

source [file join [file dirname [info script]] dialogWindow.tcl]

# ---------------------------------------------------------------------------
# Images the patterns and views name: the pictograms drawn beside us.

source [file join [file dirname [info script]] pictograms.tcl]
proc ::canvasLayer::makeImages {} { return [::pictogram::makeAll] }
::canvasLayer::makeImages

# The editor's commands of canvas/canvasNative.def take their names.
if {[llength [info commands ::canvasLayer::installNative]]} { ::canvasLayer::installNative }
