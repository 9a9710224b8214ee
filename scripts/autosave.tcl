# autosave.tcl -- no edit is lost when the editor dies (a killed process, a
# lost X connection): every ::autosave::interval milliseconds, at an idle
# moment and never while a processor runs, the unsaved changes of the open
# model are written beside its file, as .<name>.autosave (for model.tcl:
# .model.tcl.autosave), the same safe model script a save writes. A save and
# a clean quit remove it. Opening a model whose autosave is newer than the
# file offers to restore the changes.
#
# A model without a file (made with File > New) is autosaved in the user's
# state folder (stateFolder), as untitled-<process id>.tcl.autosave, one per
# editor, so that editors side by side keep their own; the next editor that
# starts without a model to open offers to restore the newest of those
# whose editor no longer runs. Scripts run inside the editor (tests, batch
# runs) autosave only when they set ::autosave::enabled to 1.

namespace eval ::autosave {
    variable interval 30000
    # Whether autosaves are written and offered (see above); "" until the
    # first use decides.
    variable enabled ""
    # The scheduled tick, the change count written last (of ::editor::changes).
    variable timer ""
    variable written -1
}

proc ::autosave::isEnabled {} {
    variable enabled
    if {$enabled eq ""} { set enabled [expr {![info exists ::wm::runningScript]}] }
    return $enabled
}

# The autosave file of a model file.
proc ::autosave::fileOf {file} {
    return [file join [file dirname $file] .[file tail $file].autosave]
}

# The folder of the autosaves of models without a file: wm-editor under
# $XDG_STATE_HOME, else under ~/.local/state; "" when neither is known.
proc ::autosave::stateFolder {} {
    if {[info exists ::env(XDG_STATE_HOME)] && [file pathtype $::env(XDG_STATE_HOME)] eq "absolute"} {
        set base $::env(XDG_STATE_HOME)
    } elseif {[info exists ::env(HOME)] && $::env(HOME) ne ""} {
        set base [file join $::env(HOME) .local state]
    } else {
        return ""
    }
    return [file join $base wm-editor]
}

# The autosave of this editor's model without a file ("" when there is no
# state folder).
proc ::autosave::newModelFile {} {
    set folder [::autosave::stateFolder]
    if {$folder eq ""} { return "" }
    return [file join $folder untitled-[pid].tcl.autosave]
}

# The autosave of the model of a file, or of a model without one ("").
proc ::autosave::of {file} {
    if {$file eq ""} { return [::autosave::newModelFile] }
    return [::autosave::fileOf $file]
}

# Starts the ticks (again) for the model just shown: its changes so far are
# its own file's. The autosave of a model without a file shown before is
# no longer of use.
proc ::autosave::start {} {
    variable timer
    variable written
    set written $::editor::changes
    set old [::autosave::newModelFile]
    # One that can't be removed is only offered once more at a start.
    if {$old ne ""} { catch {file delete -- $old} }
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
    catch {::autosave::write}
    ::autosave::schedule
}

# Writes the open model's autosave when it changed since it was saved or
# autosaved last. Answers the file written, "" for none.
proc ::autosave::write {} {
    variable written
    set autosave [::autosave::of $::editor::file]
    if {![::autosave::isEnabled] || $::editor::root eq "0x0" || $autosave eq ""
            || !$::editor::modified || $written == $::editor::changes
            || [::viewWindows::busy]} {
        return ""
    }
    set changes $::editor::changes
    # The state folder is made for the first one.
    if {$::editor::file eq "" && [catch {file mkdir [file dirname $autosave]} file]} {
        ::editor::status "Autosave failed: $file"
        return ""
    }
    if {[catch {::modelFile::save $::editor::root $autosave} file]} {
        ::editor::status "Autosave failed: $file"
        return ""
    }
    set written $changes
    return $file
}

# The model of the file (a model without one: "") was saved, or its changes
# dropped: its autosave goes.
proc ::autosave::remove {file} {
    variable written
    set autosave [::autosave::of $file]
    if {$autosave eq ""} return
    catch {file delete -- $autosave}
    if {$file eq $::editor::file} { set written $::editor::changes }
}

# The file to open for a model file: its autosave when it is newer and the
# user chooses to restore it (a declined autosave is removed), else the file.
# Answers {file restored}.
proc ::autosave::offer {file} {
    set autosave [::autosave::fileOf $file]
    if {![::autosave::isEnabled] || ![file isfile $autosave]
            || ([file exists $file] && [file mtime $autosave] < [file mtime $file])} {
        return [list $file 0]
    }
    set when [clock format [file mtime $autosave] -format "%Y-%m-%d %H:%M:%S"]
    set answer [::editor::ask "Restore unsaved changes" \
        "[file tail $file] has unsaved changes from $when that were not saved (the editor\
         ended without saving them). Restore them?" {restore Restore discard Discard}]
    if {$answer eq "restore"} { return [list $autosave 1] }
    catch {file delete -- $autosave}
    return [list $file 0]
}

# Whether the editor of the process id runs (where the system says which
# processes run, in /proc: elsewhere none is taken to). One that ended and
# was not yet waited for (state Z) runs no more.
proc ::autosave::running {id} {
    if {$id == [pid]} { return 1 }
    if {[catch {open [file join /proc $id stat]} channel]} { return 0 }
    set stat [read $channel]
    close $channel
    return [expr {![regexp {\) Z } $stat]}]
}

# At a start without a model to open: the newest autosave of a model without
# a file whose editor ended without saving it is offered; restored, it is
# the open model, untitled, with unsaved changes (its autosave is then this
# editor's), declined it is removed. Answers the root restored, "" for none.
proc ::autosave::offerNew {} {
    set folder [::autosave::stateFolder]
    if {![::autosave::isEnabled] || $folder eq ""} { return "" }
    set newest ""
    foreach file [glob -nocomplain -types f -directory $folder untitled-*.tcl.autosave] {
        if {![regexp {^untitled-([0-9]+)\.tcl\.autosave$} [file tail $file] -> id]
                || [::autosave::running $id]} continue
        if {$newest eq "" || [file mtime $file] > [file mtime $newest]} { set newest $file }
    }
    if {$newest eq ""} { return "" }
    set when [clock format [file mtime $newest] -format "%Y-%m-%d %H:%M:%S"]
    set answer [::editor::ask "Restore unsaved changes" \
        "A new model that was never saved has changes from $when (the editor ended\
         without saving them). Restore it?" {restore Restore discard Discard}]
    if {$answer ne "restore"} {
        # One that can't be removed is offered again at the next start.
        catch {file delete -- $newest}
        return ""
    }
    set previous $::vlAccess::rootNode
    if {[catch {::editor::load $newest} root]} {
        set ::vlAccess::rootNode $previous
        # The autosave stays for another try: it is all there is of the model.
        ::editor::status "Cannot restore the new model: [::userMessages::text $root]"
        return ""
    }
    ::editor::show $root
    # Kept under this editor's name, it is this model's autosave until the
    # next one is written; kept under the old one, it is offered once more.
    catch {file rename -force -- $newest [::autosave::newModelFile]}
    ::modelEdit::unsaved
    ::editor::status "Restored the unsaved changes of a new model"
    return $root
}
