# flow.tcl -- the text flow the views lay their texts out in (measured and
# drawn by the layer: ::layers::flow::size, ::layers::flow::draw), and the core's
# flow calls of the recording layer (the canvas layer's are commands).

# ---------------------------------------------------------------------------
# The text flow. A flow state is a list of eight integers:
#   0 x where the next piece goes      1 y of the line (after "!EOF": height)
#   2 x where the line starts          3 height of the line so far
#   4 1 while measuring, 0 drawing     5 width of the text so far
#   6 number of lines                  7 pieces placed on the line
# Pieces after the first on a line are set one gap apart. "!EOF" closes
# the line: element 1 becomes y + line height. "!NL" starts a new line
# below the current one, at the line's start. A missing or non-integer
# element reads as 0.
#
# The layers answer ::layers::flow::size {text fontKey} -> {w h} and
# ::layers::flow::draw {element text fontKey x y options}, called only while
# drawing (answers.tcl), and set the gap ::layers::flow::gap. The canvas layer
# answers the flow's calls with commands of the editor's, which never call
# these procedures: it answers no ::layers::flow::draw.

set ::layers::flow::gap 7

# The last state that place or finish answered, when every element of it is
# a plain integer (it then reads back as it stands): the core hands it
# straight back as the next piece's state, which is then not read element
# by element. The canvas layer's commands keep it in step (nothing appends
# to it: canvas/scriptNames.def holds the rules).
set ::layers::flow::last {0 0 0 0 0 0 0 0}

proc ::layers::flow::read {state} {
    if {$state eq $::layers::flow::last} { return $state }
    # Eight numbers (the states the flow procedures answer): each as an
    # integer at once; anything else element by element.
    if {![catch {lmap v $state {expr {int($v)}}} out] && [llength $out] == 8} { return $out }
    set out {}
    if {[catch {llength $state}]} { set state {} }
    for {set i 0} {$i < 8} {incr i} {
        set v [lindex $state $i]
        if {[string is integer -strict $v]} {
            lappend out [expr {int($v)}]
        } elseif {[string is double -strict $v]} {
            lappend out [expr {int($v)}]
        } else {
            lappend out 0
        }
    }
    return $out
}

proc ::layers::flow::place {element state text fontKey options} {
    lassign [::layers::flow::read $state] x y x0 lh measuring width lines count
    if {$count > 0} { incr x $::layers::flow::gap }
    lassign [::layers::flow::size $text $fontKey] w h
    if {!$measuring} { ::layers::flow::draw $element $text $fontKey $x $y $options }
    incr x $w
    set plain 1
    if {$h > $lh} {
        set lh $h
        set plain [expr {[string is entier -strict $h] && $h eq int($h)}]
    }
    if {$x - $x0 > $width} { set width [expr {$x - $x0}] }
    incr count
    set state [list $x $y $x0 $lh $measuring $width $lines $count]
    set ::layers::flow::last [expr {$plain ? $state : "0 0 0 0 0 0 0 0"}]
    return $state
}

proc ::layers::flow::finish {state} {
    lassign [::layers::flow::read $state] x y x0 lh measuring width lines count
    return [set ::layers::flow::last [list $x [expr {$y + $lh}] $x0 $lh $measuring $width $lines $count]]
}

# The next line: at the start x, below the current line (as high as its
# tallest piece), no piece on it yet.
proc ::layers::flow::newline {state} {
    lassign [::layers::flow::read $state] x y x0 lh measuring width lines count
    return [list $x0 [expr {$y + $lh}] $x0 0 $measuring $width [expr {$lines + 1}] 0]
}

# The four flow calls of the views and getTextRegion below: in the canvas
# layer the editor's commands take their names (canvas/canvasNative.def).
proc ::vlDraw::createKeyword {element state text} {
    if {$text eq "!EOF"} { return [::layers::flow::finish $state] }
    if {$text eq "!NL"} { return [::layers::flow::newline $state] }
    return [::layers::flow::place $element $state $text _keyword {}]
}

proc ::vlDraw::createText {element state text options} {
    return [::layers::flow::place $element $state $text _standard $options]
}

proc ::vlDraw::createRefText {element state text options} {
    return [::layers::flow::place $element $state $text _reference $options]
}

proc ::vlDraw::createSeparators {element state separators} {
    set text [join $separators ""]
    if {$text eq ""} { set text "," }
    return [::layers::flow::place $element $state $text _standard {}]
}

# The region the text between two states covers: from where the first piece
# after "before" starts to the end of the last piece before "after".
proc ::vlDraw::getTextRegion {before after} {
    lassign [::layers::flow::read $before] bx by bx0 blh bm bw bl bcount
    lassign [::layers::flow::read $after] ax ay ax0 alh am aw al acount
    if {$acount > $bcount && $bcount > 0} { incr bx $::layers::flow::gap }
    set h $alh
    if {$h < $blh} { set h $blh }
    return [list $bx $by $ax [expr {$ay + $h}]]
}

proc ::vlDraw::getFlowStatePosition {state} {
    lassign [::layers::flow::read $state] x y
    return [list $x $y]
}
