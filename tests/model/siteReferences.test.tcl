# What the site needs of each reference, over copies of the guest book and
# the to-do list: a reference the site needs, unset, makes Generate fail
# naming it before any file is written, and one the site works without
# generates; what the pane offers in a reference is what the generator
# takes there, and a type only a model file takes is refused by Generate
# where the site needs the reference. What the site needs is the metamodel
# table's Need of the reference: each of its values at work in Generate, the
# language reference and the properties pane.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common exampleViews.tcl]
source [file join $::env(WM_TESTS) common scriptProbes.tcl]

set dir [freshFolder siteReferences]
set out [file join $dir site]
wm geometry . 1200x900+0+0

# The examples' copies, each opened in turn with the script run on it.
proc overExamples {script} {
    foreach name {guestbook todo} {
        set copy [file join $::dir $name.tcl]
        file copy -force [file join [file dirname $::example] $name.tcl] $copy
        ::editor::open $copy
        uplevel 1 $script
    }
}

# The reference roles of the open model that are set, the first element of
# each Type.role not yet in the seen variable: {element holder}.
proc setReferences {seenVar} {
    upvar 1 $seenVar seen
    set found {}
    foreach element [elementsBelow $::vlAccess::rootNode] {
        foreach holder [::c::getSubElements $element] {
            if {[::c::isAggregate $holder] || [::c::getTypeName $holder] ne "VLPointer"} continue
            if {[::wm::isNull [::c::getValue $holder]]} continue
            set key [::c::getClassName $element].[::c::getRole $holder]
            if {[dict exists $seen $key]} continue
            dict set seen $key 1
            lappend found [list $element $holder]
        }
    }
    return $found
}

# Whether the reference is a list's navigation element and the list reads a
# limited data source, through which it pages: the one the site needs only
# where it stands.
proc pagedList {element role} {
    return [expr {$role eq "navigationElement" && [::c::getClassName $element] eq "ListOutputElement"
        && [::c::getClassName [::c::getValue [::wm::role $element dataSource]]] eq "LimitDataSource"}]
}

# What the metamodel table's row says the site needs of the reference (its
# Need), found by the element's class or the supertype that declares the
# role.
proc needOf {holder} {
    set key [::modelEdit::roleKey $::modelEdit::needs $holder]
    if {$key eq ""} { error "no reference row of [::c::getRole $holder]" }
    return [dict get $::modelEdit::needs $key]
}

# Whether the site needs the reference where it stands.
proc needed {element holder} {
    set need [needOf $holder]
    return [expr {$need eq "yes" || ($need eq "pagedList" && [pagedList $element [::c::getRole $holder]])}]
}

# Generates the open model into a fresh folder: {failed message files}.
proc generate {} {
    file delete -force $::out
    set failed [catch {::editor::generate $::out} message]
    return [list $failed $message [llength [glob -nocomplain -directory $::out *]]]
}

test siteReferences-1 {each reference the examples set, unset: one the site needs fails Generate naming it with nothing written, one it works without generates} -body {
    set seen [dict create]
    set needed 0
    set failures {}
    overExamples {
        foreach case [setReferences seen] {
            lassign $case element holder
            set role [::c::getRole $holder]
            set kept [::c::getValue $holder]
            ::c::setValue_internal $holder 0x0
            lassign [generate] failed message files
            ::c::setValue_internal $holder $kept
            set needs [needed $element $holder]
            incr needed $needs
            set named [string match "*[::wm::names::label $element]: its $role is not set (it refers to *)*" $message]
            if {$needs ? !($failed && $named && $files == 0) : $failed} {
                lappend failures [list [::c::getClassName $element].$role $needs $message]
            }
        }
    }
    list [expr {[dict size $seen] >= 25}] [expr {$needed >= 18}] $failures
} -result {1 1 {}}

test siteReferences-2 {the pane offers in each reference only what Generate takes, and Generate refuses each other type a model file takes in a reference the site needs} -body {
    set seen [dict create]
    set failures {}
    set refusedTypes 0
    overExamples {
        foreach case [setReferences seen] {
            lassign $case element holder
            set role [::c::getRole $holder]
            set kept [::c::getValue $holder]
            set site [::modelEdit::referenceTarget $holder]
            set file [::modelEdit::fileTarget $holder]
            if {$file eq "AnyElement"} continue
            # One element of each class the file takes, and every offered one.
            set byClass [dict create]
            foreach e [elementsBelow $::vlAccess::rootNode] {
                if {[::c::isSubtypeOf [::c::getTypeId $e] [::c::${file}_type]]} {
                    dict set byClass [::c::getClassName $e] $e
                }
            }
            set offered {}
            foreach pair [::language::targets $holder] { lappend offered [lindex $pair 1] }
            foreach e [concat $offered [dict values $byClass]] {
                set takes [::c::isSubtypeOf [::c::getTypeId $e] [::c::${site}_type]]
                if {!$takes && $e in $offered} {
                    lappend failures [list $role offers [::wm::names::label $e]]
                    continue
                }
                ::c::setValue_internal $holder $e
                lassign [generate] failed message files
                ::c::setValue_internal $holder $kept
                set refused [string match "*its reference $role names *, which is not a $site*" $message]
                incr refusedTypes $refused
                # Where the site works without the reference, another type
                # is left out with a warning.
                set refuses [expr {!$takes && [needed $element $holder]}]
                if {$refused != $refuses || ($refused && $files)} {
                    lappend failures [list [::c::getClassName $element].$role [::wm::names::label $e] $message]
                }
            }
        }
    }
    # A modification's target set to the examples' data sources that are
    # no table is refused (two of them); a projection's filter and a frame
    # reference's frame, which the examples don't hold, are the other
    # references a file may set to more than the pane offers.
    set filter [::wm::role [::c::DataBaseProjection_new] filter]
    set frame [::wm::role [::c::FrameRef_new] frame]
    list $refusedTypes $failures [::language::referenceType $filter] \
        [::modelEdit::fileTarget $filter] [::language::referenceType $frame] \
        [::modelEdit::fileTarget $frame]
} -result {2 {} DataSourceProjectionFilter DataSource GlobalFrame Frame}

