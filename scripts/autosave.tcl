# autosave.tcl -- no edit is lost when the editor dies (a killed process, a
# lost X connection): every ::autosave::interval milliseconds, at an idle
# moment and never while a processor runs, the unsaved changes of the open
# model are written beside its file, as .<name>.autosave (for model.tcl:
# .model.tcl.autosave), the same safe model script a save writes. A save and
# a clean quit remove it. Opening a model whose autosave is newer than the
# file offers to restore the changes.
#
# A model without a file has no place for an autosave. Scripts run inside
# the editor (tests, batch runs) autosave only when they set
# ::autosave::enabled to 1.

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

# Starts the ticks (again) for the model just shown: its changes so far are
# its own file's.
proc ::autosave::start {} {
    variable timer
    variable written
    set written $::editor::changes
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
    if {![::autosave::isEnabled] || $::editor::root eq "0x0" || $::editor::file eq ""
            || !$::editor::modified || $written == $::editor::changes
            || [::viewWindows::busy]} {
        return ""
    }
    set changes $::editor::changes
    if {[catch {::modelFile::save $::editor::root [::autosave::fileOf $::editor::file]} file]} {
        ::editor::status "Autosave failed: $file"
        return ""
    }
    set written $changes
    return $file
}

# The model of the file was saved (or its changes dropped): its autosave goes.
proc ::autosave::remove {file} {
    variable written
    if {$file eq ""} return
    catch {file delete -- [::autosave::fileOf $file]}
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
