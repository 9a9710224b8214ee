# outputDirectory.tcl -- the folder the code generator writes into, as the
# core asks for it (::outputDirectory::getOutputDirectory): the one the
# environment or a script named, else the one the loaded layer asks for
# (the canvas layer asks the user; the recording layer has its own).

namespace eval ::outputDirectory {}

# `chosen` tells whether the environment or a script named the directory
# (the canvas layer asks the user otherwise).
if {![info exists ::outputDirectory::dir]} {
    if {[info exists ::env(WM_OUTPUT_DIR)]} {
        set ::outputDirectory::dir $::env(WM_OUTPUT_DIR)
        set ::outputDirectory::chosen 1
    } else {
        set ::outputDirectory::dir [file join [pwd] generated]
        set ::outputDirectory::chosen 0
    }
}
if {![info exists ::outputDirectory::chosen]} { set ::outputDirectory::chosen 0 }
# The directory as it is named: the generator makes it (and says why when
# it can't). This is the shared answer of
# ::outputDirectory::getOutputDirectory (layers/common/answers.tcl): the
# canvas layer's own asks the user first (interactive.tcl), the recording
# layer's answers ::rec::outputDirectory.
proc ::outputDirectory::named {} { return $::outputDirectory::dir }
proc ::outputDirectory::setOutputDirectory {dir} {
    set ::outputDirectory::chosen 1
    set ::outputDirectory::dir $dir
}
