# pictograms.tcl -- the small pictures the patterns and views name
# (img::navi, img::database ...): 16 x 16 Tk photo images drawn here shape by
# shape from one table, so that each is recognisable at a glance.

namespace eval ::img {}
namespace eval ::pictogram {
    variable size 16

    # name -> the shapes drawn in order on a transparent 16 x 16 image:
    #   fill  colour x1 y1 x2 y2     a filled rectangle, x2 and y2 excluded
    #   box   colour x1 y1 x2 y2     its one-pixel outline (x2, y2 included)
    #   line  colour x1 y1 x2 y2     a line, both ends included
    #   disc  colour cx cy r         a filled circle
    #   ring  colour cx cy r         a circle's outline
    #   dots  colour {x y ...}       single pixels
    variable shapes {
        navi {
            fill #194299 0 3 16 13
            fill #ffffff 1 5 5 11   fill #ffffff 6 5 10 11   fill #ffd700 11 5 15 11
            line #194299 2 8 3 8    line #194299 7 8 8 8     line #194299 12 8 13 8
        }
        database {
            fill #c98b4f 4 1 12 2   fill #c98b4f 2 2 14 4
            fill #8b5a2b 2 4 14 13  fill #8b5a2b 4 13 12 14
            line #5a3a1b 2 4 13 4   line #5a3a1b 2 7 13 7  line #5a3a1b 2 10 13 10
        }
        database1 {
            fill #8b5a2b 3 4 13 13  fill #8b5a2b 4 13 12 15
            fill #c98b4f 4 2 12 5   line #5a3a1b 3 5 12 5
            line #5a3a1b 3 8 12 8   line #5a3a1b 3 11 12 11
            dots #5a3a1b {3 4 12 4 3 13 12 13}
        }
        php {
            fill #777bb3 4 3 12 4   fill #777bb3 2 4 14 5  fill #777bb3 1 5 15 11
            fill #777bb3 2 11 14 12 fill #777bb3 4 12 12 13
            line #000000 2 6 2 11   line #000000 3 6 4 6   line #000000 3 8 4 8   dots #000000 {4 7}
            line #000000 6 5 6 10   line #000000 7 7 8 7   line #000000 8 8 8 10
            line #000000 10 6 10 11 line #000000 11 6 12 6 line #000000 11 8 12 8 dots #000000 {12 7}
        }
        FormularTextElement {
            fill #ffffff 0 4 16 12  box #000000 0 4 15 11
            line #808080 2 8 8 8    line #000000 10 6 10 9  dots #000000 {9 6 11 6 9 9 11 9}
        }
        FormularPasswordElement {
            fill #ffffff 0 4 16 12  box #000000 0 4 15 11
            disc #000000 3 7 1      disc #000000 7 7 1      disc #000000 11 7 1
        }
        FormularFileElement {
            fill #ffffff 0 9 16 15  box #000000 0 9 15 14  line #808080 2 12 8 12
            fill #f5deb3 3 1 13 8   fill #f5deb3 3 0 7 1   box #8b7355 3 1 12 7
            line #8b7355 3 0 6 0    line #8b7355 3 3 12 3
        }
        Textarea {
            fill #ffffff 0 1 16 15  box #000000 0 1 15 14
            fill #c0c0c0 12 2 15 14 line #000000 12 2 12 13 fill #606060 13 4 15 7
            line #808080 2 4 9 4    line #808080 2 7 10 7  line #808080 2 10 8 10
        }
        select3 {
            fill #ffffff 0 4 16 12  box #000000 0 4 15 11
            fill #c0c0c0 10 5 15 11 line #000000 10 5 10 10
            line #000000 11 7 14 7  line #000000 12 8 13 8  line #808080 2 8 7 8
        }
        Submit {
            fill #c0c0c0 0 3 16 13  line #ffffff 0 3 15 3  line #ffffff 0 3 0 12
            line #404040 1 12 15 12 line #404040 15 4 15 12
            line #000000 4 8 10 8   line #000000 8 6 10 8  line #000000 8 10 10 8
        }
        Checkbox0 {
            fill #ffffff 2 2 14 14  box #000000 2 2 13 13
        }
        Checkbox1 {
            fill #ffffff 2 2 14 14  box #000000 2 2 13 13
            line #2e8b57 4 8 6 10   line #2e8b57 6 10 11 4  line #2e8b57 4 9 6 11  line #2e8b57 6 11 11 5
        }
        Radio0 {
            disc #ffffff 8 8 6      ring #000000 8 8 6
        }
        Radio1 {
            disc #ffffff 8 8 6      ring #000000 8 8 6     disc #2e8b57 8 8 3
        }
        check2 {
            line #2e8b57 1 8 5 12   line #2e8b57 5 12 14 2
            line #2e8b57 1 9 5 13   line #2e8b57 5 13 14 3
            line #2e8b57 2 9 5 12   line #2e8b57 5 11 13 2
        }
        dot1 {
            disc #000000 8 8 3
        }
        constant {
            disc #daa520 8 8 7      ring #8b6914 8 8 7
            line #000000 4 6 11 6   line #000000 4 7 11 7
            line #000000 4 9 11 9   line #000000 4 10 11 10
        }
        stylesheet1 {
            fill #ffffff 2 0 12 16  box #000000 2 0 14 15  fill #ffffff 12 1 14 4
            line #000000 11 0 14 3  line #000000 11 0 11 3  line #000000 11 3 14 3
            fill #9932cc 4 5 12 7   fill #dc143c 4 8 10 10  fill #2e8b57 4 11 12 13
        }
        bubble1 {
            fill #87ceeb 1 2 15 10  box #4682b4 1 2 14 9
            line #4682b4 4 10 4 14  line #4682b4 4 14 8 10  fill #87ceeb 5 10 7 12
            dots #87ceeb {5 12}
            line #ffffff 3 5 11 5   line #ffffff 3 7 8 7
        }
        meta1 {
            fill #708090 4 3 15 13  line #708090 3 4 3 12  line #708090 2 5 2 11
            line #708090 1 6 1 10   dots #708090 {0 7 0 8 0 9}
            disc #ffffff 5 8 1
            line #ffffff 8 6 13 6   line #ffffff 8 8 12 8  line #ffffff 8 10 13 10
        }
        limit2 {
            line #606060 2 2 13 2   line #606060 2 5 13 5  line #606060 2 8 13 8
            fill #cd5c5c 0 10 16 13 line #ffffff 2 11 13 11
        }
        Table {
            fill #ffffff 0 1 16 15  fill #a9a9a9 0 1 16 5  box #404040 0 1 15 14
            line #404040 5 1 5 14   line #404040 10 1 10 14
            line #404040 0 5 15 5   line #404040 0 8 15 8   line #404040 0 11 15 11
        }
        Filter {
            fill #4682b4 1 1 15 4   line #4682b4 3 4 12 4  line #4682b4 4 5 11 5
            line #4682b4 5 6 10 6   fill #4682b4 6 7 10 13 fill #4682b4 7 13 9 15
            line #ffffff 2 2 13 2
        }
        missing {
            fill #ffffff 1 1 15 15  box #ff00ff 0 0 15 15
            line #ff0000 3 3 12 12  line #ff0000 3 12 12 3
            line #ff0000 4 3 12 11  line #ff0000 3 11 11 3
        }
    }
}

