# siteFolderRun.tcl -- what siteFolder.test.tcl and the editors it starts
# share: a run of the guest book's generator into a folder (as the editor
# runs it for a model file in ::model), a script run while the run copies
# an image, and the file helpers. Sourced after guestbookSite.tcl.

set gif [binary decode base64 R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==]
# A run of the generator into the folder, as the editor runs it for a
# model file in the model's folder.
proc run {folder} {
    set kept $::editor::file
    set ::editor::file [file join $::model guestbook.tcl]
    ::outputDirectory::setOutputDirectory $folder
    ::vlMessage::clear
    try {
        ::c::startProcessor_codeGen $::root
    } finally {
        set ::editor::file $kept
    }
}
# While the run copies an image, the script runs (in the global frame) with
# ::staged the folder the run writes into.
proc duringRun {script} {
    set ::duringRun $script
    ::layers::answer copyFile ::copyDuringRun
}
proc copyDuringRun {source directory} {
    set ::staged $directory
    uplevel #0 $::duringRun
    return [::generator::copyFile $source $directory]
}
proc plainRun {} { ::layers::answer copyFile ::generator::copyFile }
proc lines {tag} {
    lmap line [shownLines] { if {[lindex $line 0] ne $tag} continue; lindex $line 1 }
}
proc files {folder} {
    lsort [lmap name [glob -nocomplain -directory $folder -tails * .*] {
        if {$name in {. ..}} continue
        set name
    }]
}
# The whole site of the guest book with its image.
set site {connect.php dbinit.php globals.php login.php logo.gif moderate.php navigationbar.php remove.php
    sign.php site.dat.php siteHelpers.php start.php style.css thanks.php}
proc whole {folder} {
    set names [files $folder]
    expr {[llength [lmap name $::site { if {$name in $names} continue; set name }]] == 0}
}
proc deviceOf {path} { file stat $path st; return $st(dev) }
proc modeOf {path} { format %o [expr {[file attributes $path -permissions] & 0777}] }

