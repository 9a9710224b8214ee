# saveRecords.tcl -- what a save in place cut short leaves. A save in place
# (a file with a second name, a file of the user's in a folder not theirs,
# a file mounted onto its path) writes the new bytes over the old and then
# cuts the file to them; before it, the file module writes the model's
# autosave holding the model the save writes (its record), headed by a
# mark of the save: the path saved through, the size and digest of the
# bytes written and of the file as the save found it, and when it began
# (userFiles.h, ::wm::file::autosaveMark). The record goes once the file
# holds the new bytes. A save killed between its steps leaves it; where no
# record can be written the save is refused and writes nothing. No copy of
# the old bytes is made.
#
# An open of the file (and a generation from the command line or site/try)
# reads the marks of every autosave beside the name opened, beside the
# file its links name and in the state folder's "elsewhere": those of the
# user's own, readable by them alone, whose editor ended. A record is this
# file's when the path it names is now the same file as the name opened
# (both looked at now: no device or inode number is ever kept), or when it
# lies beside the name opened under that file's own name and its path
# names nothing now (its folder was moved, to another disk too). A record
# of the file whose file holds the bytes written (the save ended) goes
# without a word; one whose file holds what the save found (it wrote
# nothing) is a plain autosave of unsaved changes (autosave.tcl); any other
# is a save cut short, offered before the file is read (::autosave::offer)
# and refused from the command line, naming the record. One of the file
# whose editor still runs (its save under way, or a cut one it asks about
# or restored) is that editor's: where the file holds neither of its
# bytes, an open names it in the status line (the file may be cut short)
# and the command line refuses the file, naming it. A record under the
# file's own name that is another file's is named in the status line,
# never offered. A save of the file that ends turns the records of it that
# ended editors left into plain autosaves, their work begun from the file
# as that save found it, and removes those whose bytes the file held when
# it found it. A record of a save of a file mounted onto its path (its mark
# says so) is the file's only while a file is mounted there. What is
# offered of a record is what the read its check opened gave
# (::wm::file::readAutosave), whatever its name holds later.
#
# Copies of the old bytes that the earlier form of the save left
# (.m.tcl.WORD.old beside the file, or in the state folder's "copies") are
# named at each open of their file, never read, offered or removed.

namespace eval ::saveRecords {
    # What the last look found and left (for the status line), "" for nothing.
    variable note ""
}

# The folders an open of the file looks in: the name's own, the one of the
# file its links name, and the state folder's "elsewhere".
proc ::saveRecords::folders {file} {
    set place [::autosave::place $file]
    set folders [list [file dirname $file]]
    foreach folder [list [file dirname [dict get $place target]] [dict get $place elsewhere]] {
        if {$folder ne "" && $folder ni $folders} { lappend folders $folder }
    }
    return $folders
}

# The names in the folder ({} for a folder that can't be listed).
proc ::saveRecords::names {folder} {
    if {[catch {::wm::file::names $folder} names]} { return {} }
    return [lsort $names]
}

# Whether the name is one of an autosave under the stem (".m.tcl").
proc ::saveRecords::under {name stem} {
    return [expr {[string equal -length [string length $stem.] $stem. $name]
                  && [regexp {^[0-9a-f]{16}\.autosave$} [string range $name [string length $stem.] end]]}]
}

# The stems of the file's own names where records are looked for: of the
# name opened, of the file its links name, and its stem in "elsewhere".
proc ::saveRecords::stems {file} {
    set target [dict get [::autosave::place $file] target]
    return [lsort -unique [list [::autosave::besideStem [::modelFile::tail $file]] \
                               [::autosave::besideStem [::modelFile::tail $target]] [::autosave::stem $file]]]
}

# Whether the record (of the mark) is the file's: the path it names is now
# the same file as the name opened, or it lies beside the name opened under
# that file's own name and its path names nothing now. The record of a save
# of a file mounted onto its path is that file's only while a file is
# mounted there: the file under the mount point, or one made where it was,
# is another.
proc ::saveRecords::isOf {record mark file} {
    set saving [dict get $mark saving]
    set named [::wm::file::stat $saving follow]
    if {[dict get $named exists]} {
        set st [::wm::file::stat $file follow]
        return [expr {[dict get $st exists] && [dict get $named device] == [dict get $st device]
                      && [dict get $named inode] == [dict get $st inode]
                      && (![dict exists $mark mounted] || [::wm::file::mounted $saving])}]
    }
    return [expr {![dict exists $mark mounted] && [file dirname $record] eq [file dirname $file]
                  && [::saveRecords::under [file tail $record] [::autosave::besideStem [::modelFile::tail $file]]]}]
}

