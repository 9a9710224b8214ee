# attributes.tcl -- the style attributes of a style-sheet pair, read from
# their table: which categories offer which attributes, and the kind of
# value each takes.

namespace eval ::wm {}

# The style attributes of a style-sheet pair, from their table
# (model/styleAttributes.def, which the build writes into
# styleAttributes.tcl beside us): ::wm::styleCategories, ::wm::valueKinds
# and ::wm::styleAttributes. What the editor asks of them:
#   ::wm::attributesByCategory  category -> {attribute kind ...}, every
#                               category in the order offered, each with
#                               the attributes it offers; the free one
#                               (Custom) offers none of its own
#   ::wm::attributeKinds        attribute -> the kind of value it takes, a
#                               word of a pair's value category, whose value
#                               element is of the class of that word and
#                               "Value" (Size: a SizeValue, a number and its
#                               measure; Custom: a free text)
source [file join [file dirname [info script]] styleAttributes.tcl]
apply {{} {
    set byCategory [dict create]
    foreach {category free} $::wm::styleCategories { dict set byCategory $category {} }
    set kinds [dict create]
    foreach row $::wm::styleAttributes {
        lassign $row attribute kind categories
        dict set kinds $attribute $kind
        foreach category $categories { dict set byCategory $category $attribute $kind }
    }
    set ::wm::attributesByCategory $byCategory
    set ::wm::attributeKinds $kinds
}}

# The choices of the attribute field whose role object is given, as the
# dialogs and the pane take them: a list of words in pairs, shown word
# first, stored word second (here both the attribute's name). A category
# that offers none (the free one, empty, another spelling) offers the
# attributes of all of them, each once.
proc ::getAttributeList {role} {
    set category ""
    # A handle that is no role of an element has no category: it offers all.
    if {![::wm::isNull $role] && ![catch {::c::getParent $role} pair]} {
        set category [::wm::attr $pair category]
    }
    set names {}
    if {[dict exists $::wm::attributesByCategory $category]} {
        set names [dict keys [dict get $::wm::attributesByCategory $category]]
    }
    if {![llength $names]} {
        dict for {c kinds} $::wm::attributesByCategory {
            foreach n [dict keys $kinds] { if {$n ni $names} { lappend names $n } }
        }
    }
    set choices {}
    foreach n $names { lappend choices $n $n }
    return $choices
}

# The kind of value a style attribute takes, a word of a pair's value
# category; "" for an attribute outside the table.
proc ::wm::attributeKind {attribute} {
    if {[dict exists $::wm::attributeKinds $attribute]} {
        return [dict get $::wm::attributeKinds $attribute]
    }
    return ""
}

# The value categories of the value-category field whose role object is
# given, as the pair's dialog offers them (words in pairs, as
# ::getAttributeList): in the free category, where the user chooses it,
# every kind of value; elsewhere the value category follows the attribute,
# so the one kind its attribute takes (while it has none of the table's,
# those its category's attributes take, each once; every kind for a
# category outside the table).
proc ::wm::valueKindList {role} {
    set category ""
    set attribute ""
    if {![::wm::isNull $role] && ![catch {::c::getParent $role} pair]} {
        set category [::wm::attr $pair category]
        set attribute [::wm::attr $pair attribute]
    }
    set free [expr {[dict exists $::wm::styleCategories $category]
                    && [dict get $::wm::styleCategories $category]}]
    set kinds {}
    if {!$free && [::wm::attributeKind $attribute] ne ""} {
        set kinds [list [::wm::attributeKind $attribute]]
    } elseif {!$free && [dict exists $::wm::attributesByCategory $category]} {
        foreach kind [dict values [dict get $::wm::attributesByCategory $category]] {
            if {$kind ni $kinds} { lappend kinds $kind }
        }
    }
    if {![llength $kinds]} { set kinds $::wm::valueKinds }
    set choices {}
    foreach kind $kinds { lappend choices $kind $kind }
    return $choices
}
