# The canvas layer's Tcl procedures of the calls that the editor's commands
# of canvas/canvasNative.def answer (canvas/layer.h): the oracle the tests
# compare the commands with, and the bench's source of the Tk calls a view
# makes (bench/views.tcl). Sourced into the editor with the canvas layer
# loaded; nothing is defined under the commands' names until
# ::layerOracle::use runs a script with the procedures in their place.
#
# The flow's procedures (createText, createRefText, createKeyword,
# createSeparators, getTextRegion), ::vlDraw::getCfg and ::font::get are
# those the two layers share (scripts/layers/common/flow.tcl and store.tcl),
# which the recording layer runs: they are read from those files as they
# stand. The others are the canvas layer's own, kept
# here; ::layers::flow::draw is what the flow's ::layers::flow::place draws with.

namespace eval ::layerOracle {
    variable procedures [dict create]
    variable saved ::layerOracle::saved
}

proc ::layerOracle::define {name arguments body} {
    dict set ::layerOracle::procedures $name [list $arguments $body]
}

# The procedures of the names as the layers' shared files define them.
proc ::layerOracle::fromCommon {names} {
    set lines {}
    foreach file {store.tcl flow.tcl} {
        set f [open [file join $::wm::scriptDir layers common $file]]
        lappend lines {*}[split [read $f] \n]
        close $f
    }
    foreach name $names {
        set at [lsearch -glob $lines "proc $name \{*"]
        if {$at < 0} { error "no procedure $name in the layers' shared files" }
        set text ""
        for {set i $at} {$i < [llength $lines]} {incr i} {
            append text [lindex $lines $i] \n
            if {[info complete $text]} break
        }
        lassign $text - - arguments body
        ::layerOracle::define $name $arguments $body
    }
}

::layerOracle::fromCommon {::vlDraw::createText ::vlDraw::createRefText ::vlDraw::createKeyword
    ::vlDraw::createSeparators ::vlDraw::getTextRegion ::vlDraw::getCfg ::font::get}

::layerOracle::define ::vlDraw::createObject {element type points options {options2 {}}} {
    set c $::vlDraw::canvas
    if {$c eq "" || ![winfo exists $c]} { set c [::canvasLayer::widget] }
    set xy [::canvasLayer::coords $points]
    # A long text is drawn cut, as it is measured.
    if {![catch {llength $options} n]} {
        for {set i 0} {$i + 1 < $n} {incr i 2} {
            if {[lindex $options $i] ne "-text"} continue
            set text [lindex $options $i+1]
            if {[::textFit::bounded $text] ne $text} { lset options $i+1 [::textFit::bounded $text] }
        }
    }
    lassign [::canvasLayer::itemForm $type $options] kind radius options pairs smooth need
    if {$type eq "roundedRectangle"} {
        if {$radius > 0 && [llength $xy] >= 4
                && ![catch {::c::roundedRectanglePoints {*}[lrange $xy 0 3] $radius} rp]} {
            set xy $rp
            set kind polygon
            set options $smooth
        } else {
            set xy [lrange $xy 0 3]
        }
    }
    while {[llength $xy] < $need} { lappend xy 0 }
    set base [list -tags [::canvasLayer::tags $element]]
    if {$kind eq "polygon"} { lappend base -outline "" -fill "" }
    # All options in one call; when Tk refuses one of them, the item is
    # made without and the options are tried one by one.
    if {!$pairs || [catch {::canvasLayer::kept made $c [list $kind {*}$xy {*}$base {*}$options]} id]} {
        set words [list $kind {*}$xy {*}$base]
        set id [::canvasLayer::kept take $c $words [list $options]]
        if {$id eq ""} {
            set id [$c create {*}$words]
            ::canvasLayer::configure $c $id $options
            ::canvasLayer::kept record $c $id $words [list $options]
        }
    }
    ::canvasLayer::kept put $c selectionOptions $id $options2
    return $id
}

# Insertion marks are drop targets; they stay hidden until a drag of a new
# element shows them (tag "insertion").
::layerOracle::define ::vlDraw::createInsertionLine {element points} {
    set c $::vlDraw::canvas
    if {$c eq "" || ![winfo exists $c]} { set c [::canvasLayer::widget] }
    set xy [::canvasLayer::coords $points]
    while {[llength $xy] < 4} { lappend xy 0 }
    ::canvasLayer::kept made $c [list line {*}$xy -fill [::vlDraw::getCfg insertionColor] -width 2 \
        -state hidden -tags [concat [::canvasLayer::tags $element] insertion]]
    return ""
}

::layerOracle::define ::vlDraw::createInsertionPoint {element region} {
    set c $::vlDraw::canvas
    if {$c eq "" || ![winfo exists $c]} { set c [::canvasLayer::widget] }
    set xy [::canvasLayer::coords $region]
    while {[llength $xy] < 4} { lappend xy 0 }
    ::canvasLayer::kept made $c [list rectangle {*}$xy -outline [::vlDraw::getCfg insertionColor] \
        -state hidden -tags [concat [::canvasLayer::tags $element] insertion]]
    return ""
}

::layerOracle::define ::vlDraw::measure {text font} { return [::canvasLayer::textSize $text $font] }

::layerOracle::define ::layers::flow::draw {element text fontKey x y options} {
    set c $::vlDraw::canvas
    if {$c eq "" || ![winfo exists $c]} { set c [::canvasLayer::widget] }
    if {![info exists ::canvasLayer::flowFonts($fontKey)]} {
        if {[array size ::canvasLayer::flowFonts] >= $::font::describedLimit} {
            ::canvasLayer::forgetFlowFonts
        }
        set ::canvasLayer::flowFonts($fontKey) [::canvasLayer::checkedFont [::font::get $fontKey]]
    }
    set words [list text $x $y -anchor nw -text [::textFit::bounded $text] \
            -font $::canvasLayer::flowFonts($fontKey) \
            -tags [::canvasLayer::tags $element]]
    if {[catch {llength $options} n] || $n % 2} { set options {} }
    if {[::canvasLayer::kept take $c $words $options] ne ""} { return }
    set id [$c create {*}$words]
    ::canvasLayer::kept record $c $id $words $options
    # All options in one call; when Tk refuses one, they are applied one by
    # one (Tk stops at the refused option, having set those before it).
    if {[llength $options] > 0 && [catch {$c itemconfigure $id {*}$options}]} {
        ::canvasLayer::configure $c $id $options
    }
}

# Runs the script at the caller's level with the procedures under their
# names (the commands put aside meanwhile, and given their names back
# after, also when the script fails); answers what the script answers.
proc ::layerOracle::use {script} {
    set saved {}
    namespace eval ::layerOracle::saved {}
    dict for {name definition} $::layerOracle::procedures {
        set aside ""
        if {[llength [info commands $name]]} {
            set aside ::layerOracle::saved::[string map {:: __} $name]
            rename $name $aside
        }
        lappend saved $name $aside
        proc $name {*}$definition
    }
    try {
        uplevel 1 $script
    } finally {
        foreach {name aside} $saved {
            rename $name ""
            if {$aside ne ""} { rename $aside $name }
        }
    }
}
