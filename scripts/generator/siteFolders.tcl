# siteFolders.tcl -- what the editor keeps of generating a site between runs:
# the output folder chosen for each model file, remembered across restarts
# in a small settings file of the user's config folder. (The files a
# generation wrote are recorded by the generator itself, in the user's
# state folder: runtime/siteRun.h.)
#
# The file is read as data, a line at a time; nothing in it is run.

namespace eval ::siteFolders {
    # The most model files the settings remember (the latest are kept).
    variable limit 200
    # The most bytes the file is read with.
    variable readLimit [expr {4 * 1024 * 1024}]
}

# The settings file: output-folders in the editor's config folder
# (wm-editor under $XDG_CONFIG_HOME, else under ~/.config, as the file
# module decides it); "" when neither is known.
proc ::siteFolders::settingsFile {} {
    set folder [::wm::file::configFolder]
    if {$folder eq ""} { return "" }
    return [file join $folder output-folders]
}

# The lines of a file as a list; none for a file that can't be read (no
# regular file, or larger than readLimit).
proc ::siteFolders::readLines {file} {
    variable readLimit
    if {$file eq ""} { return {} }
    # A file that can't be read is taken as an empty one: it only remembers.
    if {[catch {::wm::file::read $file $readLimit text} bytes]} { return {} }
    return [split [encoding convertfrom utf-8 $bytes] \n]
}

# Writes the lines into the file, in place of what it held (through a
# temporary file made beside it, never through a link).
proc ::siteFolders::writeLines {file lines} {
    ::wm::file::makeFolder [file dirname $file]
    set text ""
    foreach line $lines { append text $line \n }
    ::wm::file::write $file [encoding convertto utf-8 $text]
}

# The remembered folders: a dict model file -> output folder. A line is a
# Tcl list of the two paths; any other line is passed over.
proc ::siteFolders::load {} {
    set folders [dict create]
    foreach line [::siteFolders::readLines [::siteFolders::settingsFile]] {
        if {![string is list $line] || [llength $line] != 2} continue
        lassign $line model folder
        if {[file pathtype $model] ne "absolute" || [file pathtype $folder] ne "absolute"} continue
        dict unset folders $model
        dict set folders $model $folder
    }
    return $folders
}

# The output folder remembered for the model file, "" for none.
proc ::siteFolders::lookup {model} {
    set folders [::siteFolders::load]
    if {[dict exists $folders $model]} { return [dict get $folders $model] }
    return ""
}

# Remembers the output folder of the model file (the latest last). A
# settings file that can't be written is an error.
proc ::siteFolders::remember {model folder} {
    variable limit
    set file [::siteFolders::settingsFile]
    if {$file eq ""} return
    set folders [::siteFolders::load]
    if {[dict exists $folders $model] && [dict get $folders $model] eq $folder} return
    dict unset folders $model
    dict set folders $model $folder
    set lines {}
    dict for {m f} $folders { lappend lines [list $m $f] }
    ::siteFolders::writeLines $file [lrange $lines end-[expr {$limit - 1}] end]
}
