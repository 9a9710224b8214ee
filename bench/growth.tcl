# growth.tcl -- how the cost of the editor's work grows with the model, for
# the overview, the web page view and the database view, on models of
# 1,000 to 100,000 elements. Per view and size (medians of `repeats` runs):
#   open      loading the saved model file (read without running it, as
#             File > Open does) and the first drawing of the view
#   save      writing the model file, and writing its bytes with plain puts
#   generate  generating the site (one run)
#   press     a press on what a drag moves (a page, a table; in the web
#             page view a heading, which no drag moves)
#   motion    a motion of the pointer over that item, per event
#   pick      Tk's own part of a press and of a motion: the same events
#             with the canvas's bindings taken away (Tk looks for the item
#             under the pointer on each of them, over every item)
#   plain     Tk's pick alone, on a motion, over as many plain rectangles
#             as the view has items, made at once into a fresh canvas in a
#             fresh process (Tk's best case): what each press and motion
#             costs in Tk before any binding runs, whatever the view draws
#   release   a drag's release until the view is drawn again (in the web
#             page view an edit of the heading's text until drawn again)
#   floor     the view's items made with plain Tk calls into an empty canvas
# (press, motion, pick, release and floor at the drag sizes only), then the goals as
# ratios within this run, the resident size per model element and per
# canvas item, and its growth over `redraws` drags of the overview at the
# largest drag size. Run inside the editor under a display:
#     xvfb-run -a build/editor --trusted-script bench/growth.tcl ?repeats? ?redraws? ?sizes? ?dragSizes? ?views?
# (lists separated by commas; defaults 5, 1000, 1000,10000,16000,100000,
# 1000,16000, overview,page,database).

set repeats [expr {[llength $argv] > 0 ? [lindex $argv 0] : 5}]
set redraws [expr {[llength $argv] > 1 ? [lindex $argv 1] : 1000}]
set sizes [split [expr {[llength $argv] > 2 ? [lindex $argv 2] : "1000,10000,16000,100000"}] ,]
set dragSizes [split [expr {[llength $argv] > 3 ? [lindex $argv 3] : "1000,16000"}] ,]
set views [split [expr {[llength $argv] > 4 ? [lindex $argv 4] : "overview,page,database"}] ,]

source [file join [file dirname [info script]] common.tcl]
source [file join [file dirname [info script]] rootViewModel.tcl]
source [file join [file dirname [info script]] growthModels.tcl]

# view -> {model builder, class of the element pressed}
set ::bench::table {
    overview {::bench::overviewModel WebPage}
    page     {::bench::pageModel     Heading}
    database {::bench::databaseModel DataSourceDB}
}


# The time of the script in microseconds.
proc ::bench::us {script} {
    set t [clock microseconds]
    uplevel 1 $script
    return [expr {[clock microseconds] - $t}]
}

proc ::bench::ms {us} { return [format %.1f [expr {$us / 1000.0}]] }

# The first element of the class below the root (a walk over a queue).
proc ::bench::firstOf {root class} {
    set queue [list $root]
    for {set i 0} {$i < [llength $queue]} {incr i} {
        set element [lindex $queue $i]
        if {[::wm::className $element] eq $class} { return $element }
        foreach role [::c::getSubElements $element] {
            if {[::c::isAggregate $role]} { lappend queue {*}[::c::getSubElements $role] }
        }
    }
    error "no $class in the model"
}

# The element whose view is measured, in a model of the view's kind.
proc ::bench::shownElement {view root} {
    switch -- $view {
        overview { return $root }
        page { return [::bench::firstOf $root WebPage] }
        database { return [::bench::firstOf $root DataBase] }
    }
}

# Opens the loaded model and the view of its element (the overview is the
# main window's); answers the canvas.
proc ::bench::openView {view root} {
    ::editor::show $root
    if {$view eq "overview"} { return .view.canvas }
    set w [::editor::openView [::bench::shownElement $view $root]]
    update idletasks
    return $w.canvas
}

