# saveRecords.tcl -- what a save cut short leaves. Every save of a model
# file first writes, through the file module, the model's autosave
# holding the model the save writes (its record), headed by a mark of the
# save: the path saved through, the size and digest of the bytes written
# and of the file as the save found it, and when it began (userFiles.h,
# ::wm::file::autosaveMark). The record goes once the file holds the new
# bytes. A save killed between its steps leaves it. An ordinary save (a
# new file renamed over the old) where no record can be written goes on
# without it; a save in place (a file with a second name, a file of the
# user's in a folder not theirs, a file mounted onto its path) is refused
# then and writes nothing. A save in place cuts the file's head to a mark
# of its own before it writes the new bytes (::wm::file::cutMark): a Tcl
# command that fails, naming the bytes written, the editor's word and the
# record's folder (or the state folder's "elsewhere"), so that a file it
# cut says so itself, whatever name, folder or disk it is opened from; its
# new head goes in last. No copy of the old bytes is made.
#
# An open of the file (and a generation from the command line or site/try)
# reads the marks of every autosave in the folder a cut mark names, beside
# the name opened, beside the file its links name and in the state
# folder's "elsewhere": those of the user's own, readable by them alone,
# whose editor ended. Of a file with a cut mark (it holds no model), the
# records of that save are the ones whose bytes written are the mark's and
# that hold a save of that file: the path they name is that file now, or
# they lie beside it under the name their save gave them, and its own
# while the file at that path carries that save's mark (its folder was
# moved aside and another made in its place, or the file was moved and
# another put at its path), or the path names nothing now and they lie
# beside it (the file was moved there) or in "elsewhere" under its name,
# those three only while the file holds what that save could have left
# after its mark (::wm::file::cutLeftBy); a mark another account wrote into
# a file of the user's never gives it another file's model. Of a whole file, a record is the file's when the
# path it names is now the same file as the name opened (both looked at
# now: no device or inode number is ever kept), or when it lies beside the
# name opened under that file's own name and its path names nothing now;
# one whose file holds the bytes written (the save ended) goes without a
# word, one whose file holds what the save found (it wrote nothing) is a
# plain autosave of unsaved changes (autosave.tcl), and any other was
# saved over since (another program put a new file in its place): offered
# saying so. Records of one save (its beginning, path and bytes alike: an
# editor that restored it and autosaved it elsewhere wrote a second) are
# offered once, the newest written: one whose mark names its file (an
# editor wrote it after restoring that save) before the save's own, then
# by time. A record offered is asked before the
# file is read (::autosave::offer), and the command line refuses the file,
# naming the record; a file with a cut mark whose record can't be reached
# (another account's "elsewhere", a copy made while it was cut, a
# container's mount) is refused, saying where its record was. One whose
# editor still runs (its save under way, or a cut one it asks about or
# restored) is that editor's: an open names it in the status line (for a
# file with a cut mark, that its save is under way, when that editor's word
# is the mark's) and the command line refuses the file, naming it. A
# record under the file's own name that is another file's is named in the
# status line, never offered. A save of the file that ends turns the
# records of it that ended editors left into plain autosaves, their work
# begun from the file as that save found it, and removes those whose bytes
# the file held when it found it. A record of a save of a file mounted onto
# its path (its mark says so) is the file's only while a file is mounted
# there. What is offered of a record is what the read its check opened gave
# (::wm::file::readAutosave), whatever its name holds later.
#
# A plain autosave names its model's file too: an open takes one whose file
# is now the same file as the name opened (its second name), as those of
# its own name (autosave.tcl).
#
# Copies of the old bytes that an earlier form of the save left
# (.m.tcl.WORD.old beside the file, or in the state folder's "copies") are
# named at each open of their file, never read, offered or removed.
#
# When the old names may go: the earlier form wrote its copies and their
# index (save-copies in the state folder) until the record of a save
# became the model's autosave. The copies' naming (oldCopies and the note
# of look) may go in the first release a year or more after the last
# release whose save wrote them: each user has seen their copies named at
# every open by then, and one still kept is theirs to keep, which the
# editor leaves alone whether it names it or not. The index's removal at a
# start (dropOldIndex, main.tcl) may go with it: a state folder that holds
# it still then keeps one small file that nothing reads.

