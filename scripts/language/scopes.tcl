# scopes.tcl -- what a role of the language can take where it stands: the
# words of a choice role, and the elements a reference can refer to (those
# of its target type, narrowed by the role's scope in the metamodel's table:
# a parameter of what the call it belongs to calls, a column of the table
# its operation or list reads, a data source that does not read back the
# one that holds it).

namespace eval ::language {
    # The choices of choice roles that the scripts answer (those of the
    # metamodel table, ::metamodel::choiceWords, come first): class.role ->
    # the stored words, or a command that answers them for the role object
    # (as the dialogs' lists of shown and stored words). What a reference
    # refers to is the metamodel table's (::modelEdit::referenceTarget).
    # A style-sheet pair's category, attribute and value category are those
    # of the style attributes' table, as its dialog offers them.
    variable choices [dict create \
        StyleSheetPair.category [dict keys $::wm::attributesByCategory] \
        StyleSheetPair.attribute {command ::getAttributeList} \
        StyleSheetPair.valueCategory {command ::wm::valueKindList}]

    # The elements a reference role can take where it stands, when that is
    # fewer than every element of its type: class.role -> a command that
    # answers them for the element that holds the role, the procedure of
    # the role's scope in the metamodel's table (::metamodel::referenceScopes).
    # A parameter is one of what the call it belongs to calls, a column one
    # of the table its operation or list reads.
    variable referenceScopes [apply {{rows} {
        set scopes [dict create]
        foreach row $rows {
            lassign $row class roleName scope
            dict set scopes $class.$roleName ::language::$scope
        }
        return $scopes
    }} $::metamodel::referenceScopes]

    # The references by which a data source reads other data sources, by
    # its class, first to last (a table reads none): what sourcesOf walks,
    # and what targets keeps from making a source its own source, directly
    # or round a cycle. The metamodel table's Reads column.
    variable sourceRoles [apply {{rows} {
        set roles [dict create]
        foreach row $rows {
            lassign $row class roleName target site reads
            if {$reads} { dict lappend roles $class $roleName }
        }
        return $roles
    }} $::metamodel::referenceTargets]

    # The references that name what their element calls, whose parameters
    # the element's actual parameters refer to, by the kind of callee: kind
    # -> class -> role. The metamodel table's Calls column.
    variable callees [apply {{rows} {
        set callees [dict create]
        foreach row $rows {
            lassign $row class roleName target site reads opens calls
            if {$calls ne ""} { dict set callees $calls $class $roleName }
        }
        return $callees
    }} $::metamodel::referenceTargets]

    # The types that own the parameters of a data source or an operation
    # (those that hold DataSourceFormalParam elements): the metamodel
    # table's containment rows.
    variable parameterOwners [apply {{rows} {
        set owners {}
        foreach row $rows {
            lassign $row class roleName accepted
            if {$accepted eq "DataSourceFormalParam"} { lappend owners $class }
        }
        return $owners
    }} $::metamodel::containments]
}

# The type a reference role refers to, from the metamodel table ("" for any
# element).
proc ::language::referenceType {role} {
    set type [::modelEdit::referenceTarget $role]
    if {$type eq "AnyElement"} { return "" }
    return $type
}

# The stored words a choice role offers ({} for a role that is no choice).
proc ::language::choicesOf {role} {
    variable choices
    if {[::c::getTypeName $role] eq "VLBoolean"} { return {1 0} }
    set words [::modelEdit::choiceWords $role]
    if {[llength $words]} { return $words }
    set key [::modelEdit::roleKey $choices $role]
    if {$key eq ""} { return {} }
    set list [dict get $choices $key]
    if {[lindex $list 0] eq "command"} {
        set out {}
        foreach {shown stored} [[lindex $list 1] $role] { lappend out $stored }
        return $out
    }
    return $list
}

# The elements a reference role may refer to, each by the name a menu of
# them shows (::language::menuNames): a list of {name element}, sorted by
# name.
proc ::language::targets {role} {
    variable referenceScopes
    set type [::language::referenceType $role]
    set descriptor ""
    if {$type ne ""} { set descriptor [::c::${type}_type] }
    set key [::modelEdit::roleKey $referenceScopes $role]
    if {$key ne ""} {
        set candidates [[dict get $referenceScopes $key] [::c::getParent $role]]
    } else {
        set candidates [::modelEdit::subtree $::vlAccess::rootNode]
    }
    # A data source's own source is never one that is it or reads from it.
    set owner [::c::getParent $role]
    set ownSource [expr {[::c::getRole $role] in [::language::sourceRolesOf $owner]}]
    set out {}
    set seen [dict create]
    foreach e $candidates {
        if {[dict exists $seen $e]} continue
        dict set seen $e 1
        if {$ownSource && [::language::readsFrom $e $owner]} continue
        if {$descriptor ne ""} {
            if {![::c::isSubtypeOf [::c::getTypeId $e] $descriptor]} continue
        } elseif {[::wm::attr $e name] eq ""} continue
        lappend out $e
    }
    set names [::language::menuNames $out]
    return [lsort -dictionary -index 0 [lmap e $out name $names { list $name $e }]]
}

