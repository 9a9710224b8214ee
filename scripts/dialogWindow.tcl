# dialogWindow.tcl -- the dialog window of the canvas layer: the dialog
# object the dialog processors fill, one row per field. canvas.tcl sources
# it; sourcing it again restores it over the recording layer.

# The dialog object of the dialog processors: a window with one row per
# field, a label and the field's widget. Each renewCreate call hands over
# one field: the role object whose value the field shows and edits, a
# widget kind and an option list (-values, -label, -labelWidth, -enabled).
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

proc ::SpecialDialogView {method args} {
    switch -- $method {
        renewCreate {
            if {[llength $args] != 3} {
                error "wrong # args: should be \"SpecialDialogView renewCreate handle kind options\""
            }
            return [::canvasLayer::dialogField {*}$args]
        }
        clear {
            ::canvasLayer::dialogClear
            return ""
        }
        default { error "SpecialDialogView: unknown method \"$method\"" }
    }
}

set ::canvasLayer::dialog .specialDialog

proc ::canvasLayer::dialogClear {} {
    set w $::canvasLayer::dialog
    if {[winfo exists $w]} { destroy $w }
    foreach id [array names ::canvasLayer::dialogPending] {
        after cancel $::canvasLayer::dialogPending($id)
    }
    array unset ::canvasLayer::dialogPending
    if {[info exists ::canvasLayer::dialogRunEnd] && $::canvasLayer::dialogRunEnd ne ""} {
        after cancel $::canvasLayer::dialogRunEnd
    }
    array unset ::canvasLayer::dialogRow
    array unset ::canvasLayer::dialogValue
    array unset ::canvasLayer::dialogChoices
    array unset ::canvasLayer::dialogHandle
    set ::canvasLayer::dialogRows 0
    set ::canvasLayer::dialogFreeRows {}
    unset -nocomplain ::canvasLayer::dialogRun
    array set ::canvasLayer::dialogRun {}
    set ::canvasLayer::dialogRunEnd ""
}
if {![info exists ::canvasLayer::dialogRows]} { ::canvasLayer::dialogClear }

proc ::canvasLayer::dialogWindow {} {
    set w $::canvasLayer::dialog
    if {![winfo exists $w]} {
        ::canvasLayer::dialogClear
        toplevel $w
        wm title $w Properties
        wm protocol $w WM_DELETE_WINDOW ::canvasLayer::dialogClear
        grid columnconfigure $w 1 -weight 1
    }
    return $w
}

