# autosaveOffer.tcl -- the offer of the autosaves of ended editors
# (autosave.tcl) and their reading, beside the records of cut saves
# (saveRecords.tcl), whose question an offer asks.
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
    if {[dict exists $mark began] && ![::autosave::holds $file [dict get $mark began]]} {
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
    set note [::beside::sweep $file [dict get $looked listed] \
                  [concat [lmap entry [concat [dict get $looked cut] $unwritten] { lindex $entry 0 }] \
                       [dict get $looked held]]]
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
        # (The record of a save whose bytes the file holds, autosaved into
        # after it: its work began from what that save wrote.)
        set began [expr {[dict exists $mark began] ? [dict get $mark began] : ""}]
        set written [expr {[dict exists $mark saving] && [::autosave::holds $file [dict get $mark writing]]}]
        if {$written} { set began [dict get $mark writing] }
        set asked [expr {$began eq "" ? $mark : [dict replace $mark began $began]}]
        set answer [::editor::ask "Restore unsaved changes" [::autosave::question $file $time $asked] \
                        {restore Restore discard Discard}]
        switch -- $answer {
            restore {
                # A record of a save that wrote nothing is plain unsaved work.
                if {[dict exists $mark saving]} {
                    # (One of the work made after the save began from what it wrote.)
                    ::editor::upkeep Autosave [list ::wm::file::unmark $autosave [::autosave::limit] $written]
                }
                dict set chosen choice restore
                dict set chosen from [::autosave::taken $autosave $own]
                dict set chosen bytes [dict get $read bytes]
                dict set chosen kind plain
                if {$began ne ""} {
                    dict set chosen mark [dict create began $began]
                    dict set chosen stamp [list digest {*}$began]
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