# Looks at the records of saves in place of the file (normalized): those of
# saves that ended go, and the rest are answered, their locks taken, as a
# dict of cut (of saves cut short, newest first) and unwritten (of saves
# that wrote nothing), each a list of {record mark} pairs, and held (the
# records of editors that run, whose bytes the file does not hold: their
# save is under way, or they hold a cut one's model). The held records, and
# those under the file's own names that are other files', are named in
# ::saveRecords::note, and so are the copies the earlier form of the save
# left.
proc ::saveRecords::look {file} {
    variable note
    set cut {}
    set unwritten {}
    set others {}
    set held {}
    set blocked {}
    set now ""
    set stems [::saveRecords::stems $file]
    foreach folder [::saveRecords::folders $file] {
        foreach name [::saveRecords::names $folder] {
            if {![regexp {^\..+\.[0-9a-f]{16}\.autosave$} $name]} continue
            set record [file join $folder $name]
            if {![::autosave::trusted $record]} continue
            set mark [::autosave::markOf $record]
            if {![dict exists $mark saving]} continue
            if {![::saveRecords::isOf $record $mark $file]} {
                foreach stem $stems {
                    if {[::saveRecords::under $name $stem]} { lappend others $name }
                }
                continue
            }
            set taken [::autosave::take $record]
            if {$now eq ""} {
                if {[catch {::wm::file::digest $file [::autosave::limit]} now]} { set now none }
            }
            if {!$taken} {
                # One whose editor runs is its own (a save under way, or a
                # cut one it asks about or restored): the file holding
                # neither of its bytes may be cut short, and is named so.
                # A lock file in its place that is not the user's own is no
                # editor's: it is named as another account's.
                if {$now ne [dict get $mark writing] && $now ne [dict get $mark began]} {
                    set lock [::wm::file::stat [::autosave::lockOf $record]]
                    if {[dict get $lock type] ne "file" || ![dict get $lock own]} {
                        lappend blocked [file tail [::autosave::lockOf $record]]
                    }
                    lappend held $record
                }
                continue
            }
            if {$now eq [dict get $mark writing]} {
                ::autosave::release $record forget
            } elseif {$now eq [dict get $mark began]} {
                lappend unwritten [list $record $mark]
            } else {
                lappend cut [list [dict get $mark at] $record $mark]
            }
        }
    }
    set notes {}
    if {[llength $blocked]} {
        lappend notes "A save of [::modelFile::tail $file] did not end, and the lock of the model it saved is\
            not the user's own, never taken ([join $blocked {, }]): the file as it is may be cut short"
    } elseif {[llength $held]} {
        lappend notes "Another editor that runs holds the model of a save of [::modelFile::tail $file] that did\
            not end, or is under way ([join [lmap r $held {file tail $r}] {, }]): the file as it is may be cut short"
    }
    if {[llength $others]} {
        lappend notes "Records of saves of other files kept beside [::modelFile::tail $file], never offered\
            for it: [join [lsort -unique $others] {, }]"
    }
    set copies [::saveRecords::oldCopies $file]
    if {[llength $copies]} {
        lappend notes "Copies of [::modelFile::tail $file] an earlier editor kept before its saves, left as\
            they are (the model in each begins after its first empty line): [join $copies {, }]"
    }
    set note [join $notes "; "]
    set newest [lsort -decreasing -integer -index 0 $cut]
    return [dict create cut [lmap entry $newest { lrange $entry 1 2 }] unwritten $unwritten held $held]
}

