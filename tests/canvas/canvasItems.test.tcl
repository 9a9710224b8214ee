# The canvas layer's per-item commands of the editor against the layer's Tcl
# procedures of the same calls (layerOracle.tcl beside this file, put in
# their place while a side runs): single drawing calls, odd ones among them,
# and the root view give the same items with the same coordinates, options
# and selection options, the flow the same states, and the same answers and
# error texts.
package require tcltest
namespace import ::tcltest::*

source [file join $::wm::scriptDir layers.tcl]
source [file join $::env(WM_TESTS) canvas layerOracle.tcl]
source [file join $::env(WM_TESTS) common scriptProbes.tcl]

# Every item on the canvas, in order: kind, coordinates, every option and
# the selection options kept for it.
proc items {} {
    set c [::canvasLayer::widget]
    set out {}
    foreach id [$c find all] {
        set options {}
        foreach option [$c itemconfigure $id] { lappend options [lindex $option 0] [lindex $option end] }
        set selection -
        set kept [::canvasLayer::kept get $c selectionOptions [list $id]]
        if {[llength $kept]} { set selection [lindex $kept 1] }
        lappend out [list [$c type $id] [$c coords $id] $options $selection]
    }
    return $out
}

# Runs each call on an empty canvas with the layer's kept fonts forgotten
# first, by the commands (native 1) or by the procedures (0); answers each
# call's answer (or error) and the flow's last state, then the items.
proc drawn {native calls} {
    ::canvasLayer::clear
    ::canvasLayer::forgetFlowFonts
    if {$native} {
        set answers [drawCalls $calls]
    } else {
        set answers [::layerOracle::use [list drawCalls $calls]]
    }
    return [list $answers [items]]
}

proc drawCalls {calls} {
    set answers {}
    foreach call $calls {
        set ::layers::flow::last {0 0 0 0 0 0 0 0}
        set code [catch {{*}$call} answer]
        if {[string match {[0-9]*} $answer] && [lindex $call 0] in {
                ::vlDraw::createObject ::vlDraw::createClickableObject}} {
            set answer item
        }
        lappend answers [list $code $answer $::layers::flow::last]
    }
    return $answers
}

proc sameBothWays {calls} {
    set commands [drawn 1 $calls]
    set procedures [drawn 0 $calls]
    return [list [expr {$commands eq $procedures}] [llength [lindex $commands 1]]]
}

# An item of the element 0x20 with the second option list given.
proc item {{options2 {}}} {
    return [::vlDraw::createObject 0x20 rect {1 2 3 4} {-fill red} $options2]
}

# The selection options the canvas keeps for an item ("-" for none), all it
# keeps ({id options ...} in the order made), and the options of such a list.
proc keptOptions {c id} {
    set kept [::canvasLayer::kept get $c selectionOptions [list $id]]
    if {[llength $kept] == 0} { return - }
    return [lindex $kept 1]
}
proc allKept {c} { return [::canvasLayer::kept get $c selectionOptions] }
proc optionsOf {entries} { return [lmap {id options} $entries {set options}] }

