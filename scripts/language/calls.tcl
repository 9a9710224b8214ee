# calls.tcl -- a call's values and their places. A data-source call (an
# operation's, a projection's, a list's or a select option's values) and a
# form condition's call of its definition pass their values in their order,
# the first value to the first parameter; a value's reference to a
# parameter (its formalParam, a form condition's value's formalparam) names
# the place it belongs at. A paged list's call of a limit is no such call:
# it passes the page's offset and its rows.
#
#   ::language::namesPlace role     whether the reference role is a value's
#                                   parameter, which stands for its place
#   ::language::setInPlace element roleName value
#                                   sets the value's parameter and moves the
#                                   value to the parameter's place, one step
#                                   of undo (the properties pane's way;
#                                   ::editor::set moves nothing)

namespace eval ::language {
    # The scopes of the references by which a value names its parameter
    # (model/referenceScopes.def): the parameters of what the call calls.
    variable placedScopes {dataSourceParameters conditionParameters}
}

proc ::language::namesPlace {role} {
    variable referenceScopes
    variable placedScopes
    set key [::modelEdit::roleKey $referenceScopes $role]
    return [expr {$key ne "" && [namespace tail [dict get $referenceScopes $key]] in $placedScopes}]
}

# The parameters of the call the value is passed in, in their order ({} for
# a paged list's call, or a value of no call).
proc ::language::callParameters {value} {
    variable referenceScopes
    set call [::c::getParent [::c::getParent $value]]
    if {[::wm::className $call] eq "ListOutputElement"} {
        set source [::language::refOf $call dataSource]
        if {$source ne "" && [::c::isSubtypeOf [::c::getTypeId $source] [::c::LimitDataSource_type]]} {
            return {}
        }
    }
    foreach role [::c::getSubElements $value] {
        if {[::c::isAggregate $role] || ![::language::namesPlace $role]} continue
        return [[dict get $referenceScopes [::modelEdit::roleKey $referenceScopes $role]] $value]
    }
    return {}
}

# The place (from 0) of the parameter the value names among the call's
# parameters (places: parameter -> place), -1 when it names none of them.
proc ::language::namedPlace {value places} {
    foreach role [::c::getSubElements $value] {
        if {[::c::isAggregate $role] || ![::language::namesPlace $role]} continue
        set named [::c::getValue $role]
        if {[dict exists $places $named]} { return [dict get $places $named] }
        return -1
    }
    return -1
}

proc ::language::setInPlace {element roleName value} {
    ::modelEdit::needElement $element
    ::modelEdit::run "Set $roleName of [::wm::elementName $element]" [list apply {{element roleName value} {
        ::editor::set $element $roleName $value
        ::language::toItsPlace $element
    }} $element $roleName $value]
    return ""
}

# Moves the value to the place of the parameter it names, in the step being
# made: the value that stands there takes the place the value leaves (a
# place past the call's last value is the last). Then each value of the
# call that names a place it does not stand at, held by a value that names
# another, goes there the same way, so that values chosen before the call
# had as many values come to their places at the next choice once it has
# (adding a value moves none). A value that names no parameter of the
# call moves nothing.
proc ::language::toItsPlace {value} {
    set formals [dict create]
    foreach formal [::language::callParameters $value] {
        if {![dict exists $formals $formal]} { dict set formals $formal [dict size $formals] }
    }
    set want [::language::namedPlace $value $formals]
    if {$want < 0} return
    set role [::c::getParent $value]
    set order [::wm::elements $role]
    set count [llength $order]
    set places [lmap v $order { ::language::namedPlace $v $formals }]
    set swap {{order places i j} {
        upvar 1 $order o $places p
        set v [lindex $o $i]; lset o $i [lindex $o $j]; lset o $j $v
        set v [lindex $p $i]; lset p $i [lindex $p $j]; lset p $j $v
    }}
    apply $swap order places [lsearch -exact $order $value] [expr {min($want, $count - 1)}]
    # Each swap below puts a value at its place for good, so that one pass
    # takes each place's values there: at most one swap per value.
    for {set i 0} {$i < $count} {incr i} {
        while 1 {
            set j [lindex $places $i]
            if {$j < 0 || $j >= $count || $j == $i || [lindex $places $j] == $j} break
            apply $swap order places $i $j
        }
    }
    # The model's list made the new order, a value moved before the one
    # that stands at its place (the list as it stands kept beside).
    set now [::wm::elements $role]
    for {set i 0} {$i < $count} {incr i} {
        set wanted [lindex $order $i]
        if {[lindex $now $i] eq $wanted} continue
        ::modelEdit::moveElement $wanted [lindex $now $i]
        set at [lsearch -exact $now $wanted]
        set now [linsert [lreplace $now $at $at] $i $wanted]
    }
}
