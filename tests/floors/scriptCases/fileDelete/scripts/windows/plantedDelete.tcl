# A window's script that removes a file by Tcl's own command, past the
# file module's rules of links and folders.
proc ::editor::plantedDelete {file} {
    if {[dict get [::wm::file::stat $file] exists]} { file delete $file }
}
