# properties.tcl -- the properties pane beside the overview's canvas: the
# selected element's place (placeName) and class, Up to the element that
# holds it, one row per attribute and reference role, and a list per role
# that holds elements:
#   text, number and point roles   an entry; Return or leaving it applies
#                                  the text, one change (so do a save, a
#                                  generation and the question before the
#                                  model is dropped: applyTyped; a text
#                                  that the role can't take is refused, its
#                                  message just below the row, which
#                                  keeps the text marked until one it takes
#                                  is applied, Escape puts the stored value
#                                  back, an undo or redo, or another
#                                  element shown)
#   choice roles (those of the metamodel table and of
#   ::language::choices, true/false roles)
#                                  a menu of the choices
#   reference roles                a menu of "(none)" and the elements of
#                                  the metamodel table's target type that
#                                  the reference can take where it stands,
#                                  each by its own name (holders' names
#                                  only where two would read alike); the
#                                  row shows the chosen one by its full
#                                  name; an unset one the generated
#                                  site needs where it stands is marked (its
#                                  name red, "(none: needed)"), and one the
#                                  site leaves out as a comment with a
#                                  warning too ("(none: warns)")
#   roles that hold elements       the role's elements by name (a click
#                                  selects one), Delete beside each, and Add,
#                                  a menu of the types the role takes
# So every role of every element can be reached, drawn by a view or not.
# Every change goes through ::editor::insert, ::editor::delete and
# ::editor::set. The rows are made again when another element is shown
# (their menus are the pane's own, one a place of a row, emptied and taken
# again: propertyMenus.tcl); a change of the model shows the stored values again (but
# not in an entry the user has typed into since the pane last filled it: an
# undo or redo drops that typing too) and the lists as they are now. An entry applies
# only what was typed into it since then. Menus open below their row, at
# least as wide as it (a click anywhere below the row lands on an entry),
# the stored value marked. The pane has a width of its own and scrolls, so
# that what it shows never changes the width of the window. The menus of
# the rows and lists: propertyMenus.tcl.

namespace eval ::properties {
    variable element 0x0    ;# the element shown
    variable rows {}        ;# roleName -> the row's widget
    variable shownText {}   ;# an entry row -> the text the pane put into it last
    variable lists {}       ;# roleName -> {Add's menubutton, {element line ...}}
    variable listed ""      ;# what the lists show, to see when it changed
    variable pending ""     ;# the scheduled refresh
    variable pane .props
    variable width 340      ;# the pane's width, in pixels
    variable marked ""      ;# the value the open menu marks
    variable shownAtMost 200 ;# the elements a list shows of one role
    variable buttonText     ;# menu row -> {the text it shows, fitted; its own name}
    array set buttonText {}
}

# ---------------------------------------------------------------------------
# The pane.

proc ::properties::pane {} {
    variable pane
    variable width
    if {[winfo exists $pane]} { return $pane }
    ttk::frame $pane -padding 4 -width $width
    # Its width is its own: nothing it shows asks the window for more.
    pack propagate $pane 0
    ttk::label $pane.name -font TkHeadingFont -anchor w
    ttk::label $pane.class -anchor w
    # The element that holds the one shown, a click away.
    ttk::button $pane.up -style Toolbutton -command {::properties::later showParent}
    ttk::label $pane.message -foreground #c00000 -wraplength [expr {$width - 16}] \
        -anchor w -justify left
    canvas $pane.scroll -highlightthickness 0 -borderwidth 0 -width [expr {$width - 24}] \
        -yscrollcommand [list $pane.bar set]
    ttk::scrollbar $pane.bar -orient vertical -command [list $pane.scroll yview]
    ttk::frame $pane.body
    ttk::frame $pane.body.rows
    bindtags $pane.body.rows [linsert [bindtags $pane.body.rows] end PropertiesRows]
    ttk::frame $pane.body.lists
    grid columnconfigure $pane.body.rows 1 -weight 1
    grid columnconfigure $pane.body.lists 0 -weight 1
    pack $pane.body.rows -side top -fill x
    pack $pane.body.lists -side top -fill x -pady {8 0}
    $pane.scroll create window 0 0 -anchor nw -window $pane.body -tags body
    raise $pane.body
    bind $pane.scroll <Configure> [list ::properties::fitBody]
    bind $pane.body <Configure> [list ::properties::fitBody]
    pack $pane.name $pane.class $pane.up -side top -fill x
    # A message stands below the rows, so that it moves none of them.
    pack $pane.message -side bottom -fill x
    pack $pane.bar -side right -fill y -pady 4
    pack $pane.scroll -side left -fill both -expand 1 -pady 4
    ::properties::wheel $pane.scroll $pane.body $pane.body.rows $pane.body.lists
    ::properties::show 0x0
    return $pane
}

