# canvasState.test.tcl -- what the canvas layer keeps for each canvas
# (::canvasLayer::kept put, get, drop, drag, forgetState): the items'
# selection options and saved options, the target areas and the drag of a
# web target, each canvas its own and none of it in a global name; and the
# names the layer's commands need, checked when the layer is installed
# (canvas/scriptNames.def).
package require tcltest 2
namespace import ::tcltest::*

# Two canvases, each drawn on in turn by the layer (its canvas in use).
proc twoCanvases {} {
    foreach c {.stateA .stateB} {
        destroy $c
        canvas $c
        set ::vlDraw::canvas $c
        ::canvasLayer::clear
    }
}
proc dropCanvases {} {
    destroy .stateA .stateB
    set ::vlDraw::canvas .wmCanvas
    set ::vlDraw::selected 0x0
}

# The same element drawn on both canvases with selection options of each
# canvas's own, then selected on each: each canvas's item takes its own
# options and gives them back when the selection goes; a canvas's state
# cleared, its record cleared or forgotten, and its window gone, each
# leave the other canvas's alone. No global variable holds any of it.
test canvasState-1 {two canvases with different selection options} -setup {
    twoCanvases
} -body {
    set out {}
    set items {}
    foreach c {.stateA .stateB} colour {red blue} {
        set ::vlDraw::canvas $c
        dict set items $c [::vlDraw::createObject 0x30 rect {1 2 30 40} {-fill white} \
                               [list -fill $colour]]
    }
    foreach c {.stateA .stateB} {
        lappend out [lindex [::canvasLayer::kept get $c selectionOptions] 1]
    }
    foreach c {.stateA .stateB} {
        set ::vlDraw::canvas $c
        set ::vlDraw::selected 0x0
        ::vlDraw::clickFkt_std 0x30
        lappend out [.stateA itemcget [dict get $items .stateA] -fill] \
            [.stateB itemcget [dict get $items .stateB] -fill] \
            [lindex [::canvasLayer::kept get $c savedOptions] 1]
        ::vlDraw::clickFkt_std 0x0
        lappend out [$c itemcget [dict get $items $c] -fill] [::canvasLayer::kept get $c savedOptions]
    }
    # The record of a canvas forgotten or cleared anew: its state stays.
    ::canvasLayer::kept forget .stateA
    ::canvasLayer::kept clear .stateA
    lappend out [llength [::canvasLayer::kept get .stateA selectionOptions]]
    ::canvasLayer::kept forgetState .stateA
    lappend out [::canvasLayer::kept get .stateA selectionOptions] \
        [llength [::canvasLayer::kept get .stateB selectionOptions]]
    destroy .stateB
    canvas .stateB
    lappend out [::canvasLayer::kept get .stateB selectionOptions]
    lappend out [lmap name {selectionOptions savedOptions targetAreas targetDrag} {
        info exists ::canvasLayer::$name
    }]
} -cleanup {
    dropCanvases
} -result {{-fill red} {-fill blue} red white {-fill white} white {} white blue {-fill white} white {} 2 {} 2 {} {0 0 0 0}}

# The areas of web targets and the drag of one, by canvas: an element's
# area found on the canvas it was drawn on only; a drag put on one canvas
# is that canvas's, ended by "" and by the canvas being cleared.
test canvasState-2 {target areas and the drag of a target, each canvas its own} -setup {
    twoCanvases
} -body {
    set out {}
    set ::vlDraw::canvas .stateA
    ::vlDraw::createInsertionRegion 0x40 {0 0 100 100} {::vlDraw::setPositionFkt_std {10 20} position} 0
    ::vlDraw::createInsertionRegion 0x41 {0 0 100 100} {short} 0
    lappend out [::canvasLayer::targetArea .stateA 0x40] [::canvasLayer::targetArea .stateB 0x40] \
        [::canvasLayer::targetArea .stateA 0x41] [expr {[bind .stateA <ButtonPress-1>] ne ""}]
    ::canvasLayer::kept drag .stateB {target command 1 2 3 4 {}}
    lappend out [::canvasLayer::kept drag .stateA] [::canvasLayer::kept drag .stateB]
    ::canvasLayer::kept drag .stateB ""
    lappend out [::canvasLayer::kept drag .stateB]
    ::canvasLayer::kept drag .stateA {a drag}
    set ::vlDraw::canvas .stateA
    ::canvasLayer::clear
    lappend out [::canvasLayer::kept drag .stateA] [::canvasLayer::targetArea .stateA 0x40]
} -cleanup {
    dropCanvases
} -result {{::vlDraw::setPositionFkt_std {10 20} position} {} {} 1 {} {target command 1 2 3 4 {}} {} {} {}}

