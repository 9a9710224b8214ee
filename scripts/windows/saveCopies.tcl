# saveCopies.tcl -- what a save in place cut short leaves. A save in place (a
# file with a second name, a file of the user's in a folder not theirs)
# writes the new bytes over the old and then cuts the file to them; before
# it, the file module keeps a copy of the old bytes beside the file itself
# (the folder of a link's target, named .m.tcl.<word>.old) where that
# folder is the user's own to write, else in the state folder, and records
# it in the state folder's index; the copy begins with the same record (the
# file's path as saved, its device and inode) and the size and digest of
# the new bytes (runtime/userFiles.h, readKeptCopy), and goes once the save
# ended. A save killed between its steps leaves the copy; where the copy
# can go nowhere the save is refused and writes nothing.
#
# The next open or generation of the file decides by content, not by
# failure: it takes the copies beside the file by any of its names there
# and those the index names for it, and a copy whose file holds exactly the
# new bytes (the save ended), or exactly the old ones (it wrote nothing),
# or one cut short itself, before or after its head (its save never
# touched the file), goes without a word; any other is offered before the
# file is read, whether it parses or not ("a save of m.tcl did not end:
# ..."), whichever name the save or the open went through; from the command
# line and site/try a generation of the file is refused, naming the copy. A
# copy whose file is now another (another inode of the same device) is no
# copy of it: it stays, and the open names it. Only a copy that is the
# user's own, a regular file readable by the user alone
# (::autosave::trusted), whose record names this very file, is ever
# offered, taken or removed; a copy whose save still runs (another
# editor's, locked) is left to it. A question put off keeps the copy and
# opens nothing; it is offered again at the next open. A successful save of
# the file makes its copies of no use: they go.

namespace eval ::saveCopies {
    # What the last look found and left (for the status line), "" for nothing.
    variable note ""
}

# The state folder whose index of copies the looks read: the user's own
# (site/try, which runs the editor with a state folder of its own, names the
# user's in ::saveCopies::userState).
proc ::saveCopies::state {} {
    variable userState
    if {[info exists userState]} { return $userState }
    return [::wm::file::stateFolder]
}

# The file a path names at the end of its links (the path itself when it
# is none).
proc ::saveCopies::targetOf {file} {
    for {set depth 0} {$depth < 40} {incr depth} {
        if {[catch {file type $file} type] || $type ne "link"} break
        set file [file normalize [file join [file dirname $file] [file readlink $file]]]
    }
    return $file
}

# The start of the names of copies of a file named tail, beside it.
proc ::saveCopies::stem {tail} {
    set ending .0123456789abcdef.old
    set name [::wm::file::sideName $tail $ending]
    return [string range $name 0 end-[string length $ending]]
}

# The copies there are of the file by its own names (the name opened and
# its link's target's), newest first.
proc ::saveCopies::allOf {file} {
    set found {}
    foreach name [lsort -unique [list $file [::saveCopies::targetOf $file]]] {
        foreach copy [::autosave::named [file dirname $name] [::saveCopies::stem [::modelFile::tail $name]]. \
                          {^[0-9a-f]{16}\.old$}] {
            lappend found $copy
        }
    }
    return [::saveCopies::newestFirst [lsort -unique $found]]
}

proc ::saveCopies::newestFirst {copies} {
    set found {}
    foreach copy $copies { lappend found [list [::autosave::mtimeNs $copy] $copy] }
    return [lmap entry [lsort -decreasing -integer -index 0 $found] { lindex $entry 1 }]
}

# The copies that may be the file's under other names: those beside the
# file (or its link's target) made by saves through its other names there
# (a file with a second name in its folder is the very case of a save in
# place), and those the index of the state folder names for it (by its
# device and inode, or by a path that names it now); the user's own alone,
# newest first. The record of each tells whether it is this file's
# (::wm::file::keptCopy).
proc ::saveCopies::othersOf {file} {
    set own [::saveCopies::allOf $file]
    set found {}
    foreach name [lsort -unique [list $file [::saveCopies::targetOf $file]]] {
        lappend found {*}[::autosave::named [file dirname $name] . {^.*\.[0-9a-f]{16}\.old$}]
    }
    set st [::wm::file::stat $file follow]
    if {[dict get $st exists] && ![catch {::wm::file::copyRecords [::saveCopies::state]} records]} {
        foreach record $records {
            set named [::wm::file::stat [dict get $record file] follow]
            if {([dict get $record device] == [dict get $st device]
                    && [dict get $record inode] == [dict get $st inode])
                    || ([dict get $named exists] && [dict get $named device] == [dict get $st device]
                        && [dict get $named inode] == [dict get $st inode])} {
                lappend found [dict get $record copy]
            }
        }
    }
    set others {}
    foreach copy [lsort -unique $found] {
        if {$copy ni $own && [::autosave::trusted $copy]} { lappend others $copy }
    }
    return [::saveCopies::newestFirst $others]
}