# The rows as wide as the pane, the scroll region as high as they are.
proc ::properties::fitBody {} {
    variable pane
    set c $pane.scroll
    $c itemconfigure body -width [winfo width $c]
    $c configure -scrollregion [list 0 0 [winfo width $c] [winfo reqheight $pane.body]]
}

# The mouse wheel over the widgets scrolls the rows.
proc ::properties::wheel {args} {
    foreach w $args {
        set tags [bindtags $w]
        if {"PropertiesWheel" ni $tags} { bindtags $w [linsert $tags end PropertiesWheel] }
    }
}
bind PropertiesWheel <Button-4> {.props.scroll yview scroll -3 units}
bind PropertiesWheel <Button-5> {.props.scroll yview scroll 3 units}
bind PropertiesWheel <MouseWheel> {.props.scroll yview scroll [expr {%D > 0 ? -3 : 3}] units}

# Shows the element (0x0: none) in the pane.
proc ::properties::show {shown} {
    variable element
    variable pane
    variable rows
    if {$shown eq ""} { set shown 0x0 }
    if {$shown eq $element && ![::wm::isNull $shown] && [winfo exists $pane]
            && [llength [winfo children $pane.body.rows]]} {
        ::properties::fill
        return
    }
    ::properties::applyTyped
    set element $shown
    if {![winfo exists $pane]} return
    ::layers::focusAway $pane.body
    foreach child [winfo children $pane.body.rows] { destroy $child }
    ::properties::menusGo menu
    set rows [dict create]
    set ::properties::shownText [dict create]
    $pane.message configure -text ""
    $pane.scroll yview moveto 0
    if {[::wm::isNull $element] || ![::modelEdit::isElement $element]} {
        set ::properties::element 0x0
        $pane.name configure -text "Nothing selected"
        $pane.class configure -text "Click an element to see and edit its values"
        ::properties::showHead
        ::properties::showLists
        return
    }
    $pane.class configure -text [::wm::className $element]
    ::properties::showHead
    set n 0
    set menus 0
    foreach role [::c::getSubElements $element] {
        if {[::c::isAggregate $role]} continue
        set name [::c::getRole $role]
        set w $pane.body.rows.v$n
        ttk::label $pane.body.rows.l$n -text $name -anchor w
        if {[::c::getTypeName $role] eq "VLPointer"} {
            ::properties::menuRow $w $role reference menu$menus
            incr menus
        } elseif {[llength [::language::choicesOf $role]]} {
            ::properties::menuRow $w $role choice menu$menus
            incr menus
        } else {
            ttk::entry $w -width 12
            foreach event {<Return> <KP_Enter> <FocusOut>} {
                bind $w $event [list ::properties::applyEntry $w $element $name]
            }
            bind $w <Escape> [list ::properties::restore $w $element $name]
        }
        # Each row a grid row of its own, its refusal the grid row below it.
        grid $pane.body.rows.l$n -row [expr {2 * $n}] -column 0 -sticky ew -padx 2 -pady 1
        grid $w -row [expr {2 * $n}] -column 1 -sticky ew -padx 2 -pady 1
        ::properties::wheel $pane.body.rows.l$n $w
        dict set rows $name $w
        incr n
    }
    ::properties::showLists
    ::properties::fill
}

