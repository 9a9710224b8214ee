# properties.tcl -- the properties pane beside the overview's canvas: the
# selected element's full name and class, and one row per attribute and
# reference role:
#   text, number and point roles   an entry; Return or leaving it applies
#                                  the text, one change (a text that the
#                                  role can't take is refused, with a message
#                                  below the rows, and the stored value shown
#                                  again)
#   choice roles (the table below, true/false roles)  a menu of the choices
#   reference roles                a menu of the model's elements of the type
#                                  the reference takes, by full name, and
#                                  "(none)"
# Every change goes through ::editor::set. The rows are made again when
# another element is shown; a change of the model shows the stored values
# again (but not in the entry being typed in).

namespace eval ::properties {
    variable element 0x0    ;# the element shown
    variable rows {}        ;# roleName -> the row's widget
    variable pending ""     ;# the scheduled refresh
    variable pane .props

    # The choices of choice roles: class.role -> the stored words, or a
    # command that answers them for the role object (as the dialogs' lists
    # of shown and stored words).
    variable choices [dict create \
        NavigationBar.alignment {left right top bottom} \
        DataBase.dataBaseType {mysql} \
        StyleSheetPair.category [dict keys $::wm::attributesByCategory] \
        StyleSheetPair.attribute {command ::getAttributeList}]

    # The type a reference role refers to: class.role -> type. A reference
    # not in the table offers every named element.
    variable referenceTypes [dict create \
        RootWebZone.errorLink WebPage        SubWebZone.errorLink WebPage \
        WebRoleRef.role WebRole              WebPage.styleSheetBlock StyleSheetBlock \
        Frame.styleSheetBlock StyleSheetBlock NavigationBar.styleSheetBlock StyleSheetBlock \
        Component.styleSheetBlock StyleSheetBlock \
        NavigationBarElement.target LinkTarget FrameRef.frame GlobalFrame \
        DataSourceProjectionFilter.sourceDataSource DataSource \
        ColumnProjection.column DBColumn     LimitDataSource.sourceDataSouce DataSource \
        ColumnValueExpression.column DBColumn \
        ParameterValueExpression.parameter DataSourceFormalParam \
        DataSourceValue.column DBColumn \
        DataSourceJoin.dataSource1 DataSource DataSourceJoin.dataSource2 DataSource \
        DataSourceJoin.columnRef1 DBColumn   DataSourceJoin.columnRef2 DBColumn \
        DataSourceModifyOperation.targetDataSource DataSource \
        DataSourceActualParam.formalParam DataSourceFormalParam \
        Fragment.link LinkTarget             TableCell.columnRef DBColumn \
        ActionHandler.targetpage WebPage     DataBaseOperation.filter DataSourceModifyOperation \
        DataBaseProjection.filter DataSource Formular.action WebAction \
        Formular.datasource DataSource       FormularDataSourceSelectOption.values DataSource \
        FormularCondition.condition FormularConditionDefinition \
        FormularConditionActualParam.formalparam FormularConditionFormalParam \
        WebNodeActualParam.formalParam WebNodeFormalParam \
        ListOutputActualParam.formalParam WebNodeFormalParam \
        ListOutputActualParam.columnRef DBColumn \
        WebNodeVariableExpression.content WebNodeVariableDefinition \
        WebNodeColumnExpression.content DBColumn \
        OutputElement.content WebNodeVariableDefinition \
        ListOutputElement.dataSource DataSource \
        ListOutputElement.navigationElement NavigationElement \
        ActionConnection.action WebNode]
}

# The key of a role in the tables: the class (or a supertype of it) that
# declares the role, and the role's name; "" when no table row names it.
proc ::properties::tableKey {table role} {
    set name [::c::getRole $role]
    set owner [::c::getParent $role]
    foreach d [::c::getSupertypes [::c::getTypeId $owner]] {
        set key [::c::getNameOfType $d].$name
        if {[dict exists $table $key]} { return $key }
    }
    return ""
}