proc ::bench::closeViews {} {
    foreach w [::viewWindows::windows] { ::viewWindows::close $w }
}

# The canvas made afresh under its name (the items' numbers start again);
# the layer draws on it.
proc ::bench::freshCanvas {c} {
    ::viewWindows::useCanvas $c
    ::canvasLayer::clear
    set manager [winfo manager $c]
    set info [expr {$manager eq "grid" ? [grid info $c] : {}}]
    destroy $c
    canvas $c -width 900 -height 650 -background white -highlightthickness 0
    if {$manager eq "grid"} { grid $c {*}$info }
    ::viewWindows::adoptCanvas $c
    ::insertMarks::adopt $c
    ::canvasPress::adopt $c
    set ::vlDraw::canvas $c
    update idletasks
    return $c
}

# Draws the view on its canvas again, as a redraw after a change does.
proc ::bench::draw {view c} {
    if {$view eq "overview"} {
        ::editor::redraw
        return
    }
    foreach w [::viewWindows::windows] {
        if {"$w.canvas" eq $c} { ::viewWindows::draw $w }
    }
}

# The calls that make the items of a drawing into a fresh canvas, recorded.
proc ::bench::itemCalls {view c} {
    ::bench::freshCanvas $c
    set ::bench::log {}
    rename ::$c ::bench::realCanvas
    proc ::$c {args} {
        if {[lindex $args 0] in {create itemconfigure bind lower raise}} {
            lappend ::bench::log [linsert $args 0 [lindex [info level 0] 0]]
        }
        ::bench::realCanvas {*}$args
    }
    try {
        ::bench::draw $view $c
    } finally {
        rename ::$c ""
        rename ::bench::realCanvas ::$c
    }
    return $::bench::log
}

# The time of making the recorded items into a fresh canvas.
proc ::bench::floor {c calls} {
    ::bench::freshCanvas $c
    set us [::bench::us { foreach call $calls { {*}$call } }]
    update idletasks
    return $us
}

# The item of the element that a press picks (not a handle, hidden or a
# line), topmost; the canvas is scrolled to its corner.
proc ::bench::pressPoint {c element} {
    $c xview moveto 0
    $c yview moveto 0
    update idletasks
    foreach id [lreverse [$c find withtag elem:$element]] {
        if {"handle" ni [$c gettags $id] && [$c itemcget $id -state] ne "hidden"
                && [$c type $id] ne "line"} {
            lassign [$c bbox $id] x1 y1 x2 y2
            return [list [expr {int(($x1 + $x2) / 2 - [$c canvasx 0])}] \
                        [expr {int(($y1 + $y2) / 2 - [$c canvasy 0])}]]
        }
    }
    error "nothing to press for [::wm::className $element]"
}

# The time of the next pointer event the bench makes, in milliseconds: a
# second apart, so that a press is never the second of a double click (an
# event made without a time has the time 0).
set ::bench::eventTime 0
proc ::bench::later {} { return [incr ::bench::eventTime 1000] }

# The events of the pointer made on the canvas at a point, each at a later
# time: pointer type x y ?option value ...?
proc ::bench::pointer {c type x y args} {
    event generate $c <$type> -x $x -y $y -time [::bench::later] {*}$args
}