namespace eval ::saveRecords {
    # What the last look found and left (for the status line), "" for nothing.
    variable note ""
}

# The folders an open of the file looks in: the one its cut mark (cut, {}
# for none) names, the name's own, the one of the file its links name, and
# the state folder's "elsewhere".
proc ::saveRecords::folders {file {cut {}}} {
    set place [::autosave::place $file]
    set folders {}
    if {[dict exists $cut record] && [dict get $cut record] ne "elsewhere"} {
        lappend folders [dict get $cut record]
    }
    foreach folder [list [file dirname $file] [file dirname [dict get $place target]] [dict get $place elsewhere]] {
        if {$folder ne "" && $folder ni $folders} { lappend folders $folder }
    }
    return $folders
}

# The cut mark at the head of the file its links name ({} for a whole file,
# or one that can't be read).
proc ::saveRecords::cutMarkOf {file} {
    if {[catch {::wm::file::cutMark $file} cut]} { return {} }
    return $cut
}

# Whether the path names now the file the name opened names (their links
# followed). A path other than that name counts only where its folder is
# the user's own and not one everyone may write: in another's, another
# account may have put a name there since (a second name of a file of the
# user's that it may write), which tells nothing of the file.
proc ::saveRecords::sameFile {path file} {
    if {$path ne $file} {
        set folder [::wm::file::stat [file dirname $path] follow]
        if {![dict get $folder exists] || ![dict get $folder own] || ([scan [dict get $folder mode] %o] & 2)} {
            return 0
        }
    }
    set named [::wm::file::stat $path follow]
    set st [::wm::file::stat $file follow]
    return [expr {[dict get $named exists] && [dict get $st exists] && [dict get $named device] == [dict get $st device]
                  && [dict get $named inode] == [dict get $st inode]}]
}

# What an open of the file looks at first, each once: the cut mark at the
# head of the file its links name (::saveRecords::cutMarkOf) and the
# editor's own names in each folder the open looks in (::beside::listed,
# with the watch): the folders of ::saveRecords::folders and the state
# folder's "copies". A dict of cut and listed, which every look of the
# open takes its names from (the records, the old copies, the sweep and
# the autosaves).
proc ::saveRecords::seen {file {watch {}}} {
    set cut [::saveRecords::cutMarkOf $file]
    set folders [::saveRecords::folders $file $cut]
    set state [::autosave::stateFolder]
    if {$state ne ""} { lappend folders [file join $state copies] }
    return [dict create cut $cut listed [::beside::listed $folders $watch]]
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
    if {[dict get [::wm::file::stat $saving follow] exists]} {
        return [expr {[::saveRecords::sameFile $saving $file]
                      && (![dict exists $mark mounted] || [::wm::file::mounted $saving])}]
    }
    return [expr {![dict exists $mark mounted] && [file dirname $record] eq [file dirname $file]
                  && [::saveRecords::under [file tail $record] [::autosave::besideStem [::modelFile::tail $file]]]}]
}

