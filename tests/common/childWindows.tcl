# childWindows.tcl -- for the scripts a test runs in an editor of their own
# (editor --trusted-script) whose windows another program takes away.

# Runs the script at the global level once the toplevel w shows, drawn.
proc whenMapped {w script} {
    if {![winfo exists $w] || ![winfo ismapped $w]} {
        after 50 [list whenMapped $w $script]
        return
    }
    update
    uplevel #0 $script
}
