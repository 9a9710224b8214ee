# drawingLog.tcl -- the drawing tests' reading of the recording layer's log:
# which canvas items the drawing calls of a run make, and whether the canvas
# layer, running the same processor, draws just those items.
#
#   source [file join $::env(WM_TESTS) common drawingLog.tcl]
#   lassign [::drawingLog::drawnAsLogged rootView $root rootView-shop] count differences
#
# An item is a list: the log name of its element (as ::golden::run names the
# handles), the canvas item type, for an insertion mark, insertion region or
# handle that tag, and for a text its text:
#   @WebPage:Start rectangle
#   @WebPage:Start text Start
#   @WebPage:Start.formalParameter.end line insertion
# The drawing calls and the items they make:
#   vlDraw::createObject              its type (rect and a rounded rectangle
#                                     without rounded corners are rectangles,
#                                     one with rounded corners a polygon)
#   vlDraw::createText, createKeyword, createRefText
#                                     a text, when the word is drawn (element
#                                     4 of its flow state is 0), not when it is
#                                     measured; "!EOF" only closes the line
#   vlDraw::createInsertionLine       line insertion
#   vlDraw::createInsertionPoint      rectangle insertion
#   vlDraw::createInsertionRegion     rectangle insertionRegion
#   vlDraw::createResizer, createDragHandle, createAttrReposition
#                                     rectangle handle

if {[info commands ::golden::run] eq ""} {
    source [file join $::env(WM_TESTS) common goldenLog.tcl]
}
if {[info commands ::picture::draw] eq ""} {
    source [file join $::env(WM_TESTS) common canvasPicture.tcl]
}

namespace eval ::drawingLog {
    # The smallest picture file that holds a drawing; the PostScript of an
    # empty canvas is smaller.
    variable leastPicture 1000
}

# ::drawingLog::items log
#   The canvas items the drawing calls of a log make, sorted.
proc ::drawingLog::items {log} {
    set out {}
    foreach entry [::golden::entries $log] {
        lassign $entry call element type points options
        switch -- $call {
            vlDraw::createObject {
                set kind $type
                if {$type eq "rect"} { set kind rectangle }
                if {$type eq "roundedRectangle"} {
                    set radius 0
                    if {[dict exists $options -cornerradius]} { set radius [dict get $options -cornerradius] }
                    set kind [expr {$radius > 0 ? "polygon" : "rectangle"}]
                }
                set item [list $element $kind]
                if {$type eq "text"} { lappend item [dict get $options -text] }
            }
            vlDraw::createText - vlDraw::createKeyword - vlDraw::createRefText {
                lassign $entry call element state text
                if {[lindex $state 4] != 0 || $text eq "!EOF"} { continue }
                set item [list $element text $text]
            }
            vlDraw::createInsertionLine { set item [list $element line insertion] }
            vlDraw::createInsertionPoint { set item [list $element rectangle insertion] }
            vlDraw::createInsertionRegion { set item [list $element rectangle insertionRegion] }
            vlDraw::createResizer - vlDraw::createDragHandle - vlDraw::createAttrReposition {
                set item [list $element rectangle handle]
            }
            default { continue }
        }
        lappend out $item
    }
    return [lsort $out]
}

# ::drawingLog::texts log
#   The texts of the items a log draws, sorted: those of its text shapes and
#   the drawn words of its text lines.
proc ::drawingLog::texts {log} {
    set out {}
    foreach item [::drawingLog::items $log] {
        if {[lindex $item 1] eq "text"} { lappend out [lindex $item end] }
    }
    return [lsort $out]
}

# ::drawingLog::canvasItems ?canvas?
#   The items on the canvas (by default the canvas layer's) in the words of
#   ::drawingLog::items, sorted; an element is named as the last log named
#   it, "?" when it has no name there.
proc ::drawingLog::canvasItems {{c ""}} {
    if {$c eq ""} { set c [::canvasLayer::widget] }
    set out {}
    foreach id [$c find all] {
        set element ?
        set mark {}
        foreach tag [$c gettags $id] {
            if {[string match elem:* $tag]} {
                set handle [string range $tag 5 end]
                if {$handle eq "0x0"} {
                    set element 0x0
                } elseif {[dict exists $::rec::handles $handle]} {
                    set element [dict get $::rec::handles $handle]
                }
            } elseif {$tag in {insertion insertionRegion handle}} {
                set mark $tag
            }
        }
        set item [list $element [$c type $id]]
        if {$mark ne ""} { lappend item $mark }
        if {[$c type $id] eq "text"} { lappend item [$c itemcget $id -text] }
        lappend out $item
    }
    return [lsort $out]
}

# ::drawingLog::drawnAsLogged processor element name
#   Runs the processor on the element in the recording layer and then on the
#   canvas (::picture::draw, which keeps the picture as <name>.ps). Answers
#   the number of canvas items and the differences: "" when the canvas holds
#   the items the log lists and the picture holds a drawing, else the name
#   with {logged <items>} and {drawn <items>}, and {picture <path> <bytes>}
#   when the picture is empty.
proc ::drawingLog::drawnAsLogged {processor element name} {
    variable leastPicture
    set logged [::drawingLog::items [::golden::run $processor $element]]
    set picture [dict get [::picture::draw $processor $element $name] picture]
    set drawn [::drawingLog::canvasItems]
    set differences {}
    if {$drawn ne $logged} {
        lappend differences [list logged $logged] [list drawn $drawn]
    }
    if {[file size $picture] < $leastPicture} {
        lappend differences [list picture $picture [file size $picture]]
    }
    if {[llength $differences]} { set differences [linsert $differences 0 $name] }
    return [list [llength $drawn] $differences]
}