# The options of a field; what is missing or ill-formed takes its default.
proc ::canvasLayer::dialogOptions {options} {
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

proc ::canvasLayer::dialogField {handle kind options} {
    set w [::canvasLayer::dialogWindow]
    set o [::canvasLayer::dialogOptions $options]
    if {[info exists ::canvasLayer::dialogRow($handle)]} {
        set row $::canvasLayer::dialogRow($handle)
        foreach child [list $w.l$row $w.f$row] { if {[winfo exists $child]} { destroy $child } }
        if {[info exists ::canvasLayer::dialogPending($row)]} {
            after cancel $::canvasLayer::dialogPending($row)
            unset ::canvasLayer::dialogPending($row)
        }
    } else {
        set row [::canvasLayer::dialogNewRow]
        set ::canvasLayer::dialogRow($handle) $row
    }
    set ::canvasLayer::dialogHandle($row) $handle
    ::canvasLayer::dialogNoteRun $row
    if {[catch {::c::getValue $handle} current]} { set current "" }
    set var ::canvasLayer::dialogValue($row)
    set $var $current
    set shown {}; set stored {}
    foreach {a b} [dict get $o -values] { lappend shown $a; lappend stored $b }
    set ::canvasLayer::dialogChoices($row) $stored

    # A width of 0 is the label's own: the option is given only when set,
    # in the one call that makes the label. Texts from the model are cut to
    # what a label shows (textFit.tcl), whole in the tooltip.
    set label [dict get $o -label]
    set labelOptions [list -text [::textFit::fit $label] -anchor w]
    if {[dict get $o -labelWidth] > 0} { lappend labelOptions -width [dict get $o -labelWidth] }
    ttk::label $w.l$row {*}$labelOptions
    ::textFit::keep $w.l$row $label [lindex $labelOptions 1]
    set f $w.f$row
    set commit [list ::canvasLayer::dialogCommit $row]
    switch -- $kind {
        Listbox - Option {
            if {[llength $stored] == 0 && $kind eq "Listbox"} {
                # A reference: the element's name, nothing to choose.
                set name ""
                if {$current ne "" && $current ne "0x0"
                        && [catch {::vlDraw::getSimpleName $current} name]} { set name "" }
                ttk::label $f -anchor w
                ::textFit::show $f $name
            } elseif {[llength $stored] == 1 && $kind eq "Option"} {
                ttk::checkbutton $f -variable $var \
                    -onvalue [lindex $stored 0] -offvalue "" -command $commit
                ::textFit::show $f [lindex $shown 0]
            } else {
                ttk::combobox $f -values $shown -state readonly
                set at [lsearch -exact $stored $current]
                if {$at >= 0} { $f current $at } else { $f set $current }
                bind $f <<ComboboxSelected>> [::canvasLayer::bindScript ::canvasLayer::dialogChosen $row $f]
            }
        }
        Radio {
            ttk::frame $f
            foreach a $shown b $stored {
                set i [llength [winfo children $f]]
                ttk::radiobutton $f.r$i -value $b -variable $var -command $commit
                ::textFit::show $f.r$i $a
                pack $f.r$i -side left
            }
        }
        None {
            ttk::label $f -anchor w
            ::textFit::show $f $current
        }
        Color {
            ttk::frame $f
            ::canvasLayer::dialogEntry $f.e $var $current $commit
            label $f.swatch -width 2 -relief sunken \
                -background [::canvasLayer::swatchColour $current]
            ttk::button $f.choose -text ... -width 3 \
                -command [::canvasLayer::bindScript ::canvasLayer::dialogChooseColour $row]
            pack $f.e -side left -fill x -expand 1
            pack $f.swatch $f.choose -side left
        }
        default { ::canvasLayer::dialogEntry $f $var $current $commit }
    }
    if {![dict get $o -enabled]} {
        foreach x [concat [list $f] [winfo children $f]] {
            if {[catch {$x state disabled}]} { catch {$x configure -state disabled} }
        }
    }
    lassign [::canvasLayer::dialogPlace $w $row] master at
    grid $w.l$row -in $master -row $at -column 0 -sticky w -padx 4 -pady 2
    grid $f -in $master -row $at -column 1 -sticky ew -padx 4 -pady 2
    return ""
}

# Where a row goes: {master, row in it}. The time Tk's grid takes grows
# with the square of the widgets it holds (5,000 fields took seconds): the
# first dialogBlock rows lie in the window itself, each further dialogBlock
# rows in a block of their own, a frame gridded in the window below them.
set ::canvasLayer::dialogBlock 100
proc ::canvasLayer::dialogPlace {w row} {
    set block $::canvasLayer::dialogBlock
    set k [expr {($row - 1) / $block}]
    if {$k == 0} { return [list $w $row] }
    set b $w.block$k
    if {![winfo exists $b]} {
        frame $b
        grid columnconfigure $b 1 -weight 1
        grid $b -row [expr {$block + $k}] -column 0 -columnspan 2 -sticky ew
    }
    return [list $b [expr {$row - $k * $block}]]
}

# An entry of a row: made on an empty variable and given its text after.
# Made on its text, an entry lays the text out twice (once for the value,
# once more as it takes its options), and Tk's text measuring waits for the
# X server at every tenth measure when a window was made since the last
# wait (each row's ttk label makes one): the text given after is measured
# once.
proc ::canvasLayer::dialogEntry {e var value commit} {
    set $var ""
    entry $e -textvariable $var
    set $var $value
    foreach event {<Return> <FocusOut>} { bind $e $event $commit }
}

# The number of a new row: the lowest that a removed row left (the free
# numbers are kept in order), else one more than any so far. Tk keeps every
# widget name it has seen for the session; reusing the numbers bounds the
# names the dialog makes by the most rows it has shown at once.
proc ::canvasLayer::dialogNewRow {} {
    if {[llength $::canvasLayer::dialogFreeRows]} {
        set row [lindex $::canvasLayer::dialogFreeRows 0]
        set ::canvasLayer::dialogFreeRows [lrange $::canvasLayer::dialogFreeRows 1 end]
        return $row
    }
    return [incr ::canvasLayer::dialogRows]
}

# A run of the dialog is the calls up to the next idle time: the rows it
# does not hand over again go then. The run keeps one mark per row it was
# handed, so that runs that follow one another before the idle time (a
# model change that redraws many times over) add nothing: a list of the
# handles grew by one handle object per field and run and took a search
# through all of them per row at the idle time.
proc ::canvasLayer::dialogNoteRun {row} {
    set ::canvasLayer::dialogRun($row) 1
    if {$::canvasLayer::dialogRunEnd eq ""} {
        set ::canvasLayer::dialogRunEnd [after idle ::canvasLayer::dialogEndRun]
    }
}

# An event loop entered inside the run of a dialog (a script of the run
# that calls update) ends no run: the rows not handed over yet would go.
# The end of the run ends it then (dialogRunEnded).
proc ::canvasLayer::dialogEndRun {} {
    set ::canvasLayer::dialogRunEnd ""
    if {[llength [info commands ::viewWindows::busy]] && [::viewWindows::busy]} return
    set w $::canvasLayer::dialog
    foreach {handle row} [array get ::canvasLayer::dialogRow] {
        if {[info exists ::canvasLayer::dialogRun($row)]} continue
        foreach child [list $w.l$row $w.f$row] { if {[winfo exists $child]} { destroy $child } }
        if {[info exists ::canvasLayer::dialogPending($row)]} {
            after cancel $::canvasLayer::dialogPending($row)
        }
        unset -nocomplain ::canvasLayer::dialogRow($handle) ::canvasLayer::dialogValue($row) \
            ::canvasLayer::dialogChoices($row) ::canvasLayer::dialogHandle($row) \
            ::canvasLayer::dialogPending($row)
        lappend ::canvasLayer::dialogFreeRows $row
    }
    set ::canvasLayer::dialogFreeRows [lsort -integer $::canvasLayer::dialogFreeRows]
    array unset ::canvasLayer::dialogRun
}

proc ::canvasLayer::dialogRunEnded {} {
    if {[array size ::canvasLayer::dialogRun] && $::canvasLayer::dialogRunEnd eq ""} {
        set ::canvasLayer::dialogRunEnd [after idle ::canvasLayer::dialogEndRun]
    }
}

proc ::canvasLayer::dialogChosen {row combobox} {
    set at [$combobox current]
    if {$at < 0 || ![info exists ::canvasLayer::dialogChoices($row)]} return
    set ::canvasLayer::dialogValue($row) [lindex $::canvasLayer::dialogChoices($row) $at]
    ::canvasLayer::dialogCommit $row
}

# The colour a swatch shows for a value: the neutral fill for an empty one
# or one that is no colour.
proc ::canvasLayer::swatchColour {value} {
    set colour [::canvasLayer::checkedColour $value]
    if {$colour eq ""} { return $::canvasLayer::neutralFill }
    return $colour
}

proc ::canvasLayer::dialogChooseColour {row} {
    if {![info exists ::canvasLayer::dialogValue($row)]} return
    set handle $::canvasLayer::dialogHandle($row)
    set old [::canvasLayer::swatchColour $::canvasLayer::dialogValue($row)]
    set colour [tk_chooseColor -initialcolor $old -parent $::canvasLayer::dialog]
    # While the chooser was open a run may have removed the row and given
    # its number to another field: the colour is then for no field.
    if {$colour eq "" || ![info exists ::canvasLayer::dialogHandle($row)]
            || $::canvasLayer::dialogHandle($row) ne $handle} return
    set ::canvasLayer::dialogValue($row) $colour
    ::canvasLayer::dialogCommit $row
}

# An edit of a row: its value goes to the model at idle time, once; a later
# edit of the same row before then replaces it.
proc ::canvasLayer::dialogCommit {row} {
    if {![info exists ::canvasLayer::dialogHandle($row)]} return
    set value $::canvasLayer::dialogValue($row)
    set swatch $::canvasLayer::dialog.f$row.swatch
    if {[winfo exists $swatch]} {
        $swatch configure -background [::canvasLayer::swatchColour $value]
    }
    if {[info exists ::canvasLayer::dialogPending($row)]} {
        after cancel $::canvasLayer::dialogPending($row)
    }
    set ::canvasLayer::dialogPending($row) \
        [after idle [list ::canvasLayer::dialogApply $row $::canvasLayer::dialogHandle($row) $value]]
}

proc ::canvasLayer::dialogApply {row handle value} {
    unset -nocomplain ::canvasLayer::dialogPending($row)
    ::edit::setValue $handle $value
}
