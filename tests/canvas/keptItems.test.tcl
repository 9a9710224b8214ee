# A redraw keeps the canvas items that the drawing makes again with the
# same words and makes only the others: for every view, the canvas after an
# edit and its redraw holds item for item (kind, coordinates, options,
# tags, stacking order) what a drawing of the edited model into an empty
# canvas holds. A press finds by the items' owners exactly the items a
# walk over every item finds, and the marks near the pointer as a walk
# over every mark finds them.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common exampleViews.tcl]
source [file join $::env(WM_TESTS) common canvasSnapshot.tcl]

# An edit in the view of the element: the text or name of the element in
# the middle of those below it that have one gets a letter more, and the
# one in the middle of those with a position moves.
proc editBelow {element} {
    set named {}
    set placed {}
    set queue [list $element]
    for {set i 0} {$i < [llength $queue]} {incr i} {
        set current [lindex $queue $i]
        foreach role [::c::getSubElements $current] {
            if {[::c::isAggregate $role]} {
                lappend queue {*}[::c::getSubElements $role]
            } elseif {[::c::getRole $role] in {text name} && [::c::getTypeName $role] ne "VLPointer"} {
                lappend named $role
            } elseif {[::c::getRole $role] eq "position"} {
                lappend placed $role
            }
        }
    }
    set edits 0
    if {[llength $named]} {
        set role [lindex $named [expr {[llength $named] / 2}]]
        ::edit::setValue $role "[::c::getValue $role]x"
        incr edits
    }
    if {[llength $placed]} {
        set role [lindex $placed [expr {[llength $placed] / 2}]]
        lassign [::wm::storedPoints $role] x y
        if {![string is double -strict $x]} { set x 0 }
        if {![string is double -strict $y]} { set y 0 }
        ::edit::setValue $role [list [expr {round($x) + 40}] [expr {round($y) + 10}]]
        incr edits
    }
    return $edits
}

# The counts the last redraw of each canvas answered: {kept made deleted}.
proc noteRedraw {command code result op} { set ::redrawCounts($::vlDraw::canvas) $result }
trace add execution ::canvasLayer::redrawEnd leave noteRedraw

wm geometry . 1200x900+0+0
openExample

# The overview and every view of ::viewWindows::table: a window each; the
# overview also with an element selected.
test kept-1 {after an edit, every view's redraw leaves the canvas a fresh drawing would} -body {
    set out {}
    foreach {class processor kind name} $::viewWindows::table {
        if {$kind ne "view"} continue
        if {$class eq "Root"} {
            set c .view.canvas
            set element $::vlAccess::rootNode
            ::vlDraw::clickFkt_std [firstOf WebPage]
        } else {
            set element [firstOf $class]
            set w [::editor::openView $element]
            set c $w.canvas
        }
        update
        array unset ::redrawCounts
        set edits [editBelow $element]
        # A view with nothing to edit is drawn again unchanged.
        if {$edits == 0} { ::viewWindows::draw $w }
        update
        set counts $::redrawCounts($c)
        set redrawn [snapshot $c]
        ::viewWindows::useCanvas $c
        ::canvasLayer::clear
        if {$class eq "Root"} { ::editor::redraw } else { ::viewWindows::draw $w }
        set fresh [snapshot $c]
        lassign $counts kept made deleted
        lappend out [list $class $edits [difference $redrawn $fresh] [expr {[llength $fresh] > 0}] \
                         [expr {$kept > 0 && $kept + $made == [llength $fresh]}]]
    }
    set out
} -cleanup {
    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
} -match glob -result {{DataBase 2 {} 1 1} {FormularDataSourceSelectOption * {} 1 1} {GlobalFrame * {} 1 1} {MetaInformation * {} 1 1} {NavigationBar * {} 1 1} {Root 2 {} 1 1} {StyleSheet * {} 1 1} {WebAction * {} 1 1} {WebPage * {} 1 1}}

