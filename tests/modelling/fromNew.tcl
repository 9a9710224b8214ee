# fromNew.tcl -- what the models built from File > New share: the
# procedures the editor's menus, clicks and keys call, used as they use
# them: ::canvasPress::fillMenu and its entries (a mark or a right click and
# the type chosen), the properties pane's rows (typed, or chosen from their
# menus) and its lists' Add menus; the new model's conditions; and the
# model generated (generated).
source [file join $::env(WM_TESTS) modelling fixture.tcl]

proc typesOf {element} {
    return [lmap e [::wm::elements [roleOf $element type]] { ::c::getClassName $e }]
}
# The element selected in the pane, as a click selects it.
proc select {element} {
    ::properties::show $element
    update
}
# A new element of the type at the end of the role, through the menu of
# its mark (or a right click where it goes); it is selected.
proc addByMenu {role type {values {}}} {
    set m [::canvasPress::fillMenu [::canvasLayer::widget] $role "" $values]
    set at [lsearch -exact [menuLabels $m] $type]
    if {$at < 0} { error "no $type in the menu of [::c::getRole $role]: [menuLabels $m]" }
    set new [$m invoke $at]
    update
    if {$new eq "" || $::properties::element ne $new} {
        error "$type not added and selected: [::editor::messagesText]"
    }
    return $new
}
# The same through the Add menu of the selected element's list of the role
# (for what no view draws).
proc addInPane {name type} {
    lassign [::properties::listOf $name] button lines
    if {$button eq ""} { error "the pane shows no list $name" }
    set m [::properties::fillAddMenu $button [roleOf $::properties::element $name]]
    set at [lsearch -exact [menuLabels $m] $type]
    if {$at < 0} { error "no $type in the Add menu of $name: [menuLabels $m]" }
    $m invoke $at
    update
    return $::properties::element
}
# Rows of the selected element set as the pane sets them: values typed,
# references and types chosen from their menus (a reference by the entry
# its menu shows for the element).
proc rows {element args} {
    select $element
    foreach {name value} $args {
        if {[::modelEdit::isElement $value]} { set value [entryOf $name $value] }
        if {[::c::isAggregate [roleOf $element $name]]} {
            addInPane $name $value
        } elseif {[dict exists $::properties::rows $name]
                  && [winfo class [::properties::row $name]] eq "TMenubutton"} {
            choose $name $value
        } else {
            set w [::properties::row $name]
            $w delete 0 end
            $w insert 0 $value
            ::properties::applyEntry $w $element $name
        }
        if {$::properties::element ne $element} { error "setting $name selected another element" }
    }
    update
    return $element
}
# The one element a role holds replaced by one of the type unless it is one
# already (the type chosen from the Add menu of the role's list).
proc expression {owner name type} {
    if {[::c::getClassName [firstIn $owner $name]] ne $type} { rows $owner $name $type }
    return [firstIn $owner $name]
}
# The row's menu of the selected element, filled as a press fills it.
proc rowMenu {name} {
    set role [roleOf $::properties::element $name]
    ::properties::fillMenu [::properties::row $name] $role \
        [expr {[::c::getTypeName $role] eq "VLPointer" ? "reference" : "choice"}]
}
# The label of the entry of the reference row's menu that chooses the
# element.
proc entryOf {name element} {
    set m [rowMenu $name]
    for {set i 0} {$i <= [$m index end]} {incr i} {
        if {[$m type $i] eq "radiobutton" && [$m entrycget $i -value] eq $element} {
            return [$m entrycget $i -label]
        }
    }
    error "no entry for [::vlDraw::getFullName $element] in the menu of $name: [menuLabels $m]"
}
# Chooses the entry of the row's menu, as a click on it does.
proc choose {name label} {
    set m [rowMenu $name]
    set at [lsearch -exact [menuLabels $m] $label]
    if {$at < 0} { error "no $label in the menu of $name: [menuLabels $m]" }
    $m invoke $at
    update
}
# A comparison "column = parameter" as the condition of an operation (or,
# in the role named, of a filter).
proc columnIs {operation column parameter {role conditions}} {
    set condition [expression $operation $role BinaryExpression]
    rows $condition operator =
    rows [expression $condition leftOperand ColumnValueExpression] column $column
    rows [expression $condition rightOperand ParameterValueExpression] parameter $parameter
}
# A link of the list to the action, handing the listed columns to the
# action's parameters, in order.
proc link {list action columns} {
    select $list
    set connection [rows [addInPane actionConnections ActionConnection] action $action]
    foreach column $columns formal [lrange [::wm::elements [roleOf $action formalParameter]] 0 [llength $columns]-1] {
        select $connection
        rows [addInPane actualParams ListOutputActualParam] formalParam $formal columnRef $column
    }
}
# String parameters of the names in the role (formal parameters of a node,
# of an operation or of a filter); answers them.
proc parameters {owner role type names} {
    set out {}
    foreach name $names {
        set p [rows [addByMenu [roleOf $owner $role] $type] name $name]
        expression $p type DBString
        lappend out $p
    }
    return $out
}
# A value of the operation: the column set to the parameter.
proc value {operation column parameter} {
    set value [rows [addByMenu [roleOf $operation values] DataSourceValue] column $column]
    rows [expression $value expression ParameterValueExpression] parameter $parameter
}
# An insert of the name (in the role of the operations) into the table
# that sets each of the columns to a string parameter named after it.
proc insert {operations name table columns} {
    set insert [rows [addByMenu $operations DataSourceInsert] name $name targetDataSource $table]
    set params [parameters $insert formalParams DataSourceFormalParam [lmap c $columns { ::wm::attr $c name }]]
    foreach column $columns param $params { value $insert $column $param }
    return $insert
}
# The new model's condition of the name.
proc condition {name} {
    foreach definition [::wm::elements [roleOf [firstIn $::vlAccess::rootNode library] formularconditions]] {
        if {[::wm::attr $definition name] eq $name} { return $definition }
    }
    error "the new model has no condition $name"
}
# The condition of the operation: "column = parameter" for each pair of
# column and parameter, both holding ("AND").
proc allOf {operation pairs} {
    set and [expression $operation conditions BinaryExpression]
    rows $and operator AND
    foreach side {leftOperand rightOperand} {column parameter} $pairs {
        set comparison [expression $and $side BinaryExpression]
        rows $comparison operator =
        rows [expression $comparison leftOperand ColumnValueExpression] column $column
        rows [expression $comparison rightOperand ParameterValueExpression] parameter $parameter
    }
}

