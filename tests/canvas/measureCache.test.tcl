# The canvas layer's cache of measured text sizes: the root view draws the
# very same items with the cache, without it, and with a cache small enough
# to be emptied during the run; measured sizes are kept per font.
package require tcltest
namespace import ::tcltest::*

source [file join $::wm::scriptDir layers.tcl]
source [file join $::env(WM_TESTS) common smallModels.tcl]
source [file join $::env(WM_TESTS) common scriptProbes.tcl]

proc value {element roleName value} {
    ::c::setValue_internal [::wm::role $element $roleName] $value
}

# Pages with headings and parameters (texts in several fonts, some names
# repeated), one of them at a spot another page takes too.
proc model {} {
    set root [::wm::newElement Root]
    set app [::c::getFirst [::wm::role $root webApp]]
    value $app name Shop
    set zone [::c::getFirst [::wm::role $app webZone]]
    for {set i 0} {$i < 6} {incr i} {
        set page [add $zone webTargets WebPage]
        value $page name [expr {$i % 2 ? "page$i" : "Page with a longer name $i"}]
        value $page position [list [expr {($i % 3) * 170}] [expr {($i / 3) * 120}]]
        add [::c::getFirst [::wm::role $page frame]] components Heading
        value [add $page formalParameter WebNodeFormalParam] name p[expr {$i % 3}]
    }
    set extra [add $zone webTargets WebPage]
    value $extra name Extra
    return $root
}

# The number of sizes kept.
proc kept {} { return [lindex [::canvasLayer::measureCacheSize] 0] }

# Every item the view made, in order: kind, coordinates and every option.
proc items {root} {
    ::canvasLayer::clear
    ::c::startProcessor_rootView $root
    set c [::canvasLayer::widget]
    set out {}
    foreach id [$c find all] {
        set options {}
        foreach option [$c itemconfigure $id] { lappend options [lindex $option 0] [lindex $option end] }
        lappend out [list [$c type $id] [$c coords $id] $options]
    }
    return $out
}

test measureCache-1 {the same items with the cache, without it and with a small one} -setup {
    useCanvasLayer
    set root [model]
    set saved [list $::canvasLayer::measureCache $::canvasLayer::measureCacheLimit]
    ::canvasLayer::clearMeasureCache
} -body {
    set ::canvasLayer::measureCache 0
    set reference [items $root]
    set out [list [expr {[llength $reference] > 20}] [kept]]
    # Cases: cache on, then again with the sizes kept, then a cache of three
    # texts at most, emptied on the way; whether the items are the same,
    # whether the cache grew and whether it kept within its limit.
    foreach {limit clear} {50000 0  50000 0  3 1} {
        set ::canvasLayer::measureCache 1
        set ::canvasLayer::measureCacheLimit $limit
        if {$clear} { ::canvasLayer::clearMeasureCache }
        set before [kept]
        set drawn [items $root]
        lappend out [list [expr {$drawn eq $reference}] \
            [expr {[kept] > $before}] \
            [expr {[kept] <= $limit}]]
    }
    set out
} -cleanup {
    lassign $saved ::canvasLayer::measureCache ::canvasLayer::measureCacheLimit
    ::canvasLayer::clearMeasureCache
} -result {1 0 {1 1 1} {1 0 1} {1 1 1}}

test measureCache-2 {a text keeps a size of its own in each font} -setup {
    useCanvasLayer
    ::canvasLayer::clearMeasureCache
    set saved $::canvasLayer::measureCache
} -body {
    set out {}
    foreach cache {0 1 1} {
        set ::canvasLayer::measureCache $cache
        set sizes {}
        foreach text {Page Page "two\nlines" ""} {
            foreach key {_standard _headline "courier -size 20"} {
                lappend sizes [::vlDraw::measure $text [::font::get $key]]
            }
        }
        lappend out $sizes
    }
    list [expr {[lindex $out 0] eq [lindex $out 1]}] [expr {[lindex $out 1] eq [lindex $out 2]}] \
        [llength [lsort -unique [lrange [lindex $out 0] 0 2]]]
} -cleanup {
    set ::canvasLayer::measureCache $saved
    ::canvasLayer::clearMeasureCache
} -result {1 1 3}

# The layer keeps what it worked out per value: checked colours, item forms
# (their option lists checked), font descriptions per key and the flow's
# fonts.
# Cases: a draw with all of them emptied, one with them kept, and one after
# ::font::base changed (the texts then take the new standard font).
proc emptyKept {} {
    ::canvasLayer::clearItemForms
    ::canvasLayer::forgetFlowFonts
    ::font::forget
    array unset ::canvasLayer::colourReadable
}

proc fonts {drawn} {
    set out {}
    foreach item $drawn {
        lassign $item type coords options
        if {$type eq "text"} { lappend out [dict get $options -font] }
    }
    return [lsort -unique $out]
}

test measureCache-3 {values kept per colour, option list, item form and font key} -setup {
    useCanvasLayer
    set root [model]
    set app [::c::getFirst [::wm::role $root webApp]]
    foreach colour {red notacolour "" #12 #123456} {
        value [add $app roles WebRole] color $colour
    }
    set base $::font::base
} -body {
    emptyKept
    set reference [items $root]
    set kept [items $root]
    dict set ::font::base _standard {-family Courier -size 13}
    set changed [items $root]
    list [expr {$kept eq $reference}] [expr {"#d9d9d9" in [string map {\{ " " \} " "} $reference]}] \
        [expr {{-family Courier -size 13} in [fonts $changed]}] \
        [expr {{-family Helvetica -size 10} in [fonts $changed]}]
} -cleanup {
    set ::font::base $base
    emptyKept
} -result {1 1 1 0}

cleanupTests