proc ::properties::referenceType {role} {
    variable referenceTypes
    set key [::properties::tableKey $referenceTypes $role]
    if {$key eq ""} { return "" }
    return [dict get $referenceTypes $key]
}

# The stored words a choice role offers ({} for a role that is no choice).
proc ::properties::choicesOf {role} {
    variable choices
    if {[::c::getTypeName $role] eq "VLBoolean"} { return {1 0} }
    set key [::properties::tableKey $choices $role]
    if {$key eq ""} { return {} }
    set list [dict get $choices $key]
    if {[lindex $list 0] eq "command"} {
        set out {}
        foreach {shown stored} [[lindex $list 1] $role] { lappend out $stored }
        return $out
    }
    return $list
}

# The model's elements a reference role may refer to, by full name:
# a list of {fullName element}, sorted by name.
proc ::properties::targets {role} {
    set type [::properties::referenceType $role]
    set descriptor ""
    if {$type ne ""} { set descriptor [::c::${type}_type] }
    set out {}
    foreach e [::modelEdit::subtree $::editor::root] {
        if {$descriptor ne ""} {
            if {![::c::isSubtypeOf [::c::getTypeId $e] $descriptor]} continue
        } elseif {[::wm::attr $e name] eq ""} continue
        lappend out [list [::vlDraw::getFullName $e] $e]
    }
    return [lsort -dictionary -index 0 $out]
}

# ---------------------------------------------------------------------------
# The pane.

proc ::properties::pane {} {
    variable pane
    if {[winfo exists $pane]} { return $pane }
    ttk::frame $pane -padding 4 -width 280
    ttk::label $pane.name -font TkHeadingFont -anchor w -width 34
    ttk::label $pane.class -anchor w
    ttk::frame $pane.rows
    ttk::label $pane.message -foreground #c00000 -wraplength 260 -anchor w -justify left
    grid columnconfigure $pane.rows 1 -weight 1
    pack $pane.name $pane.class -side top -fill x
    pack $pane.rows -side top -fill x -pady 4
    pack $pane.message -side top -fill x
    ::properties::show 0x0
    return $pane
}

# Shows the element (0x0: none) in the pane.
proc ::properties::show {shown} {
    variable element
    variable pane
    variable rows
    if {$shown eq ""} { set shown 0x0 }
    if {$shown eq $element && $shown ne "0x0" && [winfo exists $pane]
            && [llength [winfo children $pane.rows]]} {
        ::properties::fill
        return
    }
    # Text typed into a row and not yet applied goes to the element it was
    # typed for.
    set typing [focus]
    if {$typing ne "" && [string match $pane.rows.* $typing] && [winfo class $typing] eq "TEntry"} {
        event generate $typing <FocusOut>
        focus [winfo toplevel $typing]
    }
    set element $shown
    if {![winfo exists $pane]} return
    foreach child [winfo children $pane.rows] { destroy $child }
    set rows [dict create]
    $pane.message configure -text ""
    if {$element eq "0x0" || ![::modelEdit::isElement $element]} {
        set ::properties::element 0x0
        $pane.name configure -text "Nothing selected"
        $pane.class configure -text "Click an element to see and edit its values"
        return
    }
    ::textFit::show $pane.name [::viewWindows::elementName $element]
    $pane.class configure -text [::c::getClassName $element]
    set n 0
    foreach role [::c::getSubElements $element] {
        if {[::c::isAggregate $role]} continue
        set name [::c::getRole $role]
        set w $pane.rows.v$n
        ttk::label $pane.rows.l$n -text $name -anchor w
        if {[::c::getTypeName $role] eq "VLPointer"} {
            ::properties::menuRow $w $role reference
        } elseif {[llength [::properties::choicesOf $role]]} {
            ::properties::menuRow $w $role choice
        } else {
            ttk::entry $w -width 24
            foreach event {<Return> <KP_Enter> <FocusOut>} {
                bind $w $event [list ::properties::applyEntry $w $element $name]
            }
        }
        grid $pane.rows.l$n $w -sticky ew -padx 2 -pady 1
        dict set rows $name $w
        incr n
    }
    ::properties::fill
}