# The parameter hand-over in the role of the owner (a form's, a handler's):
# the formal parameter gets the variable's value.
proc handOver {owner role formal variable} {
    set actual [rows [addByMenu [roleOf $owner $role] WebNodeActualParam] formalParam $formal]
    rows [expression $actual expressions WebNodeVariableExpression] content $variable
}
# A form in the components sending to the action: a text field per triple
# of name, label and condition definition (none for ""), each handed to the
# action's parameter of its name; then the pairs of the action's parameter
# name and a variable.
proc form {components action fields args} {
    set form [rows [addByMenu $components Formular] action $action]
    set handed {}
    foreach {name label condition} $fields {
        set field [rows [addByMenu [roleOf $form elements] FormularTextElement] name $name label $label]
        if {$condition ne ""} { rows [firstIn $field condition] condition $condition }
        lappend handed $name $field
    }
    foreach {formal variable} [concat $handed $args] {
        foreach p [::wm::elements [roleOf $action formalParameter]] {
            if {[::wm::attr $p name] eq $formal} { handOver $form actualParams $p $variable }
        }
    }
    return $form
}
# An action of the zone with string parameters of the names, running the
# operation (its parameters given the action's, in order; "" for none),
# then showing the page, handed the pairs of page parameter and variable.
proc action {zone name position names operation page args} {
    set action [rows [addByMenu [roleOf $zone webTargets] WebAction [list position $position]] name $name]
    set params [parameters $action formalParameter WebNodeFormalParam $names]
    if {$operation ne ""} {
        set run [rows [addByMenu [roleOf $action operations] DataBaseOperation] filter $operation]
        foreach formal [::wm::elements [roleOf $operation formalParams]] variable $params {
            set param [rows [addByMenu [roleOf $run params] DataSourceActualParam] formalParam $formal]
            rows [expression $param expressions WebNodeVariableExpression] content $variable
        }
    }
    set handler [rows [firstIn $action successpage] targetpage $page]
    foreach {formal variable} $args { handOver $handler params $formal [lindex $params $variable] }
    return $action
}
# The model generated into the folder site, the port of its database
# first set from the environment's variable of the name if there is one;
# prints the site's session cookie and roles for the run that serves it;
# answers the messages that tell of an error and the pages written.
proc generated {site portVariable} {
    if {[info exists ::env($portVariable)]} {
        ::editor::set [firstOf DataBase] port $::env($portVariable)
    }
    ::editor::generate $site
    foreach line [::generator::siteNames [firstOf WebApplication]] { puts $line }
    list [lsearch -all -inline [split [::editor::messagesText] \n] {*rror*}] \
        [lsort [glob -directory $site -tails {[a-z]*.php}]]
}