test canvasItems-1 {items: kinds, corner radii, odd coordinates and refused options} -body {
    set e 0x10
    set calls {}
    # type, points, options, second option list
    foreach {type points options options2} {
        rect             {10 20 110 50}   {-fill red -outline blue}                {-width 2}
        rectangle        {10 20 110 50}   {-fill #ffffff -cornerradius 4}          {}
        roundedRectangle {10 20 110 50}   {-fill #ffffff -cornerradius 6 -width 1} {-outline red}
        roundedRectangle {10 20 110 50 7} {-fill #ffffff -cornerradius 0}          {}
        roundedRectangle {10 20}          {-cornerradius 6}                        {}
        roundedRectangle {10 20 30 40}    {-cornerradius x -fill notacolour}       {}
        line             {0 0 a 5 7.5 8}  {-fill notacolour -width 2}              {}
        line             {0x10 1e1 3 4}   {-fill {}}                               {}
        text             {5}              {-text hi -font {}}                      {}
        text             {5 6}            {-text hi -font {nosuchfamily -size x}}  {}
        oval             {1 2 3 4}        {-fill red -nosuchoption 1 -outline blue} {}
        polygon          {0 0 10 0 5 5}   {-fill green}                            {}
        image            {4 4}            {-image nosuchimage}                     {}
        rectangle        {1 2 3 4}        {-fill}                                  {}
        rectangle        "\{1 2"          {-fill red}                              {}
        arc              {0 0 20 20}      {-start 10 -extent 90}                   {}
        circle           {0 0 20 20}      {}                                       {}
    } {
        lappend calls [list ::vlDraw::createObject $e $type $points $options $options2]
    }
    lappend calls [list ::vlDraw::createObject $e rect {1 2 3 4} {-fill red}]
    lappend calls [list ::vlDraw::createClickableObject $e rect {1 2 3 4} {-fill red} {} $e {}]
    foreach points {{0 0 10 10} {0 0 10 x} {1 2} {}} {
        lappend calls [list ::vlDraw::createInsertionLine $e $points] \
            [list ::vlDraw::createInsertionPoint $e $points]
    }
    sameBothWays $calls
} -result {1 26}

test canvasItems-2 {texts of the flow: drawn and measured pieces, separators, odd states and options} -setup {
    set base $::font::base
} -body {
    set e 0x10
    set calls {}
    # procedure, state, text, options ("-" for the keywords, which have none)
    foreach {procedure state text options} {
        createText    {0 0 0 0 0 0 1 0}       name        {}
        createText    {0 0 0 0 1 0 1 0}       measured    {}
        createText    {10 20 5 14 0 40 1 2}   after       {-fill red}
        createText    {1.5 2 0 0 0 0 1 1}     "two\nlines" {}
        createText    {a b}                   odd         {-fill}
        createText    {0 0 0 0 0 0 1 0}       colour      {-fill notacolour -nosuch 1}
        createText    "\{0 0"                 broken      {}
        createKeyword {5 5 5 0 0 0 1 2}       :           -
        createKeyword {5 5 5 30 0 0 1 2}      !EOF        -
        createKeyword {5 5 5 30 0 0 1 2}      !NL         -
        createRefText {0 0 0 0 0 0 1 0}       reference   {-fill blue}
        createRefText {0 0 0 0 0 0 1 0}       {}          {}
        createSeparators {0 0 0 0 0 0 1 1}    {{, } {; }} -
        createSeparators {0 0 0 0 1 0 1 1}    {}          -
        createSeparators {0 0 0 0 0 0 1 0}    {{} {}}     -
        createSeparators {0 0 0 0 0 0 1 0}    |           -
        createSeparators {0 0 0 0 0 0 1 0}    "\{a"       -
        createSeparators {a b}                {, }        -
    } {
        set call [list ::vlDraw::$procedure $e $state $text]
        if {$options ne "-"} { lappend call $options }
        lappend calls $call
    }
    # A font key the layer has not checked yet, then again.
    set ::font::base [dict replace $::font::base _keyword {-family Courier -size 12 -weight bold}]
    lappend calls [list ::vlDraw::createKeyword $e {0 0 0 0 0 0 1 0} key] \
        [list ::vlDraw::createKeyword $e {0 0 0 0 0 0 1 0} key]
    sameBothWays $calls
} -cleanup {
    set ::font::base $base
} -result {1 15}

# The measuring, settings and text-region calls: plain and odd input (a
# state that is not eight integers, sums past 64 bits, a gap that is no
# integer, settings changed, no dictionary or gone), and calls that fail
# (an unknown kind, too few or too many words) with a call after each.
test canvasItems-4 {measures, settings, regions and failing calls} -setup {
    set cfg $::vlDraw::cfg
    set gap $::layers::flow::gap
    set cache $::canvasLayer::measureCache
} -body {
    set e 0x10
    set calls {}
    foreach {text font} {
        Page         {-family Helvetica -size 10}
        Page         {-family Helvetica -size 10}
        "two\nlines" {-family Courier -size 12}
        ""           {-family Helvetica -size 10}
        x            {nosuchfamily -size x}
        x            {}
    } {
        lappend calls [list ::vlDraw::measure $text $font]
    }
    lappend calls {set ::canvasLayer::measureCache 0} {::vlDraw::measure Page {-family Helvetica -size 10}} \
        {set ::canvasLayer::measureCache x} {::vlDraw::measure Page {-family Helvetica -size 10}} \
        [list set ::canvasLayer::measureCache $cache]
    foreach key {insertionColor selectionColor nosuchkey {} {a b}} {
        lappend calls [list ::vlDraw::getCfg $key]
    }
    set big 9223372036854775807
    foreach {before after} [list \
        {0 0 0 0 0 0 1 0}     {40 0 0 14 0 40 1 2} \
        {10 5 0 14 0 10 1 1}  {60 5 0 20 0 60 1 3} \
        {10 5 0 14 0 10 1 1}  {10 5 0 14 0 10 1 1} \
        {1.5 2 0 0 0 0 1 1}   {9.9 2 0 3 0 0 1 2} \
        {0x10 2 0 0 0 0 1 1}  {1e1 2 0 3 0 0 1 2} \
        {a b}                 "\{0 0" \
        {0 0 0 0 0 0 1 0 9}   {5 5 5 5 5 5 5 5} \
        {0 0 0 0 0 0 1 0}     [list 0 $big 0 1 0 0 1 1] \
        [list $big 0 0 0 0 0 1 1] [list 0 0 0 0 0 0 1 2]] {
        lappend calls [list ::vlDraw::getTextRegion $before $after]
    }
    # Keywords and texts whose sums pass 64 bits.
    lappend calls [list ::vlDraw::createKeyword $e [list 0 $big 0 1 0 0 1 0] !EOF] \
        [list ::vlDraw::createKeyword $e [list 0 0 0 0 0 0 $big 0] !NL] \
        [list ::vlDraw::createText $e [list [expr {$big - 8}] 0 0 0 0 0 1 1] far {}] \
        [list ::vlDraw::createText $e [list 0 0 [expr {-$big}] 0 0 0 1 0] wide {}]
    # Settings changed, then no dictionary, then gone; a gap that is no
    # integer.
    lappend calls [list set ::vlDraw::cfg {insertionColor blue}] {::vlDraw::getCfg insertionColor} \
        [list ::vlDraw::createInsertionLine $e {0 0 5 5}] \
        [list set ::vlDraw::cfg "\{x"] {::vlDraw::getCfg insertionColor} \
        [list ::vlDraw::createInsertionPoint $e {0 0 5 5}] \
        {unset ::vlDraw::cfg} {::vlDraw::getCfg insertionColor} \
        [list set ::vlDraw::cfg $cfg] {::vlDraw::getCfg insertionColor} \
        {set ::layers::flow::gap x} {::vlDraw::getTextRegion {0 0 0 0 0 0 1 1} {5 0 0 0 0 0 1 2}} \
        [list ::vlDraw::createText $e {0 0 0 0 0 0 1 1} gap {}] [list set ::layers::flow::gap $gap] \
        [list ::vlDraw::createText $e {0 0 0 0 0 0 1 1} gap {}]
    # Failing calls, each followed by one that works.
    foreach call [list \
        [list ::vlDraw::createObject $e circle {0 0 1 1} {}] \
        [list ::vlDraw::createObject $e] \
        [list ::vlDraw::createObject $e rect {0 0 1 1} {} {} extra] \
        [list ::vlDraw::createText $e {0 0 0 0 0 0 1 0} t] \
        [list ::vlDraw::createKeyword $e {0 0 0 0 0 0 1 0}] \
        [list ::vlDraw::createInsertionLine $e] \
        [list ::vlDraw::getTextRegion {}] \
        [list ::vlDraw::getCfg] \
        [list ::vlDraw::measure a]] {
        lappend calls $call [list ::vlDraw::createObject $e rect {0 0 1 1} {-fill red}] \
            [list ::vlDraw::createText $e {0 0 0 0 0 0 1 0} after {}]
    }
    sameBothWays $calls
} -cleanup {
    set ::vlDraw::cfg $cfg
    set ::layers::flow::gap $gap
    set ::canvasLayer::measureCache $cache
} -result {1 23}

# Sizes measured by the commands against the procedures, each side from an
# empty cache: texts of several lines (empty ones among them, a newline at
# the end), empty texts, texts that read as options of `font measure`,
# fonts Tk does not know, with the cache on, off and emptied in between,
# and a cache of two sizes emptied on the way. Each text is measured twice
# in a row, so that the second answer comes from the cache.
test canvasItems-7 {sizes measured: lines, empty texts, unknown fonts, cache limit and clears} -setup {
    set cache $::canvasLayer::measureCache
    set limit $::canvasLayer::measureCacheLimit
} -body {
    set measures {}
    foreach text [list Page "two\nlines" "a\n\nlonger line\n" "\n" "" "  spaced  " \
            "\u00e9t\u00e9\nx" -displayof -d] {
        foreach font {{-family Helvetica -size 10} {-family Courier -size 12 -weight bold}
                {-family NoSuchFamily -size 11} {nosuchfamily -size x} {}} {
            lappend measures [list ::vlDraw::measure $text $font] [list ::vlDraw::measure $text $font]
        }
    }
    set calls [list ::canvasLayer::clearMeasureCache {set ::canvasLayer::measureCache 1} \
        {set ::canvasLayer::measureCacheLimit 50000}]
    lappend calls {*}$measures {set ::canvasLayer::measureCache 0} {*}[lrange $measures 0 9] \
        {set ::canvasLayer::measureCache 1} ::canvasLayer::clearMeasureCache \
        {*}[lrange $measures 0 9] {set ::canvasLayer::measureCacheLimit 2} {*}$measures \
        ::canvasLayer::clearMeasureCache {*}[lrange $measures 10 19]
    lassign [sameBothWays $calls] same
    set answers [lindex [drawn 1 $calls] 0]
    # The answers of the two measures of "two\nlines" in Helvetica: the same
    # width, two lines high.
    set i [lsearch -exact $calls [list ::vlDraw::measure "two\nlines" {-family Helvetica -size 10}]]
    lassign [lindex $answers $i 1] w h
    lassign [lindex $answers [expr {$i - 10}] 1] w1 h1
    set empty [lsearch -exact $calls [list ::vlDraw::measure "" {-family Helvetica -size 10}]]
    list $same [expr {$w > 0}] [expr {$h == 2 * $h1}] [expr {[lindex $answers $i+1 1] eq "$w $h"}] \
        [expr {[lindex $answers $empty 1] eq "0 $h1"}] [expr {[::canvasLayer::nativeCount measured] <= 2}]
} -cleanup {
    set ::canvasLayer::measureCache $cache
    set ::canvasLayer::measureCacheLimit $limit
    ::canvasLayer::clearMeasureCache
} -result {1 1 1 1 1 1}

# Widths measured by the commands (in Tk's fonts, held by the commands)
# against `font measure` in the procedures, with the cache off so that
# every call measures: texts with tabs, accents, characters past the
# basic plane, a NUL, long ones, one line after another, in fonts of
# several families, weights, slants and sizes (points and pixels) and in
# Tk's named fonts.
test canvasItems-10 {widths measured: tabs, accents, long texts, several fonts} -setup {
    set cache $::canvasLayer::measureCache
} -body {
    set texts [list "" "\t" "a\tb\t\tc" "\u00e9t\u00e9 \u00c5ngstr\u00f6m \u00df" \
        "\u4e2d\u6587 \u0416\u0436" "smile \U0001F600" "nul\u0000byte" \
        [string repeat "a long line, " 400] "line\n\tindented\n\u00fcber\n" "   " W]
    set calls [list {set ::canvasLayer::measureCache 0}]
    foreach font {{-family Helvetica -size 10} {-family Courier -size 12 -weight bold}
            {-family Times -size 14 -slant italic} {-family Helvetica -size -13}
            {-family DejaVu -size 9 -weight bold -slant italic} TkDefaultFont TkFixedFont} {
        foreach text $texts { lappend calls [list ::vlDraw::measure $text $font] }
    }
    lappend calls [list set ::canvasLayer::measureCache $cache]
    set answers [lindex [drawn 1 $calls] 0]
    # Widths differ between the fonts (each was measured in its own).
    set widths {}
    foreach answer $answers { lappend widths [lindex $answer 1 0] }
    list [lindex [sameBothWays $calls] 0] [expr {[llength [lsort -unique $widths]] > 20}]
} -cleanup {
    set ::canvasLayer::measureCache $cache
    ::canvasLayer::clearMeasureCache
} -result {1 1}

# The font descriptions of keys asked for with the command and with the
# procedure (native 1 and 0), each side from an empty table:
# names with and without options, unknown names, families (with blanks),
# odd and empty option words, option words without a dash, unbalanced
# braces, the empty key and blanks; each key twice (the second answer is
# the kept one), then again after ::font::base was written (whole and one
# key of it), after ::font::forget, descriptions put into the table,
# changed and taken out of it by a script, across ::font::describedLimit
# keys and calls with too few or too many words. Each step gives its answer (or error), the table's keys and
# the count of keys.
proc described {native steps} {
    set saved [list $::font::base $::font::describedLimit]
    ::font::forget
    try {
        if {$native} {
            set out [describedSteps $steps]
        } else {
            set out [::layerOracle::use [list describedSteps $steps]]
        }
    } finally {
        lassign $saved ::font::base ::font::describedLimit
        ::font::forget
    }
    return $out
}

proc describedSteps {steps} {
    set out {}
    foreach step $steps {
        set code [catch {uplevel #0 $step} answer]
        lappend out [list $code $answer [lsort [array names ::font::described]] \
            $::font::describedCount]
    }
    return $out
}

test canvasItems-12 {font descriptions of keys: names, families, odd keys, base changes, forget, limit} -body {
    set keys [list _standard "_standard " "_standard -underline 1" _headline _nosuch \
        "_keyword -weight normal -size" "_small -size {}" "_fixed size 3 -slant italic" \
        "courier -size 20" "{Times New Roman} -slant italic -slant roman" "-size 9" \
        "a \{b" "\{" "\}" "_standard \{" "" " " "\t_reference\n"]
    set steps {}
    foreach key $keys { lappend steps [list ::font::get $key] [list ::font::get $key] }
    lappend steps {dict set ::font::base _standard {-family Courier -size 13}} \
        {::font::get _standard} {::font::get {_standard -underline 1}} {::font::get _nosuch} \
        {set ::font::base [dict remove $::font::base _headline]} {::font::get _headline} \
        ::font::forget {::font::get _headline} {::font::get _headline} \
        {set ::font::described(_planted) {-family Planted}} {::font::get _planted} \
        {::font::get _standard} {set ::font::described(_standard) {-family Written}} \
        {::font::get _standard} {unset ::font::described(_standard)} {::font::get _standard} \
        {array unset ::font::described _p*} {::font::get _planted} \
        {set ::font::describedLimit 3} \
        {::font::get k1} {::font::get k2} {::font::get k3} {::font::get k1} {::font::get k4} \
        {::font::get k4} {::font::get k5} ::font::get {::font::get a b}
    set commands [described 1 $steps]
    set procedures [described 0 $steps]
    # Both ways alike, and the kept answers are the ones answered first.
    set standard [lindex $commands 0 1]
    list [expr {$commands eq $procedures}] [llength $commands] \
        [expr {[lindex $commands 1 1] eq $standard && [lindex $commands 2 1] eq $standard}] \
        [lindex $commands [lsearch -exact $steps {::font::get _planted}] 1] \
        [lindex $commands end-2 3] [lindex $commands end 1]
} -result {1 64 1 {-family Planted} 2 {wrong # args: should be "::font::get key"}}

# The commands keep item forms by the text of the options, or by the words
# of a list that has no text yet (as the core hands them over): lists
# written differently with the same words share a form, lists whose words
# differ only in where they split (a space inside a word or between two,
# words run together) do not, nor does a text that is no list and the list
# of one word of that text. Each option list is drawn as written and as a
# list made anew at the call (no text), after the others, so that a form
# kept for the wrong list would show.
proc drawFreshList {element type points options} {
    ::vlDraw::createObject $element $type $points [lrange $options 0 end]
    return drawn
}

test canvasItems-11 {item forms of option lists written differently} -body {
    set e 0x10
    set calls [list ::canvasLayer::clearItemForms]
    foreach {type options} [list \
        rect {-fill red -outline blue}   rect "-fill  red\n-outline blue" \
        rect [list -fill red -outline blue] \
        rect {-fill {red} -outline blue} rect {{-fill red} -outline blue} \
        rect {-fillred -outline blue}    rect {-fill red-outline blue} \
        line {-dash {2 2} -fill red}     line {-dash 2 2 -fill red} \
        line {-dash {2 2 -fill} red}     oval {-fill red -outline blue} \
        rect "\{a"                       rect [list "\{a"] \
        roundedRectangle {-cornerradius 5 -fill red} \
        roundedRectangle {-cornerradius {5} -fill red} \
        roundedRectangle {-cornerradius 5 -fill red -cornerradius 0} \
        rect {-fill red -outline blue}] {
        lappend calls [list ::vlDraw::createObject $e $type {10 20 110 50} $options]
        if {![catch {llength $options}]} {
            lappend calls [list drawFreshList $e $type {10 20 110 50} $options]
        }
    }
    sameBothWays $calls
} -result {1 33}

# The canvas drawn on: one named anew, one that went away, a name that is
# no window, none, and a canvas whose command a procedure wraps (as the
# root view's bench does) and then gives back.
test canvasItems-5 {a canvas that went away, was wrapped or named anew} -setup {
    set saved $::vlDraw::canvas
    set c [::canvasLayer::widget]
    set ::wrapped 0
} -body {
    set e 0x10
    set rect [list ::vlDraw::createObject $e rect {1 2 3 4} {-fill red}]
    set text [list ::vlDraw::createText $e {0 0 0 0 0 0 1 0} hi {-fill blue}]
    set mark [list ::vlDraw::createInsertionPoint $e {0 0 4 4}]
    set calls [list {canvas .other} {set ::vlDraw::canvas .other} $rect $text $mark \
        {destroy .other} $rect $text $mark \
        {set ::vlDraw::canvas .nosuchwindow} $rect \
        {set ::vlDraw::canvas ""} $text \
        [list set ::vlDraw::canvas $c] $rect \
        [list rename $c ::wrappedCanvas] \
        [list proc $c args {incr ::wrapped; ::wrappedCanvas {*}$args}] $rect $text $mark \
        {set ::wrapped} [list rename $c {}] [list rename ::wrappedCanvas $c] $rect $text]
    set out {}
    foreach native {1 0} {
        set ::wrapped 0
        lappend out [drawn $native $calls] $::vlDraw::canvas
        set ::vlDraw::canvas $c
    }
    list [expr {[lindex $out 0] eq [lindex $out 2]}] [lindex $out 1] \
        [llength [lindex $out 0 1]] [lindex $out 0 0 [lsearch -exact $calls {set ::wrapped}] 1]
} -cleanup {
    set ::vlDraw::canvas $saved
    unset ::wrapped
} -result [list 1 [::canvasLayer::widget] 11 4]

# Each command takes its name once the canvas layer is sourced, and no Tcl
# copy of it is left; the recording layer puts its own procedures in their
# place and records them as before.
test canvasItems-6 {the commands take the procedures' names in the canvas layer only} -body {
    set names [::canvasLayer::installNative]
    set out [list [llength $names]]
    foreach layer {recording canvas canvas} {
        ::scripts::loadLayer $layer
        set kinds {}
        foreach name $names {
            lappend kinds [expr {[llength [info procs $name]] ? "procedure" : "command"}]
            lappend kinds [llength [info procs ::canvasLayer::script::*]]
        }
        lappend out $layer [lsort -unique $kinds]
        if {$layer eq "recording"} {
            ::rec::reset
            ::vlDraw::getCfg insertionColor
            ::vlDraw::measure Page _standard
            ::font::get _standard
            lappend out [::rec::log]
        }
    }
    set out
} -cleanup {
    useCanvasLayer
} -result {11 recording {0 procedure} {{vlDraw::getCfg insertionColor} {vlDraw::measure Page _standard} {font::get _standard}} canvas {0 command} canvas {0 command}}

# The flow's last state as scripts see it while the commands answer: read
# right after an answer, through a link and in its namespace; written by a
# script before it is read; unset, then answered again; and a state off the
# common path, which the procedures place, after an answer of a command.
test canvasItems-8 {the flow's last state: read, written, unset and linked} -body {
    set e 0x10
    set plain {0 0 0 0 0 0 1 0}
    set calls {}
    foreach script {
        {::vlDraw::createText $e $plain a {}}
        {::vlDraw::createText $e $plain a {}; set ::layers::flow::last {9 9 9 9 9 9 9 9}
            ::vlDraw::createKeyword $e $plain !NL; set ::layers::flow::last}
        {set s [::vlDraw::createSeparators $e $plain {, }]; upvar #0 ::layers::flow::last l
            list $s $l [namespace eval ::layers::flow {set last}]}
        {::vlDraw::createText $e $plain a {}; ::vlDraw::createText $e {1.5 0 0 0 0 0 1 0} b {}}
        {list [::vlDraw::createText $e $plain a {}] [::vlDraw::createText $e $::layers::flow::last b {}]}
    } {
        lappend calls [list apply [list {e plain} $script] $e $plain]
    }
    lappend calls {set ::layers::flow::last {0 0 0 0 0 0 0 0}}
    set out [sameBothWays $calls]
    # Unset, which the procedures cannot read past: the commands' next
    # answer sets the variable again, and a script's write after it holds.
    set answer [::vlDraw::createText $e $plain a {}]
    unset ::layers::flow::last
    lappend out [info exists ::layers::flow::last]
    set answer [::vlDraw::createText $e $answer b {}]
    lappend out [llength $answer] [expr {$::layers::flow::last eq $answer}]
    ::vlDraw::createText $e $plain c {}
    set ::layers::flow::last $plain
    ::vlDraw::createKeyword $e $plain !NL
    lappend out $::layers::flow::last
} -cleanup {
    set ::layers::flow::last {0 0 0 0 0 0 0 0}
} -result {1 7 0 8 1 {0 0 0 0 0 0 1 0}}

# The states the commands answer as scripts hold, change and drop them: a
# line whose answers are dropped as it goes, one whose answers are kept
# (every one, every other one) while it goes on, answers changed by a
# script (an element set, the text written anew, an element read as a list
# and as a double) and handed back, and states whose numbers are large,
# negative or written otherwise than Tcl writes them, through pieces,
# "!NL" and "!EOF". Each script answers every state it still holds, so an
# answer changed after it was given shows.
test canvasItems-13 {the flow's states held, changed and dropped by scripts} -body {
    set e 0x10
    set plain {0 0 0 0 0 0 1 0}
    set calls {}
    foreach script {
        {set s $plain
            foreach t {a b c d e f g h} { set s [::vlDraw::createText $e $s $t {}] }
            set s}
        {set s $plain; set held {}
            foreach t {a bb ccc !NL d ee !EOF} { lappend held [set s [::vlDraw::createKeyword $e $s $t]] }
            set held}
        {set s $plain; set held {}; set i 0
            foreach t {a b c d e f g h i j} {
                set s [::vlDraw::createRefText $e $s $t {}]
                if {[incr i] % 2} { lappend held $s }
            }
            lappend held $s}
        {set a [::vlDraw::createText $e $plain a {}]; set b [::vlDraw::createText $e $a b {}]
            unset a; set c [::vlDraw::createText $e $b c {}]; set d [::vlDraw::createText $e $c d {}]
            list $b $c $d}
        {set s [::vlDraw::createText $e $plain a {}]; set kept $s; lset s 0 500
            set t [::vlDraw::createText $e $s b {}]; lset s 7 0
            list $kept $s $t [::vlDraw::createText $e $s c {}] [::vlDraw::createText $e $kept d {}]}
        {set s [::vlDraw::createText $e $plain a {}]; append s " "
            set t [::vlDraw::createText $e $s b {}]; set u [::vlDraw::createSeparators $e [string trim $t] {, }]
            list $s $t $u}
        {set s [::vlDraw::createText $e {0 0 0 0 0 0 1 0} abc {}]
            llength [lindex $s 0]; expr {[lindex $s 5] * 1.5}; string length [lindex $s 3]
            set t [::vlDraw::createText $e $s abc {}]
            list $s $t [::vlDraw::createText $e {17 0 0 0 0 0 1 0} x {}] [::vlDraw::createKeyword $e $t !EOF]}
    } {
        lappend calls [list apply [list {e plain} $script] $e $plain]
    }
    foreach state {
        {5000 100000 5000 0 0 0 1 3}    {-40 -7 -40 0 0 0 1 0}     {0 0x10 0 0 0 0 1 0}
        {0 0x10000 0 0 0 0 1 0}         {0 { 70000} 0 0 0 0 1 0}   {0200000 +5000 0 0 0 0 1 0}
        {0 2047 2048 0 0 0 1 0}         {0 0 0 0 1 4096 1 0}       {30 99999 30 0 0 300000 70000 1}
    } {
        foreach text {piece !NL !EOF} {
            lappend calls [list ::vlDraw::createKeyword $e $state $text]
        }
        lappend calls [list apply {{e state} {
            set s [::vlDraw::createText $e $state a {}]
            list $s [::vlDraw::createText $e $s b {}] [::vlDraw::getTextRegion $state $s]
        }} $e $state]
    }
    sameBothWays $calls
} -cleanup {
    set ::layers::flow::last {0 0 0 0 0 0 0 0}
} -result {1 61}

# The second option lists of the items as the canvas keeps them
# (::canvasLayer::kept get/put/drop): read by item, several at once, all in
# the order made; an entry put by a script while others are kept, and
# items made after; one dropped, all dropped, each with items after; keys
# that are no id as Tcl writes one; a selection click and its undoing;
# the canvas put aside for another and taken back; and two canvases that
# both get items while the other's wait, one drawn anew. Every script
# starts with the canvas's state emptied (its items stay) and answers what
# it read (not the ids, which differ each time).
test canvasItems-14 {selection options: read, put, dropped, selected and put aside} -setup {
    set saved $::vlDraw::canvas
    set selected $::vlDraw::selected
} -body {
    set e 0x20
    set calls {}
    foreach script {
        {set a [item {-width 3}]; set b [item {-outline blue}]; set c [item]
            set m [::canvasLayer::widget]
            list [keptOptions $m $b] [keptOptions $m $a] [keptOptions $m $c] [llength [allKept $m]] [keptOptions $m nosuchitem] \
                [optionsOf [::canvasLayer::kept get $m selectionOptions [list $c nosuchitem $a]]]}
        {set a [item {-width 3}]; set b [item {-width 4}]; set c [item {-width 5}]
            set m [::canvasLayer::widget]
            ::canvasLayer::kept put $m selectionOptions $c {-width 9}; set d [item {-width 6}]
            list [keptOptions $m $a] [keptOptions $m $b] [keptOptions $m $c] [keptOptions $m $d] [optionsOf [allKept $m]]}
        {set a [item {-width 3}]; set b [item {-width 4}]; set c [item {-width 5}]
            set m [::canvasLayer::widget]
            set dropped [::canvasLayer::kept drop $m selectionOptions [list $b]]
            set d [item {-width 6}]
            list [optionsOf $dropped] [keptOptions $m $a] [keptOptions $m $b] [keptOptions $m $c] [optionsOf [allKept $m]]}
        {set a [item {-width 3}]; set b [item {-width 4}]
            set m [::canvasLayer::widget]
            set dropped [::canvasLayer::kept drop $m selectionOptions]
            set c [item {-width 5}]
            list [optionsOf $dropped] [keptOptions $m $a] [optionsOf [allKept $m]]}
        {set a [item {-width 3}]; set b [item {-width 4}]
            set m [::canvasLayer::widget]
            set seen [list [keptOptions $m 0$b] [keptOptions $m +$b] [keptOptions $m " $b"] [keptOptions $m -$b] [keptOptions $m $b]]
            set more [lmap n {1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20} {item "-width $n"}]
            ::canvasLayer::kept put $m selectionOptions $b {-width 9}
            lappend seen [keptOptions $m [lindex $more 6]] [keptOptions $m $b] [catch {
                ::canvasLayer::kept put $m selectionOptions 0$b {-width 1}}]
            list $seen [llength [allKept $m]] [optionsOf [allKept $m]]}
        {set a [item {-fill blue -width 2}]; set b [item {-fill green}]
            ::vlDraw::clickFkt_std $e
            set c [::canvasLayer::widget]
            set after [list [$c itemcget $a -fill] [$c itemcget $b -fill]]
            ::vlDraw::clickFkt_std 0x0
            list $after [$c itemcget $a -fill] [$c itemcget $b -fill] \
                [::canvasLayer::kept get $c savedOptions]}
        {set a [item {-width 3}]; set b [item {-width 4}]
            set main [::canvasLayer::widget]
            canvas .aside
            ::viewWindows::useCanvas .aside
            set elsewhere [list [llength [allKept .aside]] [item {-width 7}]]
            ::viewWindows::useCanvas $main
            set aside [optionsOf [allKept .aside]]
            destroy .aside
            ::viewWindows::forgetCanvas .aside
            list [lindex $elsewhere 0] $aside [keptOptions $main $a] [keptOptions $main $b] [optionsOf [allKept $main]] \
                [allKept .aside]}
        {set a [item {-width 3}]
            set main [::canvasLayer::widget]
            canvas .aside
            ::viewWindows::useCanvas .aside
            set b [item {-width 7}]
            ::viewWindows::useCanvas $main
            set d [item {-width 4}]
            ::viewWindows::useCanvas .aside
            set seen [list [keptOptions .aside $b] [optionsOf [allKept .aside]]]
            set e [item {-width 8}]
            ::viewWindows::useCanvas $main 1
            lappend seen [llength [allKept $main]]
            set f [item {-width 5}]
            ::viewWindows::useCanvas .aside
            lappend seen [keptOptions .aside $e] [optionsOf [allKept .aside]]
            ::viewWindows::useCanvas $main
            destroy .aside
            ::viewWindows::forgetCanvas .aside
            list $seen [optionsOf [allKept $main]]}
    } {
        lappend calls [list apply [list {e} "::canvasLayer::kept forgetState \[::canvasLayer::widget\]\n$script"] $e]
    }
    sameBothWays $calls
} -cleanup {
    set ::vlDraw::canvas $saved
    set ::vlDraw::selected $selected
} -result {1 44}

source [file join $::env(WM_TESTS) common smallModels.tcl]

test canvasItems-3 {the root view: the same items both ways, drawn by the commands} -setup {
    lassign [shopRoot] root app zone
    foreach colour {red notacolour ""} { setValue [add $app roles WebRole] color $colour }
    for {set i 0} {$i < 4} {incr i} {
        set page [target $zone WebPage "page $i" [list [expr {$i * 150}] 0]]
        add [firstIn $page frame] components Heading
        setValue [add $page formalParameter WebNodeFormalParam] name p$i
    }
    target $zone WebAction act {0 200}
    target $zone SubWebZone inner {200 200}
} -body {
    set view [list [list ::c::startProcessor_rootView $root]]
    lassign [sameBothWays $view] same count
    list [expr {[info procs ::vlDraw::createObject] eq ""}] $same [expr {$count > 50}]
} -result {1 1 1}

# The calls of the commands as traces see them: the calls a redraw makes of
# each command, counted by a procedure put in the command's place (which
# the proxies can only reach through the interpreter), are the calls an
# execution trace on each command sees, and a step trace of the command
# that redraws; while either is set, no call takes the proxies' short cuts
# or direct calls, which a redraw without a trace takes.
proc redraw {view} {
    ::canvasLayer::redrawBegin
    {*}$view
    ::canvasLayer::redrawEnd
    return ""
}
proc countCall {name args} { dict incr ::seen $name }
proc countStep {names command args} {
    set name [lindex $command 0]
    if {![string match ::* $name]} { set name ::$name }
    if {$name in $names} { dict incr ::seen $name }
}
# Redraws the view after the script set up its way of counting; answers
# the calls counted, sorted by name, and the calls the short cuts and the
# direct texts took.
proc countedRedraw {view setUp cleanUp} {
    set ::seen {}
    ::canvasLayer::forgetNative shortCuts
    ::canvasLayer::forgetNative directTexts
    uplevel #0 $setUp
    try {
        redraw $view
    } finally {
        uplevel #0 $cleanUp
    }
    return [list [lsort -stride 2 $::seen] [::canvasLayer::nativeCount shortCuts] \
                [::canvasLayer::nativeCount directTexts]]
}

test canvasItems-15 {traces see every call of the commands: no short cut is taken past one} -setup {
    set meta [::wm::newElement MetaInformation]
    setValue $meta name site
    foreach {property value} {author Ann robots none keywords {guest book}} {
        set element [add $meta elements MetaInformationElement]
        setValue $element property $property
        setValue $element value $value
    }
    lassign [shopRoot] root app zone
    for {set i 0} {$i < 3} {incr i} { target $zone WebPage "page $i" [list [expr {$i * 150}] 0] }
    set ::names [::canvasLayer::installNative]
} -body {
    set out {}
    foreach view [list [list ::c::startProcessor_rootView $root] \
                      [list ::c::startProcessor_metaInformation $meta]] {
        ::canvasLayer::clear
        {*}$view
        set open [countedRedraw $view {} {}]
        set wrapped [countedRedraw $view {
            foreach name $::names {
                rename $name ::wrapped$name
                proc $name args "dict incr ::seen [list $name]; tailcall [list ::wrapped$name] {*}\$args"
            }
        } {
            foreach name $::names { rename $name ""; rename ::wrapped$name $name }
        }]
        set traced [countedRedraw $view {
            foreach name $::names { trace add execution $name enter [list countCall $name] }
        } {
            foreach name $::names { trace remove execution $name enter [list countCall $name] }
        }]
        proc stepped {view} { redraw $view }
        set ::seen {}
        ::canvasLayer::forgetNative shortCuts
        ::canvasLayer::forgetNative directTexts
        trace add execution stepped enterstep [list countStep $::names]
        try {
            stepped $view
        } finally {
            trace remove execution stepped enterstep [list countStep $::names]
        }
        set steps [list [lsort -stride 2 $::seen] [::canvasLayer::nativeCount shortCuts] \
                       [::canvasLayer::nativeCount directTexts]]
        lassign $wrapped calls
        lappend out [expr {[lindex $open 1] + [lindex $open 2] > 0}] [dict size $calls] \
            [expr {$traced eq [list $calls 0 0]}] [expr {$steps eq [list $calls 0 0]}]
    }
    set out
} -cleanup {
    unset ::names ::seen
} -result {1 5 1 1 1 6 1 1}

# Traces made as scripts make them: from a compiled procedure body, with
# abbreviated words, through `trace` under another name, step traces two at
# a time (a remove that finds no trace takes none away), a step-traced
# command deleted or made anew. While an execution trace is set on a
# command it sees the calls and no short cut is taken; a step trace sees
# them, and closes the short cuts, while its command runs. Once a trace is
# gone the short cuts are taken again.
proc traceAll {how names} {
    foreach name $names {
        if {$how eq "add"} {
            trace add execution $name enter [list countCall $name]
        } else {
            trace remove execution $name enter [list countCall $name]
        }
    }
}
proc countStepAs {tag names args} { countStep $names {*}$args }
proc stepTrace {how tag} {
    if {$how eq "add"} {
        trace add execution stepped enterstep [list countStep $::names]
        trace add execution stepped leavestep [list countStepAs $tag $::names]
    } else {
        trace remove execution stepped enterstep [list countStep $::names]
        trace remove execution stepped leavestep [list countStepAs $tag $::names]
    }
}
# Whether a redraw takes short cuts (the second without a trace: the first
# makes anew the items a redraw through the interpreter made).
proc shortCutsTaken {view} {
    redraw $view
    lassign [countedRedraw $view {} {}] seen shortCuts directTexts
    expr {$shortCuts + $directTexts > 0}
}
test canvasItems-16 {traces made any way close the short cuts while they would see the calls} -setup {
    lassign [shopRoot] root app zone
    for {set i 0} {$i < 3} {incr i} { target $zone WebPage "page $i" [list [expr {$i * 150}] 0] }
    set ::names [::canvasLayer::installNative]
    set view [list ::c::startProcessor_rootView $root]
    proc stepped {view} { redraw $view }
} -body {
    ::canvasLayer::clear
    {*}$view
    set out [shortCutsTaken $view]
    foreach {setUp cleanUp} {
        {traceAll add $::names} {traceAll remove $::names}
        {foreach n $::names { trace a e $n enter [list countCall $n] }}
        {foreach n $::names { trace rem exec $n enter [list countCall $n] }}
        {rename ::trace ::movedTrace; foreach n $::names { movedTrace add execution $n enter [list countCall $n] }}
        {foreach n $::names { movedTrace remove execution $n enter [list countCall $n] }; rename ::movedTrace ::trace}
    } {
        lassign [countedRedraw $view $setUp $cleanUp] seen shortCuts directTexts
        lappend out [expr {[dict size $seen] > 0}] $shortCuts $directTexts [shortCutsTaken $view]
    }
    set steps {}
    stepTrace add one
    stepTrace add two
    stepTrace remove one
    trace remove execution stepped leavestep [list countStepAs none $::names]
    foreach run {1 2} {
        set ::seen {}
        ::canvasLayer::forgetNative shortCuts
        ::canvasLayer::forgetNative directTexts
        stepped $view
        lappend steps [expr {[dict size $::seen] > 0}] \
            [expr {[::canvasLayer::nativeCount shortCuts] + [::canvasLayer::nativeCount directTexts] > 0}] \
            [shortCutsTaken $view]
        stepTrace remove two
    }
    foreach drop {{rename doomed ""} {proc doomed {view} { shortCutsTaken $view }}} {
        proc doomed {view} { shortCutsTaken $view }
        trace add execution doomed enterstep [list countStep $::names]
        lappend steps [doomed $view] [shortCutsTaken $view]
        eval $drop
        if {[llength [info commands doomed]]} {
            lappend steps [doomed $view]
        } else {
            lappend steps [shortCutsTaken $view]
        }
    }
    list $out $steps
} -cleanup {
    rename doomed ""
    unset ::names ::seen
} -result {{1 1 0 0 1 1 0 0 1 1 0 0 1} {1 0 1 0 1 1 0 1 1 0 1 1}}

# The meta-information view, whose separators between the elements' lines
# the flow places: the same items and states both ways, with the element
# handles the core hands over.
test canvasItems-9 {the meta-information view: the same items both ways} -setup {
    set meta [::wm::newElement MetaInformation]
    setValue $meta name site
    foreach {property value} {author Ann robots none keywords {guest book} {} {}} {
        set element [add $meta elements MetaInformationElement]
        setValue $element property $property
        setValue $element value $value
    }
} -body {
    lassign [sameBothWays [list [list ::c::startProcessor_metaInformation $meta]]] same count
    list $same [expr {$count > 10}]
} -result {1 1}

# The measure cache's switch: a boolean measures (by the cache or each
# time); unset or no boolean, a measure fails naming the switch, by the
# command as by the procedures.
test canvasItems-10 {a measure while the cache's switch is no boolean fails naming it} -setup {
    set cache $::canvasLayer::measureCache
} -body {
    set out {}
    foreach setting {{set 1} {set 0} {set x} {set {}} unset} {
        if {$setting eq "unset"} {
            unset ::canvasLayer::measureCache
        } else {
            set ::canvasLayer::measureCache [lindex $setting 1]
        }
        set answers {}
        foreach native {1 0} {
            set script {::vlDraw::measure Page {-family Helvetica -size 10}}
            if {!$native} { set script [list ::layerOracle::use $script] }
            set code [catch $script answer]
            lappend answers [expr {$code ? $answer : [llength $answer]}]
        }
        lappend out $setting [lsort -unique $answers]
    }
    return $out
} -cleanup {
    set ::canvasLayer::measureCache $cache
} -result {{set 1} 2 {set 0} 2 {set x} {{::canvasLayer::measureCache must be a boolean (1 keeps the sizes measured, 0 measures each time)}} {set {}} {{::canvasLayer::measureCache must be a boolean (1 keeps the sizes measured, 0 measures each time)}} unset {{::canvasLayer::measureCache must be a boolean (1 keeps the sizes measured, 0 measures each time)}}}

cleanupTests
