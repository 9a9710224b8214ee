# The generator's script listing a folder and writing a file by Tcl's own
# commands; the pipe it opens to a program is no file.
proc ::wm::gen::plantedOpenGlob {folder} {
    set f [::open [file join $folder list.txt] w]
    puts $f [glob -nocomplain -directory $folder *]
    close $f
    set pipe [open |[list ls $folder] r]
    close $pipe
}