# The copies of the old bytes the earlier form of the save left of the
# file: .<name>.<16 hex>.old beside the name opened and the file its links
# name, and in the state folder's "copies".
proc ::saveRecords::oldCopies {file} {
    set target [dict get [::autosave::place $file] target]
    set stems {}
    foreach name [list $file $target] {
        set ending .0123456789abcdef.old
        set side [::wm::file::sideName [::modelFile::tail $name] $ending]
        lappend stems [string range $side 0 end-[string length $ending]].
    }
    set folders [list [file dirname $file] [file dirname $target]]
    set state [::autosave::stateFolder]
    if {$state ne ""} { lappend folders [file join $state copies] }
    set found {}
    foreach folder [lsort -unique $folders] {
        foreach name [::saveRecords::names $folder] {
            foreach stem [lsort -unique $stems] {
                if {[string equal -length [string length $stem] $stem $name]
                        && [regexp {^[0-9a-f]{16}\.old$} [string range $name [string length $stem] end]]} {
                    lappend found [file join $folder $name]
                }
            }
        }
    }
    return [lsort -unique $found]
}

# The question of a record of a save of the file cut short (mark: its
# mark): when the save began, and where it was made when that path names
# nothing now.
proc ::saveRecords::question {file mark} {
    set what "a save of [::modelFile::tail $file] did not end (it began\
        [clock format [dict get $mark at] -format {%Y-%m-%d %H:%M:%S}]"
    if {![dict get [::wm::file::stat [dict get $mark saving] follow] exists]} {
        append what ", through \"[dict get $mark saving]\""
    }
    return "$what): open the model as it was saved?"
}

# From the command line: the text that refuses a generation of the file
# while a record of a save of it cut short is there, "" when there is none.
proc ::saveRecords::refusal {file} {
    set looked [::saveRecords::look [::modelFile::normalize $file]]
    foreach entry [concat [dict get $looked cut] [dict get $looked unwritten]] {
        ::autosave::release [lindex $entry 0]
    }
    if {[llength [dict get $looked cut]]} {
        set record [lindex [dict get $looked cut] 0 0]
    } elseif {[llength [dict get $looked held]]} {
        # (Another editor that runs holds it.)
        set record [lindex [dict get $looked held] 0]
    } else {
        return ""
    }
    return "a save of [::modelFile::tail $file] did not end: the model as it was saved is kept in\
        \"$record\"; open the model in the editor to choose which to keep"
}

# The records of saves in place of the file that editors left (this
# editor's own autosave of it aside): {record mark} pairs, no lock taken.
proc ::saveRecords::leftOf {file} {
    set own [::autosave::fileOf $file]
    set found {}
    foreach folder [::saveRecords::folders $file] {
        foreach name [::saveRecords::names $folder] {
            set record [file join $folder $name]
            if {$record eq $own || ![regexp {^\..+\.[0-9a-f]{16}\.autosave$} $name]
                    || ![::autosave::trusted $record]} continue
            set mark [::autosave::markOf $record]
            if {[dict exists $mark saving] && [::saveRecords::isOf $record $mark $file]} {
                lappend found [list $record $mark]
            }
        }
    }
    return $found
}

# Before a save of the file: the file as the save finds it ({size digest}),
# when records of saves of it are left (::saveRecords::saved compares them
# with it); "" for none.
proc ::saveRecords::before {file} {
    if {![llength [::saveRecords::leftOf $file]]
            || [catch {::wm::file::digest $file [::autosave::limit]} found]} {
        return ""
    }
    return $found
}

# A save of the file ended (found: the file as it found it, ::saveRecords::before):
# the records of it that ended editors left are plain autosaves now,
# offered as unsaved changes of work begun from the file as their save
# found it; one whose bytes the file held when this save found it (its
# save had ended, its removal was cut) is no unsaved work, and goes.
proc ::saveRecords::saved {file found} {
    foreach entry [::saveRecords::leftOf $file] {
        lassign $entry record mark
        if {![::autosave::take $record]} continue
        if {$found ne "" && $found eq [dict get $mark writing]} {
            ::autosave::release $record forget
            continue
        }
        catch {::wm::file::unmark $record [::autosave::limit]}
        ::autosave::release $record
    }
}

# The index of the copies the earlier form of the save kept, and its lock,
# in the state folder: of no use now (removed at a start; a lock held
# stays).
proc ::saveRecords::dropOldIndex {} {
    set state [::wm::file::stateFolder]
    if {$state eq ""} return
    foreach name {save-copies save-copies.lock} {
        set path [file join $state $name]
        if {[dict get [::wm::file::stat $path] exists]} { catch {::wm::file::removeLeftover $path} }
    }
}
