# A window's script that reaches the file system past the file module in
# the other ways Tcl offers: after ";", file's subcommand abbreviated, the
# ensemble's commands by name, a program run on the file, a command run
# later or by another command, a script's text, open after ";", a pipe, a
# script sourced, Tk handed the file's name, the working folder changed.
proc ::editor::plantedOtherWays {file} {
    set n [string length $file]; file delete $file
    if {[catch {file del $file}]} { return }
    tcl::file::mkdir $file
    exec rm -f $file
    after idle [list ::tcl::file::delete $file]
    uplevel #0 file rename $file $file.old
    catch "file delete $file"
    set f 1; open $file w
    set pipe [open |[list rm -f $file] r]
    source $file
    set img [image create photo -file $file]
    cd $file
}
