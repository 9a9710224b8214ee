# propertyOracle.tcl -- the property store the core keeps per handle, in
# Tcl: the reference that tests/app/nativeCommands_test.cpp compares the
# editor's commands ::vlProperty::get and ::vlProperty::set
# (tcl/propertyStore.cpp) with. ::propertyOracle::get and set answer as the
# commands should for every argument, on the same dict per handle in
# ::vlProperty::store. The null handle "0x0" (and "") answers the default
# and stores nothing.

namespace eval ::propertyOracle {}

proc ::propertyOracle::get {handle key default} {
    if {$handle eq "0x0" || $handle eq ""} { return $default }
    if {[dict exists $::vlProperty::store $handle $key]} {
        return [dict get $::vlProperty::store $handle $key]
    }
    return $default
}

proc ::propertyOracle::set {handle key value} {
    if {$handle eq "0x0" || $handle eq ""} { return $value }
    dict set ::vlProperty::store $handle $key $value
    return $value
}
