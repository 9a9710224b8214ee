# saveCopies.tcl -- what a save in place cut short leaves. A save in place (a
# file with a second name, a file of the user's in a folder not theirs)
# writes the new bytes over the old and then cuts the file to them; before
# it, the file module keeps a copy of the old bytes where the file's
# autosaves go (::autosave::folderOf, named as they are: .m.tcl.<word>.old),
# which begins with a record of the file it belongs to and of the size and
# digest of the new bytes (runtime/userFiles.h, readKeptCopy), and removes
# it once the save ended. A save killed between its steps leaves the copy.
#
# The next open of the file decides by content, not by failure: a copy
# whose file holds exactly the new bytes (the save ended), or exactly the
# old ones (it wrote nothing), or one cut short itself (its save never
# touched the file) goes without a word; any other is offered before the file is read, whether it parses or
# not ("a save of m.tcl did not end: ..."), whichever of the file's names
# in that folder the save or the open went through; from the command line a
# generation of the file is refused, naming the copy. Only a copy that is
# the user's own, a regular file readable by the user alone
# (::autosave::trusted), whose record names this very file, is ever
# offered, taken or removed; a copy whose save still runs (another editor's,
# locked) is left to it. A question put off keeps the copy and opens
# nothing; it is offered again at the next open. A successful save of the
# file makes its copies of no use: they go.

namespace eval ::saveCopies {
    # What the last look found and left (for the status line), "" for nothing.
    variable note ""
}

# The start of the names of the file's copies (its folder included).
proc ::saveCopies::prefixOf {file} {
    return [file join [::autosave::folderOf $file] [::autosave::stem $file]]
}

# The copies there are of the file, newest first.
proc ::saveCopies::allOf {file} {
    set prefix [::saveCopies::prefixOf $file]
    set found {}
    foreach copy [::autosave::named [file dirname $prefix] [file tail $prefix]. {^[0-9a-f]{16}\.old$}] {
        lappend found [list [::autosave::mtimeNs $copy] $copy]
    }
    return [lmap entry [lsort -decreasing -integer -index 0 $found] { lindex $entry 1 }]
}

# The copies of the same place made by saves through other names (a file
# with a second name in its folder is the very case of a save in place):
# the user's own alone, newest first; the record of each tells whether it
# is this file's (::wm::file::keptCopy).
proc ::saveCopies::othersOf {file} {
    set prefix [::saveCopies::prefixOf $file]
    set own [::saveCopies::allOf $file]
    set found {}
    foreach copy [::autosave::named [file dirname $prefix] . {^.*\.[0-9a-f]{16}\.old$}] {
        if {$copy in $own || ![::autosave::trusted $copy]} continue
        lappend found [list [::autosave::mtimeNs $copy] $copy]
    }
    return [lmap entry [lsort -decreasing -integer -index 0 $found] { lindex $entry 1 }]
}

# The most bytes a copy's old file may have: what a model file may have.
proc ::saveCopies::limit {} { return [expr {(wide($::modelFile::memoryLimit) << 20) / 4}] }

# Looks at the file's copies: removes those of saves that ended, and
# answers those of saves cut short, newest first, as {copy bytes} pairs
# (bytes: the file before that save). What is left there and not the
# user's, or holds no whole record, is named in ::saveCopies::note.
proc ::saveCopies::cut {file} {
    variable note
    set note ""
    set file [::modelFile::normalize $file]
    set cut {}
    set foreign {}
    set unread {}
    foreach copy [::saveCopies::allOf $file] {
        if {![::autosave::trusted $copy]} {
            lappend foreign [::modelFile::tail $copy]
            continue
        }
        try {
            set kept [::wm::file::keptCopy $copy $file [::saveCopies::limit]]
        } trap {WM FILE locked} {} {
            # Its save still runs.
            continue
        } trap {WM FILE} {} {
            lappend unread [::modelFile::tail $copy]
            continue
        }
        switch -- [dict get $kept state] {
            ended - unchanged - unfinished { catch {::wm::file::removeLeftover $copy} }
            cut { lappend cut [list $copy [dict get $kept bytes]] }
        }
    }
    # Those of the file's other names: only what they tell of this file.
    foreach copy [::saveCopies::othersOf $file] {
        if {[catch {::wm::file::keptCopy $copy $file [::saveCopies::limit]} kept]} continue
        switch -- [dict get $kept state] {
            ended - unchanged - unfinished { catch {::wm::file::removeLeftover $copy} }
            cut { lappend cut [list $copy [dict get $kept bytes]] }
        }
    }
    if {[llength $foreign]} {
        set note "Not touched beside [::modelFile::tail $file] (not the user's own): [join [lsort $foreign] {, }]"
    }
    if {[llength $unread]} {
        if {$note ne ""} { append note "; " }
        append note "a copy of the old file kept by a save that did not end: [join [lsort $unread] {, }]"
    }
    return $cut
}

# The question of a copy.
proc ::saveCopies::question {file} {
    return "a save of [::modelFile::tail $file] did not end: open the file as it was before that save?"
}

# Before the file is opened in the window: each copy of a save of it cut
# short is offered, newest first, until one is taken. Answers a dict:
# choice "before" (open bytes, the file as it was before the save of the
# copy, which stays until the file is saved), "file" (open the file as it
# is; declined: the copies the user declined, to go once it opened) or
# "putoff" (Not now, Escape or the close box: open nothing, every copy
# stays).
proc ::saveCopies::offer {file} {
    set declined {}
    foreach entry [::saveCopies::cut $file] {
        lassign $entry copy bytes
        set answer [::editor::ask "Save did not end" [::saveCopies::question $file] \
                        {before "As before" now "As it is now" later "Not now"}]
        switch -- $answer {
            before { return [dict create choice before copy $copy bytes $bytes declined $declined] }
            now { lappend declined $copy }
            default { return [dict create choice putoff] }
        }
    }
    return [dict create choice file declined $declined]
}

# Removes the copies (the user's own, none whose save runs).
proc ::saveCopies::remove {copies} {
    foreach copy $copies { catch {::wm::file::removeLeftover $copy} }
}

# From the command line: the text that refuses a generation of the file
# while a copy of a save of it cut short is there, "" when there is none.
proc ::saveCopies::refusal {file} {
    set cut [::saveCopies::cut $file]
    if {![llength $cut]} { return "" }
    set copy [lindex $cut 0 0]
    return "a save of [::modelFile::tail $file] did not end: the file as it was before that save is\
        kept in \"$copy\"; open the model in the editor to choose which to keep"
}

# The file was saved whole: the copies of it that saves cut short left are
# of no use now (those whose save still runs stay).
proc ::saveCopies::forget {file} {
    set file [::modelFile::normalize $file]
    foreach copy [concat [::saveCopies::allOf $file] [::saveCopies::othersOf $file]] {
        if {![::autosave::trusted $copy]
                || [catch {::wm::file::keptCopy $copy $file [::saveCopies::limit]} kept]
                || [dict get $kept state] eq "other"} continue
        catch {::wm::file::removeLeftover $copy}
    }
}