# The heading: the element's place (placeName), and its parent's place on
# the button that shows the parent.
proc ::properties::showHead {} {
    variable element
    variable pane
    set parent [::properties::parentOf $element]
    if {[::wm::isNull $element]} {
        $pane.up configure -text "" -state disabled
        return
    }
    ::textFit::show $pane.name [::properties::placeName $element]
    if {$parent eq ""} {
        $pane.up configure -text "Up: nothing holds the model's root" -state disabled
        ::textFit::keep $pane.up "" ""
    } else {
        $pane.up configure -state normal
        ::textFit::show $pane.up "Up: [::properties::placeName $parent]"
    }
}

# The element that holds the element in one of its roles, "" for none.
proc ::properties::parentOf {element} {
    if {![::modelEdit::isElement $element] || [catch {::c::getParent $element} role]
            || [::wm::isNull $role] || [catch {::c::getParent $role} parent]
            || ![::modelEdit::isElement $parent]} {
        return ""
    }
    return $parent
}

# The Up button: the parent shown in the pane and selected where it is
# drawn.
proc ::properties::showParent {} {
    set parent [::properties::parentOf $::properties::element]
    if {$parent ne ""} { ::properties::selectElement $parent }
}

# Where the element stands, as the pane's heading names it: an element with
# a name by its full name; one without by the place it holds under the
# nearest element around it with a name, each step the role and, in a role
# of several elements, the position in it from 1
# (`tracker.openIssues.condition.leftOperand`, `tracker.post.params[2]`).
proc ::properties::placeName {element} {
    set steps {}
    set e $element
    for {set depth 0} {$depth < 1000} {incr depth} {
        if {[::wm::attr $e name] ne ""} break
        set parent [::properties::parentOf $e]
        if {$parent eq ""} break
        set role [::c::getParent $e]
        set step [::c::getRole $role]
        if {![::c::maxMultiplicityIsOne $role]} {
            append step "\[[expr {[lsearch -exact [::wm::elements $role] $e] + 1}]\]"
        }
        set steps [linsert $steps 0 $step]
        set e $parent
    }
    if {$e eq $element} { return [::wm::elementName $element] }
    if {[::wm::attr $e name] eq ""} { return [join $steps .] }
    return [join [linsert $steps 0 [::wm::elementName $e]] .]
}

# How a stored value reads in the pane.
proc ::properties::shown {role value} {
    switch -- [::c::getTypeName $role] {
        VLPointer {
            if {[::wm::isNull $value]} { return "(none)" }
            return [::vlDraw::getFullName $value]
        }
        VLBoolean { return [expr {[string is true -strict $value] ? "true" : "false"}] }
    }
    return $value
}

# ---------------------------------------------------------------------------
# The lists of the roles that hold elements.

# What the lists show of the element: each role's elements and their
# labels.
proc ::properties::listed {} {
    variable element
    variable shownAtMost
    if {[::wm::isNull $element]} { return "" }
    set out {}
    foreach role [::c::getSubElements $element] {
        if {![::c::isAggregate $role]} continue
        set children [::wm::elements $role]
        set items {}
        foreach child [lrange $children 0 [expr {$shownAtMost - 1}]] {
            lappend items $child [::properties::childLabel $child]
        }
        lappend out [::c::getRole $role] $items [llength $children]
    }
    return $out
}

# An element in a list: its name, else what it refers to, after its class
# where the role takes more than one type (or when it refers to nothing).
proc ::properties::childLabel {child} {
    set name [::wm::attr $child name]
    if {$name ne ""} { return $name }
    set refs {}
    foreach role [::c::getSubElements $child] {
        if {[::c::isAggregate $role] || [::c::getTypeName $role] ne "VLPointer"} continue
        set target [::c::getValue $role]
        if {![::modelEdit::isElement $target]} continue
        lappend refs "[::c::getRole $role] [::vlDraw::getSimpleName $target]"
    }
    set class [::wm::className $child]
    if {[llength $refs] == 0} { return $class }
    if {[llength [::modelEdit::concreteTypes [::c::getParent $child]]] == 1} { return [join $refs ", "] }
    return "$class: [join $refs {, }]"
}

