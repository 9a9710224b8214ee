# siteFolders.tcl -- what the editor keeps of generating a site between runs:
# the output folder chosen for each model file, remembered across restarts
# in a small settings file of the user's config folder, and the list of the
# files a generation wrote, kept in the site folder, so that the next one
# removes those it does not write again (the page of a renamed action).
#
# Both files are read as data, a line at a time; nothing in them is run.
# The list is a PHP file that answers a visitor who asks for it with 404
# and nothing else: PHP stops before the names.

namespace eval ::siteFolders {
    # The most model files the settings remember (the latest are kept).
    variable limit 200
    # The most bytes either file is read with.
    variable readLimit [expr {4 * 1024 * 1024}]
    # The list of the generated files, in the site folder, and its first
    # line.
    variable listName .wm-generated-files.php
    variable listHead {<?php http_response_code(404); __halt_compiler();}
    # The list as earlier editors kept it (served to anyone): read as the
    # last run's list when there is no other, and removed.
    variable oldListName .wm-generated-files
}

# The settings file: output-folders in the editor's folder under
# $XDG_CONFIG_HOME, else under ~/.config; "" when neither is known.
proc ::siteFolders::settingsFile {} {
    if {[info exists ::env(XDG_CONFIG_HOME)] && [file pathtype $::env(XDG_CONFIG_HOME)] eq "absolute"} {
        set base $::env(XDG_CONFIG_HOME)
    } elseif {[info exists ::env(HOME)] && $::env(HOME) ne ""} {
        set base [file join $::env(HOME) .config]
    } else {
        return ""
    }
    return [file join $base wm-editor output-folders]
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
    file mkdir [file dirname $file]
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

# --- the files of a generation --------------------------------------------------

# Whether the name is a plain file name of the folder itself.
proc ::siteFolders::plainName {name} {
    return [expr {$name ne "" && $name ne "." && $name ne ".." && [string index $name 0] ne "~"
                  && [string first / $name] < 0 && ![regexp {[\x00-\x1f\x7f]} $name]}]
}

# The plain files of the folder, each with what tells it from a file
# written in its place later: its inode and time (the list of a generation
# not counted).
proc ::siteFolders::snapshot {folder} {
    variable listName
    variable oldListName
    set files [dict create]
    foreach name [glob -nocomplain -types f -directory $folder -tails * .*] {
        if {$name in [list $listName $oldListName]
            || [catch {file lstat [file join $folder $name] stat}]} continue
        dict set files $name [list $stat(ino) $stat(mtime)]
    }
    return $files
}

# The files of the folder that are not those of the snapshot taken before:
# the files a generation run in between wrote. The generator moves each
# file it writes into the folder when the run ends (StagedOutput::commit,
# codegen/application.cpp: a rename from a folder beside it), so every one
# of them is a new file there, whatever the clock says.
proc ::siteFolders::writtenSince {folder before} {
    set names {}
    dict for {name identity} [::siteFolders::snapshot $folder] {
        if {![dict exists $before $name] || [dict get $before $name] ne $identity} {
            lappend names $name
        }
    }
    return [lsort $names]
}

# The names the list of the folder's last generation holds: those of its
# list (after its first line; a file that does not start with it is no
# list of ours), else those of a list an earlier editor kept.
proc ::siteFolders::listed {folder} {
    variable listName
    variable listHead
    variable oldListName
    if {[file exists [file join $folder $listName]]} {
        set lines [::siteFolders::readLines [file join $folder $listName]]
        if {[lindex $lines 0] ne $listHead} { return {} }
        return [lrange $lines 1 end]
    }
    return [::siteFolders::readLines [file join $folder $oldListName]]
}

# After a successful generation into the folder that wrote the files named
# (plain names): removes the files the list of the last one names and this
# one did not write, and keeps the new list (an earlier editor's list
# goes). Only plain files of that list go: a file the generator never
# wrote, a folder and a link stay. Answers the names removed.
proc ::siteFolders::removeStale {folder written} {
    variable listName
    variable listHead
    variable oldListName
    # The written names as keys, so that each look-up is one, not a walk.
    set kept [dict create]
    foreach name $written { dict set kept $name {} }
    set removed {}
    foreach name [::siteFolders::listed $folder] {
        if {![::siteFolders::plainName $name] || $name in [list $listName $oldListName]
            || [dict exists $kept $name]} continue
        set path [file join $folder $name]
        if {![file exists $path] || [file type $path] ne "file"} continue
        ::wm::file::remove $path
        lappend removed $name
    }
    ::siteFolders::writeLines [file join $folder $listName] [linsert $written 0 $listHead]
    set old [file join $folder $oldListName]
    if {[file exists $old] && [file type $old] eq "file"} { ::wm::file::remove $old }
    return $removed
}

# Runs the script, a generation into the folder, in the caller's frame; a
# run that fails is the procedure's error. After one that succeeds, the
# files the generation before wrote and this one did not are removed
# (removeStale over the files that are new in the folder since the run
# started). Answers {removed problem}: the names removed, and why the files
# of the earlier generation stay ("" when nothing kept them).
proc ::siteFolders::generate {folder script} {
    set before [::siteFolders::snapshot $folder]
    uplevel 1 $script
    if {[catch {::siteFolders::removeStale $folder [::siteFolders::writtenSince $folder $before]} \
             removed]} {
        return [list {} $removed]
    }
    return [list $removed ""]
}
