# environment.tcl -- the environment of the editors a test starts.

# Runs the script in the caller's frame with the environment's names set to
# the values given (unset for "-"), each set back afterwards.
proc withEnv {pairs script} {
    set was {}
    foreach {name value} $pairs {
        lappend was $name [expr {[info exists ::env($name)] ? [list 1 $::env($name)] : 0}]
        if {$value eq "-"} { unset -nocomplain ::env($name) } else { set ::env($name) $value }
    }
    try {
        uplevel 1 $script
    } finally {
        foreach {name old} $was {
            if {[lindex $old 0]} { set ::env($name) [lindex $old 1] } else { unset -nocomplain ::env($name) }
        }
    }
}