# A drag through the canvas's bindings: the items moved are drawn afresh,
# the others kept; the canvas is again a fresh drawing's.
test kept-2 {a drag of a page and its redraw: the moved items are made anew, the rest kept} -body {
    set c .view.canvas
    set page [named WebPage thanks]
    foreach box [lreverse [$c find withtag elem:$page]] {
        if {"handle" ni [$c gettags $box] && [$c itemcget $box -state] ne "hidden"
                && [$c type $box] ne "line"} break
    }
    lassign [$c bbox $box] x1 y1 x2 y2
    set x [expr {int(($x1 + $x2) / 2 - [$c canvasx 0])}]
    set y [expr {int(($y1 + $y2) / 2 - [$c canvasy 0])}]
    event generate $c <Enter> -x $x -y $y
    event generate $c <Motion> -x $x -y $y
    event generate $c <ButtonPress-1> -x $x -y $y -button 1
    event generate $c <B1-Motion> -x [expr {$x + 25}] -y [expr {$y + 15}] -state 256
    event generate $c <ButtonRelease-1> -x [expr {$x + 25}] -y [expr {$y + 15}] -button 1 -state 256
    array unset ::redrawCounts
    update
    set counts $::redrawCounts($c)
    set redrawn [snapshot $c]
    ::canvasLayer::clear
    ::editor::redraw
    lassign $counts kept made deleted
    list [difference $redrawn [snapshot $c]] [expr {$kept > 0 && $made > 0 && $deleted > 0}]
} -result {{} 1}

# The items a press moves: found by their owners, as a walk over every item
# of the canvas finds them, for every draggable element of the overview and
# the database view.
test kept-3 {a press finds the items of the target and of everything inside it} -body {
    set out {}
    foreach {class c} [list WebPage .view.canvas WebAction .view.canvas SubWebZone .view.canvas \
                           DataSourceDB [::editor::openView [firstOf DataBase]].canvas] {
        ::viewWindows::useCanvas $c
        foreach target [elementsOf $::vlAccess::rootNode $class] {
            set walked {}
            foreach item [$c find withtag wm] {
                if {[::canvasLayer::inside [::canvasLayer::itemElement $c $item] $target]} {
                    lappend walked $item
                }
            }
            set found [lsort -integer [::canvasLayer::itemsInside $c $target]]
            if {$found ne [lsort -integer $walked] || [llength $found] == 0} {
                lappend out [list $class [::wm::attr $target name] $found $walked]
            }
        }
        lappend out [::canvasLayer::kept knows $c]
    }
    set out
} -cleanup {
    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
} -result {1 1 1 1}

# An item raised since it was made (a mark shown under the pointer is): the
# redraw makes it anew, where a fresh drawing puts it, and keeps the rest.
test kept-5 {a raised item: the redraw stacks the canvas as a fresh drawing} -body {
    set c .view.canvas
    ::editor::redraw
    set mark [lindex [$c find withtag insertion] 0]
    $c itemconfigure $mark -state normal
    $c raise $mark
    $c itemconfigure $mark -state hidden
    ::canvasLayer::kept touched $c $mark
    ::editor::redraw
    set counts $::redrawCounts($c)
    set redrawn [snapshot $c]
    $c raise [lindex [$c find withtag wm] 0]
    ::editor::redraw
    set unmarked $::redrawCounts($c)
    set again [snapshot $c]
    ::canvasLayer::clear
    ::editor::redraw
    set fresh [snapshot $c]
    list [difference $redrawn $fresh] [difference $again $fresh] [expr {[lindex $counts 0] > 0}] \
        [expr {[lindex $unmarked 0] > 0}]
} -result {{} {} 1 1}

# A canvas whose items changed behind the layer's back (made or deleted
# without it) is drawn afresh, not kept.
test kept-4 {items the layer did not make: the redraw starts from an empty canvas} -body {
    set c .view.canvas
    ::editor::redraw
    $c create rectangle 0 0 5 5 -tags stray
    ::editor::redraw
    set stray [llength [$c find withtag stray]]
    set afterStray $::redrawCounts($c)
    $c delete [lindex [$c find withtag wm] 3]
    ::editor::redraw
    list $stray [lindex $afterStray 0] [lindex $::redrawCounts($c) 0] \
        [expr {[::canvasLayer::kept count $c] == [llength [$c find all]]}]
} -result {0 0 0 1}

