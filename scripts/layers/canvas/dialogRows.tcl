# dialogRows.tcl -- the dialog window's rows: the slots that show the rows
# in view, scrolling, moving the focus along them, and each field's edit
# applied (dialogWindow.tcl makes the window and takes the rows).

# The slot of a widget of the window's rows and the rest of its name (the
# part below the slot's field widget): {} for any other widget.
proc ::dialogWindow::slotOf {x} {
    set prefix $::dialogWindow::window.f
    if {[string first $prefix $x] != 0
            || ![regexp {^([0-9]+)(.*)$} [string range $x [string length $prefix] end] -> slot part]} {
        return {}
    }
    return [list $slot $part]
}

# The scroll bar, while there are more rows than slots.
proc ::dialogWindow::scrollBar {n count top} {
    set s $::dialogWindow::window.scroll
    if {$n <= $count} {
        if {[winfo exists $s]} { destroy $s }
        return
    }
    if {![winfo exists $s]} {
        ttk::scrollbar $s -orient vertical -command ::dialogWindow::yview
        ::dialogWindow::wheelTag $s
    }
    grid $s -row 1 -column 2 -rowspan $count -sticky ns
    $s set [expr {double($top) / $n}] [expr {double($top + $count) / $n}]
}

# The scroll bar's command: moveto a fraction of the rows, or scroll a
# number of rows (units) or of slots (pages). Without arguments, the
# fractions of the rows in view.
proc ::dialogWindow::yview {args} {
    set n [llength [::dialogWindow::orderNow]]
    set count $::dialogWindow::slots
    set top $::dialogWindow::top
    if {[llength $args] == 0} {
        if {$n == 0} { return {0.0 1.0} }
        return [list [expr {double($top) / $n}] [expr {double(min($n, $top + $count)) / $n}]]
    }
    lassign $args how amount what
    if {$how eq "moveto" && [string is double -strict $amount]} {
        set top [expr {round(max(0.0, min(1.0, $amount)) * $n)}]
    } elseif {$how eq "scroll" && [string is integer -strict $amount] && $what in {units pages}} {
        if {$what eq "pages"} { set amount [expr {$amount * max(1, $count)}] }
        incr top $amount
    } else {
        return
    }
    set ::dialogWindow::top $top
    ::dialogWindow::show
    return
}

# Scrolls the row at the place given into view (moving as little as may be)
# and answers its slot.
proc ::dialogWindow::see {at} {
    set count $::dialogWindow::slots
    set top $::dialogWindow::top
    if {$at < $top} {
        set ::dialogWindow::top $at
    } elseif {$at >= $top + $count} {
        set ::dialogWindow::top [expr {$at - $count + 1}]
    }
    ::dialogWindow::show
    return [expr {$at - $::dialogWindow::top + 1}]
}

# Tab and Shift-Tab: to the next (or previous) widget of the row that takes
# the focus, else to the first (or last) of the next row that has one,
# scrolled into view; past the last row on to the first.
proc ::dialogWindow::traverse {from dir} {
    set order [::dialogWindow::orderNow]
    set n [llength $order]
    if {$n == 0} return
    set slot [lindex [::dialogWindow::slotOf $from] 0]
    set top $::dialogWindow::top
    if {$slot ne "" && [info exists ::dialogWindow::slotRow($slot)]} {
        set takers [::dialogWindow::takers $slot]
        set i [lsearch -exact $takers $from]
        if {$i >= 0 && $i + $dir >= 0 && $i + $dir < [llength $takers]} {
            tk::TabToWindow [lindex $takers [expr {$i + $dir}]]
            return
        }
        set at [expr {$top + $slot - 1}]
    } else {
        set at [expr {$dir > 0 ? $top - 1 : $top + $::dialogWindow::slots}]
    }
    for {set k 1} {$k <= $n} {incr k} {
        set next [expr {(($at + $k * $dir) % $n + $n) % $n}]
        lassign $::dialogWindow::look([lindex $order $next]) shape - - enabled
        if {$enabled && [llength [::dialogWindow::shapeTakers x $shape]]} break
    }
    if {$k > $n} return
    set takers [::dialogWindow::takers [::dialogWindow::see $next]]
    tk::TabToWindow [lindex $takers [expr {$dir > 0 ? 0 : "end"}]]
}

# The widgets of a slot that take the focus, in order.
proc ::dialogWindow::takers {slot} {
    if {![info exists ::dialogWindow::slotRow($slot)]
            || ![info exists ::dialogWindow::look($::dialogWindow::slotRow($slot))]} {
        return {}
    }
    lassign $::dialogWindow::look($::dialogWindow::slotRow($slot)) shape - - enabled
    if {!$enabled} { return {} }
    return [::dialogWindow::shapeTakers $::dialogWindow::window.f$slot $shape]
}

