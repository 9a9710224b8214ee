# Every web action of the guest-book example drawn by the web action view on
# the canvas: the canvas holds as many items and the same texts as the
# recording layer's log of the same run lists, a second run draws the same
# again, and each picture is kept under the build tree's artefacts.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common goldenLog.tcl]
source [file join $::env(WM_TESTS) .. examples guestbook.tcl]

# The web actions below the root, in model order; a loop, not a recursion.
proc actions {root} {
    set out {}
    set queue [list $root]
    while {[llength $queue]} {
        set queue [lassign $queue element]
        if {[::c::getClassName $element] eq "WebAction"} { lappend out $element }
        foreach role [::c::getSubElements $element] {
            if {![::c::isAggregate $role]} continue
            for {set sub [::c::getFirst $role]} {![::c::isEOLObject $sub]} \
                    {set sub [::c::getSuccessor $sub]} {
                lappend queue $sub
            }
        }
    }
    return $out
}

# The items a log draws and their texts: every created object, every piece
# of a text line in its drawing pass (element 4 of its flow state is 0; the
# closing "!EOF" draws nothing), every insertion line and point.
proc loggedDrawing {log} {
    set items 0
    set texts {}
    foreach entry [split $log \n] {
        lassign $entry call element a b c
        switch -- $call {
            vlDraw::createObject {
                incr items
                if {$a eq "text"} { lappend texts [dict get $c -text] }
            }
            vlDraw::createText - vlDraw::createKeyword - vlDraw::createRefText {
                if {[lindex $a 4] == 0 && $b ne "!EOF"} { incr items; lappend texts $b }
            }
            vlDraw::createInsertionLine - vlDraw::createInsertionPoint { incr items }
        }
    }
    return [list $items [lsort $texts]]
}
proc canvasDrawing {} {
    set c [::canvasLayer::widget]
    set texts {}
    foreach id [$c find all] {
        if {[$c type $id] eq "text"} { lappend texts [$c itemcget $id -text] }
    }
    return [list [llength [$c find all]] [lsort $texts]]
}
proc drawOnCanvas {action} {
    useCanvasLayer
    ::canvasLayer::clear
    ::c::startProcessor_webActionView $action
    update
    return [canvasDrawing]
}
proc artefactPath {name} {
    set dir [pwd]
    if {[info exists ::env(WM_ARTEFACTS)]} { set dir $::env(WM_ARTEFACTS) }
    file mkdir $dir
    return [file join $dir $name]
}

# Draws an action in the recording layer and then on the canvas and keeps
# the picture; answers the action's name, the number of canvas items and
# whether the canvas holds what the log lists and the picture was written.
proc drawnAsLogged {action} {
    set actionName [::c::getValue [::wm::role $action name]]
    set logged [loggedDrawing [::golden::run webActionView $action]]
    set drawn [drawOnCanvas $action]
    set picture [artefactPath webActionView-$actionName.ps]
    ::canvasLayer::postscript $picture
    list $actionName [lindex $drawn 0] [expr {$drawn eq $logged}] [expr {[file size $picture] > 1000}]
}

# The example has two actions. "sign" makes 39 items: the action's 8 shapes
# and its name; two typed parameter lines of 3 pieces and an insertion line
# each, and the list's line (9); the success page's 3 shapes, its parameter
# compartment's and its own line, and the container's (6); the operations'
# line; the insert's 2 shapes, its error-handler line, its filter text, its
# parameters' line, two parameter lines of 3 pieces and a line each, and its
# own line (14). "remove" has one parameter line in each list: 9 + 5 + 6 +
# 1 + 10 = 31.
test drawing-1 {every action of the example draws on the canvas as the log lists it; the pictures are kept} -body {
    lmap action [actions [guestbook]] { drawnAsLogged $action }
} -result {{sign 39 1 1} {remove 31 1 1}}

test drawing-2 {a second run draws the same items and logs the same calls} -body {
    set root [guestbook]
    set out {}
    foreach action [actions $root] {
        set first [list [::golden::run webActionView $action] [drawOnCanvas $action]]
        set second [list [::golden::run webActionView $action] [drawOnCanvas $action]]
        lappend out [expr {$first eq $second}]
    }
    set out
} -result {1 1}

set failed $::tcltest::numTests(Failed)
testConstraint interactive 1
cleanupTests
exit [expr {$failed > 0}]
