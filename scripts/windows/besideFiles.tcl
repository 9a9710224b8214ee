# besideFiles.tcl -- the files an open and a save look for beside a model
# file and in the state folder: the editor's own names in each folder they
# look in, read once (::beside::listed), which every look of theirs takes
# its names from (the records of saves, the old copies, the autosaves and
# the sweep of what killed editors left, below), so that a folder of many
# other names costs its one reading; and that sweep.

namespace eval ::beside {}

# The names of the editor's own files in each of the folders, each folder
# read once by the file module, which keeps of its entries only those that
# end as the files the editor makes beside a model file and in its state
# folder end (::wm::file::ownNames; of other accounts' files under such
# names, only ever named, the first few): a dict of folder -> names, {} for a
# folder that can't be listed (it holds none that could be offered). The
# watch, a command, is called every 4,096 entries read (and about every
# tenth of a second of a slow reading) with the milliseconds since the
# listing began; its error ends the listing with that error. A folder of
# many other names costs its reading alone.
proc ::beside::listed {folders {watch {}}} { return [::wm::file::ownNames $folders $watch] }

# The names of the listing (::beside::listed) of the folder, sorted; of a
# listing made now where it holds none of the folder.
proc ::beside::namesIn {listed folder} {
    if {![dict exists $listed $folder]} { set listed [::beside::listed [list $folder]] }
    return [lsort [dict get $listed $folder]]
}

# The names of the listing of the folder (::beside::namesIn) that begin
# with the prefix and whose rest matches the pattern (a regular
# expression), joined to the folder.
proc ::beside::named {listed folder prefix pattern} {
    set found {}
    foreach name [::beside::namesIn $listed $folder] {
        if {[string equal -length [string length $prefix] $prefix $name]
                && [regexp $pattern [string range $name [string length $prefix] end]]} {
            lappend found [file join $folder $name]
        }
    }
    return $found
}

# Removes what editors that ended left: the temporary files and the locks
# (those whose autosave is gone) of the lists, when each is the user's own
# and no editor holds it (a lock only while it holds no byte, as an editor
# leaves it). Answers the names of those left for another reason; one gone
# since it was listed is none.
proc ::beside::dropLeftovers {temps locks} {
    set entries [lmap temp $temps { list $temp }]
    foreach lock $locks {
        if {![dict get [::wm::file::stat [string range $lock 0 end-5]] exists]} { lappend entries [list $lock lock] }
    }
    set left {}
    foreach entry $entries {
        try {
            ::wm::file::removeLeftover {*}$entry
        } trap {WM FILE locked} {} {
        } trap {WM FILE missing} {} {
        } trap {WM FILE} {} {
            lappend left [::modelFile::tail [lindex $entry 0]]
        }
    }
    return $left
}

# Of the temporary files of saves of the file that no editor holds, those
# whose bytes are kept elsewhere, as a whole or a start of them (none
# included): by the file now, or by the model of one of the records (of
# saves of it that the open's look found, those other editors hold too). The others of the user's own (a
# save killed before its rename that could write no record: what it wrote
# is nowhere else) answer as kept; one that is not the user's own file is
# swept, as ::beside::dropLeftovers takes it (it stays, named), never read;
# one gone since it was listed, or held, is neither. A dict of swept and
# kept.
proc ::beside::savesKept {temps file records} {
    set swept {}
    set kept {}
    set models ""
    foreach temp $temps {
        set st [::wm::file::stat $temp]
        if {![dict get $st exists] || [::wm::file::lockedByAnother $temp]} continue
        if {[dict get $st type] ne "file" || ![dict get $st own]} {
            lappend swept $temp
            continue
        }
        if {$models eq ""} {
            # (Read once, for the first temporary file that needs them.)
            set models [list [::autosave::bytesOf $file]]
            foreach record $records {
                if {![catch {::wm::file::readAutosave $record [::modelFile::readLimit]} read]} {
                    lappend models [string range [dict get $read bytes] [dict get $read length] end]
                }
            }
        }
        # (One longer than every model is none of theirs: never read.)
        set held [expr {[dict get $st size] == 0}]
        if {!$held && [dict get $st size] <= [tcl::mathfunc::max 0 {*}[lmap m $models { string length $m }]]} {
            if {[catch {::wm::file::read $temp [dict get $st size]} bytes]} {
                if {[dict get [::wm::file::stat $temp] exists]} { lappend kept $temp }
                continue
            }
            foreach model $models {
                if {[string length $bytes] <= [string length $model]
                        && [string equal -length [string length $bytes] $bytes $model]} {
                    set held 1
                }
            }
        }
        lappend [expr {$held ? "swept" : "kept"}] $temp
    }
    return [dict create swept $swept kept $kept]
}

# Removes what editors that ended left beside the model file (a lock whose
# autosave is gone, a temporary file of a save whose bytes are kept
# elsewhere, ::beside::savesKept, or of an autosave) as
# ::beside::dropLeftovers does, of the names the open's listing found
# (::beside::listed); records are those of saves of the file the open's
# look found. Answers the text for the status line of what was left there
# (another user's files, a file of the user's under a lock's name, an
# autosave that is not the user's own, what a save wrote that nothing else
# holds), "" for nothing.
proc ::beside::sweep {file listed {records {}}} {
    set folder [file dirname [dict get [::autosave::place $file] target]]
    set autosaves [::autosave::folderOf $file]
    set stem [::autosave::stem $file]
    set saveStem [::autosave::saveStem [dict get [::autosave::place $file] target]]
    set saves [::beside::savesKept [::beside::named $listed $folder $saveStem. {^[0-9a-f]{16}\.tmp$}] \
                   $file $records]
    set left [::beside::dropLeftovers [concat [dict get $saves swept] \
        [::beside::named $listed $autosaves .$stem. {^[0-9a-f]{16}\.autosave\.[0-9a-f]{16}\.tmp$}]] \
        [::beside::named $listed $autosaves $stem. {^[0-9a-f]{16}\.autosave\.lock$}]]
    foreach autosave [::beside::named $listed $autosaves $stem. {^[0-9a-f]{16}\.autosave$}] {
        # (One gone since the listing, a record of a save that ended, is no one's.)
        if {[dict get [::wm::file::stat $autosave] exists] && ![::autosave::trusted $autosave]} {
            lappend left [::modelFile::tail $autosave]
        }
    }
    set texts {}
    if {[llength [dict get $saves kept]]} {
        lappend texts "A save of [::modelFile::tail $file] that did not end left what it wrote, which\
            nothing else holds, where it was being written: [join [lmap t [dict get $saves kept] { ::modelFile::tail $t }] {, }]\
            (left as it is: open it to see it)"
    }
    if {[llength $left]} {
        lappend texts "Not touched beside [::modelFile::tail $file] (not the user's own, or\
                  not as an editor leaves it): [join [lsort $left] {, }]"
    }
    return [join $texts "; "]
}
