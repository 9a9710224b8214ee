# dialogWindow.tcl -- the dialog window of the canvas layer: the dialog
# object the dialog processors fill, one row per field. canvas.tcl sources
# it; sourcing it again restores it over the recording layer. Its procedures
# and its state live in ::dialogWindow (::dialogWindow::open makes the
# window, ::dialogWindow::close closes it as its close box does). Inside the
# namespace, open and close name these procedures: a file's open or close
# there is written ::open, ::close.

# The dialog object of the dialog processors: a window with one row per
# field, a label and the field's widget. Each renewCreate call hands over
# one field: the role object whose value the field shows and edits, a
# widget kind and an option list (-values, -label, -labelWidth, -enabled).
# A heading above the rows says what the dialog edits.
#
#   Entry            an entry; the value is set on Return or when the entry
#                    loses the focus
#   Color            an entry with a swatch of the colour and a button that
#                    opens the colour chooser
#   Listbox, Option  a choice list of the -values pairs (shown word, stored
#                    word); an Option of one choice is a check box that
#                    stores the choice or ""
#   Radio            one radio button per choice
#   None             the value, shown only
# A Listbox without choices (a reference role) shows the name of the
# element referred to. A field with -enabled false cannot be edited.
#
# A field handed over again for the same role object renews its row in
# place; rows that a later run (the calls up to the next idle time) does
# not hand over again are removed. Every edit sets the model value once,
# through ::edit::setValue, at idle time (a change handler that runs the
# dialog again never runs inside the widget's own binding); a value equal
# to the model's is not set.
#
# The rows are data (the arrays below, by row number); widgets exist only
# for the rows in view. The window has slots, each a label and a field
# widget gridded in one row of the window ($w.l<slot>, $w.f<slot>), as many
# as the window's height holds (at most what the screen does); scrolling
# (the scroll bar, the wheel, Page Up and Down, Tab from the last row in
# view) gives the slots other rows. Tk's cost per X event grows with the
# widgets alive, and its grid's with the square of the widgets it holds: a
# widget per row took seconds for 5,000 parameters.
#
# The state, in ::dialogWindow:
#   row(handle)         the row of a role object
#   handle(row)         the role object of a row; value(row) the value its
#                       widget shows and edits; choices(row) the stored
#                       words of its choices
#   look(row)           {shape label labelWidth enabled shownChoices}
#   order               the rows in the order shown (by row number), valid
#                       while orderKept
#   top                 the place in that order of the row in slot 1
#   slots               the slots made; capacity the most there may be
#   slotRow(slot), shownIn(row), slotShape(slot)
#                       which slot shows which row, and with what widgets

proc ::SpecialDialogView {method args} {
    switch -- $method {
        renewCreate {
            if {[llength $args] != 3} {
                error "wrong # args: should be \"SpecialDialogView renewCreate handle kind options\""
            }
            return [::dialogWindow::field {*}$args]
        }
        clear {
            ::dialogWindow::clear
            return ""
        }
        default { error "SpecialDialogView: unknown method \"$method\"" }
    }
}

# The dialog window's procedures and state: its widget, its rows and their
# fields, the runs under way and what waits to be shown.
namespace eval ::dialogWindow {}

set ::dialogWindow::window .specialDialog

proc ::dialogWindow::clear {} {
    set w $::dialogWindow::window
    if {[winfo exists $w]} {
        ::wm::focusAway $w
        destroy $w
    }
    foreach id [array names ::dialogWindow::pending] {
        after cancel $::dialogWindow::pending($id)
    }
    array unset ::dialogWindow::pending
    foreach later {runEnd showPending} {
        if {[info exists ::dialogWindow::$later] && [set ::dialogWindow::$later] ne ""} {
            after cancel [set ::dialogWindow::$later]
        }
        set ::dialogWindow::$later ""
    }
    foreach name {row value choices handle look slotRow slotShape shownIn} {
        array unset ::dialogWindow::$name
    }
    set ::dialogWindow::rows 0
    set ::dialogWindow::freeRows {}
    unset -nocomplain ::dialogWindow::run
    array set ::dialogWindow::run {}
    set ::dialogWindow::order {}
    set ::dialogWindow::orderKept 1
    set ::dialogWindow::top 0
    set ::dialogWindow::slots 0
    set ::dialogWindow::capacity 1
    set ::dialogWindow::columns {0 0}
}
if {![info exists ::dialogWindow::rows]} { ::dialogWindow::clear }

