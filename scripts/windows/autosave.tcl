# autosave.tcl -- no edit is lost when the editor dies (a killed process, a
# lost X connection, its main window destroyed by another program): every
# ::autosave::interval milliseconds, at an idle moment and never while a
# processor or an open loads, the unsaved changes of the open model are
# written beside its file (the file its links name), as
# .<name>.<editor>.autosave (for model.tcl:
# .model.tcl.3f09a2c4d1e8b7a6.autosave), the same safe model script a save
# writes, readable by the user alone. <editor> is a random
# word of this editor's own (a process id comes again: after a reboot, in a
# container), and each autosave has a lock beside it (<autosave>.lock) that
# its editor takes before it writes the autosave and holds until it removes
# it: the system drops the lock when the editor ends, however it ends. An
# autosave whose lock another editor holds is that editor's work: no other
# editor offers, takes or removes it. A save and a clean quit remove the
# editor's own. A name too long to take the endings is cut, and marked with
# a hash of the whole (::wm::file::sideName), so that every name fits.
#
# An autosave's head is a mark, comment lines the model's reader passes
# over (the file module's, ::wm::file::markHead): its model's file and the
# file as its work began from (its size and digest when the editor opened
# or last saved it). The record a save writes first is an autosave too,
# whose mark names the save under way (saveRecords.tcl).
#
# A model whose folder is not the user's own to write (a file of theirs in
# a folder of others) is autosaved in the state folder's "elsewhere", its
# name marked with its folder's (the file module's rule,
# ::wm::file::autosavePlace).
#
# A model without a file (made with File > New) is autosaved in the user's
# state folder (stateFolder, made readable by the user alone), as
# untitled-<editor>.tcl.autosave, so that editors side by side keep their
# own; the next editor that starts without a model to open offers to
# restore the newest of those whose editor ended. Without a state folder
# (no XDG_STATE_HOME and no HOME) the status line says the autosave is
# off. Scripts run inside the editor (tests, batch runs) autosave only when
# they set ::autosave::enabled to 1.

namespace eval ::autosave {
    variable interval 30000
    # Whether autosaves are written and offered (see above); "" until the
    # first use decides.
    variable enabled ""
    # The scheduled tick, the change count written last (of ::editor::changes).
    variable timer ""
    variable written -1
    # This editor's word in the names of its autosaves.
    variable editor [::wm::file::randomWord]
    # The locks this editor holds: autosave -> the lock's token.
    variable held [dict create]
    # What the last look beside a model file found and left (for the
    # status line), and whether the status line said the autosave is off.
    variable note ""
    variable toldOff 0
    # The mark of the open model's work (::wm::file::markHead's dict): the
    # file as it began from, or a restored record of a save in place, kept
    # until a save of the file ends; {} for a model without a file.
    variable mark {}
}

proc ::autosave::isEnabled {} {
    variable enabled
    if {$enabled eq ""} { set enabled [expr {![::modelEdit::ask scripted 0]}] }
    return $enabled
}

# Where a model file's autosaves go (the file module's rule): a dict of
# target (the file its links name), folder (beside the target where its
# folder is the user's own to write, else the state folder's "elsewhere";
# "" for neither, reason then says why) and elsewhere.
proc ::autosave::place {file} { return [::wm::file::autosavePlace $file [::autosave::stateFolder]] }

# The start of the names of autosaves (and their locks) of a file named
# tail beside it: "." and the name, cut so that the longest ending
# (".<editor>.autosave.lock") fits.
proc ::autosave::besideStem {tail} {
    set ending .0123456789abcdef.autosave.lock
    set name [::wm::file::sideName $tail $ending]
    return [string range $name 0 end-[string length $ending]]
}

# The part of the names of a model file's autosaves and their locks before
# the editor's word: its besideStem, in "elsewhere" with its folder's mark.
proc ::autosave::stem {file} {
    set target [dict get [::autosave::place $file] target]
    set tail [::modelFile::tail $target]
    if {[::autosave::folderOf $file] ne [file dirname $target]} {
        # Apart from its folder: the folder's mark tells files of one name apart.
        set tail [format %08x [zlib crc32 [encoding convertto utf-8 [file dirname $target]]]]-$tail
    }
    return [::autosave::besideStem $tail]
}