# The names by which a menu tells the elements apart: each its own name
# (its class for one without a name), and where two would read alike, the
# names of the elements that hold them before it, as many as it takes
# (`issue.issue`, `comment.issue`), as a full name reads. Each round
# lengthens by one name each element that reads like another, and only
# those: the work is that of the names made, however deep the model.
proc ::language::menuNames {elements} {
    set names [lmap e $elements { ::vlDraw::getSimpleName $e }]
    # Of each element, the element its next name comes from (the last
    # whose name it took) and the steps up taken from it.
    set ups $elements
    set climbed [lrepeat [llength $elements] 0]
    # Each name and the elements that read so.
    set readers [dict create]
    set i 0
    foreach name $names { dict lappend readers $name $i; incr i }
    set alike {}
    dict for {name those} $readers {
        if {[llength $those] > 1} { lappend alike {*}$those }
    }
    while {[llength $alike]} {
        set met {}
        foreach i $alike {
            # The nearest element with a name that holds the last one taken.
            set up [lindex $ups $i]
            set depth [lindex $climbed $i]
            set holder ""
            while {$depth < 1000} {
                incr depth
                if {[catch {::c::getParent [::c::getParent $up]} up] || [::wm::isNull $up]} break
                if {[::wm::attr $up name] ne ""} { set holder $up; break }
            }
            if {$holder eq ""} {
                lset climbed $i 1000
                continue
            }
            lset climbed $i $depth
            lset ups $i $holder
            set name "[::wm::attr $holder name].[lindex $names $i]"
            lset names $i $name
            dict lappend readers $name $i
            lappend met $name
        }
        # The next round: those that read like another now (a name's
        # readers that have left it for a longer one dropped as it is read).
        set alike {}
        foreach name [lsort -unique $met] {
            set those [lmap j [dict get $readers $name] {
                if {[lindex $names $j] ne $name} continue
                set j
            }]
            dict set readers $name $those
            if {[llength $those] > 1} { lappend alike {*}$those }
        }
        set alike [lsort -unique -integer $alike]
    }
    return $names
}

# ---------------------------------------------------------------------------
# Where a reference stands: the elements around it.

# The nearest element above the element that is of one of the types (or of
# a subtype of one); "" for none.
proc ::language::above {element types} {
    set e $element
    for {set depth 0} {$depth < 1000} {incr depth} {
        if {[catch {::c::getParent $e} role] || [::wm::isNull $role]} { return "" }
        if {[catch {::c::getParent $role} e] || [::wm::isNull $e]} { return "" }
        foreach type $types {
            if {[::c::isSubtypeOf [::c::getTypeId $e] [::c::${type}_type]]} { return $e }
        }
    }
    return ""
}

# The element a reference of the element names ("" for none, or for no
# such reference).
proc ::language::refOf {element roleName} {
    set role [::wm::role $element $roleName]
    if {[::wm::isNull $role]} { return "" }
    set value [::c::getValue $role]
    if {![::modelEdit::isElement $value]} { return "" }
    return $value
}

# The elements of the element's roles of these names that hold elements.
proc ::language::childrenOf {element roleNames} {
    set out {}
    foreach name $roleNames {
        set role [::wm::role $element $name]
        if {![::wm::isNull $role] && [::c::isAggregate $role]} {
            lappend out {*}[::wm::elements $role]
        }
    }
    return $out
}

# The formal parameters of a web node, a data source or operation, a form
# condition definition.
proc ::language::parametersOf {element} {
    if {$element eq ""} { return {} }
    if {[::wm::className $element] eq "FormularConditionDefinition"} {
        return [::language::childrenOf $element params]
    }
    return [::language::childrenOf $element {formalParameter formalParams formalParameters}]
}

# The names of the references by which the data source reads other data
# sources (sourceRoles), first to last.
proc ::language::sourceRolesOf {source} {
    variable sourceRoles
    set class [::wm::className $source]
    if {![dict exists $sourceRoles $class]} { return {} }
    return [dict get $sourceRoles $class]
}