# The pixels between a row's widgets and the row above and below.
set ::dialogWindow::pad 2

proc ::dialogWindow::open {} {
    set w $::dialogWindow::window
    if {![winfo exists $w]} {
        ::dialogWindow::clear
        toplevel $w
        wm title $w Properties
        wm protocol $w WM_DELETE_WINDOW ::dialogWindow::close
        grid columnconfigure $w 1 -weight 1
        set height [::dialogWindow::rowHeight $w]
        set ::dialogWindow::capacity [expr {max(1, ([winfo screenheight $w] - 160) / $height - 1)}]
        bind $w <Configure> [list ::dialogWindow::resized %W]
        bind $w <<NextWindow>> {::dialogWindow::traverse %W 1; break}
        bind $w <<PrevWindow>> {::dialogWindow::traverse %W -1; break}
        bind $w <Prior> {::dialogWindow::yview scroll -1 pages}
        bind $w <Next> {::dialogWindow::yview scroll 1 pages}
        bind $w <Control-Home> {::dialogWindow::yview moveto 0}
        bind $w <Control-End> {::dialogWindow::yview moveto 1}
        ::dialogWindow::wheelBindings $w ""
        # Below the rows, a button that closes the window as its close box
        # and Escape do.
        ttk::button $w.close -text Close -command ::dialogWindow::close
        ::dialogWindow::wheelTag $w.close
        ::dialogWindow::placeClose
    }
    return $w
}

# The close button, in the grid row after the last slot the window may
# have (a row without widgets takes no room), at the right.
proc ::dialogWindow::placeClose {} {
    set b $::dialogWindow::window.close
    if {![winfo exists $b]} return
    grid $b -row [expr {$::dialogWindow::capacity + 1}] -column 0 -columnspan 3 \
        -sticky e -padx 4 -pady {6 4}
}

# The heading of the window, in row 0 above the rows: what it edits.
proc ::dialogWindow::heading {text} {
    set w [::dialogWindow::open]
    if {![winfo exists $w.what]} {
        ttk::label $w.what -anchor w -font TkHeadingFont
        grid $w.what -row 0 -column 0 -columnspan 3 -sticky ew -padx 4 -pady {4 2}
    }
    ::textFit::show $w.what $text
}

# The wheel scrolls the rows, over any widget of the window: a choice
# list under the pointer would take the wheel for a change of its value.
proc ::dialogWindow::wheelBindings {tag after} {
    bind $tag <MouseWheel> "::dialogWindow::wheel %D$after"
    bind $tag <Button-4> "::dialogWindow::yview scroll -3 units$after"
    bind $tag <Button-5> "::dialogWindow::yview scroll 3 units$after"
}
::dialogWindow::wheelBindings DialogWheel "; break"

proc ::dialogWindow::wheelTag {x} {
    set tags [bindtags $x]
    if {"DialogWheel" ni $tags} { bindtags $x [linsert $tags 0 DialogWheel] }
}

proc ::dialogWindow::wheel {delta} {
    if {![string is integer -strict $delta] || $delta == 0} return
    ::dialogWindow::yview scroll [expr {$delta > 0 ? -3 : 3}] units
}