# Per event, medians of n: a motion over the item a press on the element
# picks, through the canvas's bindings; then, with its bindings taken away
# (Tk's own part: the pick of the item under the pointer), the same motion
# and a press there: {motion pickedMotion pickedPress}. (The press through
# the bindings is the drag's.)
proc ::bench::perEvent {c element n} {
    lassign [::bench::pressPoint $c $element] x y
    ::bench::pointer $c Enter $x $y
    ::bench::pointer $c Motion $x $y
    set tags [bindtags $c]
    set out {}
    foreach bound [list $tags {}] {
        bindtags $c $bound
        set motions {}
        set presses {}
        for {set i 0} {$i < $n} {incr i} {
            lappend motions [::bench::us { ::bench::pointer $c Motion $x [expr {$y + ($i + 1) % 2}] }]
        }
        if {[llength $bound] == 0} {
            for {set i 0} {$i < $n} {incr i} {
                lappend presses [::bench::us { ::bench::pointer $c ButtonPress-1 $x $y -button 1 }]
                ::bench::pointer $c ButtonRelease-1 $x $y -button 1 -state 256
            }
        }
        lappend out [::bench::median $motions]
        if {[llength $presses]} { lappend out [::bench::median $presses] }
    }
    bindtags $c $tags
    update idletasks
    return $out
}

# Tk's pick over n plain rectangles made at once into a fresh canvas of
# the view canvas's size, in a fresh editor process (its memory holds
# nothing else, so the items lie in the order they were made: Tk's best
# case), the pointer over one of them near the middle: the median of a
# motion there, the canvas without bindings.
proc ::bench::plainPick {c n runs} {
    set script [file join $::dir plainPick.tcl]
    set f [open $script w]
    puts $f {
        lassign $argv n width height runs
        canvas .c -width $width -height $height -highlightthickness 0
        pack .c
        set columns [expr {max(1, int(sqrt($n)))}]
        for {set i 0} {$i < $n} {incr i} {
            set x [expr {($i % $columns) * 12}]
            set y [expr {($i / $columns) * 12}]
            .c create rectangle $x $y [expr {$x + 10}] [expr {$y + 10}] -fill white -tags [list wm elem:$i]
        }
        update
        set x [expr {$width / 2 / 12 * 12 + 5}]
        set y [expr {$height / 2 / 12 * 12 + 5}]
        event generate .c <Enter> -x $x -y $y -time 1000
        set times {}
        for {set i 0} {$i < $runs} {incr i} {
            set t [clock microseconds]
            event generate .c <Motion> -x $x -y [expr {$y + ($i + 1) % 2}] -time [expr {2000 + 1000 * $i}]
            lappend times [expr {[clock microseconds] - $t}]
        }
        puts [lindex [lsort -integer $times] [expr {$runs / 2}]]
        exit 0
    }
    close $f
    return [lindex [exec [info nameofexecutable] --trusted-script $script $n [winfo width $c] [winfo height $c] $runs] end]
}

# One drag by dx through the canvas's bindings: the press's time and the
# time from the release until the view is drawn again (in the web page view
# the release changes nothing: an edit of the heading's text is timed
# instead).
proc ::bench::drag {view c element dx} {
    lassign [::bench::pressPoint $c $element] x y
    ::bench::pointer $c Enter $x $y
    ::bench::pointer $c Motion $x $y
    set press [::bench::us { ::bench::pointer $c ButtonPress-1 $x $y -button 1 }]
    foreach step {1 2} {
        ::bench::pointer $c B1-Motion [expr {$x + $dx * $step / 2}] $y -state 256
    }
    set release [::bench::us {
        ::bench::pointer $c ButtonRelease-1 [expr {$x + $dx}] $y -button 1 -state 256
        update idletasks
    }]
    if {$view eq "page"} {
        set role [::wm::role $element text]
        set text [expr {[::c::getValue $role] eq "Heading A" ? "Heading B" : "Heading A"}]
        set release [::bench::us {
            ::edit::setValue $role $text
            update idletasks
        }]
    }
    return [list $press $release]
}

# ---------------------------------------------------------------------------

wm geometry . 1000x800+0+0
update
set dir [file join [pwd] growth-[pid]]
file mkdir $dir
set results [dict create]

