# measure.tcl -- measuring texts with Tk fonts, the measures kept, and the
# flow's text sizes in the canvas layer.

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

proc ::canvasLayer::flowSize {text fontKey} {
    return [::vlDraw::measure $text [::font::get $fontKey]]
}
::layers::answer flowSize ::canvasLayer::flowSize

# The checked font of each font key the flow draws with (emptied, as the
# descriptions are, when ::font::base changes or at describedLimit keys).
proc ::canvasLayer::forgetFlowFonts {args} {
    array unset ::canvasLayer::flowFonts
    ::canvasLayer::forgetNativeTable fonts
}
::canvasLayer::forgetFlowFonts
trace remove variable ::font::base write ::canvasLayer::forgetFlowFonts
trace add variable ::font::base write ::canvasLayer::forgetFlowFonts

set ::layers::flow::gap [lindex [::canvasLayer::textSize " " [::font::get _standard]] 0]