# The insertion marks and target areas at points on and around each of
# them: found through the record, as a walk over every mark (the record
# dropped) finds them, on the overview and the database view, with one mark
# raised and moved since it was made (as the pointer and a drag leave one).
test kept-6 {the mark and the area at a point: found through the record as by a walk over all} -body {
    set out {}
    foreach c [list .view.canvas [::editor::openView [firstOf DataBase]].canvas] {
        ::viewWindows::useCanvas $c
        set moved [lindex [$c find withtag insertion] 1]
        $c raise $moved
        $c move $moved 37 11
        ::canvasLayer::kept touched $c $moved
        set points {}
        foreach id [concat [$c find withtag insertion] [$c find withtag insertionRegion]] {
            lassign [$c coords $id] x1 y1 x2 y2
            lappend points $x1 $y1 $x2 $y2 [expr {($x1 + $x2) / 2}] [expr {($y1 + $y2) / 2}] \
                [expr {$x1 - 6}] $y1 [expr {$x2 + 7}] [expr {$y2 + 3}]
        }
        set answers {}
        foreach pass {record walk} {
            set found {}
            foreach {x y} $points {
                lappend found [::insertMarks::markAt $c $x $y] [::insertMarks::regionAt $c $x $y]
            }
            lappend answers $found
            lappend out [::canvasLayer::kept knows $c]
            ::canvasLayer::kept forget $c
        }
        lassign $answers record walk
        lappend out [expr {$record eq $walk}] [expr {[llength [lsort -unique $record]] > 3}] \
            [expr {$moved in $record}]
    }
    set out
} -cleanup {
    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
    ::viewWindows::useCanvas .view.canvas
    ::canvasLayer::clear
    ::editor::redraw
} -result {1 0 1 1 1 1 0 1 1 1}

# What a redraw takes over, word by word: a number the core made (no text
# yet) stands for the text Tcl writes for it, so it matches only the same
# value without a text; texts match texts; a -tags value matches the same
# tags however it is written. Whatever is taken over is what the new words
# would make; an item touched is passed over for the next with its words.
test kept-7 {a take-over matches words by their text, numbers without one by value} -setup {
    canvas .k
    set c .k
} -body {
    set tags [list wm elem:a]
    set cases [list \
        [list text 0 0 -text [expr {1.0}]] [list text 0 0 -text 1] 0 0 \
        [list text 0 0 -text [expr {1.0}]] [list text 0 0 -text [expr {1.0}]] 1 0 \
        [list text 0 0 -text [expr {0.1 + 0.2}]] [list text 0 0 -text [expr {0.3}]] 0 0 \
        [list text 0 0 -text [expr {-0.0}]] [list text 0 0 -text [expr {0.0}]] 0 0 \
        [list text 0 0 -text [expr {5}]] [list text 0 0 -text 05] 0 0 \
        [list text 0 0 -text [expr {5}]] [list text 0 0 -text [expr {5}]] 1 0 \
        [list text 0 0 -text 1.0] [list text 0 0 -text 1.0] 1 0 \
        [list line [expr {10.0}] 0 20 5] [list line [expr {10.5}] 0 20 5] 0 0 \
        [list line [expr {10.0}] 0 20 5 -tags $tags] [list line [expr {10.0}] 0 20 5 -tags $tags] 1 1 \
        [list line 0 0 20 5 -tags "wm  elem:a"] [list line 0 0 20 5 -tags $tags] 1 1 \
        [list text 0 0 -text -tags -anchor nw] [list text 0 0 -text -tags -anchor ne] 0 0 \
        [list text 0 0 -text -tags -tags $tags] [list text 0 0 -text -tags -tags $tags] 1 1 \
        [list text 0 0 -text "a  b" -tags $tags] [list text 0 0 -text [list a b] -tags $tags] 0 1]
    set out {}
    foreach {old new taken owned} $cases {
        $c delete all
        ::canvasLayer::kept clear $c
        ::canvasLayer::kept made $c $old
        ::canvasLayer::kept begin $c
        set id [::canvasLayer::kept take $c $new]
        if {$id eq ""} { ::canvasLayer::kept made $c $new }
        set owners [::canvasLayer::kept itemsOf $c a]
        ::canvasLayer::kept end $c
        set kept [snapshot $c]
        $c delete all
        $c create {*}$new
        set fresh [snapshot $c]
        if {($id ne "") != $taken || [difference $kept $fresh] ne ""
                || [llength $owners] != $owned} {
            lappend out [list $old $new $id $owners $kept $fresh]
        }
    }
    # Two items of the same words, the first touched: the second is taken.
    $c delete all
    ::canvasLayer::kept clear $c
    set words [list rectangle 0 0 [expr {4.0}] 4 -tags $tags]
    set first [::canvasLayer::kept made $c $words]
    set second [::canvasLayer::kept made $c $words]
    ::canvasLayer::kept touched $c $first
    ::canvasLayer::kept begin $c
    set id [::canvasLayer::kept take $c $words]
    lappend out [expr {$id == $second}] [::canvasLayer::kept end $c] [llength [$c find all]]
} -cleanup {
    ::canvasLayer::kept forget $c
    destroy .k
} -result {1 {1 0 1} 1}