proc ::pictogram::line {img colour x1 y1 x2 y2} {
    set dx [expr {abs($x2 - $x1)}]; set sx [expr {$x1 < $x2 ? 1 : -1}]
    set dy [expr {-abs($y2 - $y1)}]; set sy [expr {$y1 < $y2 ? 1 : -1}]
    set err [expr {$dx + $dy}]
    # At most one step per pixel of the longer side.
    for {set n 0} {$n <= $dx - $dy} {incr n} {
        ::pictogram::dot $img $colour $x1 $y1
        if {$x1 == $x2 && $y1 == $y2} break
        set e2 [expr {2 * $err}]
        if {$e2 >= $dy} { incr err $dy; incr x1 $sx }
        if {$e2 <= $dx} { incr err $dx; incr y1 $sy }
    }
}

proc ::pictogram::dot {img colour x y} {
    variable size
    if {$x < 0 || $y < 0 || $x >= $size || $y >= $size} return
    $img put $colour -to $x $y
}

# Pixels whose centre lies within r + 0.5 of the centre (ring: within one
# pixel of that edge).
proc ::pictogram::circle {img colour cx cy r filled} {
    set outer [expr {($r + 0.5) * ($r + 0.5)}]
    set inner [expr {($r - 0.5) * ($r - 0.5)}]
    for {set y [expr {$cy - $r}]} {$y <= $cy + $r} {incr y} {
        for {set x [expr {$cx - $r}]} {$x <= $cx + $r} {incr x} {
            set d [expr {($x - $cx) * ($x - $cx) + ($y - $cy) * ($y - $cy)}]
            if {$d <= $outer && ($filled || $d >= $inner)} { ::pictogram::dot $img $colour $x $y }
        }
    }
}

# Draws one pictogram's shapes into the image.
proc ::pictogram::draw {img shapes} {
    variable size
    set i 0
    set n [llength $shapes]
    while {$i < $n} {
        set op [lindex $shapes $i]
        set colour [lindex $shapes [expr {$i + 1}]]
        switch -- $op {
            fill {
                lassign [lrange $shapes $i+2 $i+5] x1 y1 x2 y2
                $img put $colour -to $x1 $y1 $x2 $y2
                incr i 6
            }
            box {
                lassign [lrange $shapes $i+2 $i+5] x1 y1 x2 y2
                foreach {a b c d} [list $x1 $y1 $x2 $y1 $x1 $y2 $x2 $y2 $x1 $y1 $x1 $y2 $x2 $y1 $x2 $y2] {
                    ::pictogram::line $img $colour $a $b $c $d
                }
                incr i 6
            }
            line {
                ::pictogram::line $img $colour {*}[lrange $shapes $i+2 $i+5]
                incr i 6
            }
            disc - ring {
                lassign [lrange $shapes $i+2 $i+4] cx cy r
                ::pictogram::circle $img $colour $cx $cy $r [expr {$op eq "disc"}]
                incr i 5
            }
            dots {
                foreach {x y} [lindex $shapes $i+2] { ::pictogram::dot $img $colour $x $y }
                incr i 3
            }
            default { error "unknown pictogram shape \"$op\"" }
        }
    }
}

# Makes every pictogram the table names that does not exist yet; answers
# their image names.
proc ::pictogram::makeAll {} {
    variable shapes
    variable size
    set made {}
    foreach {name drawing} $shapes {
        set img img::$name
        lappend made $img
        if {$img in [image names]} continue
        # Made at global level: the image's command is then ::img::<name>,
        # callable from anywhere under the image's own name.
        uplevel #0 [list image create photo $img -width $size -height $size]
        ::pictogram::draw ::$img $drawing
    }
    return $made
}