# Makes the lists again for the element shown.
proc ::properties::showLists {} {
    variable element
    variable pane
    variable lists
    variable listed
    variable width
    set f $pane.body.lists
    ::layers::focusAway $f
    foreach child [winfo children $f] { destroy $child }
    ::properties::menusGo add
    set lists [dict create]
    set listed [::properties::listed]
    if {[::wm::isNull $element]} return
    set n 0
    set owner $element
    foreach {name items count} $listed {
        set role [::wm::role $owner $name]
        set head $f.h$n
        ttk::frame $head
        ttk::label $head.name -text $name -font TkHeadingFont -anchor w
        ttk::menubutton $head.add -text Add -menu [::properties::menuAt add$n]
        ::properties::postsBelow $head.add [list ::properties::fillAddMenu $head.add $role]
        pack $head.add -side right
        pack $head.name -side left -fill x -expand 1
        grid $head -sticky ew -pady {4 0}
        ::properties::wheel $head $head.name $head.add
        set lines {}
        set i 0
        foreach {child label} $items {
            set line $f.e${n}_$i
            ttk::frame $line
            ttk::button $line.select -style Toolbutton \
                -command [list ::properties::later selectElement $child]
            # A label too long for the pane shows whole in its tooltip.
            set shown [::textFit::fit $label TkDefaultFont [expr {$width - 110}]]
            $line.select configure -text $shown
            ::textFit::keep $line.select $label $shown
            ttk::button $line.delete -text Delete -style Toolbutton \
                -command [list ::properties::later deleteElement $child]
            pack $line.delete -side right
            pack $line.select -side left -fill x -expand 1
            grid $line -sticky ew -padx {12 0}
            ::properties::wheel $line $line.select $line.delete
            lappend lines $child $line
            incr i
        }
        if {$count == 0 || $count > $i} {
            set text [expr {$count == 0 ? "(empty)" : "and [expr {$count - $i}] more"}]
            ttk::label $f.m$n -text $text -foreground #707070 -anchor w
            grid $f.m$n -sticky ew -padx {12 0}
            ::properties::wheel $f.m$n
        }
        dict set lists $name [list $head.add $lines]
        incr n
    }
}

# The lists' buttons: a new element at the end of the role (selected, as
# one added on a mark), an element selected, an element deleted. A refusal
# shows in the pane.
proc ::properties::addElement {role type} {
    # A role of one element of a kind to choose (a column's type) that
    # holds it already: Add puts one of the type in its place, and the
    # pane stays with the owner.
    if {[::c::maxMultiplicityIsOne $role] && [llength [::wm::elements $role]]
            && [::c::getIsAbstract [::c::getAcceptedType $role]]} {
        set owner [::c::getParent $role]
        if {[catch {::editor::set $owner [::c::getRole $role] $type} message]} {
            ::properties::refused $message
            return ""
        }
        ::properties::fill
        ::editor::status "Replaced by [::wm::elementName [::c::getFirst $role]]"
        return [::c::getFirst $role]
    }
    if {[catch {::editor::insert $role $type} new]} {
        ::properties::refused $new
        return ""
    }
    ::properties::selectElement $new
    ::editor::status "Added [::wm::elementName $new]"
    return $new
}

# A button's command that shows the pane anew runs after the button's click
# is done: the button goes with the rows.
proc ::properties::later {command args} {
    after idle [list ::properties::$command {*}$args]
}

proc ::properties::selectElement {target} {
    if {![::modelEdit::inModel $target]} return
    ::canvasPress::select [::layers::calls::canvas] $target
}

