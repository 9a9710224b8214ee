# fixture.tcl -- what the modelling tests share: tcltest, the model walk, the
# guest-book example, finding its elements, the model as its saved text, a
# command's error, the pointer's window coordinates of a canvas point and
# the keys that type a character; files read and written whole, and fresh
# folders for them.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common modelWalk.tcl]
source [file join $::env(WM_TESTS) common textFiles.tcl]

set example [file normalize [file join $::env(WM_SOURCE) examples guestbook.tcl]]

# The error message of the command (its words), "no error" when it succeeds.
proc errorOf {args} {
    if {![catch {uplevel 1 $args} message]} { return "no error" }
    return $message
}
proc windowXY {c x y} {
    return [list [expr {int($x - [$c canvasx 0])}] [expr {int($y - [$c canvasy 0])}]]
}
proc keysymOf {ch} {
    if {[string is alnum $ch]} { return $ch }
    return [dict get {" " space . period - minus _ underscore} $ch]
}
# The labels of a menu's entries.
proc menuLabels {m} {
    set out {}
    for {set i 0} {$i <= [$m index end]} {incr i} { lappend out [$m entrycget $i -label] }
    return $out
}

# The pointer at a canvas point (entering the canvas, moving there);
# answers the point's window coordinates.
proc pointer {c x y} {
    lassign [windowXY $c $x $y] wx wy
    event generate $c <Enter> -x $wx -y $wy
    event generate $c <Motion> -x $wx -y $wy
    return [list $wx $wy]
}
# Clicks (times clicks: 2 a double click) at a canvas point. A menu the click
# posts is left for the test to read and invoke, without its grab.
proc click {c x y {button 1} {times 1}} {
    lassign [pointer $c $x $y] wx wy
    for {set i 0} {$i < $times} {incr i} {
        event generate $c <ButtonPress-$button> -x $wx -y $wy -button $button
        event generate $c <ButtonRelease-$button> -x $wx -y $wy -button $button \
            -state [expr {128 << $button}]
    }
    update idletasks
    catch {$::canvasPress::menu unpost}
    foreach w [grab current] { grab release $w }
    update
}
# A press at the item's centre, a move by (dx, dy) in two steps, the
# release; then the idle work.
proc drag {c id dx dy} {
    lassign [$c bbox $id] x1 y1 x2 y2
    lassign [pointer $c [expr {($x1 + $x2) / 2}] [expr {($y1 + $y2) / 2}]] wx wy
    event generate $c <ButtonPress-1> -x $wx -y $wy -button 1
    foreach f {0.5 1} {
        event generate $c <Motion> -x [expr {int($wx + $dx * $f)}] -y [expr {int($wy + $dy * $f)}] -state 256
    }
    event generate $c <ButtonRelease-1> -x [expr {$wx + $dx}] -y [expr {$wy + $dy}] -button 1 -state 256
    update
}

# Gives the window the focus for the keys to come. Generated keys go to the
# application's focus window: until the focus has come (or gone to another
# program on the shared display, when they go to the window itself) a key
# would reach the window focused before.
proc focusOn {w} {
    focus -force $w
    for {set i 0} {$i < 100} {incr i} {
        update
        if {[focus] in [list $w ""]} return
        after 20
    }
}
# Where the focus is within the window's toplevel (the focus a program
# beside us on the shared display may take does not count).
proc focusIn {w} { return [focus -lastfor $w] }