# The marks the record answers near a point, at reaches from none to one
# wider than the view: those whose box, as made, lies within reach, in the
# order made, then the one moved since, as a walk over the canvas's marks
# finds them.
proc nearByWalk {c tag x y reach moved} {
    set out {}
    foreach id [$c find withtag $tag] {
        if {$id == $moved} continue
        set xs {}
        set ys {}
        foreach {px py} [$c coords $id] { lappend xs $px; lappend ys $py }
        set xs [lsort -real $xs]
        set ys [lsort -real $ys]
        if {$x >= [lindex $xs 0] - $reach && $x <= [lindex $xs end] + $reach
                && $y >= [lindex $ys 0] - $reach && $y <= [lindex $ys end] + $reach} {
            lappend out $id
        }
    }
    if {$tag in [$c gettags $moved]} { lappend out $moved }
    return $out
}

test kept-8 {the marks near a point: found through the record as by a walk over every mark} -body {
    set c .view.canvas
    ::viewWindows::useCanvas $c
    ::canvasLayer::clear
    ::editor::redraw
    set marks [$c find withtag insertion]
    set moved [lindex $marks 2]
    $c raise $moved
    $c move $moved 37 11
    ::canvasLayer::kept touched $c $moved
    set out {}
    set asked 0
    foreach tag {insertion insertionRegion} {
        set ids [$c find withtag $tag]
        for {set i 0} {$i < [llength $ids]} {incr i 5} {
            lassign [$c coords [lindex $ids $i]] x1 y1 x2 y2
            foreach {x y} [list $x1 $y1 [expr {$x2 + 3.5}] $y2 [expr {$x1 - 31}] [expr {$y1 + 33}]] {
                foreach reach {0 6 40 100000} {
                    set found [::canvasLayer::kept near $c $tag $x $y $reach]
                    set walked [nearByWalk $c $tag $x $y $reach $moved]
                    if {$found ne $walked} { lappend out [list $tag $x $y $reach $found $walked] }
                    incr asked
                }
            }
        }
    }
    list $out [expr {$asked > 40}] [expr {$moved in [::canvasLayer::kept near $c insertion -1e6 -1e6 1]}]
} -cleanup {
    ::canvasLayer::clear
    ::editor::redraw
} -result {{} 1 1}