# A row with a menu button: choices or reference targets, made when the
# menu opens.
proc ::properties::menuRow {w role kind} {
    ttk::menubutton $w -menu $w.menu -width 22
    menu $w.menu -tearoff 0 -postcommand [list ::properties::fillMenu $w $role $kind]
}

proc ::properties::fillMenu {w role kind} {
    variable element
    set m $w.menu
    $m delete 0 end
    set name [::c::getRole $role]
    if {$kind eq "reference"} {
        $m add command -label "(none)" -command [list ::properties::choose $element $name ""]
        foreach pair [::properties::targets $role] {
            lassign $pair label target
            $m add command -label [::textFit::fit $label] \
                -command [list ::properties::choose $element $name $target]
        }
    } else {
        foreach value [::properties::choicesOf $role] {
            $m add command -label [::textFit::fit [::properties::shown $role $value]] \
                -command [list ::properties::choose $element $name $value]
        }
    }
    return $m
}

# How a stored value reads in the pane.
proc ::properties::shown {role value} {
    switch -- [::c::getTypeName $role] {
        VLPointer {
            if {$value eq "0x0" || $value eq ""} { return "(none)" }
            return [::vlDraw::getFullName $value]
        }
        VLBoolean { return [expr {[string is true -strict $value] ? "true" : "false"}] }
    }
    return $value
}

# The stored values into the rows, but the entry being typed in.
proc ::properties::fill {} {
    variable element
    variable rows
    variable pending
    set pending ""
    if {$element eq "0x0"} return
    if {![::modelEdit::inModel $element]} {
        ::properties::show 0x0
        return
    }
    ::textFit::show .props.name [::viewWindows::elementName $element]
    dict for {name w} $rows {
        if {![winfo exists $w]} continue
        set role [::wm::role $element $name]
        set value [::c::getValue $role]
        if {[winfo class $w] eq "TMenubutton"} {
            ::textFit::show $w [::properties::shown $role $value]
        } elseif {[focus] ne $w} {
            $w delete 0 end
            $w insert 0 $value
        }
    }
}

# After a change of the model: the stored values at the next idle time.
proc ::properties::modelChanged {} {
    variable pending
    if {$pending eq ""} { set pending [after idle ::properties::fill] }
}

proc ::properties::applyEntry {w element name} {
    if {![winfo exists $w] || $element ne $::properties::element} return
    set text [$w get]
    set role [::wm::role $element $name]
    if {[::edit::sameValue [::c::getValue $role] $text]} return
    ::properties::choose $element $name $text
}

# Sets the value; a refusal shows in the pane and the row shows the stored
# value again.
proc ::properties::choose {element name value} {
    if {$element ne $::properties::element} return
    if {[catch {::editor::set $element $name $value} message]} {
        if {[winfo exists .props.message]} {
            .props.message configure -text [::textFit::paragraph $message]
        }
        ::editor::status "Not set: $message"
        set w [dict get $::properties::rows $name]
        if {[winfo class $w] ne "TMenubutton"} {
            $w delete 0 end
            $w insert 0 [::c::getValue [::wm::role $element $name]]
        }
        return 0
    }
    if {[winfo exists .props.message]} { .props.message configure -text "" }
    ::properties::fill
    return 1
}

# F2, or a double click on a drawn name: the cursor in the name row.
proc ::properties::focusName {element} {
    if {$element eq "" || $element eq "0x0"} return
    if {$element ne $::properties::element} { ::properties::show $element }
    if {![dict exists $::properties::rows name]} {
        ::editor::status "[::viewWindows::elementName $element] has no name"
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
