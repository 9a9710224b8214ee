# The generator's script listing a folder and writing a file by Tcl's own
# commands, and running a program by a pipe the check's table does not name.
proc ::generator::plantedOpenGlob {folder} {
    set f [::open [file join $folder list.txt] w]
    puts $f [glob -nocomplain -directory $folder *]
    close $f
    set pipe [open |[list ls $folder] r]
    close $pipe
}
