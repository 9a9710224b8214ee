# The canvas layer's per-item commands of the editor against the layer's own
# procedures (::canvasLayer::native 1 and 0): single drawing calls, odd ones
# among them, and the root view give the same items with the same
# coordinates, options and selection options, and the flow the same states.
package require tcltest
namespace import ::tcltest::*

source [file join $::wm::scriptDir layers.tcl]

# Every item on the canvas, in order: kind, coordinates, every option and
# the selection options kept for it.
proc items {} {
    set c [::canvasLayer::widget]
    set out {}
    foreach id [$c find all] {
        set options {}
        foreach option [$c itemconfigure $id] { lappend options [lindex $option 0] [lindex $option end] }
        set selection -
        if {[info exists ::canvasLayer::selectionOptions($id)]} {
            set selection $::canvasLayer::selectionOptions($id)
        }
        lappend out [list [$c type $id] [$c coords $id] $options $selection]
    }
    return $out
}

# Runs each call on an empty canvas with the layer's kept fonts forgotten
# first; answers each call's answer (or error) and the flow's last state,
# then the items.
proc drawn {native calls} {
    set saved $::canvasLayer::native
    set ::canvasLayer::native $native
    ::canvasLayer::clear
    ::canvasLayer::forgetFlowFonts
    set answers {}
    try {
        foreach call $calls {
            set ::wm::flow::last {0 0 0 0 0 0 0 0}
            set code [catch {{*}$call} answer]
            if {[string match {[0-9]*} $answer] && [lindex $call 0] in {
                    ::vlDraw::createObject ::vlDraw::createClickableObject}} {
                set answer item
            }
            lappend answers [list $code $answer $::wm::flow::last]
        }
    } finally {
        set ::canvasLayer::native $saved
    }
    return [list $answers [items]]
}

proc sameBothWays {calls} {
    set commands [drawn 1 $calls]
    set procedures [drawn 0 $calls]
    return [list [expr {$commands eq $procedures}] [llength [lindex $commands 1]]]
}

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

test canvasItems-2 {texts of the flow: drawn and measured pieces, odd states and options} -setup {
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
} -result {1 11}

source [file join $::env(WM_TESTS) views rootViewModel.tcl]

test canvasItems-3 {the root view: the same items both ways, drawn by the commands} -setup {
    lassign [shop] root app zone
    foreach colour {red notacolour ""} { setValue [add $app roles WebRole] color $colour }
    for {set i 0} {$i < 4} {incr i} {
        set page [target $zone WebPage "page $i" [list [expr {$i * 150}] 0]]
        add [first $page frame] components Heading
        setValue [add $page formalParameter WebNodeFormalParam] name p$i
    }
    target $zone WebAction act {0 200}
    target $zone SubWebZone inner {200 200}
} -body {
    set view [list [list ::c::startProcessor_rootView $root]]
    lassign [sameBothWays $view] same count
    list $::canvasLayer::native $same [expr {$count > 50}]
} -result {1 1 1}

cleanupTests