proc ::properties::deleteElement {target} {
    set name [::wm::elementName $target]
    if {[catch {::editor::delete $target} message]} {
        ::properties::refused $message
        return
    }
    ::editor::status "Deleted $name"
    ::properties::fill
}

proc ::properties::refused {message} {
    if {[winfo exists .props.message]} {
        .props.message configure -text [::textFit::paragraph $message]
    }
    ::editor::status $message
}

# A role's list: {Add's menu button, {element line ...}} ("" when the pane
# shows no such role).
proc ::properties::listOf {name} {
    if {[dict exists $::properties::lists $name]} { return [dict get $::properties::lists $name] }
    return ""
}

# ---------------------------------------------------------------------------
# Values.

# The stored values into the rows, but an entry typed into (all of them
# with `every`); the lists as they are now.
proc ::properties::fill {{every 0}} {
    variable element
    variable rows
    variable pending
    variable listed
    set pending ""
    if {[::wm::isNull $element]} return
    if {![::modelEdit::inModel $element]} {
        ::properties::show 0x0
        return
    }
    ::properties::showHead
    dict for {name w} $rows {
        if {![winfo exists $w]} continue
        set role [::wm::role $element $name]
        set value [::c::getValue $role]
        if {[winfo class $w] eq "TMenubutton"} {
            set own ""
            set text [::properties::shown $role $value]
            if {[::c::getTypeName $role] eq "VLPointer"} {
                if {![::wm::isNull $value]} { set own [::vlDraw::getSimpleName $value] }
                set text [::properties::markNeed $w $role $value $text]
            }
            ::properties::showInButton $w $text $own
        } elseif {$every || ![::properties::edited $w]} {
            ::properties::put $w $value
        }
    }
    if {[::properties::listed] ne $listed} { ::properties::showLists }
}