# The folder of a model file's autosaves (::autosave::place); where there
# is none, the target's own, where a write then fails with the reason.
proc ::autosave::folderOf {file} {
    set place [::autosave::place $file]
    if {[dict get $place folder] eq ""} { return [file dirname [dict get $place target]] }
    return [dict get $place folder]
}

# The same for the temporary files of a save of the file: ".<editor>.tmp".
proc ::autosave::saveStem {file} {
    set ending .0123456789abcdef.tmp
    set name [::wm::file::sideName [::modelFile::tail $file] $ending]
    return [string range $name 0 end-[string length $ending]]
}

# The most bytes a model file (and an autosave of it) may have: a quarter
# of the load's memory (a read answers ::modelFile::readLimit at most).
proc ::autosave::limit {} { return [expr {(wide($::modelFile::memoryLimit) << 20) / 4}] }

# The file as the work of a model begins from it: {began {size digest}},
# {} when it can't be read.
proc ::autosave::beganOf {file} {
    if {[catch {::wm::file::digest $file [::autosave::limit]} sized]} { return {} }
    return [dict create began $sized]
}

# Whether the model file holds the bytes of the {size digest} (a mark's
# began or writing): what it is now, as ::autosave::beganOf reads it.
proc ::autosave::holds {file sized} {
    return [expr {[::autosave::beganOf $file] eq [dict create began $sized]}]
}

# Whether the autosave of the model file lies in the state folder's
# "elsewhere" (made for the first one), not beside the file.
proc ::autosave::inStateFolder {file autosave} {
    set elsewhere [dict get [::autosave::place $file] elsewhere]
    return [expr {$elsewhere ne "" && [file dirname $autosave] eq $elsewhere}]
}

# This editor's autosave of a model file.
proc ::autosave::fileOf {file} {
    variable editor
    return [file join [::autosave::folderOf $file] [::autosave::stem $file].$editor.autosave]
}

# Whether an autosave may be offered: the user's own, a regular file (no
# link) readable by the user alone.
proc ::autosave::trusted {autosave} {
    set st [::wm::file::stat $autosave]
    return [expr {[dict get $st type] eq "file" && [dict get $st own] && [dict get $st mode] eq "0600"}]
}

# The autosaves of a model file there are, of every editor, that may be
# offered (::autosave::trusted), of the listing given (::beside::listed)
# or of one made now.
proc ::autosave::allOf {file {listed {}}} {
    set found {}
    foreach autosave [::beside::named $listed [::autosave::folderOf $file] [::autosave::stem $file]. \
                          {^[0-9a-f]{16}\.autosave$}] {
        if {[::autosave::trusted $autosave]} { lappend found $autosave }
    }
    return $found
}


# The folder of the autosaves of models without a file: the editor's state
# folder (wm-editor under $XDG_STATE_HOME, else under ~/.local/state; ""
# when neither is known), which the generator keeps its records in too;
# the user's where a run with a state folder of its own names it
# (::autosave::userState: site/try's).
proc ::autosave::stateFolder {} {
    variable userState
    if {[info exists userState]} { return $userState }
    return [::wm::file::stateFolder]
}

# This editor's autosave of its model without a file ("" when there is no
# state folder).
proc ::autosave::newModelFile {} {
    variable editor
    set folder [::autosave::stateFolder]
    if {$folder eq ""} { return "" }
    return [file join $folder untitled-$editor.tcl.autosave]
}

# The autosave of the model of a file, or of a model without one ("").
proc ::autosave::of {file} {
    if {$file eq ""} { return [::autosave::newModelFile] }
    return [::autosave::fileOf $file]
}

# This file names the autosaves and their places. Their other jobs are
# files of their own: holding their locks (autosaveLocks.tcl) and writing
# them (autosaveWrite.tcl); the offer of those of ended editors, and their
# reading, lie beside the records of cut saves whose question they ask
# (autosaveOffer.tcl).
