# pathOracle.tcl -- the tree paths of the views read through the ::c
# commands: the reference that tests/app/nativeCommands_test.cpp compares
# the editor's command ::treePath::eval (app/treePaths.cpp) with.
# ::pathOracle::eval answers as the command should for every argument.

namespace eval ::pathOracle {}

# "THIS.IVALUE[Type.role]": the elements of class Type whose reference role
# "role" refers to THIS. Other paths are read as simple paths, one result.
# Which form a path has is read once per path text: {type role} of an
# IVALUE path, else {}.
proc ::pathOracle::form {path} {
    if {[info exists ::pathOracle::forms($path)]} { return $::pathOracle::forms($path) }
    if {[array size ::pathOracle::forms] >= 1000} { array unset ::pathOracle::forms }
    set form {}
    if {[regexp {^THIS\.IVALUE\[([A-Za-z_0-9]+)\.([A-Za-z_0-9]+)\]$} $path -> type role]} {
        set form [list $type $role]
    }
    return [set ::pathOracle::forms($path) $form]
}

proc ::pathOracle::eval {start path} {
    if {[llength [set form [::pathOracle::form $path]]]} {
        lassign $form type role
        set result {}
        if {$start eq "0x0" || $start eq ""} { return $result }
        foreach ref [::c::getRefererList $start] {
            if {[::c::getRole $ref] ne $role} continue
            set owner [::c::getParent $ref]
            if {[::wm::className $owner] eq $type} { lappend result $owner }
        }
        return $result
    }
    set one [::c::evalSimplePathExpression $start $path]
    if {$one eq ""} { return {} }
    return [list $one]
}