proc ::dialogWindow::shapeTakers {f shape} {
    switch -- [lindex $shape 0] {
        reference - shown { return {} }
        colour { return [list $f.e $f.choose] }
        radio {
            set out {}
            for {set i 0} {$i < [lindex $shape 1]} {incr i} { lappend out $f.r$i }
            return $out
        }
        default { return [list $f] }
    }
}

# Shows the row in the slot: the slot's widgets are made where the slot has
# none or other ones than the row's field takes, else given the row's label,
# variable, choices and state.
proc ::dialogWindow::fill {slot row} {
    set w $::dialogWindow::window
    lassign $::dialogWindow::look($row) shape label labelWidth enabled shown
    set l $w.l$slot
    set f $w.f$slot
    # Row 0 is the window's heading.
    set at $slot
    set pad $::dialogWindow::pad
    if {![winfo exists $l]} {
        ttk::label $l -anchor w
        ::dialogWindow::wheelTag $l
        grid $l -row $at -column 0 -sticky w -padx 4 -pady $pad
        grid rowconfigure $w $at -minsize $::dialogWindow::height
    }
    # A width of 0 is the label's own. Texts from the model are cut to what
    # a label shows (layers/common/textFit.tcl), whole in the tooltip.
    $l configure -width [expr {$labelWidth > 0 ? $labelWidth : ""}]
    ::textFit::show $l $label
    if {![info exists ::dialogWindow::slotShape($slot)]
            || $::dialogWindow::slotShape($slot) ne $shape} {
        if {[winfo exists $f]} {
            ::layers::focusAway $f $w
            destroy $f
        }
        ::dialogWindow::make $f $shape $slot $row
        grid $f -row $at -column 1 -sticky ew -padx 4 -pady $pad
        set ::dialogWindow::slotShape($slot) $shape
    }
    if {[info exists ::dialogWindow::slotRow($slot)]} {
        set old $::dialogWindow::slotRow($slot)
        if {$old ne $row && [info exists ::dialogWindow::shownIn($old)]
                && $::dialogWindow::shownIn($old) == $slot} {
            unset ::dialogWindow::shownIn($old)
        }
    }
    set moved [expr {![info exists ::dialogWindow::slotRow($slot)]
                     || $::dialogWindow::slotRow($slot) ne $row}]
    set ::dialogWindow::slotRow($slot) $row
    set ::dialogWindow::shownIn($row) $slot
    ::dialogWindow::setField $f $shape $row $shown $moved
    set state [expr {$enabled ? "!disabled" : "disabled"}]
    foreach x [concat [list $f] [winfo children $f]] {
        if {[catch {$x state $state}]} {
            # (A Tk widget has no state command; a frame has no -state
            # either, and stays as it is.)
            catch {$x configure -state [expr {$enabled ? "normal" : "disabled"}]}
        }
    }
}

# The widgets of a slot's field, of a shape; their commands and bindings
# act on the row the slot shows when they run.
proc ::dialogWindow::make {f shape slot row} {
    set var ::dialogWindow::value($row)
    set commit [list ::dialogWindow::slotCommit $slot]
    switch -- [lindex $shape 0] {
        reference - shown { ttk::label $f -anchor w }
        check { ttk::checkbutton $f -variable $var -offvalue "" -command $commit }
        choice {
            ttk::combobox $f -state readonly
            bind $f <<ComboboxSelected>> [list ::dialogWindow::chosen $slot]
        }
        radio {
            ttk::frame $f
            for {set i 0} {$i < [lindex $shape 1]} {incr i} {
                ttk::radiobutton $f.r$i -variable $var -command $commit
                pack $f.r$i -side left
            }
        }
        colour {
            ttk::frame $f
            ::dialogWindow::makeEntry $f.e $var $commit
            label $f.swatch -width 2 -relief sunken
            ttk::button $f.choose -text ... -width 3
            pack $f.e -side left -fill x -expand 1
            pack $f.swatch $f.choose -side left
        }
        default { ::dialogWindow::makeEntry $f $var $commit }
    }
    foreach x [concat [list $f] [winfo children $f]] { ::dialogWindow::wheelTag $x }
}

proc ::dialogWindow::makeEntry {e var commit} {
    entry $e -textvariable $var
    foreach event {<Return> <FocusOut>} { bind $e $event $commit }
}