# Whether the record (of the mark) of the save whose cut mark the file
# carries holds a save of that file: the path it names is that file now
# (while a file is mounted there, for one of a file mounted onto its path),
# or the file holds what that save could have left after its cut mark
# (::wm::file::cutLeftBy: a cut mark another account wrote into a file of
# the user's keeps that file's own length and bytes after it) and the
# record lies beside the file (the name's folder or that of the file its
# links name) under the name its save gave it, and one of the file's own
# names too while the file at that path carries this save's mark (the
# folder was moved aside, another made in its place; or the file was
# moved, another put at its path), or its path names
# nothing now and it lies beside the file (the file was moved or renamed
# there) or in "elsewhere" under its name.
proc ::saveRecords::holdsSaveOf {record mark file} {
    set saving [dict get $mark saving]
    if {[::saveRecords::sameFile $saving $file]} {
        return [expr {![dict exists $mark mounted] || [::wm::file::mounted $saving]}]
    }
    if {[dict exists $mark mounted]
            || [catch {::wm::file::cutLeftBy $file $record [::autosave::limit]} left] || !$left} {
        return 0
    }
    set place [::autosave::place $file]
    set folder [file dirname $record]
    set beside [expr {$folder in [list [file dirname $file] [file dirname [dict get $place target]]]}]
    set own 0
    foreach stem [::saveRecords::stems $file] {
        if {[::saveRecords::under [file tail $record] $stem]} { set own 1 }
    }
    if {[dict get [::wm::file::stat $saving follow] exists]} {
        # (Under the name its save gave it, of the path it names: under one
        # of the file's names too while the file there carries this save's
        # mark, the save's own file, of which this one may be a copy.)
        set there [::saveRecords::cutMarkOf $saving]
        set moved [expr {![dict exists $there writing] || [dict get $there writing] ne [dict get $mark writing]}]
        return [expr {$beside && ($own || $moved)
                      && [::saveRecords::under [file tail $record] [::autosave::besideStem [::modelFile::tail $saving]]]}]
    }
    return [expr {$beside || ($folder eq [dict get $place elsewhere] && $own)}]
}