# The height of a row: the tallest of the widgets a row may hold, and the
# padding above and below. Every row takes it, so that a slot's place is
# its number times the height whatever row it shows.
proc ::dialogWindow::rowHeight {w} {
    if {![info exists ::dialogWindow::height]} {
        set height 1
        set i 0
        foreach make {
            {ttk::combobox} {entry} {ttk::button -text ...} {ttk::checkbutton -text x}
            {ttk::radiobutton -text x} {ttk::label -text x} {label -text x}
        } {
            set sample $w.sample[incr i]
            {*}[linsert $make 1 $sample]
            set height [expr {max($height, [winfo reqheight $sample])}]
            destroy $sample
        }
        set ::dialogWindow::height [expr {$height + 2 * $::dialogWindow::pad}]
    }
    return $::dialogWindow::height
}

# The options of a field; what is missing or ill-formed takes its default.
proc ::dialogWindow::options {options} {
    set out [dict create -label "" -values {} -labelWidth 0 -enabled 1]
    if {[catch {llength $options} n] || $n % 2} { return $out }
    foreach {option value} $options {
        if {[dict exists $out $option]} { dict set out $option $value }
    }
    if {![string is integer -strict [dict get $out -labelWidth]]
            || [dict get $out -labelWidth] < 0} {
        dict set out -labelWidth 0
    }
    if {![string is boolean -strict [dict get $out -enabled]]} { dict set out -enabled 1 }
    # The choices: pairs of shown and stored word.
    set values [dict get $out -values]
    if {[catch {llength $values} n] || $n % 2} { set values {} }
    dict set out -values $values
    return $out
}

# The widgets a field takes, by its kind and its choices: a reference (the
# name of the element referred to), shown (the value), check, choice,
# {radio n}, colour or entry.
proc ::dialogWindow::shape {kind stored} {
    set n [llength $stored]
    switch -- $kind {
        Listbox - Option {
            if {$n == 0 && $kind eq "Listbox"} { return reference }
            if {$n == 1 && $kind eq "Option"} { return check }
            return choice
        }
        Radio { return [list radio $n] }
        None { return shown }
        Color { return colour }
        default { return entry }
    }
}

proc ::dialogWindow::field {handle kind options} {
    ::dialogWindow::open
    set o [::dialogWindow::options $options]
    set new [expr {![info exists ::dialogWindow::row($handle)]}]
    if {$new} {
        set row [::dialogWindow::newRow]
        set ::dialogWindow::row($handle) $row
    } else {
        set row $::dialogWindow::row($handle)
        if {[info exists ::dialogWindow::pending($row)]} {
            after cancel $::dialogWindow::pending($row)
            unset ::dialogWindow::pending($row)
        }
    }
    set ::dialogWindow::handle($row) $handle
    ::dialogWindow::noteRun $row
    if {[catch {::c::getValue $handle} current]} { set current "" }
    set ::dialogWindow::value($row) $current
    set shown {}; set stored {}
    foreach {a b} [dict get $o -values] { lappend shown $a; lappend stored $b }
    set ::dialogWindow::choices($row) $stored
    set ::dialogWindow::look($row) [list [::dialogWindow::shape $kind $stored] \
        [dict get $o -label] [dict get $o -labelWidth] [dict get $o -enabled] $shown]
    if {$new} {
        ::dialogWindow::added $row
    } elseif {[info exists ::dialogWindow::shownIn($row)]} {
        ::dialogWindow::fill $::dialogWindow::shownIn($row) $row
    }
    ::dialogWindow::showLater
    return ""
}

# A new row. One numbered after every other (the rule while a dialog is
# filled) goes to the end of the order, and into a slot of its own at once
# while the window has room for it; any other leaves the order to be sorted
# again when the rows are next shown.
proc ::dialogWindow::added {row} {
    upvar #0 ::dialogWindow::order order
    if {!$::dialogWindow::orderKept || ([llength $order] && $row < [lindex $order end])} {
        set ::dialogWindow::orderKept 0
        return
    }
    lappend order $row
    set slot [expr {$::dialogWindow::slots + 1}]
    if {$::dialogWindow::top + $slot == [llength $order]
            && $slot <= $::dialogWindow::capacity} {
        ::dialogWindow::fill $slot $row
        set ::dialogWindow::slots $slot
    }
}

