# access.tcl -- reading the model through the core's ::c commands: the null
# handle, an element's roles, values and class, new elements with their
# required parts, path expressions and the open model's root node. The one
# road for each of these facts: every script above asks them here.

namespace eval ::wm {}
namespace eval ::vlDraw {}
namespace eval ::vlAccess {}
namespace eval ::c {}

# Reading the model through the core's ::c commands.

# Whether a handle is the null handle: "0x0", or "" (no handle at all). The
# scripts test a handle here, never against "0x0" by hand.
proc ::wm::isNull {handle} { expr {$handle eq "" || $handle eq "0x0"} }

# The role object of an element with the given role name, or "0x0". A role
# object has no roles of its own (its sub-elements are the elements it
# holds), and neither has a handle that names no live object.
proc ::wm::role {element name} {
    if {[::wm::isNull $element]} { return 0x0 }
    if {[catch {::c::isRelationObject $element} isRole] || $isRole} { return 0x0 }
    foreach sub [::c::getSubElements $element] {
        if {[::c::getRole $sub] eq $name} { return $sub }
    }
    return 0x0
}

# The elements a role object holds, in their order; none for "0x0" or "".
proc ::wm::elements {role} {
    set out {}
    if {[::wm::isNull $role]} { return $out }
    for {set e [::c::getFirst $role]} {![::c::isEOLObject $e]} {set e [::c::getSuccessor $e]} {
        lappend out $e
    }
    return $out
}

# The value of an attribute role, "" when there is none.
proc ::wm::attr {element name} {
    set role [::wm::role $element $name]
    if {[::wm::isNull $role]} { return "" }
    if {[catch {::c::getValue $role} value]} { return "" }
    return $value
}

# The class of an element ("WebPage"; a role's or a list end's class too),
# "" for the null handle and for a handle that names no live object. The
# scripts ask a class here alone: this is the one caller of the core's own
# command, which fails on such a handle.
proc ::wm::className {element} {
    if {[::wm::isNull $element]} { return "" }
    if {[catch {::c::getClassName $element} name]} { return "" }
    return $name
}

# The element's name for titles and messages: its full name, else its class
# (else the handle itself).
proc ::wm::elementName {element} {
    if {![catch {::vlDraw::getFullName $element} name] && $name ne ""} { return $name }
    set class [::wm::className $element]
    if {$class ne ""} { return $class }
    return $element
}

proc ::c::getSubElement {element name} { return [::wm::role $element $name] }
proc ::c::getAttr {element name} { return [::wm::attr $element $name] }
proc ::c::get_thisNotation {args} { return "" }

# ---------------------------------------------------------------------------
# Making elements.

# Creates an element together with the sub-elements its required roles (the
# containment roles marked '%', which every view's tree builder needs filled)
# must hold, each of them made complete in the same way; the roles are read
# from the new element's role objects.
#   type   the element type, as in the creation command ::c::<type>_new
# Result: the new element's handle.
proc ::wm::newElement {type} {
    set element [::c::${type}_new]
    foreach role [::c::getSubElements $element] {
        if {![::c::isAggregate $role] || ![::c::minMultiplicityIsOne $role]} continue
        set sub [::wm::newElement [::c::getNameOfType [::c::getAcceptedType $role]]]
        ::c::insertBefore_internal [::c::getEOL $role] $sub
    }
    return $element
}

# A path "THIS.role.role.VALUE" (::treePath::eval reads such paths through
# this procedure): each word names a role of the current object; "VALUE"
# reads the role's value (for a reference, the element it refers to). A role
# followed by another role word is entered: a containment role at its first
# element, any other role at its value. A missing step gives "".
proc ::c::evalSimplePathExpression {start path} {
    set words [split $path .]
    if {[lindex $words 0] ne "THIS"} { return "" }
    set current $start
    set atRole 0
    foreach word [lrange $words 1 end] {
        if {[::wm::isNull $current]} { return "" }
        if {$word eq "VALUE"} {
            if {[catch {::c::getValue $current} current]} { return "" }
            set atRole 0
            continue
        }
        if {$atRole} {
            # Step from a role into the element it holds or refers to.
            if {![catch {::c::isAggregate $current} agg] && $agg} {
                set first [::c::getFirst $current]
                if {[::c::isEOLObject $first]} { return "" }
                set current $first
            } elseif {[catch {::c::getValue $current} current]} {
                return ""
            }
            if {[::wm::isNull $current]} { return "" }
        }
        set current [::wm::role $current $word]
        set atRole 1
    }
    return $current
}

# The tree paths of the views ("THIS.IVALUE[Type.role]": the elements of
# class Type whose reference role "role" refers to THIS; any other path read
# by ::c::evalSimplePathExpression, one result) are read by the editor's
# command ::treePath::eval {start path} (app/treePaths.cpp).
#
# The names of elements the views show are the editor's commands
# ::vlDraw::getSimpleName {element} (its name, else its class name),
# ::vlDraw::getShortName (the same), ::vlDraw::getFullName {element} (the
# names of its named ancestors and its own, outermost first, joined by
# dots) and ::vlDraw::getRelativeName {referenced from} (the full name
# without the leading names it shares with the element that names it;
# "###" for an unset reference): app/elementNames.cpp.

proc ::vlDraw::getNamespace {args} { return 0x0 }

# A start parameter: the word after "-name" among the editor's arguments
# ("" when absent).
namespace eval ::main {}
proc ::main::getParam {name} {
    set arguments {}
    if {[info exists ::wm::arguments]} { set arguments $::wm::arguments }
    set i [lsearch -exact $arguments -$name]
    if {$i < 0} { return "" }
    return [lindex $arguments [expr {$i + 1}]]
}

if {![info exists ::vlAccess::rootNode]} { set ::vlAccess::rootNode 0x0 }
proc ::vlAccess::getRootNode {} { return $::vlAccess::rootNode }