# Looks at the records of saves of the file (normalized): those of saves
# that ended go, and the rest are answered, their locks taken, as a dict of
# cut (of saves cut short, newest first: {record mark others}, the newest
# written of the records of that save and the others, left to lie, their
# locks dropped), unwritten (of saves that wrote nothing: {record mark}),
# held (the records of editors that run, whose bytes the file does not
# hold: their save is under way, or they hold a cut one's model), marked
# (the file's cut mark, {} for a whole file) and plain (the plain autosaves
# of the file under another of its names, no lock taken), with listed
# (the listing of the folders it looked in). The held records, and those
# under the file's own names that are other files', are named in
# ::saveRecords::note, and so are the copies an earlier form of the save
# left. What it looks at is what seen holds (::saveRecords::seen: made
# here where it is not given).
proc ::saveRecords::look {file {seen {}}} {
    variable note
    if {$seen eq ""} { set seen [::saveRecords::seen $file] }
    set cut [dict get $seen cut]
    set listed [dict get $seen listed]
    set marked [expr {[dict size $cut] > 0}]
    set found {}
    set unwritten {}
    set others {}
    set held {}
    set heldSaves {}
    set blocked {}
    set plain {}
    set now ""
    set stems [::saveRecords::stems $file]
    set autosaves [::autosave::folderOf $file]
    set autosaveStem [::autosave::stem $file]
    foreach folder [::saveRecords::folders $file $cut] {
        foreach name [::beside::namesIn $listed $folder] {
            if {![regexp {^\..+\.[0-9a-f]{16}\.autosave$} $name]} continue
            set record [file join $folder $name]
            if {![::autosave::trusted $record]} continue
            set mark [::autosave::markOf $record]
            if {![dict exists $mark saving]} {
                # (Those of the file's own name are ::autosave::allOf's.)
                if {[dict exists $mark file] && !($folder eq $autosaves && [::saveRecords::under $name $autosaveStem])
                        && [::saveRecords::sameFile [dict get $mark file] $file]} {
                    lappend plain $record
                }
                continue
            }
            set other [expr {$marked && [dict exists $cut writing] && [dict get $mark writing] ne [dict get $cut writing]}]
            if {$other && [::saveRecords::isOf $record $mark $file]} {
                # Another save's of this file: one that found it cut and
                # wrote nothing is unsaved work begun from it; one cut
                # before stays for a later open.
                if {$now eq ""} {
                    if {[catch {::wm::file::digest $file [::autosave::limit]} now]} { set now none }
                }
                set ours [expr {$now eq [dict get $mark began] ? 1 : ""}]
            } elseif {$other} {
                set ours 0
            } elseif {$marked && [dict exists $cut writing]} {
                set ours [::saveRecords::holdsSaveOf $record $mark $file]
            } else {
                # (A cut mark cut short names no save: the file's records are its.)
                set ours [::saveRecords::isOf $record $mark $file]
            }
            if {$ours eq ""} continue
            if {!$ours} {
                foreach stem $stems {
                    # (Named by its path where it lies apart from the file.)
                    if {[::saveRecords::under $name $stem]} {
                        lappend others [expr {$folder eq [file dirname $file] ? $name : $record}]
                    }
                }
                continue
            }
            set save [list [dict get $mark at] [dict get $mark saving] [dict get $mark writing]]
            set taken [::autosave::take $record]
            if {!$marked && $now eq ""} {
                if {[catch {::wm::file::digest $file [::autosave::limit]} now]} { set now none }
            }
            if {$other && $taken} {
                lappend unwritten [list $record $mark]
                continue
            }
            if {!$taken} {
                # One whose editor runs is its own (a save under way, or a
                # cut one it asks about or restored): a file with its cut
                # mark, or holding neither of its bytes, is named so. A lock
                # file in its place that is not the user's own is no
                # editor's: it is named as another account's.
                if {$marked || ($now ne [dict get $mark writing] && $now ne [dict get $mark began])} {
                    set lock [::wm::file::stat [::autosave::lockOf $record]]
                    if {[dict get $lock type] ne "file" || ![dict get $lock own]} {
                        lappend blocked [file tail [::autosave::lockOf $record]]
                    }
                    lappend held $record
                    lappend heldSaves $save
                }
                continue
            }
            if {!$marked && $now eq [dict get $mark writing]} {
                # (One whose mark names its file holds the changes an editor
                # made after the save, autosaved into its record: unsaved
                # work begun from the file that holds that save's bytes.)
                if {[dict exists $mark file]} {
                    lappend unwritten [list $record $mark]
                } else {
                    ::autosave::release $record forget
                }
            } elseif {!$marked && ($now eq [dict get $mark began]
                                   || ($now eq "none" && [dict get $mark began] eq [list 0 [::saveRecords::noBytes]]))} {
                # (A file that was not there, of a save that made it, holds no bytes.)
                lappend unwritten [list $record $mark]
            } else {
                # (One whose mark names its file was written by an editor
                # that restored it: later than the save's own, whatever the
                # times its files were given.)
                lappend found [list $save [dict get [::wm::file::stat $record] mtimeNs] $record $mark \
                                   [dict exists $mark file]]
            }
        }
    }
    set tail [::modelFile::tail $file]
    set notes {}
    if {[llength $blocked]} {
        lappend notes "A save of $tail did not end, and the lock of the model it saved is\
            not the user's own, never taken ([join $blocked {, }]): the file as it is may be cut short"
    } elseif {[llength $held] && $marked && [::wm::file::lockedByAnother $file]} {
        # (A save in place holds the file's lock while it writes.)
        lappend notes "A save of $tail is under way in another editor that runs\
            ([join [lmap r $held {file tail $r}] {, }]): open it again once that save ended"
    } elseif {[llength $held] && $marked} {
        lappend notes "Another editor that runs holds the model of a save of $tail that did\
            not end: it asks about it, or restored it ([join [lmap r $held {file tail $r}] {, }])"
    } elseif {[llength $held]} {
        lappend notes "Another editor that runs holds the model of a save of $tail that did\
            not end, or is under way ([join [lmap r $held {file tail $r}] {, }]): the file as it is may be cut short"
    } elseif {$marked && ![llength $found]} {
        lappend notes "No record of the save of $tail that did not end is found where its mark\
            says, beside the file or in the state folder's \"elsewhere\" (a copy made while it was\
            cut, another account's record, a container's): it can't be given back here"
    }
    if {[llength $others]} {
        lappend notes "Records of saves of other files under the names of $tail, never\
            offered for it: [join [lsort -unique $others] {, }]"
    }
    set copies [::saveRecords::oldCopies $file $listed]
    if {[llength $copies]} {
        lappend notes "Copies of $tail an earlier editor kept before its saves, left as\
            they are (the model in each begins after its first empty line): [join $copies {, }]"
    }
    set note [join $notes "; "]
    # One question a save, of the newest record of it written (one an editor
    # wrote after a restore before the save's own, then by time: lsort keeps
    # the order of equals); none of a save an editor that runs holds a
    # record of.
    set saves [dict create]
    set found [lsort -decreasing -integer -index 1 $found]
    foreach entry [lsort -decreasing -integer -index 4 $found] {
        dict lappend saves [lindex $entry 0] [lrange $entry 2 3]
    }
    set newest {}
    dict for {save records} $saves {
        set rest [lmap entry [lrange $records 1 end] { lindex $entry 0 }]
        if {$save in $heldSaves} {
            set rest [lmap entry $records { lindex $entry 0 }]
        } else {
            lappend newest [list [lindex $save 0] {*}[lindex $records 0] $rest]
        }
        foreach record $rest { ::autosave::release $record }
    }
    set newest [lsort -decreasing -integer -index 0 $newest]
    return [dict create cut [lmap entry $newest { lrange $entry 1 3 }] unwritten $unwritten held $held \
                marked $cut plain $plain listed $listed]
}

