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

# Removes what editors that ended left beside the model file (a lock whose
# autosave is gone, a temporary file of a save or of an autosave) as
# ::beside::dropLeftovers does, of the names the open's listing found
# (::beside::listed). Answers the text for the status line of what was
# left there (another user's files, a file of the user's under a lock's
# name, an autosave that is not the user's own), "" for nothing.
proc ::beside::sweep {file listed} {
    set folder [file dirname [dict get [::autosave::place $file] target]]
    set autosaves [::autosave::folderOf $file]
    set stem [::autosave::stem $file]
    set saveStem [::autosave::saveStem [dict get [::autosave::place $file] target]]
    set left [::beside::dropLeftovers [concat \
        [::beside::named $listed $folder $saveStem. {^[0-9a-f]{16}\.tmp$}] \
        [::beside::named $listed $autosaves .$stem. {^[0-9a-f]{16}\.autosave\.[0-9a-f]{16}\.tmp$}]] \
        [::beside::named $listed $autosaves $stem. {^[0-9a-f]{16}\.autosave\.lock$}]]
    foreach autosave [::beside::named $listed $autosaves $stem. {^[0-9a-f]{16}\.autosave$}] {
        # (One gone since the listing, a record of a save that ended, is no one's.)
        if {[dict get [::wm::file::stat $autosave] exists] && ![::autosave::trusted $autosave]} {
            lappend left [::modelFile::tail $autosave]
        }
    }
    set text ""
    if {[llength $left]} {
        set text "Not touched beside [::modelFile::tail $file] (not the user's own, or\
                  not as an editor leaves it): [join [lsort $left] {, }]"
    }
    return $text
}