# Marks the reference row's label by what the generated site needs of the
# unset reference where it stands (::modelEdit::siteNeed): red when
# Generate refuses it, brown when it warns; the text the row shows then
# (the stored value's text, or "(none: needed)", "(none: warns)").
proc ::properties::markNeed {w role value text} {
    set need [expr {[::wm::isNull $value] ? [::modelEdit::siteNeed $role] : ""}]
    set label [regsub {\.v(\d+)$} $w {.l\1}]
    if {[winfo exists $label]} {
        $label configure -foreground [dict get {needed #c00000 warns #8a5a00 "" ""} $need]
    }
    if {$need eq ""} { return $text }
    return "(none: $need)"
}

# After an undo or redo: every row shows the stored value, the entry being
# typed in too; what was typed there and not applied is dropped, so that
# leaving the entry applies nothing. A refusal shown is ended.
proc ::properties::retraced {} {
    variable pending
    variable rows
    if {$pending ne ""} { after cancel $pending }
    ::properties::clearMessage
    foreach name [dict keys $rows] { ::properties::refusedAt $name "" }
    ::properties::fill 1
}
# The edit path tells the pane of every undo and redo.
::modelEdit::listen ::properties::retraced

# Puts the text into an entry row; what the user types from then on is what
# the row applies. A text too long for Tk to take in at once is shown cut
# (::textFit::bounded) in a row that takes no typing, so that the cut is
# never applied; the pointer resting on it shows it whole.
proc ::properties::put {w text} {
    variable shownText
    set shown [::textFit::bounded $text]
    if {[$w get] ne $shown} {
        $w state !readonly
        $w delete 0 end
        $w insert 0 $shown
    }
    $w state [expr {$shown eq $text ? "!readonly" : "readonly"}]
    ::textFit::keep $w $text $shown
    dict set shownText $w $shown
}

# Whether the user typed into the entry row since the pane put its text.
proc ::properties::edited {w} {
    variable shownText
    return [expr {[dict exists $shownText $w] && [$w get] ne [dict get $shownText $w]}]
}

# A menu row's text: a full name too long for the row keeps its last part,
# the element's own name (`own`), whole and is cut in its path, since the
# own name tells which element it is; the pointer resting on the row shows
# it whole. The row's button has no width of its own (its column of the
# grid gives it the pane's room): the text is fitted into what the button
# leaves its label, and fitted again whenever the button's width changes.
proc ::properties::showInButton {w text {own ""}} {
    variable buttonText
    set buttonText($w) [list $text $own]
    set tags [bindtags $w]
    if {"PropertiesFit" ni $tags} { bindtags $w [linsert $tags end PropertiesFit] }
    ::properties::fitButton $w
}
bind PropertiesFit <Configure> {::properties::fitButton %W}
# The rows' frame changing its width (the pane's) may leave a button as wide
# as it was, and show more or less of it.
bind PropertiesRows <Configure> ::properties::fitButtons
proc ::properties::fitButtons {} {
    variable buttonText
    foreach w [array names buttonText] { ::properties::fitButton $w }
}
bind PropertiesFit <Destroy> {unset -nocomplain ::properties::buttonText(%W)}

# The row's text fitted into the room its button's label has: the button's
# width less what the button takes besides its text (border, padding and
# the menu's indicator), as much of it as the rows' frame shows. Before the
# button has its width, the room is the pane's less the labels' column's.
# A room too small for any text shows none.
proc ::properties::fitButton {w} {
    variable buttonText
    variable pane
    if {![info exists buttonText($w)] || ![winfo exists $w]} return
    lassign $buttonText($w) text own
    # A tab or a line break (a name may hold them) is drawn otherwise than
    # measured, or ends the line: the row shows each control character as a
    # blank, one line that ends in the own name.
    set line [regsub -all {[\x00-\x1f\x7f]} $text " "]
    set own [regsub -all {[\x00-\x1f\x7f]} $own " "]
    set font [::textFit::fontOf $w]
    $w configure -text ""
    set besides [winfo reqwidth $w]
    if {[winfo width $w] > 1} {
        # What shows of the button: a pane narrower than the rows ask for
        # leaves the button's end outside the rows' frame.
        set shows [expr {min([winfo width $w], [winfo width [winfo parent $w]] - [winfo x $w])}]
        set room [expr {$shows - $besides}]
    } else {
        # The labels' column is as wide as the widest; the pane's padding,
        # scroll bar and the rows' padding take about 40 pixels.
        set taken 0
        foreach l [winfo children [winfo parent $w]] {
            if {[winfo class $l] eq "TLabel"} { set taken [expr {max($taken, [winfo reqwidth $l])}] }
        }
        set room [expr {[winfo reqwidth $pane] - 40 - $taken - $besides}]
    }
    set shown ""
    if {$room > 0} { set shown [::textFit::path $line $own $font $room] }
    if {[font measure $font $shown] > $room} { set shown "" }
    $w configure -text $shown
    ::textFit::keep $w $text $shown
}

# After a change of the model: the stored values at the next idle time; a
# change that is part of a step ends the refusal shown below the rows.
proc ::properties::modelChanged {} {
    variable pending
    if {[::modelEdit::making]} { ::properties::clearMessage }
    if {$pending eq ""} { set pending [after idle ::properties::fill] }
}

proc ::properties::clearMessage {} {
    if {[winfo exists .props.message]} { .props.message configure -text "" }
}

proc ::properties::applyEntry {w element name} {
    if {![winfo exists $w] || $element ne $::properties::element} return
    # The stored text typed again over a refused one: nothing to set, and
    # nothing refused any more.
    if {![::properties::edited $w]} {
        ::properties::refusedAt $name ""
        return
    }
    set text [$w get]
    set role [::wm::role $element $name]
    # Typed text is compared as text: a blank, a tab or a digit more is a
    # change the core stores.
    if {[::c::getValue $role] ne $text && ![::properties::choose $element $name $text]} return
    # Applied (or the stored text typed again): the row shows what is
    # stored, and nothing typed nor refused is left.
    if {[winfo exists $w] && $element eq $::properties::element} {
        ::properties::refusedAt $name ""
        ::properties::put $w [::c::getValue $role]
    }
}

# Text typed into a row and not yet applied goes to the element it was
# typed for, as leaving the row does: before another element is shown, and
# before a save, a question whether to keep the unsaved changes or a
# generation looks at the model, so that what the row shows is what they
# take (a refused text stays in its row, marked, and is not taken).
proc ::properties::applyTyped {} {
    variable pane
    # (With the main window gone no row is left to apply.)
    if {[::layers::applicationGone]} return
    set typing [focus]
    if {$typing ne "" && [string match $pane.body.rows.* $typing] && [winfo exists $typing]
            && [winfo class $typing] eq "TEntry"} {
        event generate $typing <FocusOut>
    }
}

# Sets the value; a refusal shows at the row, and an entry row keeps the
# text typed, marked, until a text it takes is applied or Escape puts the
# stored value back (restore).
proc ::properties::choose {element name value} {
    if {$element ne $::properties::element} return
    # A value's parameter chosen here takes the value to that parameter's
    # place in its call.
    set setter ::editor::set
    if {[::language::namesPlace [::wm::role $element $name]]} { set setter ::language::setInPlace }
    if {[catch {$setter $element $name $value} message]} {
        ::properties::refusedAt $name $message
        ::editor::status "Not set: $message"
        return 0
    }
    ::properties::clearMessage
    ::properties::refusedAt $name ""
    ::properties::fill
    return 1
}

# The refusal of the row's value shown just below the row, its entry
# marked; "" takes both away.
proc ::properties::refusedAt {name message} {
    variable pane
    set w [::properties::row $name]
    if {$w eq "" || ![winfo exists $w]} return
    set below [regsub {\.v(\d+)$} $w {.m\1}]
    if {$message eq ""} {
        destroy $below
        if {[winfo class $w] eq "TEntry"} { $w configure -style TEntry }
        return
    }
    if {![winfo exists $below]} {
        ttk::label $below -foreground #c00000 -anchor w -justify left \
            -wraplength [expr {[winfo reqwidth $pane] - 24}]
        ::properties::wheel $below
    }
    $below configure -text [::textFit::paragraph $message]
    grid $below -row [expr {[dict get [grid info $w] -row] + 1}] -column 0 -columnspan 2 -sticky ew -padx 2
    if {[winfo class $w] eq "TEntry"} { $w configure -style Refused.TEntry }
}
ttk::style configure Refused.TEntry -foreground #c00000 -fieldbackground #ffecec

# Escape in an entry row: the stored value back, what was typed and its
# refusal gone.
proc ::properties::restore {w element name} {
    if {![winfo exists $w] || $element ne $::properties::element} return
    ::properties::put $w [::c::getValue [::wm::role $element $name]]
    ::properties::refusedAt $name ""
}

# The label of the refusal shown below the row ("" for none), and its
# text: a row whose value was refused and is not mended yet.
proc ::properties::refusalLabel {name} {
    set w [::properties::row $name]
    if {$w eq ""} { return "" }
    set below [regsub {\.v(\d+)$} $w {.m\1}]
    if {![winfo exists $below]} { return "" }
    return $below
}
proc ::properties::refusal {name} {
    set below [::properties::refusalLabel $name]
    if {$below eq ""} { return "" }
    return [$below cget -text]
}

# F2, or a double click on a drawn name: the cursor in the name row.
proc ::properties::focusName {element} {
    if {[::wm::isNull $element]} return
    if {$element ne $::properties::element} { ::properties::show $element }
    if {![dict exists $::properties::rows name]} {
        ::editor::status "[::wm::elementName $element] has no name"
        return
    }
    set w [dict get $::properties::rows name]
    # From a view's window too: the pane is in the main window.
    focus -force $w
    $w selection range 0 end
    $w icursor end
}

# The widget of a role's row ("" when the pane shows no such row).
proc ::properties::row {name} {
    if {[dict exists $::properties::rows $name]} { return [dict get $::properties::rows $name] }
    return ""
}
