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
# at idle time (a change handler that runs the dialog again never runs
# inside the widget's own binding), as the text typed
# (::layers::shared::editText): a text equal to the model's is not set, any
# other is, however little it differs.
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

namespace eval ::dialogWindow {}

# The dialog object's calls (::SpecialDialogView in the canvas layer).
proc ::dialogWindow::view {method args} {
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
::layers::answer SpecialDialogView ::dialogWindow::view

# The dialog window's procedures and state: its widget, its rows and their
# fields, the runs under way and what waits to be shown.

set ::dialogWindow::window .specialDialog

proc ::dialogWindow::clear {} {
    set w $::dialogWindow::window
    if {[winfo exists $w]} {
        ::layers::focusAway $w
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

# The dialog window's path.
proc ::dialogWindow::path {} { return $::dialogWindow::window }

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