foreach view $views {
    lassign [dict get $::bench::table $view] builder pressed
    foreach size $sizes {
        set runs [expr {$size >= 50000 ? min($repeats, 3) : $repeats}]
        ::bench::closeViews
        ::editor::show [::wm::newElement Root]
        lassign [$builder $size] root
        set elements [::bench::count $root]
        set file [file join $dir $view$size.tcl]
        set save {}
        set write {}
        for {set r 0} {$r < $runs} {incr r} {
            lappend save [::bench::us { ::modelFile::save $root $file }]
            set text [::modelFile::text $root [file tail $file]]
            lappend write [::bench::us {
                set f [open $file.bytes w]
                fconfigure $f -encoding utf-8 -translation lf
                puts -nonewline $f $text
                close $f
            }]
        }
        set load {}
        set first {}
        for {set r 0} {$r < $runs} {incr r} {
            ::bench::closeViews
            lappend load [::bench::us { set loaded [::modelFile::load $file] }]
            lappend first [::bench::us { set c [::bench::openView $view $loaded] }]
        }
        set generate [::bench::us {
            if {[catch {::editor::generate [file join $dir site$view$size]} message]} {
                puts "$view $size: the site was not generated: $message"
            }
        }]
        file delete -force [file join $dir site$view$size]
        set row [dict create elements $elements bytes [file size $file] \
                     save [::bench::median $save] write [::bench::median $write] \
                     load [::bench::median $load] first [::bench::median $first] generate $generate \
                     items [llength [$c find all]]]
        if {$size in $dragSizes} {
            set element [::bench::firstOf $loaded $pressed]
            set presses {}
            set releases {}
            set floors {}
            for {set r 0} {$r < $runs} {incr r} {
                lassign [::bench::drag $view $c $element [expr {$r % 2 ? -30 : 30}]] press release
                lappend presses $press
                lappend releases $release
            }
            lassign [::bench::perEvent $c $element [expr {max(11, 2 * $runs + 1)}]] motion pickMotion pickPress
            set plainPick [::bench::plainPick $c [llength [$c find all]] [expr {max(11, 2 * $runs + 1)}]]
            set calls [::bench::itemCalls $view $c]
            for {set r 0} {$r < $runs} {incr r} { lappend floors [::bench::floor $c $calls] }
            ::bench::draw $view $c
            dict set row press [::bench::median $presses]
            dict set row pickPress $pickPress
            dict set row motion $motion
            dict set row pickMotion $pickMotion
            dict set row plainPick $plainPick
            dict set row release [::bench::median $releases]
            dict set row floor [::bench::median $floors]
        }
        dict set results $view $size $row
        set line [format "%-8s %7d elements %7d items: open %s ms (load %s, first drawing %s), save %s ms (writing its %d bytes %s), generate %s ms" \
            $view $elements [dict get $row items] [::bench::ms [expr {[dict get $row load] + [dict get $row first]}]] \
            [::bench::ms [dict get $row load]] [::bench::ms [dict get $row first]] \
            [::bench::ms [dict get $row save]] [dict get $row bytes] [::bench::ms [dict get $row write]] \
            [::bench::ms $generate]]
        if {[dict exists $row press]} {
            append line [format ", press %s ms (Tk's pick %s), motion %s ms (Tk's pick %s; over as many plain items %s), release until drawn %s ms, floor %s ms" \
                [::bench::ms [dict get $row press]] [::bench::ms [dict get $row pickPress]] \
                [::bench::ms [dict get $row motion]] [::bench::ms [dict get $row pickMotion]] \
                [::bench::ms [dict get $row plainPick]] \
                [::bench::ms [dict get $row release]] [::bench::ms [dict get $row floor]]]
        }
        puts $line
        flush stdout
    }
}

