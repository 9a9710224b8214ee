# autosave.tcl -- no edit is lost when the editor dies (a killed process, a
# lost X connection, its main window destroyed by another program): every
# ::autosave::interval milliseconds, at an idle moment and never while a
# processor runs, the unsaved changes of the open model are written beside
# its file (the file its links name), as .<name>.<editor>.autosave (for
# model.tcl: .model.tcl.3f09a2c4d1e8b7a6.autosave), the same safe model
# script a save writes, readable by the user alone. <editor> is a random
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
# Opening a model offers, one question each and newest first, every
# autosave of it whose editor ended and whose model differs from the file
# (another editor may have saved since: the file need not hold it), saying
# so when the file differs from the one its work began from; only an
# autosave that is the user's own, a regular file readable by the user
# alone, is ever offered. What kills left beside the file (a lock whose
# autosave is gone, a save's temporary file) is removed when it is the
# user's own and its editor is gone; what another user left there is not
# touched, and the status line names it (besideFiles.tcl, whose one
# listing of each folder the open looks in gives every look its names).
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

# The lock of an autosave.
proc ::autosave::lockOf {autosave} { return $autosave.lock }

# Takes the lock of an autosave for this editor (kept when it holds it
# already): 1, or 0 when another editor holds it (that editor runs) or it
# can't be taken (another user's lock in a shared folder: not ours either).
proc ::autosave::take {autosave} {
    variable held
    if {[dict exists $held $autosave]} { return 1 }
    try {
        dict set held $autosave [::wm::file::lock [::autosave::lockOf $autosave]]
    } trap {WM FILE} {} {
        return 0
    }
    return 1
}

# Drops the lock of an autosave this editor holds; with forget, the
# autosave and its lock go first (a lock file removed while it is held
# can't be taken by another editor in between).
proc ::autosave::release {autosave {forget ""}} {
    variable held
    if {$forget eq "forget"} {
        # Either may be gone already; what stays is offered again later.
        ::editor::upkeep Autosave [list ::wm::file::remove $autosave]
        ::editor::upkeep Autosave [list ::wm::file::remove [::autosave::lockOf $autosave]]
    }
    if {[dict exists $held $autosave]} {
        ::wm::file::unlock [dict get $held $autosave]
        dict unset held $autosave
    }
}

# Makes the autosave (and its lock) this editor's own one: renamed to it,
# the lock still held.
proc ::autosave::adopt {autosave own} {
    variable held
    if {$autosave eq $own} return
    ::wm::file::move $autosave $own
    # A missing lock file (one removed by hand) is made again at the next write.
    ::editor::upkeep Autosave [list ::wm::file::move [::autosave::lockOf $autosave] [::autosave::lockOf $own]]
    if {[dict exists $held $autosave]} {
        dict set held $own [dict get $held $autosave]
        dict unset held $autosave
    }
}

# An autosave whose question was put off stays for a later look, its lock
# dropped; when it is this editor's own, it goes under another editor's
# word first, so that this editor's next autosave does not write over it.
proc ::autosave::keep {autosave} {
    variable editor
    set word [lindex [split [file tail $autosave] .] end-1]
    if {$word eq $editor} {
        set other [string range $autosave 0 end-[string length $word.autosave]][::wm::file::randomWord].autosave
        ::editor::upkeep Autosave [list ::autosave::adopt $autosave $other]
        if {![dict get [::wm::file::stat $autosave] exists]} { set autosave $other }
    }
    ::autosave::release $autosave
}