# The digest of no bytes (what a save of a file that was not there found).
proc ::saveRecords::noBytes {} { return e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855 }

# The copies of the old bytes the earlier form of the save left of the
# file (named until the old names may go, above): .<name>.<16 hex>.old beside the name opened and the file its links
# name, and in the state folder's "copies" (the names of the listing, as
# ::beside::namesIn takes it).
proc ::saveRecords::oldCopies {file {listed {}}} {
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
        foreach name [::beside::namesIn $listed $folder] {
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
# mark; looked: what the look found): when the save began, and where it was
# made when that path names nothing now; for a file with that save's cut
# mark that it holds no model, else that the file was saved over since,
# when, and that restoring replaces it.
proc ::saveRecords::question {file mark looked} {
    set format {%Y-%m-%d %H:%M:%S}
    set tail [::modelFile::tail $file]
    set what "a save of $tail did not end (it began [clock format [dict get $mark at] -format $format]"
    if {![dict get [::wm::file::stat [dict get $mark saving] follow] exists]} {
        append what ", through \"[dict get $mark saving]\""
    }
    set st [::wm::file::stat $file follow]
    if {[dict size [dict get $looked marked]]} {
        append what "): $tail holds that save's mark, no model."
    } elseif {[dict get $st exists]} {
        append what "), and $tail was replaced since, at\
            [clock format [expr {[dict get $st mtimeNs] / 1000000000}] -format $format]: restoring\
            the model as it was saved replaces that file."
    } else {
        append what "), and $tail is gone since."
    }
    return "$what Open the model as it was saved?"
}

# The buttons of that question, the first Return's: for a file with that
# save's cut mark Restore and Not now (it holds no model to open as it is),
# else Not now, Restore and, while there is a file, Open as it is.
proc ::saveRecords::buttons {file looked} {
    if {[dict size [dict get $looked marked]]} { return {restore Restore later "Not now"} }
    if {![dict get [::wm::file::stat $file follow] exists]} { return {later "Not now" restore Restore} }
    return {later "Not now" restore Restore file "Open as it is"}
}

# From the command line: the text that refuses a generation of the file
# while a record of a save of it cut short is there, or while it holds the
# cut mark of a save whose record can't be reached, "" when neither.
proc ::saveRecords::refusal {file} {
    set looked [::saveRecords::look [::modelFile::normalize $file]]
    foreach entry [concat [dict get $looked cut] [dict get $looked unwritten]] {
        ::autosave::release [lindex $entry 0]
    }
    set tail [::modelFile::tail $file]
    set marked [dict get $looked marked]
    if {[llength [dict get $looked cut]]} {
        set record [lindex [dict get $looked cut] 0 0]
    } elseif {[llength [dict get $looked held]]} {
        # (Another editor that runs holds it.)
        set record [lindex [dict get $looked held] 0]
    } elseif {[dict size $marked] && [llength [dict get $looked unwritten]]} {
        # (A later save that found it cut wrote nothing: its model is unsaved work.)
        set record [lindex [dict get $looked unwritten] 0 0]
    } elseif {[dict size $marked]} {
        return "a save of $tail did not end, and it holds that save's mark in place of a model:\
            [::modelFile::cutRecord $marked], and none of it is found now"
    } else {
        return ""
    }
    set choose [expr {[dict size $marked] ? "restore it" : "choose which to keep"}]
    return "a save of $tail did not end: the model as it was saved is kept in\
        \"$record\"; open the model in the editor to $choose"
}

# The records of saves of the file that editors left (this editor's own
# autosave of it aside), of the listing of the folders
# (::beside::listed) of ::saveRecords::folders: {record mark} pairs, no
# lock taken.
proc ::saveRecords::leftOf {file listed} {
    set own [::autosave::fileOf $file]
    set found {}
    foreach folder [::saveRecords::folders $file] {
        foreach name [::beside::namesIn $listed $folder] {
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

# Before a save of the file: the records of saves of it that editors left
# (::saveRecords::leftOf, its folders listed once, with the watch as
# ::beside::listed takes it) and, when there are any, the file as the
# save finds it ({size digest}, "" for none), which ::saveRecords::saved
# compares them with: a dict of left and found.
proc ::saveRecords::before {file {watch {}}} {
    set left [::saveRecords::leftOf $file [::beside::listed [::saveRecords::folders $file] $watch]]
    if {![llength $left] || [catch {::wm::file::digest $file [::autosave::limit]} found]} {
        set found ""
    }
    return [dict create left $left found $found]
}

# A save of the file ended (before: what ::saveRecords::before found as it
# began): the records of it that ended editors left are plain autosaves
# now, offered as unsaved changes of work begun from the file as their
# save found it; one whose bytes the file held when this save found it (its
# save had ended, its removal was cut) is no unsaved work, and goes, unless
# its mark names its file: that one holds the changes an editor made after
# its save, begun from what that save wrote.
proc ::saveRecords::saved {file before} {
    set found [dict get $before found]
    foreach entry [dict get $before left] {
        lassign $entry record mark
        # (One gone since the save began is no one's to take.)
        if {![dict get [::wm::file::stat $record] exists] || ![::autosave::take $record]} continue
        set written [expr {$found ne "" && $found eq [dict get $mark writing]}]
        if {$written && ![dict exists $mark file]} {
            ::autosave::release $record forget
            continue
        }
        ::editor::upkeep "Save record" [list ::wm::file::unmark $record [::autosave::limit] $written]
        ::autosave::release $record
    }
}

# The index of the copies the earlier form of the save kept, and its lock,
# in the state folder: of no use now (removed at a start; a lock held
# stays). It may go with the copies' naming (above).
proc ::saveRecords::dropOldIndex {} {
    set state [::wm::file::stateFolder]
    if {$state eq ""} return
    foreach name {save-copies save-copies.lock} {
        set path [file join $state $name]
        if {[dict get [::wm::file::stat $path] exists]} {
            ::editor::upkeep "Old index of copies" [list ::wm::file::removeLeftover $path] locked
        }
    }
}
