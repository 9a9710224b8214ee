# items.tcl -- the canvas layer's items: the canvas drawn on, the options
# an item takes (colours and fonts checked), the points of its coordinates
# and the forms of the items the core asks for.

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
        catch {$c itemconfigure $id $option $value} ;# (refused: skipped, as said)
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