# A take-over of an item that does not stand at the cursor: the record
# finds it by its signature, and the words match exactly as they match at
# the cursor (kept-7): texts of every length up to past two eight-byte
# words, the same or but for their last character; numbers without a text
# by value; tags however they are written. A first item the new drawing
# does not make again puts the cursor on another item.
test kept-9 {an item found past the cursor: taken only for the same words} -setup {
    canvas .k
    set c .k
} -body {
    set tags [list wm elem:a]
    set cases [list \
        [list text 0 0 -text [expr {1.0}]] [list text 0 0 -text 1] 0 \
        [list text 0 0 -text [expr {1.0}]] [list text 0 0 -text [expr {1.0}]] 1 \
        [list text 0 0 -text [expr {0.1 + 0.2}]] [list text 0 0 -text [expr {0.3}]] 0 \
        [list text 0 0 -text [expr {5}]] [list text 0 0 -text 05] 0 \
        [list line [expr {10.0}] 0 20 5 -tags $tags] [list line [expr {10.0}] 0 20 5 -tags $tags] 1 \
        [list line 0 0 20 5 -tags $tags] [list line 0 0 20 [expr {5}] -tags $tags] 0 \
        [list line 0 0 20 5 -tags "wm  elem:a"] [list line 0 0 20 5 -tags $tags] 1 \
        [list line 0 0 20 5 -tags [list wm elem:a insertion]] [list line 0 0 20 5 -tags $tags] 0 \
        [list text 0 0 -text -tags -anchor nw] [list text 0 0 -text -tags -anchor ne] 0]
    foreach length {1 3 4 7 8 9 15 16 17 24 33} {
        set same [string repeat x $length]
        set other [string repeat x [expr {$length - 1}]]y
        lappend cases [list text 0 0 -text $same -tags $tags] [list text 0 0 -text $same -tags $tags] 1 \
            [list text 0 0 -text $same -tags $tags] [list text 0 0 -text $other -tags $tags] 0
    }
    set out {}
    foreach {old new taken} $cases {
        $c delete all
        ::canvasLayer::kept clear $c
        ::canvasLayer::kept made $c [list rectangle 1 2 3 4 -tags [list wm elem:b]]
        ::canvasLayer::kept made $c $old
        ::canvasLayer::kept begin $c
        set id [::canvasLayer::kept take $c $new]
        if {$id eq ""} { ::canvasLayer::kept made $c $new }
        set counts [::canvasLayer::kept end $c]
        set kept [snapshot $c]
        $c delete all
        $c create {*}$new
        if {($id ne "") != $taken || [difference $kept [snapshot $c]] ne ""
                || $counts ne [list $taken [expr {!$taken}] [expr {2 - $taken}]]} {
            lappend out [list $old $new $id $counts]
        }
    }
    # Past an item of the same owner with other words, to the one with the
    # same words; then the one passed is not taken any more (it stands
    # before the cursor).
    $c delete all
    ::canvasLayer::kept clear $c
    ::canvasLayer::kept made $c [list rectangle 1 2 3 4 -tags [list wm elem:b]]
    set first [::canvasLayer::kept made $c [list line 0 0 5 5 -tags $tags]]
    set second [::canvasLayer::kept made $c [list line 0 0 9 9 -tags $tags]]
    ::canvasLayer::kept begin $c
    lappend out [expr {[::canvasLayer::kept take $c [list line 0 0 9 9 -tags $tags]] == $second}] \
        [::canvasLayer::kept take $c [list line 0 0 5 5 -tags $tags]] [::canvasLayer::kept end $c]
    # An owner of many items none of which is drawn again but the last:
    # after as many steps along its items as the redraw takes, the last is
    # still found.
    $c delete all
    ::canvasLayer::kept clear $c
    for {set i 0} {$i < 20} {incr i} {
        ::canvasLayer::kept made $c [list line 0 0 [expr {$i}] 5 -tags $tags]
    }
    ::canvasLayer::kept begin $c
    for {set i 0} {$i < 19} {incr i} { ::canvasLayer::kept made $c [list line 0 1 $i 5 -tags $tags] }
    ::canvasLayer::kept made $c [list line 0 0 [expr {19}] 5 -tags $tags]
    lappend out [::canvasLayer::kept end $c]
} -cleanup {
    ::canvasLayer::kept forget $c
    destroy .k
} -result {1 {} {1 0 2} {1 19 19}}

# Selections one after another: through the record (each element's items
# looked up by their owner) the canvas looks as through a walk over every
# item (the record dropped), on the overview and the database view; every
# owner's items are the ones tagged with it.
test kept-10 {a selection finds the element's items through the record as a walk over every item} -setup {
    set borders $::vlDraw::noSelectionBorder
} -body {
    set out {}
    set w [::editor::openView [firstOf DataBase]]
    foreach c [list .view.canvas $w.canvas] {
        ::viewWindows::useCanvas $c
        set owners [lsort -unique [lmap id [$c find withtag wm] {::canvasLayer::itemElement $c $id}]]
        set differ {}
        foreach owner $owners {
            if {[lsort -integer [::canvasLayer::elementItems $c $owner]]
                    ne [lsort -integer [$c find withtag elem:$owner]]} {
                lappend differ $owner
            }
        }
        # Every seventh owner, each followed by 0x0 (the owner of the items
        # that have a selected look here).
        set others [lsearch -all -inline -not -exact $owners 0x0]
        set chosen [concat {*}[lmap {e - - - - - -} $others {list $e 0x0}]]
        set looks {}
        foreach pass {record walk} {
            ::canvasLayer::clear
            if {$c eq ".view.canvas"} { ::editor::redraw } else { ::viewWindows::draw $w }
            if {$pass eq "walk"} { ::canvasLayer::kept forget $c }
            # The views draw the items of 0x0 without a selection border.
            dict unset ::vlDraw::noSelectionBorder 0x0
            set look {}
            foreach element $chosen {
                ::vlDraw::clickFkt_std $element
                lappend look [snapshot $c]
            }
            lappend looks $look
            lappend out [::canvasLayer::kept knows $c]
        }
        lassign $looks record walk
        lappend out $differ [expr {[llength $owners] > 10 && [llength $chosen] > 3}] \
            [expr {$record eq $walk}] [expr {[lindex $record 0] ne [lindex $record 1]}]
    }
    set out
} -cleanup {
    set ::vlDraw::noSelectionBorder $borders
    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
    ::viewWindows::useCanvas .view.canvas
    ::canvasLayer::clear
    ::editor::redraw
} -result {1 0 {} 1 1 1 1 0 {} 1 1 1}