# Whether the autosave is another editor's that runs: its lock is held.
proc ::autosave::alive {autosave} {
    variable held
    if {[dict exists $held $autosave]} { return 0 }
    if {![::autosave::take $autosave]} { return 1 }
    ::autosave::release $autosave
    return 0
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
    # whatever befalls one.)
    catch {::autosave::write}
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
# another editor's word, offered again at the next open).
proc ::autosave::remove {file {saved ""}} {
    variable written
    variable mark
    set autosave [::autosave::of $file]
    if {$autosave eq ""} return
    if {$saved eq "" && $file eq $::editor::file && [dict exists $mark saving]} {
        ::autosave::keep $autosave
    } else {
        ::autosave::release $autosave forget
    }
    if {$file eq $::editor::file} { set written $::editor::changes }
}

# The newest of the autosaves whose editors ended, its lock taken (the
# others' dropped again); "" for none.
proc ::autosave::newestEnded {autosaves} {
    set newest ""
    set newestTime 0
    foreach autosave $autosaves {
        if {![::autosave::take $autosave]} continue
        # (One removed meanwhile has no time: it is passed over.)
        set st [::wm::file::stat $autosave]
        set time [dict get $st mtimeNs]
        if {![dict get $st exists] || ($newest ne "" && $time <= $newestTime)} {
            ::autosave::release $autosave
            continue
        }
        if {$newest ne ""} { ::autosave::release $newest }
        set newest $autosave
        set newestTime $time
    }
    return $newest
}

# The modification time of a file in nanoseconds, 0 for none.
proc ::autosave::mtimeNs {file} { return [dict get [::wm::file::stat $file] mtimeNs] }

# The bytes of a model file, "" when it can't be read.
proc ::autosave::bytesOf {file} {
    if {[catch {::modelFile::readBytes $file} bytes]} { return "" }
    return $bytes
}

# The mark of an autosave (::wm::file::autosaveMark), {} when it has none
# or can't be read.
proc ::autosave::markOf {autosave} {
    if {[catch {::wm::file::autosaveMark $autosave} mark]} { return {} }
    return $mark
}

# The autosave read once, under the rules of autosaves, from the one
# descriptor their check opened (::wm::file::readAutosave): its mark's dict
# with its bytes, which is all that is compared and restored of it; "" when
# it can't be read or its mark is no longer the one looked at (what holds
# its name changed since).
proc ::autosave::readOffered {autosave mark} {
    if {[catch {::wm::file::readAutosave $autosave [::modelFile::readLimit]} read]
            || [dict remove $read bytes] ne $mark} {
        return ""
    }
    return $read
}

# The question of an autosave of the file (mark: its mark, time: when it
# was written): its changes, and when the file differs from the one its
# work began from, that the file was saved since.
proc ::autosave::question {file time mark} {
    set tail [::modelFile::tail $file]
    set format "%Y-%m-%d %H:%M:%S"
    set when [clock format [expr {$time / 1000000000}] -format $format]
    set text "$tail has unsaved changes from $when that were not saved (the editor ended without\
              saving them)."
    if {[dict exists $mark began] && [::autosave::beganOf $file] ne [dict create began [dict get $mark began]]} {
        set saved [dict get [::wm::file::stat $file follow] mtimeNs]
        append text " $tail was saved at [clock format [expr {$saved / 1000000000}] -format $format],\
                      after this work began: restoring it replaces that save."
    }
    return "$text Restore them?"
}

# What the check of an autosave to ask about read, while nothing is chosen
# or put off; else "" with its lock dropped (named in unread if unread).
proc ::autosave::readToAsk {autosave mark putOff chosen unreadVar} {
    upvar 1 $unreadVar unread
    if {$putOff || [dict get $chosen choice] ne "file"} {
        ::autosave::release $autosave
        return ""
    }
    set read [::autosave::readOffered $autosave $mark]
    if {$read eq ""} {
        ::autosave::release $autosave
        lappend unread [::modelFile::tail $autosave]
    }
    return $read
}

# The model to open for a model file: first the records of its saves that
# did not end (saveRecords.tcl: the file carries one's cut mark, or holds
# neither the bytes it wrote nor those it found), one question a save (its
# newest record), newest first, whether autosaves are on or not: "a save
# of m.tcl did not end ...", Restore (that model, with unsaved changes; its
# record is then this editor's autosave and keeps its mark), Open as it is
# (the whole file, saved over since, Not now first; the records go once it
# opened; a cut file holds no model to open) or Not now (Escape, the close
# box: nothing opens, each record stays). Then, with autosaves on and
# nothing restored, every autosave of it (of its other names too) whose
# editor ended (or of this one) and whose model differs from the file, and
# every record of a save that wrote nothing (a plain autosave of unsaved
# changes, as that save found the file), newest first, one question each
# (::autosave::question): a declined one is removed, one the same as the
# file goes without a question, and once one is restored the others stay.
# A question put off (Escape, the close box) keeps that autosave and the
# rest, unasked, for the next opening, and the note says so. Autosaves of
# editors that run are theirs alone. Each autosave asked about is read
# once, through its check (::autosave::readOffered), and what is compared
# and restored of it is what that read gave; one that can't be read so is
# passed over, and the note names it. Answers a dict: choice (file,
# restore or putoff), from (the file to read, or the autosave restored),
# bytes (the bytes restored), kind (cut or plain, when restored), mark (the
# mark of the work restored), stamp (what a save of a restored plain
# autosave compares the file with: the file its work began from; "" for the
# file as this open found it) and declined (the records to go once the file
# opened). What was left is in ::autosave::note and ::saveRecords::note.
# The folders it looks in are listed once, by the look of the open that
# seen holds (::saveRecords::seen; made here where it is not given), and
# every look of it takes its names from that listing.
proc ::autosave::offer {file {seen {}}} {
    variable note
    set note ""
    set chosen [dict create choice file from $file bytes "" kind "" mark {} stamp "" declined {}]
    set own [::autosave::fileOf $file]
    set unread {}
    set looked [::saveRecords::look $file $seen]
    set unwritten [dict get $looked unwritten]
    set putOff 0
    foreach entry [dict get $looked cut] {
        lassign $entry autosave mark
        set read [::autosave::readToAsk $autosave $mark $putOff $chosen unread]
        if {$read eq ""} continue
        switch -- [::editor::ask "Save did not end" [::saveRecords::question $file $mark $looked] \
                       [::saveRecords::buttons $file $looked]] {
            restore {
                dict set chosen choice restore
                dict set chosen from [::autosave::taken $autosave $own]
                dict set chosen bytes [dict get $read bytes]
                dict set chosen kind cut
                dict set chosen mark [dict remove $mark length]
            }
            file { dict lappend chosen declined $autosave {*}[lindex $entry 2] }
            default { set putOff 1 }
        }
    }
    if {$putOff} {
        foreach autosave [concat [dict get $chosen declined] [lmap e [dict get $looked cut] {lindex $e 0}] \
                              [lmap e $unwritten {lindex $e 0}]] {
            ::autosave::release $autosave
        }
        return [dict create choice putoff]
    }
    if {![::autosave::isEnabled] || [dict get $chosen choice] ne "file"} {
        foreach entry $unwritten { ::autosave::release [lindex $entry 0] }
        set note [::autosave::unreadNote $unread]
        return $chosen
    }
    set note [::beside::sweep $file [dict get $looked listed]]
    # (This editor's own, of an earlier look at the file, is offered too;
    # a record is the saveRecords' look's alone.)
    set ended {}
    foreach entry $unwritten {
        lassign $entry autosave mark
        dict set ended $autosave $mark
    }
    foreach autosave [concat [::autosave::allOf $file [dict get $looked listed]] [dict get $looked plain]] {
        if {[dict exists $ended $autosave]} continue
        set mark [::autosave::markOf $autosave]
        if {[dict exists $mark saving] || ![::autosave::take $autosave]} continue
        dict set ended $autosave $mark
    }
    set order {}
    dict for {autosave mark} $ended { lappend order [list [::autosave::mtimeNs $autosave] $autosave] }
    set saved [::autosave::bytesOf $file]
    foreach entry [lsort -decreasing -integer -index 0 $order] {
        lassign $entry time autosave
        set mark [dict get $ended $autosave]
        set read [::autosave::readToAsk $autosave $mark $putOff $chosen unread]
        if {$read eq ""} continue
        if {$saved ne "" && [string range [dict get $read bytes] [dict get $mark length] end] eq $saved} {
            ::autosave::release $autosave forget
            continue
        }
        set answer [::editor::ask "Restore unsaved changes" [::autosave::question $file $time $mark] \
                        {restore Restore discard Discard}]
        switch -- $answer {
            restore {
                # A record of a save that wrote nothing is plain unsaved work.
                if {[dict exists $mark saving]} {
                    ::editor::upkeep Autosave [list ::wm::file::unmark $autosave [::autosave::limit]]
                }
                dict set chosen choice restore
                dict set chosen from [::autosave::taken $autosave $own]
                dict set chosen bytes [dict get $read bytes]
                dict set chosen kind plain
                if {[dict exists $mark began]} {
                    dict set chosen mark [dict create began [dict get $mark began]]
                    dict set chosen stamp [list digest {*}[dict get $mark began]]
                }
            }
            discard { ::autosave::release $autosave forget }
            default {
                # Put off: this one and the rest stay for the next opening.
                ::autosave::keep $autosave
                set putOff 1
            }
        }
    }
    if {$putOff} {
        set kept "The unsaved changes of [::modelFile::tail $file] were kept: they are offered again\
                  at its next opening"
        set note [expr {$note eq "" ? $kept : "$kept; $note"}]
    }
    set note [join [lsearch -all -inline -not -exact [list $note [::autosave::unreadNote $unread]] ""] "; "]
    return $chosen
}

# The status line's text of the autosaves an opening could not read as
# their look found them (unread: their names), "" for none.
proc ::autosave::unreadNote {unread} {
    if {![llength $unread]} { return "" }
    return "Autosaves of it not offered, as they could not be read whole: [join [lsort -unique $unread] {, }]"
}

# The autosave restored, made this editor's own (own) where it can be
# moved there: answers the file that holds it.
proc ::autosave::taken {autosave own} {
    if {[catch {::autosave::adopt $autosave $own}]} { return $autosave }
    return $own
}

# At a start without a model to open: the newest autosave of a model without
# a file whose editor ended without saving it is offered, read once through
# its check (::wm::file::readAutosave; one that can't be read so is passed
# over, and the status line names it), after what killed editors left there
# went (::beside::dropLeftovers); restored, it is
# the open model, untitled, with unsaved changes (its autosave is then this
# editor's), declined it is removed, put off it stays for the next start.
# Answers the root restored, "" for none.
proc ::autosave::offerNew {} {
    set folder [::autosave::stateFolder]
    if {![::autosave::isEnabled] || $folder eq ""} { return "" }
    set own [::autosave::newModelFile]
    # What editors killed while they wrote left there goes (the folder
    # listed once).
    set listed [::beside::listed [list $folder]]
    ::beside::dropLeftovers \
        [::beside::named $listed $folder .untitled- {^[0-9a-f]{16}\.tcl\.autosave\.[0-9a-f]{16}\.tmp$}] \
        [::beside::named $listed $folder untitled- {^[0-9a-f]{16}\.tcl\.autosave\.lock$}]
    set autosaves {}
    foreach name [::beside::namesIn $listed $folder] {
        set file [file join $folder $name]
        if {$file ne $own && [regexp {^untitled-[0-9a-f]{16}\.tcl\.autosave$} $name]
                && [::autosave::trusted $file]} {
            lappend autosaves $file
        }
    }
    # (What is restored is what the read gave, whatever its name holds later.)
    set unread {}
    while {[set newest [::autosave::newestEnded $autosaves]] ne ""} {
        if {![catch {::wm::file::readAutosave $newest [::modelFile::readLimit]} read]} break
        ::autosave::release $newest
        lappend unread [file tail $newest]
        set autosaves [lsearch -all -inline -not -exact $autosaves $newest]
    }
    if {[llength $unread]} {
        ::editor::status "Autosaves of new models not offered, as they could not be read whole:\
                          [join [lsort $unread] {, }]"
    }
    if {$newest eq ""} { return "" }
    set when [clock format [expr {[::autosave::mtimeNs $newest] / 1000000000}] \
        -format "%Y-%m-%d %H:%M:%S"]
    set answer [::editor::ask "Restore unsaved changes" \
        "A new model that was never saved has changes from $when (the editor ended\
         without saving them). Restore it?" {restore Restore discard Discard}]
    if {$answer eq ""} {
        # Put off: it stays, offered again at the next start.
        ::autosave::release $newest
        ::editor::status "The unsaved new model was kept: it is offered again at the next start"
        return ""
    }
    if {$answer ne "restore"} {
        # One that can't be removed is offered again at the next start.
        ::autosave::release $newest forget
        return ""
    }
    set previous $::vlAccess::rootNode
    if {[catch {::editor::load $newest {} {} [dict get $read bytes]} root options]} {
        set ::vlAccess::rootNode $previous
        # The autosave stays for another try: it is all there is of the model.
        ::autosave::release $newest
        ::editor::status "Cannot restore the new model: [::userMessages::text $root $options]"
        return ""
    }
    ::editor::show $root
    # Kept under this editor's name, it is this model's autosave until the
    # next one is written; kept under the old one, it is offered once more.
    if {[catch {::autosave::adopt $newest $own}]} { ::autosave::release $newest }
    ::modelEdit::unsaved
    ::editor::status "Restored the unsaved changes of a new model"
    return $root
}
