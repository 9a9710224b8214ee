# interactive.tcl -- what the editor answers the core when a user sits in
# front of it, beside the drawing: an error is also written on standard
# error, and the code generator's output directory is asked of the user.
# The canvas layer (the editor's layer; canvas.tcl) sources it and sets
# these as its answers of ::log::error and
# ::outputDirectory::getOutputDirectory (layers/common/answers.tcl).

# ---------------------------------------------------------------------------
# Messages.

proc ::canvasLayer::logError {message} {
    lappend ::log::messages [list error $message]
    puts stderr "error: $message"
    return ""
}
::layers::answer logError ::canvasLayer::logError

# ---------------------------------------------------------------------------
# The output directory of the code generator: in the interactive editor the
# user picks it with a directory dialog at each run, unless the environment
# or a script named one (::outputDirectory::setOutputDirectory). Cancelling
# the dialog answers "": the run writes no file.
proc ::canvasLayer::askOutputDirectory {} {
    if {!$::outputDirectory::chosen && ![::modelEdit::ask scripted 0]} {
        set dir [::layers::tkDialog tk_chooseDirectory -title "Output directory of the site" \
                     -initialdir [file dirname $::outputDirectory::dir] -mustexist 0]
        if {$dir eq ""} { return "" }
        set ::outputDirectory::dir $dir
    }
    return [::outputDirectory::named]
}
::layers::answer outputDirectory ::canvasLayer::askOutputDirectory
