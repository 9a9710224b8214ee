# The root view's rows of global frames and external links and the icons of
# the application box, in the recording layer: their calls against expected
# logs, and the numbers of their slots worked out from the list rules.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common goldenLog.tcl]

proc role {element name} {
    foreach r [::c::getSubElements $element] {
        if {[::c::getRole $r] eq $name} { return $r }
    }
    error "no role $name"
}
proc first {element roleName} { ::c::getFirst [role $element $roleName] }
proc add {parent roleName type} {
    set e [::wm::newElement $type]
    ::c::insertBefore_internal [::c::getEOL [role $parent $roleName]] $e
    return $e
}
proc setValue {element roleName value} { ::c::setValue_internal [role $element $roleName] $value }

# A root whose application is named Shop; answers root and application.
proc shop {} {
    set root [::wm::newElement Root]
    set app [first $root webApp]
    setValue $app name Shop
    return [list $root $app]
}

# The log entries whose object (second word) is one of the handles' names.
proc entriesOf {log args} {
    set out {}
    foreach entry [split $log \n] {
        if {[lindex $entry 1] in $args} { lappend out $entry }
    }
    return $out
}

# The entries of the named procedures.
proc callsOf {log args} {
    set out {}
    foreach entry [split $log \n] {
        if {[lindex $entry 0] in $args} { lappend out $entry }
    }
    return $out
}

set icons {@NavigationBar @StyleSheet @MetaInformation}

# ------------------------------------------------------------ icons

# The icons of the Shop application (expected/rows/icons.log). The
# application's pattern is drawn at the Root's place (10, 10); its icon band
# is the pattern's rows 40 to 70, grown to the icons' height of 35, so every
# icon spans y 50 to 85. Each icon keeps its pattern's natural width: the
# style sheet 145 from x 10 (container "Stylesheet" starts at the pattern's
# left edge), the meta information 140 from where the style sheet ends, the
# database 120 after it (database icon, already drawn before), and the
# navigation bar 165 ending at the application's right edge 625 (container
# "NavigationBar" ends at the pattern's right edge). Inside an icon each
# shape sits at its pattern place: the navigation image at (5, 5), its
# caption at (92, 18); the style-sheet and meta images at (5, 0), their
# captions at (80, 18) and (76, 18). Order: navigation bar, style sheet, meta
# information, as the application's second visit runs their frames.
test icons-1 {the three icons: three shapes each, owned by their element, in frame order} -body {
    lassign [shop] root
    ::golden::expect rows/icons [join [entriesOf [::golden::run rootView $root] {*}$icons] \n]
} -result {}

test icons-2 {an icon shows no value of its element: a full navigation bar, style sheet and meta information draw the same} -body {
    lassign [shop] root app
    set plain [entriesOf [::golden::run rootView $root] {*}$icons]
    set bar [first $app navigationBar]
    add $bar elements NavigationBarElement
    add $bar elements NavigationBarElement
    setValue $bar alignment right
    add [first $app styleSheet] custom CustomStyleSheetBlock
    add [first $app meta] elements MetaInformationElement
    set full [entriesOf [::golden::run rootView $root] {*}$icons]
    list [expr {$plain eq $full}] [llength $full]
} -result {1 9}

set failed $::tcltest::numTests(Failed)
testConstraint interactive 1
cleanupTests
exit [expr {$failed > 0}]
