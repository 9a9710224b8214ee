# scriptFloors.tcl -- the namespaces of the scripts by floor, read from the
# scripts' floors' map (cmake/scriptFloorMap.tcl) and the definitions of
# the scripts themselves: no hand list of the layers.
source [file join $::env(WM_SOURCE) cmake scriptFloorMap.tcl]

# A dict: namespace (::ns) -> {low NAMES high 0|1}: the procedures and
# variables the bottom floor (the model's, scripts/base) defines of it, and
# whether a floor above defines a procedure of it.
proc scriptNamespaces {} {
    set top [file normalize $::env(WM_SOURCE)]
    set out [dict create]
    foreach {folder floor users} $::scriptFloorMap {
        foreach path [glob -nocomplain -directory [file join $top scripts $folder] -types f *.tcl *.tcl.in] {
            set f [open $path]
            set text [read $f]
            close $f
            foreach {- ns name} [regexp -all -inline -line {^\s*proc\s+((?:::\w+)+)::(\w+)\s} $text] {
                if {![dict exists $out $ns]} { dict set out $ns {low {} high 0} }
                if {$floor == 0} {
                    dict set out $ns low [concat [dict get $out $ns low] $name]
                } else {
                    dict set out $ns high 1
                }
            }
            if {$floor != 0} continue
            # The bottom floor's variables: set by their full names, or
            # declared in a namespace eval.
            set names [regexp -all -inline {\m(?:set|variable|lappend)\s+((?:::\w+)+)::(\w+)} $text]
            set ns ""
            foreach line [split $text \n] {
                regexp {^\s*namespace\s+eval\s+((?:::\w+)+)} $line -> ns
                if {$ns ne "" && [regexp {^\s+variable\s+(\w+)} $line -> name]} { lappend names - $ns $name }
            }
            foreach {- ns name} $names {
                if {![dict exists $out $ns]} { dict set out $ns {low {} high 0} }
                dict set out $ns low [concat [dict get $out $ns low] $name]
            }
        }
    }
    return $out
}

# The namespaces of the layers above the model's floor: those whose
# procedures are all defined above it ("language", "properties" ...,
# without the leading "::"), sorted.
proc upperNamespaces {} {
    set out {}
    dict for {ns facts} [scriptNamespaces] {
        if {[dict get $facts high] && ![llength [dict get $facts low]]} {
            lappend out [string range $ns 2 end]
        }
    }
    return [lsort $out]
}
