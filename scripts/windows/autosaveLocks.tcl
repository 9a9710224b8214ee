# autosaveLocks.tcl -- the locks of the autosaves (autosave.tcl): each
# autosave has a lock beside it that its editor takes before it writes the
# autosave and holds until it removes it; an autosave whose lock another
# editor holds is that editor's work, which no other takes or removes.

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
        # Either may be gone already, or never made (its folder could not
        # be made or reached): that is no fault to tell; what stays is
        # offered again later.
        foreach file [list $autosave [::autosave::lockOf $autosave]] {
            if {[dict get [::wm::file::stat $file] exists]} {
                ::editor::upkeep Autosave [list ::wm::file::remove $file]
            }
        }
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