# The tables as a script uses them: entries read in the order asked,
# dropped and put again (the one put last holds), every entry of a table
# in the order put; what the subcommands refuse.
test canvasState-3 {the state's tables: put, get and drop; what is refused} -setup {
    twoCanvases
} -body {
    set out {}
    set c .stateA
    foreach id {5 3 9} { ::canvasLayer::kept put $c savedOptions $id "options of $id" }
    ::canvasLayer::kept put $c savedOptions 3 "again 3"
    lappend out [::canvasLayer::kept get $c savedOptions {9 4 3}]
    lappend out [::canvasLayer::kept drop $c savedOptions {5}] [::canvasLayer::kept get $c savedOptions]
    # Many entries put again and dropped: those left, in the order put.
    for {set i 0} {$i < 500} {incr i} { ::canvasLayer::kept put $c savedOptions [expr {$i % 7}] $i }
    lappend out [::canvasLayer::kept get $c savedOptions]
    lappend out [llength [::canvasLayer::kept drop $c savedOptions]] [::canvasLayer::kept get $c savedOptions]
    ::canvasLayer::kept put $c targetAreas "an element" {a command}
    lappend out [::canvasLayer::kept get $c targetAreas {"an element" other}]
    foreach call {
        {put .stateA savedOptions x {}}
        {put .stateA savedOptions 07 {}}
        {put .nosuchCanvas selectionOptions 1 {}}
        {put .stateA nosuchTable 1 {}}
        {get .stateA savedOptions {1 2} more}
        {drag .stateA a b}
    } {
        lappend out [list [catch {::canvasLayer::kept {*}$call} message] $message $::errorCode]
    }
    lappend out [::canvasLayer::kept get .nosuchCanvas savedOptions] [::canvasLayer::kept drag .nosuchCanvas]
} -cleanup {
    dropCanvases
} -result {{9 {options of 9} 3 {again 3}} {5 {options of 5}} {9 {options of 9} 3 {again 3}} {9 {options of 9} 3 493 4 494 5 495 6 496 0 497 1 498 2 499} 16 {} {{an element} {a command}} {1 {expected an item id but got "x"} {WM CANVAS ITEM}} {1 {expected an item id but got "07"} {WM CANVAS ITEM}} {1 {no canvas ".nosuchCanvas"} {WM CANVAS NONE}} {1 {bad table "nosuchTable": must be selectionOptions, savedOptions, or targetAreas} {TCL LOOKUP INDEX table nosuchTable}} {1 {wrong # args: should be "::canvasLayer::kept get .stateA table ?keys?"} {TCL WRONGARGS}} {1 {wrong # args: should be "::canvasLayer::kept drag .stateA ?value?"} {TCL WRONGARGS}} {} {}}

# Installing the layer's commands checks the names they need: a procedure
# gone and a setting unset each fail the installation with a message
# naming them (before anything is installed); put back, it installs. The
# layer is not sourced without the command that keeps its canvases' state.
test canvasState-4 {installing the layer: the names its commands need} -body {
    set out {}
    rename ::canvasLayer::coords ::canvasLayer::coordsAside
    lappend out [list [catch {::canvasLayer::installNative} message] $message $::errorCode]
    rename ::canvasLayer::coordsAside ::canvasLayer::coords
    set limit $::font::describedLimit
    unset ::font::describedLimit
    lappend out [list [catch {::canvasLayer::installNative} message] $message]
    set ::font::describedLimit $limit
    lappend out [catch {::canvasLayer::installNative} message]
    # The layer itself is refused without the record of its items.
    rename ::canvasLayer::kept ::canvasLayer::keptAside
    lappend out [list [catch {useCanvasLayer} message] $message $::errorCode]
    rename ::canvasLayer::keptAside ::canvasLayer::kept
    # What the layer's sourcing defined anew goes under the commands again.
    lappend out [catch {::canvasLayer::installNative} message]
} -result {{1 {cannot install the canvas layer's commands: the procedure "::canvasLayer::coords" is not defined (points: the coordinates of a list that is not all numbers)} {WM CANVAS INSTALL ::canvasLayer::coords}} {1 {cannot install the canvas layer's commands: the variable "::font::describedLimit" is not set (the most font keys kept)}} 0 {1 {cannot install the canvas layer: the editor's command "::canvasLayer::kept" is missing} {WM CANVAS INSTALL ::canvasLayer::kept}} 0}

cleanupTests