# The core's most frequent drawing calls (an item, an insertion line, a
# piece of the text flow) take a short cut past the interpreter while the
# layer's own commands stand under their names; the
# items one way makes are taken over by the other: on every view a redraw
# through the short cut, then one through stand-ins that hand each call to
# the command (the interpreter's way: no short cut taken), then one through
# the short cut again (as many taken as the first time) keep the same
# items (all but those given bindings, which a redraw always makes anew),
# and the canvas stays a fresh drawing's.
test kept-11 {the short cut of the drawing calls and the interpreter take over each other's items} -setup {
    set ::viewsWithTexts 0
    set names {::vlDraw::createObject ::vlDraw::createInsertionLine ::vlDraw::createText
        ::vlDraw::createRefText ::vlDraw::createKeyword ::vlDraw::createSeparators}
    proc standIns {on} {
        foreach name $::names {
            if {$on} {
                rename $name ${name}_command
                proc $name args "${name}_command {*}\$args"
            } else {
                rename $name ""
                rename ${name}_command $name
            }
        }
    }
} -body {
    set out {}
    foreach {class processor kind name} $::viewWindows::table {
        if {$kind ne "view"} continue
        if {$class eq "Root"} {
            set c .view.canvas
            set redraw ::editor::redraw
        } else {
            set w [::editor::openView [firstOf $class]]
            set c $w.canvas
            set redraw [list ::viewWindows::draw $w]
        }
        update
        set fresh [snapshot $c]
        set counts {}
        set taken {}
        set texts {}
        set differences {}
        foreach way {shortCut standIns shortCut} {
            if {$way eq "standIns"} { standIns 1 }
            array unset ::redrawCounts
            ::canvasLayer::forgetNative shortCuts
            ::canvasLayer::forgetNative directTexts
            try { {*}$redraw } finally { if {$way eq "standIns"} { standIns 0 } }
            lappend counts $::redrawCounts($c)
            lappend taken [::canvasLayer::nativeCount shortCuts]
            lappend texts [::canvasLayer::nativeCount directTexts]
            lappend differences [difference [snapshot $c] $fresh]
        }
        lassign [lindex $counts 0] kept made
        lassign $taken first none again
        lassign $texts firstTexts noTexts textsAgain
        if {$firstTexts > 0} { incr ::viewsWithTexts }
        lappend out [list $class [llength [lsort -unique $counts]] \
                         [expr {$kept > 0 && $kept + $made == [llength $fresh]}] \
                         [expr {$first > 0 && $none == 0 && $again == $first}] \
                         [expr {$noTexts == 0 && $textsAgain == $firstTexts}] {*}$differences]
    }
    list $out [expr {$::viewsWithTexts > 0}]
} -cleanup {
    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
    rename standIns ""
} -result {{{DataBase 1 1 1 1 {} {} {}} {FormularDataSourceSelectOption 1 1 1 1 {} {} {}} {GlobalFrame 1 1 1 1 {} {} {}} {MetaInformation 1 1 1 1 {} {} {}} {NavigationBar 1 1 1 1 {} {} {}} {Root 1 1 1 1 {} {} {}} {StyleSheet 1 1 1 1 {} {} {}} {WebAction 1 1 1 1 {} {} {}} {WebPage 1 1 1 1 {} {} {}}} 1}

# A canvas that goes takes the record of its items with it: a view
# window's when the window is closed (each window's canvas has a name of
# its own), and one destroyed or renamed by a script.
test kept-12 {the record of a closed view's canvas and of a destroyed canvas goes} -body {
    set out {}
    set w [::editor::openView [firstOf DataBase]]
    update idletasks
    lappend out [expr {[::canvasLayer::kept count $w.canvas] > 0}]
    ::viewWindows::close $w
    lappend out [::canvasLayer::kept count $w.canvas]
    foreach end {destroy rename} {
        canvas .keptGone
        ::canvasLayer::kept clear .keptGone
        ::canvasLayer::kept made .keptGone {rectangle 0 0 5 5}
        lappend out [::canvasLayer::kept count .keptGone]
        if {$end eq "destroy"} { destroy .keptGone } else { rename .keptGone .keptElsewhere }
        lappend out [::canvasLayer::kept count .keptGone]
    }
    destroy .keptGone
    set out
} -cleanup {
    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
} -result {1 0 1 0 1 0}

cleanupTests
