# autosaveWrite.tcl -- the writing of the open model's autosave
# (autosave.tcl): the ticks every ::autosave::interval milliseconds, the
# write at an idle moment under its lock, and the removal once the model is
# saved or its changes dropped.

# Starts the ticks (again) for the model just shown: its changes so far are
# its own file's. This editor's autosave of a model without a file shown
# before is no longer of use, nor the locks of its autosaves that are gone.
proc ::autosave::start {} {
    variable timer
    variable written
    variable held
    variable mark
    set written $::editor::changes
    # (An opening gives the mark of the model it shows.)
    set mark {}
    set old [::autosave::newModelFile]
    # One that can't be removed is only offered once more at a start.
    if {$old ne ""} { ::autosave::release $old forget }
    foreach autosave [dict keys $held] {
        if {![dict get [::wm::file::stat $autosave] exists]} { ::autosave::release $autosave forget }
    }
    if {$timer eq ""} { ::autosave::schedule }
}

proc ::autosave::schedule {} {
    variable timer
    variable interval
    set timer [after $interval [list after idle ::autosave::tick]]
}

proc ::autosave::tick {} {
    variable timer
    set timer ""
    # (The write tells its faults on the status line; the timer goes on
    # whatever befalls one.) None while an open runs: the model it may
    # replace is written under its file's name no more, where the open may
    # just have taken that autosave for the model it shows (the records of
    # this editor's own cut save).
    if {!$::editor::opening} { catch {::autosave::write} }
    ::autosave::schedule
}

# Writes the open model's autosave when it changed since it was saved or
# autosaved last, its lock taken first. Answers the file written, "" for
# none.
proc ::autosave::write {} {
    variable written
    variable toldOff
    set autosave [::autosave::of $::editor::file]
    if {![::autosave::isEnabled] || [::wm::isNull $::vlAccess::rootNode]
            || !$::editor::modified || $written == $::editor::changes
            || [::viewWindows::busy]} {
        return ""
    }
    if {$autosave eq ""} {
        if {!$toldOff} { ::editor::status "Autosave is off: no folder for the editor's state" }
        set toldOff 1
        return ""
    }
    set changes $::editor::changes
    # A folder of the state folder is made for the first one.
    if {($::editor::file eq "" || [::autosave::inStateFolder $::editor::file $autosave])
            && [catch {::wm::file::privateFolder [file dirname $autosave]} file]} {
        ::editor::status "Autosave failed: $file"
        return ""
    }
    if {![::autosave::take $autosave]} {
        ::editor::status "Autosave failed: cannot lock \"$autosave\""
        return ""
    }
    # Its head names the model's file, as a save of it would, after the
    # mark of the work.
    variable mark
    set name [expr {$::editor::file eq "" ? "" : [::modelFile::tail $::editor::file]}]
    set head [expr {$::editor::file eq "" ? "" : [::wm::file::markHead [dict replace $mark file $::editor::file]]}]
    if {[catch {::modelFile::save $::vlAccess::rootNode $autosave autosave $name "" $head} file]} {
        # A first one that failed leaves no lock behind either.
        if {![dict get [::wm::file::stat $autosave] exists]} { ::autosave::release $autosave forget }
        ::editor::status "Autosave failed: $file"
        return ""
    }
    set written $changes
    return $file
}

# The model of the file (a model without one: "") was saved (saved), or its
# changes dropped: this editor's autosave of it goes. A restored model of
# a save in place that did not end is the one record of that save: only a
# save of the file that ends removes it, dropped changes keep it (under
# another editor's word, offered again at the next open), unless the file
# holds all that save wrote: then the record holds no more than the
# changes dropped.
proc ::autosave::remove {file {saved ""}} {
    variable written
    variable mark
    set autosave [::autosave::of $file]
    if {$autosave eq ""} return
    if {$saved eq "" && $file eq $::editor::file && [dict exists $mark saving]
            && ![::autosave::holds $file [dict get $mark writing]]} {
        ::autosave::keep $autosave
    } else {
        ::autosave::release $autosave forget
    }
    if {$file eq $::editor::file} { set written $::editor::changes }
}