# Gives a slot's field widgets the row's value and choices. An entry given
# another row's variable shows the text from its start.
proc ::dialogWindow::setField {f shape row shown moved} {
    set var ::dialogWindow::value($row)
    set current [set $var]
    set stored $::dialogWindow::choices($row)
    switch -- [lindex $shape 0] {
        reference {
            # The element's name, nothing to choose.
            set name ""
            if {![::wm::isNull $current]
                    && [catch {::vlDraw::getSimpleName $current} name]} { set name "" }
            ::textFit::show $f $name
        }
        shown { ::textFit::show $f $current }
        check {
            $f configure -variable $var -onvalue [lindex $stored 0]
            ::textFit::show $f [lindex $shown 0]
        }
        choice {
            $f configure -values $shown
            set at [lsearch -exact $stored $current]
            if {$at >= 0} { $f current $at } else { $f set $current }
        }
        radio {
            set i 0
            foreach a $shown b $stored {
                $f.r$i configure -value $b -variable $var
                ::textFit::show $f.r$i $a
                incr i
            }
        }
        colour {
            ::dialogWindow::setEntry $f.e $var $moved
            $f.swatch configure -background [::canvasLayer::swatchColour $current]
            $f.choose configure -command [list ::dialogWindow::chooseColour $row]
        }
        default { ::dialogWindow::setEntry $f $var $moved }
    }
}

proc ::dialogWindow::setEntry {e var moved} {
    $e configure -textvariable $var
    if {$moved} {
        $e selection clear
        $e icursor 0
        $e xview moveto 0
    }
}

proc ::dialogWindow::drop {slot} {
    set w $::dialogWindow::window
    foreach x [list $w.l$slot $w.f$slot] {
        if {[winfo exists $x]} {
            ::layers::focusAway $x $w
            destroy $x
        }
    }
    if {[info exists ::dialogWindow::slotRow($slot)]} {
        set row $::dialogWindow::slotRow($slot)
        if {[info exists ::dialogWindow::shownIn($row)]
                && $::dialogWindow::shownIn($row) == $slot} {
            unset ::dialogWindow::shownIn($row)
        }
    }
    unset -nocomplain ::dialogWindow::slotRow($slot) ::dialogWindow::slotShape($slot)
    grid rowconfigure $w $slot -minsize 0
}

# The window made taller or shorter (by the user, or by a screen or window
# manager that did not give it the height it asked for): as many slots as
# its height holds.
proc ::dialogWindow::resized {window} {
    set w $::dialogWindow::window
    if {$window ne $w || ![winfo ismapped $w]} return
    set heading [expr {[winfo exists $w.what] ? [winfo reqheight $w.what] : 0}]
    # The close button's row: the button and its padding.
    set button [expr {[winfo exists $w.close] ? [winfo reqheight $w.close] + 10 : 0}]
    set fit [expr {max(1, ([winfo height $w] - $heading - $button) / $::dialogWindow::height)}]
    set slots $::dialogWindow::slots
    if {$fit < $slots || ($fit > $slots && [array size ::dialogWindow::handle] > $slots)} {
        set ::dialogWindow::capacity $fit
        ::dialogWindow::showLater
    }
}

# The number of a new row: the lowest that a removed row left (the free
# numbers are kept in order), else one more than any so far.
proc ::dialogWindow::newRow {} {
    if {[llength $::dialogWindow::freeRows]} {
        set row [lindex $::dialogWindow::freeRows 0]
        set ::dialogWindow::freeRows [lrange $::dialogWindow::freeRows 1 end]
        return $row
    }
    return [incr ::dialogWindow::rows]
}

# A run of the dialog is the calls up to the next idle time: the rows it
# does not hand over again go then. The run keeps one mark per row it was
# handed, so that runs that follow one another before the idle time (a
# model change that redraws many times over) add nothing: a list of the
# handles grew by one handle object per field and run and took a search
# through all of them per row at the idle time.
proc ::dialogWindow::noteRun {row} {
    set ::dialogWindow::run($row) 1
    if {$::dialogWindow::runEnd eq ""} {
        set ::dialogWindow::runEnd [after idle ::dialogWindow::endRun]
    }
}