# The cell of the language reference (the build's LANGUAGE.md) that says
# how many the type's role takes.
proc referenceCell {type role} {
    set f [open [file join [file dirname [info nameofexecutable]] LANGUAGE.md]]
    set text [read $f]
    close $f
    set at [string first "\n### $type\n" $text]
    set end [string first "\n### " $text [expr {$at + 1}]]
    foreach line [split [string range $text $at $end] \n] {
        if {[string match "| `$role` |*" $line]} { return [string trim [lindex [split $line |] 4]] }
    }
    return ""
}

# The properties pane's row of the element's reference: its whole text and
# the colour of its name.
proc paneRow {element role} {
    ::properties::show $element
    set w [::properties::row $role]
    set text [::textFit::whole $w]
    if {$text eq ""} { set text [$w cget -text] }
    list $text [[regsub {\.v(\d+)$} $w {.l\1}] cget -foreground]
}

test siteReferences-3 {each need of the table at work: Generate refuses an unset reference the site needs, warns of one it leaves as a comment and takes one it works without; the language reference says so, and the pane marks the unset reference} -setup {
    ::editor::window
    set copy [file join $dir guestbook.tcl]
    file copy -force $example $copy
    ::editor::open $copy
    set paged [firstOf ListOutputElement]
    foreach e [elementsOf $::vlAccess::rootNode ListOutputElement] {
        if {![::wm::isNull [::c::getValue [::wm::role $e navigationElement]]]} { set paged $e }
    }
    set table [firstOf DataSourceDB]
} -body {
    # {element role} and what is set before the reference is unset.
    set cases [list \
        [list [firstOf ListOutputElement] dataSource {}] \
        [list [firstOf SubWebZone staff] errorLink {}] \
        [list [firstOf ActionConnection] action {}] \
        [list $paged navigationElement {}] \
        [list $paged navigationElement [list dataSource $table]]]
    set rows {}
    set needs {}
    foreach case $cases {
        lassign $case element role before
        set kept {}
        foreach {name value} $before {
            set holder [::wm::role $element $name]
            lappend kept $holder [::c::getValue $holder]
            ::c::setValue_internal $holder $value
        }
        set holder [::wm::role $element $role]
        lappend kept $holder [::c::getValue $holder]
        ::c::setValue_internal $holder 0x0
        set need [needOf $holder]
        lappend needs $need
        lassign [generate] failed message files
        set warned [lmap m $::vlMessage::messages {
            if {[lindex $m 0] ne $element || [lindex $m 1] != 1} continue
            lindex $m 2
        }]
        set refused [string match "*[::wm::names::label $element]: its $role is not set*" $message]
        lappend rows [list [::c::getClassName $element].$role $need [::c::getNullAllowed $holder] \
            [expr {$failed ? ($refused && !$files ? "refused" : $message) : "generated"}] $warned \
            [referenceCell [::c::getClassName $element] $role] {*}[paneRow $element $role]]
        foreach {value h} [lreverse $kept] { ::c::setValue_internal $h $value }
    }
    list [lsort -unique $needs] {*}$rows
} -result [list {no pagedList warn yes} \
    {ListOutputElement.dataSource yes 0 refused {} {exactly one (to be set: Generate names it while it is not, and the views show ### until it is)} {(none: needed)} #c00000} \
    {SubWebZone.errorLink no 0 generated {} {at most one (may be left unset)} (none) {}} \
    {ActionConnection.action warn 0 generated {{N/A: the action connection names no action}} {at most one (may be left unset: Generate then puts a comment in its place and warns, naming the element)} {(none: warns)} #8a5a00} \
    {ListOutputElement.navigationElement pagedList 0 refused {} {at most one (to be set where `dataSource` names a [LimitDataSource](#LimitDataSource), whose rows the list pages: Generate names it while it is not; else it may be left unset)} {(none: needed)} #c00000} \
    {ListOutputElement.navigationElement pagedList 0 generated {} {at most one (to be set where `dataSource` names a [LimitDataSource](#LimitDataSource), whose rows the list pages: Generate names it while it is not; else it may be left unset)} (none) {}}]

file delete -force $dir
cleanupTests