proc ::dialogWindow::orderNow {} {
    if {!$::dialogWindow::orderKept} {
        set ::dialogWindow::order [lsort -integer [array names ::dialogWindow::handle]]
        set ::dialogWindow::orderKept 1
    }
    return $::dialogWindow::order
}

proc ::dialogWindow::showLater {} {
    if {$::dialogWindow::showPending eq ""} {
        set ::dialogWindow::showPending [after idle ::dialogWindow::show]
    }
}

# Gives the slots the rows from ::dialogWindow::top on: as many slots as
# rows, up to the window's capacity. A slot whose row changes while one of
# its widgets has the focus sets its row's value first (an entry's text is
# set when the entry loses the focus), and the focus follows the row while
# it stays in view.
proc ::dialogWindow::show {} {
    if {$::dialogWindow::showPending ne ""} {
        after cancel $::dialogWindow::showPending
        set ::dialogWindow::showPending ""
    }
    set w $::dialogWindow::window
    if {![winfo exists $w]} return
    set order [::dialogWindow::orderNow]
    set n [llength $order]
    set count [expr {min($n, $::dialogWindow::capacity)}]
    set top [expr {max(0, min($::dialogWindow::top, $n - $count))}]
    set ::dialogWindow::top $top
    lassign [::dialogWindow::slotOf [focus]] focusSlot part
    set focusRow ""
    if {$focusSlot ne "" && [info exists ::dialogWindow::slotRow($focusSlot)]} {
        set focusRow $::dialogWindow::slotRow($focusSlot)
    }
    for {set slot 1} {$slot <= $count} {incr slot} {
        set row [lindex $order [expr {$top + $slot - 1}]]
        if {[info exists ::dialogWindow::slotRow($slot)]
                && $::dialogWindow::slotRow($slot) eq $row} continue
        if {$slot == $focusSlot} { ::dialogWindow::commit $focusRow }
        ::dialogWindow::fill $slot $row
    }
    for {} {$slot <= $::dialogWindow::slots} {incr slot} {
        if {$slot == $focusSlot} { ::dialogWindow::commit $focusRow }
        ::dialogWindow::drop $slot
    }
    set ::dialogWindow::slots $count
    ::dialogWindow::placeClose
    ::dialogWindow::scrollBar $n $count $top
    if {$focusRow ne "" && (![info exists ::dialogWindow::slotRow($focusSlot)]
                            || $::dialogWindow::slotRow($focusSlot) ne $focusRow)} {
        if {[info exists ::dialogWindow::shownIn($focusRow)]} {
            set x $w.f$::dialogWindow::shownIn($focusRow)$part
            if {![winfo exists $x]} { set x $w.f$::dialogWindow::shownIn($focusRow) }
            focus $x
        } else {
            focus $w
        }
    }
    # The columns keep the widest width they had: a row scrolled into view
    # with a narrower label does not move the fields.
    set widths {}
    foreach prefix {l f} column {0 1} widest $::dialogWindow::columns {
        for {set slot 1} {$slot <= $count} {incr slot} {
            set widest [expr {max($widest, [winfo reqwidth $w.$prefix$slot] + 8)}]
        }
        grid columnconfigure $w $column -minsize $widest
        lappend widths $widest
    }
    set ::dialogWindow::columns $widths
}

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
    # a label shows (textFit.tcl), whole in the tooltip.
    $l configure -width [expr {$labelWidth > 0 ? $labelWidth : ""}]
    ::textFit::show $l $label
    if {![info exists ::dialogWindow::slotShape($slot)]
            || $::dialogWindow::slotShape($slot) ne $shape} {
        if {[winfo exists $f]} {
            ::wm::focusAway $f $w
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
            ::wm::focusAway $x $w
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
    if {[llength [info commands ::viewWindows::busy]] && [::viewWindows::busy]} return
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
    set colour [::wm::tkDialog tk_chooseColor -initialcolor $old -parent $::dialogWindow::window]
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
    ::edit::setValue $handle $value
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