# An event loop entered inside the run of a dialog (a script of the run
# that calls update) ends no run: the rows not handed over yet would go.
# The end of the run ends it then (::dialogWindow::runEnded).
proc ::dialogWindow::endRun {} {
    set ::dialogWindow::runEnd ""
    if {[::modelEdit::ask busy 0]} return
    foreach {handle row} [array get ::dialogWindow::row] {
        if {[info exists ::dialogWindow::run($row)]} continue
        if {[info exists ::dialogWindow::pending($row)]} {
            after cancel $::dialogWindow::pending($row)
        }
        if {[info exists ::dialogWindow::shownIn($row)]} {
            set ::dialogWindow::slotRow($::dialogWindow::shownIn($row)) ""
        }
        unset -nocomplain ::dialogWindow::row($handle) ::dialogWindow::value($row) \
            ::dialogWindow::choices($row) ::dialogWindow::handle($row) \
            ::dialogWindow::pending($row) ::dialogWindow::look($row) \
            ::dialogWindow::shownIn($row)
        lappend ::dialogWindow::freeRows $row
        set ::dialogWindow::orderKept 0
    }
    set ::dialogWindow::freeRows [lsort -integer $::dialogWindow::freeRows]
    array unset ::dialogWindow::run
    ::dialogWindow::show
}

proc ::dialogWindow::runEnded {} {
    if {[array size ::dialogWindow::run] && $::dialogWindow::runEnd eq ""} {
        set ::dialogWindow::runEnd [after idle ::dialogWindow::endRun]
    }
}
::layers::answer runEnded ::dialogWindow::runEnded

proc ::dialogWindow::chosen {slot} {
    if {![info exists ::dialogWindow::slotRow($slot)]} return
    set row $::dialogWindow::slotRow($slot)
    set at [$::dialogWindow::window.f$slot current]
    if {$at < 0 || ![info exists ::dialogWindow::choices($row)]} return
    set ::dialogWindow::value($row) [lindex $::dialogWindow::choices($row) $at]
    ::dialogWindow::commit $row
}

# The colour a swatch shows for a value: the neutral fill for an empty one
# or one that is no colour.
proc ::canvasLayer::swatchColour {value} {
    set colour [::canvasLayer::checkedColour $value]
    if {$colour eq ""} { return $::canvasLayer::neutralFill }
    return $colour
}

proc ::dialogWindow::chooseColour {row} {
    if {![info exists ::dialogWindow::value($row)]} return
    set handle $::dialogWindow::handle($row)
    set old [::canvasLayer::swatchColour $::dialogWindow::value($row)]
    set colour [::layers::tkDialog tk_chooseColor -initialcolor $old -parent $::dialogWindow::window]
    # While the chooser was open a run may have removed the row and given
    # its number to another field: the colour is then for no field.
    if {$colour eq "" || ![info exists ::dialogWindow::handle($row)]
            || $::dialogWindow::handle($row) ne $handle} return
    set ::dialogWindow::value($row) $colour
    ::dialogWindow::commit $row
}

proc ::dialogWindow::slotCommit {slot} {
    if {[info exists ::dialogWindow::slotRow($slot)]} {
        ::dialogWindow::commit $::dialogWindow::slotRow($slot)
    }
}

# An edit of a row: its value goes to the model at idle time, once; a later
# edit of the same row before then replaces it.
proc ::dialogWindow::commit {row} {
    if {![info exists ::dialogWindow::handle($row)]} return
    set value $::dialogWindow::value($row)
    if {[info exists ::dialogWindow::shownIn($row)]} {
        set swatch $::dialogWindow::window.f$::dialogWindow::shownIn($row).swatch
        if {[winfo exists $swatch]} {
            $swatch configure -background [::canvasLayer::swatchColour $value]
        }
    }
    if {[info exists ::dialogWindow::pending($row)]} {
        after cancel $::dialogWindow::pending($row)
    }
    set ::dialogWindow::pending($row) \
        [after idle [list ::dialogWindow::applyEdit $row $::dialogWindow::handle($row) $value]]
}

proc ::dialogWindow::applyEdit {row handle value} {
    unset -nocomplain ::dialogWindow::pending($row)
    ::layers::shared::editText $handle $value
}

# The edits committed and not yet applied go to the model now: a user who
# closes the window right after Return keeps the value (a text typed and
# not committed is dropped with the window). An edit the model refuses is
# reported as one at idle time would be.
proc ::dialogWindow::flushEdits {} {
    foreach row [array names ::dialogWindow::pending] {
        set id $::dialogWindow::pending($row)
        if {[catch {lindex [after info $id] 0} apply]} continue
        after cancel $id
        if {[catch {uplevel #0 $apply} message options]} {
            after idle [list error $message [dict get $options -errorinfo]]
        }
    }
}

# The user closes the dialog window: what was committed is applied first.
proc ::dialogWindow::close {} {
    ::dialogWindow::flushEdits
    ::dialogWindow::clear
}