# The most bytes a copy's old file may have: what a model file may have.
proc ::saveCopies::limit {} { return [expr {(wide($::modelFile::memoryLimit) << 20) / 4}] }

# Looks at the file's copies: removes those of saves that ended, or that
# never touched the file, and answers those of saves cut short, newest
# first, as {copy bytes kept} triples (bytes: the file before that save;
# kept: keptCopy's dict). What is left there and not the user's, holds no
# whole record, or is a copy of an earlier file of the name, is named in
# ::saveCopies::note.
proc ::saveCopies::cut {file} {
    variable note
    set note ""
    set file [::modelFile::normalize $file]
    set cut {}
    set foreign {}
    set unread {}
    set earlier {}
    set copies {}
    foreach copy [::saveCopies::allOf $file] {
        if {![::autosave::trusted $copy]} {
            lappend foreign [::modelFile::tail $copy]
            continue
        }
        lappend copies $copy 1
    }
    foreach copy [::saveCopies::othersOf $file] { lappend copies $copy 0 }
    foreach {copy own} $copies {
        try {
            set kept [::wm::file::keptCopy $copy $file [::saveCopies::limit]]
        } trap {WM FILE locked} {} {
            # Its save still runs.
            continue
        } trap {WM FILE} {} {
            if {$own} { lappend unread [::modelFile::tail $copy] }
            continue
        }
        switch -- [dict get $kept state] {
            ended - unchanged - unfinished - headless { catch {::wm::file::removeLeftover $copy} }
            cut { lappend cut [list $copy [dict get $kept bytes] $kept] }
            earlier { lappend earlier $copy }
        }
    }
    set notes {}
    if {[llength $foreign]} {
        lappend notes "Not touched beside [::modelFile::tail $file] (not the user's own): [join [lsort $foreign] {, }]"
    }
    if {[llength $unread]} {
        lappend notes "a copy of the old file kept by a save that did not end: [join [lsort $unread] {, }]"
    }
    if {[llength $earlier]} {
        lappend notes "a copy of an earlier file named [::modelFile::tail $file] is kept: [join [lsort $earlier] {, }]"
    }
    set note [join $notes "; "]
    return $cut
}

# The question of a copy (kept: keptCopy's dict of it): one known by its
# path alone (the file's disk was mounted again) names the file it was
# made of and when.
proc ::saveCopies::question {file {kept {}}} {
    set what "a save of [::modelFile::tail $file] did not end"
    if {[dict exists $kept byPath] && [dict get $kept byPath]} {
        set when [clock format [dict get $kept made] -format {%Y-%m-%d %H:%M}]
        append what " (a copy of \"[dict get $kept file]\" made $when, on a disk mounted since)"
    }
    return "$what: open the file as it was before that save?"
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
        lassign $entry copy bytes kept
        set answer [::editor::ask "Save did not end" [::saveCopies::question $file $kept] \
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

# The copies that are the file's now (of saves that ended or were cut
# short), to go once it is saved whole: a save that replaces the file makes
# it another, whose copies these are not.
proc ::saveCopies::ofFile {file} {
    set file [::modelFile::normalize $file]
    set of {}
    foreach copy [concat [::saveCopies::allOf $file] [::saveCopies::othersOf $file]] {
        if {![::autosave::trusted $copy]
                || [catch {::wm::file::keptCopy $copy $file [::saveCopies::limit]} kept]
                || [dict get $kept state] in {other earlier}} continue
        lappend of $copy
    }
    return $of
}

# The file was saved whole: its copies (ofFile's, taken before the save)
# are of no use now (those whose save still runs stay); a copy of an
# earlier file of the name stays.
proc ::saveCopies::forget {copies} { ::saveCopies::remove $copies }