# The goals, as ratios within this run.
proc ::bench::at {view size key} {
    if {![dict exists $::results $view $size $key]} { return "" }
    return [dict get $::results $view $size $key]
}
proc ::bench::ratio {what a b goal} {
    if {$a eq "" || $b eq "" || $b == 0} return
    set r [expr {double($a) / $b}]
    puts [format "  %-62s %6.2f  (goal %s) %s" $what $r $goal [expr {$r <= $goal ? "ok" : "MISSED"}]]
}
set big [lindex [lsort -integer $sizes] end]
set small [lsearch -inline -integer -exact $sizes 10000]
set dragBig [lindex [lsort -integer $dragSizes] end]
set dragSmall [lindex [lsort -integer $dragSizes] 0]
puts "goals:"
foreach view $views {
    if {$small ne ""} {
        ::bench::ratio "$view: save $big over save $small" [::bench::at $view $big save] \
            [::bench::at $view $small save] 15
    }
    ::bench::ratio "$view: save $big over writing its bytes" [::bench::at $view $big save] \
        [::bench::at $view $big write] 30
    ::bench::ratio "$view: load $big over its first drawing" [::bench::at $view $big load] \
        [::bench::at $view $big first] 0.5
    ::bench::ratio "$view: press $dragBig over press $dragSmall" [::bench::at $view $dragBig press] \
        [::bench::at $view $dragSmall press] 3
    set motions [list [::bench::at $view $dragBig motion] [::bench::at $view $dragSmall motion]]
    if {[lindex $motions 1] ne "" && [lindex $motions 1] > 0} {
        puts [format "  %-62s %6.2f" "$view: motion $dragBig over motion $dragSmall" \
                  [expr {double([lindex $motions 0]) / [lindex $motions 1]}]]
    }
    foreach what {press motion} {
        foreach size [list $dragSmall $dragBig] {
            set all [::bench::at $view $size $what]
            set pick [::bench::at $view $size pick[string totitle $what]]
            if {$all eq "" || $pick eq ""} continue
            puts [format "  %-62s %6.1f of %.1f ms" "$view: $what $size, Tk's own pick" \
                      [expr {$pick / 1000.0}] [expr {$all / 1000.0}]]
        }
    }
    set plain [::bench::at $view $dragBig plainPick]
    set smallPress [::bench::at $view $dragSmall press]
    if {$plain ne "" && $smallPress ne "" && $smallPress > 0} {
        puts [format "  %-62s %6.2f" "$view: Tk's pick (a motion) over $dragBig's items made plain, over press $dragSmall" \
                  [expr {double($plain) / $smallPress}]]
    }
    ::bench::ratio "$view: release until drawn $dragBig over its floor" \
        [::bench::at $view $dragBig release] [::bench::at $view $dragBig floor] 1.0
}

# Memory: the overview at the largest drag size, built afresh.
::bench::closeViews
::editor::show [::wm::newElement Root]
update
set before [::bench::residentKb]
lassign [::bench::overviewModel $dragBig] root
set elements [::bench::count $root]
set built [::bench::residentKb]
::editor::show $root
update
set c .view.canvas
set items [llength [$c find all]]
set drawn [::bench::residentKb]
puts [format "memory: %.2f kB per model element (%d elements), %.2f kB per canvas item (%d items)" \
          [expr {double($built - $before) / $elements}] $elements \
          [expr {double($drawn - $built) / max($items, 1)}] $items]
set element [::bench::firstOf $root WebPage]
for {set r 0} {$r < 10} {incr r} { ::bench::drag overview $c $element [expr {$r % 2 ? -30 : 30}] }
set warm [::bench::residentKb]
set t [clock milliseconds]
for {set r 0} {$r < $redraws} {incr r} { ::bench::drag overview $c $element [expr {$r % 2 ? -30 : 30}] }
set after [::bench::residentKb]
puts [format "memory over %d drags with redraws at %d elements: %d kB before, %d kB after, grew by %d kB (%.0f ms each)" \
          $redraws $elements $warm $after [expr {$after - $warm}] \
          [expr {double([clock milliseconds] - $t) / max($redraws, 1)}]]
file delete -force $dir
exit 0