# The data sources a data source reads (a filter's, a limit's, a join's;
# none for a table), last first.
proc ::language::sourcesOf {source} {
    set out {}
    foreach name [lreverse [::language::sourceRolesOf $source]] {
        lappend out [::language::refOf $source $name]
    }
    return $out
}

# The data sources a data source reaches: itself, the sources it reads and
# theirs, each once (a loop of sources ends where it closes), in the order
# a walk meets them.
proc ::language::sourcesReached {source} {
    set reached [dict create]
    set stack [list $source]
    while {[llength $stack]} {
        set s [lindex $stack end]
        set stack [lrange $stack 0 end-1]
        if {$s eq "" || [dict exists $reached $s]} continue
        dict set reached $s 1
        lappend stack {*}[::language::sourcesOf $s]
    }
    return [dict keys $reached]
}

# The columns of a data source: a table's own, those of the sources a
# filter, a limit or a join reads.
proc ::language::columnsOf {source} {
    set out {}
    foreach s [::language::sourcesReached $source] {
        if {[::wm::className $s] eq "DataSourceDB"} {
            lappend out {*}[::language::childrenOf $s columns]
        }
    }
    return $out
}

# Whether the data source is the element or reads from it, through the
# sources it reads and theirs.
proc ::language::readsFrom {source element} {
    return [expr {$element in [::language::sourcesReached $source]}]
}

# A list's action link: the parameters of the linked action, the columns
# of the listed rows.
proc ::language::linkedParameters {element} {
    set link [::language::above $element ActionConnection]
    return [::language::parametersOf [::language::refOf $link action]]
}
proc ::language::listedColumns {element} {
    set list [::language::above $element ListOutputElement]
    return [::language::columnsOf [::language::refOf $list dataSource]]
}

# A form's or a handler's actual parameter: the parameters of the node it
# goes to.
proc ::language::calledParameters {element} {
    return [::language::calleeParameters node $element]
}

# A data source's actual parameter: the parameters of the data source or
# operation its owner calls.
proc ::language::dataSourceParameters {element} {
    return [::language::calleeParameters dataSource $element]
}

# The parameters of what the nearest element around the element that calls
# a callee of the kind calls.
proc ::language::calleeParameters {kind element} {
    variable callees
    set calls [dict get $callees $kind]
    set owner [::language::above $element [dict keys $calls]]
    if {$owner eq ""} { return {} }
    set role [dict get $calls [::wm::className $owner]]
    return [::language::parametersOf [::language::refOf $owner $role]]
}

proc ::language::conditionParameters {element} {
    set condition [::language::above $element FormularCondition]
    return [::language::parametersOf [::language::refOf $condition condition]]
}

# An expression's parameter: one of the data source or operation it is in.
proc ::language::ownParameters {element} {
    variable parameterOwners
    return [::language::parametersOf [::language::above $element $parameterOwners]]
}

# A value's column: one of the table the operation changes.
proc ::language::targetColumns {element} {
    set operation [::language::above $element DataSourceModifyOperation]
    return [::language::columnsOf [::language::refOf $operation targetDataSource]]
}

# An expression's or a projection's column: one of what its operation
# changes or its filter reads.
proc ::language::sourceColumns {element} {
    variable parameterOwners
    set owner [::language::above $element $parameterOwners]
    if {$owner eq ""} { return {} }
    if {[::c::isSubtypeOf [::c::getTypeId $owner] [::c::DataSourceModifyOperation_type]]} {
        return [::language::columnsOf [::language::refOf $owner targetDataSource]]
    }
    return [::language::columnsOf $owner]
}

# A radio group's checked button: one of its own.
proc ::language::ownRadios {element} {
    return [::language::childrenOf $element elements]
}

# A web node's variable: a parameter of the nodes and zones around it, a
# field of the form around it. In a global frame, which many pages show,
# any variable.
proc ::language::visibleVariables {element} {
    if {[::language::above $element WebNode] eq ""} {
        return [::modelEdit::subtree $::vlAccess::rootNode]
    }
    set out {}
    set e $element
    while {[set e [::language::above $e {WebNode SubWebZone Formular}]] ne ""} {
        switch -- [::wm::className $e] {
            SubWebZone { lappend out {*}[::language::childrenOf $e globalparams] }
            Formular { lappend out {*}[::language::childrenOf $e elements] }
            default { lappend out {*}[::language::parametersOf $e] }
        }
    }
    return $out
}
