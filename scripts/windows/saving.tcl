# saving.tcl -- pictures of a canvas, saving the model, and questions
# before unsaved changes go (quitting, opening another model).

# ---------------------------------------------------------------------------
# Pictures.

# The most bytes a picture Ghostscript made may have (a canvas as large as
# Tk draws gives far less).
set ::editor::pictureLimit [expr {1 << 30}]

# Saves what the canvas (by default the overview's) shows: PostScript, or
# PNG for a name ending in ".png" when Ghostscript is installed to convert
# it. Answers the file.
proc ::editor::screenshot {file {canvas ""}} {
    if {$canvas eq ""} { set canvas [::editor::window] }
    ::viewWindows::useCanvas $canvas
    if {[string tolower [file extension $file]] ne ".png"} {
        ::canvasLayer::postscript $file
        return $file
    }
    set gs [auto_execok gs]
    if {$gs eq ""} { error "saving a PNG picture needs Ghostscript (gs); save it as .ps instead" }
    # Ghostscript reads and writes in a folder of this editor's own (0700, a
    # random name); the picture then goes through the file module like any
    # other write, so no link planted where it goes takes it elsewhere.
    set base /tmp
    if {[info exists ::env(TMPDIR)] && [file pathtype $::env(TMPDIR)] eq "absolute"} { set base $::env(TMPDIR) }
    set folder [file join $base wm-picture-[::wm::file::randomWord]]
    ::wm::file::privateFolder $folder
    set ps [file join $folder picture.ps]
    set png [file join $folder picture.png]
    try {
        ::canvasLayer::postscript $ps
        exec {*}$gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r96 -sDEVICE=png16m \
            -dTextAlphaBits=4 -dGraphicsAlphaBits=4 -sOutputFile=$png $ps
        ::wm::file::write $file [::wm::file::read $png $::editor::pictureLimit]
    } finally {
        # The folder's files go through the file module, and the folder is
        # removed only once it is empty.
        foreach made [list $ps $png] {
            if {![catch {file lstat $made written}]} { ::wm::file::remove $made }
        }
        file delete $folder
    }
    return $file
}

# The dialog of Save picture...: of the overview, or of the canvas of a view
# (its picture named after the view's element).
proc ::editor::screenshotDialog {{canvas ""} {name ""}} {
    set types {{PostScript .ps}}
    if {[auto_execok gs] ne ""} { lappend types {PNG .png} }
    if {$name eq ""} {
        set name overview.ps
        if {$::editor::file ne ""} { set name [file rootname [::modelFile::tail $::editor::file]].ps }
    }
    set file [::wm::tkDialog tk_getSaveFile -title "Save picture" -filetypes $types \
                  -initialfile $name -initialdir [::editor::modelFolder] -defaultextension .ps \
                  -parent [::wm::dialogParent $canvas]]
    if {$file eq ""} return
    if {[catch {::editor::screenshot $file $canvas} message]} {
        ::wm::tkDialog tk_messageBox -icon error -title "Save picture" \
            -message [::textFit::paragraph $message] -parent [::wm::dialogParent $canvas]
    } else {
        ::editor::status "Saved [file tail $file]"
    }
}

# ---------------------------------------------------------------------------
# Saving.

# The model's file as it was when it was opened or saved last: its size,
# its modification time to the nanosecond, its inode and its device ("" for
# a file that was not there), of the file its links name.
set ::editor::stamp ""
proc ::editor::stampOf {file} {
    set st [::wm::file::stat $file follow]
    if {![dict get $st exists]} { return "" }
    return [list [dict get $st size] [dict get $st mtimeNs] [dict get $st inode] [dict get $st device]]
}

# Writes the open model into the file (by default the one it came from) and
# makes that the model's file. A failing write leaves the model, its file
# and the file on disk as they were. The model's own file, changed on disk
# since it was opened or saved (another editor saved it, a pull or a sync
# client wrote it), is not written over unless -force is given: that is an
# error {WM MODELFILE CHANGED} that says so. Answers the file.
proc ::editor::save {args} {
    set force 0
    if {[lindex $args 0] eq "-force"} {
        set force 1
        set args [lrange $args 1 end]
    }
    if {[llength $args] > 1} { error "wrong # args: should be \"::editor::save ?-force? ?file?\"" }
    set file [lindex $args 0]
    if {[::wm::isNull $::vlAccess::rootNode]} { error "there is no model to save" }
    if {$file eq ""} { set file $::editor::file }
    if {$file eq ""} { error "the model has no file yet: name one (Save as...)" }
    set file [::modelFile::normalize $file]
    if {!$force && $file eq $::editor::file && $::editor::stamp ne ""
            && [::editor::stampOf $file] ne $::editor::stamp} {
        return -code error -errorcode {WM MODELFILE CHANGED} \
            "[::modelFile::tail $file] changed on disk since it was opened. Save over it?"
    }
    set old [::editor::modelKey]
    set file [::modelFile::save $::vlAccess::rootNode $file]
    set ::editor::stamp [::editor::stampOf $file]
    ::autosave::remove $::editor::file
    set ::editor::file $file
    ::autosave::remove $file
    if {[dict exists $::editor::outputFolders $old]} {
        ::editor::rememberFolder $file [dict get $::editor::outputFolders $old]
    }
    set ::editor::modified 0
    ::modelEdit::saved
    ::editor::showTitle
    ::editor::status "Saved [::modelFile::tail $file]"
    return $file
}

# File > Save: into the model's file, or as a new one when it has none.
# Answers 1 when the model was saved.
proc ::editor::saveMenu {} {
    if {[::wm::isNull $::vlAccess::rootNode]} { return 0 }
    if {$::editor::file eq ""} { return [::editor::saveAsDialog] }
    return [::editor::saveReporting $::editor::file]
}

proc ::editor::saveAsDialog {} {
    if {[::wm::isNull $::vlAccess::rootNode]} { return 0 }
    set name model.tcl
    if {$::editor::file ne ""} { set name [::modelFile::tail $::editor::file] }
    set file [::wm::tkDialog tk_getSaveFile -title "Save model as" -initialfile $name \
                  -initialdir [::editor::modelFolder] \
                  -defaultextension .tcl -filetypes {{{Model scripts} .tcl} {{All files} *}}]
    if {$file eq ""} { return 0 }
    return [::editor::saveReporting $file]
}

# Saves, and tells the user when that failed; a file changed on disk since
# it was opened is saved over only when the user says so. Answers 1 when it
# was saved.
proc ::editor::saveReporting {file} {
    set failed [catch {::editor::save $file} message options]
    if {$failed && [dict get $options -errorcode] eq {WM MODELFILE CHANGED}} {
        if {[::editor::ask "Save model" $message {over "Save over it" cancel Cancel}] ne "over"} {
            ::editor::status "Not saved: [::modelFile::tail $file] changed on disk"
            return 0
        }
        set failed [catch {::editor::save -force $file} message]
    }
    if {$failed} {
        ::editor::status "Not saved: $message"
        ::wm::tkDialog tk_messageBox -icon error -title "Save model" -message "The model was not saved." \
            -detail [::textFit::paragraph $message]
        return 0
    }
    return 1
}

# ---------------------------------------------------------------------------
# Questions before unsaved changes are dropped.

# A question in a dialog of its own: the buttons are name label pairs, the
# first one the default; closing the dialog answers the last. Answers the
# chosen button's name (tests press one: .ask.buttons.<name>).
proc ::editor::ask {title message buttons} {
    set w .ask
    # A dialog left over from an earlier question goes.
    ::wm::focusAway $w
    catch {destroy $w}
    set back [focus]
    set parent [::wm::dialogParent]
    toplevel $w
    ::textFit::title $w $title
    ::wm::ownDialog $w $parent
    label $w.message -text [::textFit::paragraph $message] -justify left \
        -wraplength $::textFit::wrapWidth -padx 12 -pady 12
    frame $w.buttons
    set ::editor::answer ""
    foreach {name label} $buttons {
        button $w.buttons.$name -text $label -width 10 -command [list set ::editor::answer $name]
        pack $w.buttons.$name -side left -padx 4 -pady 8
    }
    pack $w.message -side top -fill x
    pack $w.buttons -side top
    set last [lindex $buttons end-1]
    wm protocol $w WM_DELETE_WINDOW [list set ::editor::answer $last]
    bind $w <Escape> [list set ::editor::answer $last]
    bind $w <Return> [list $w.buttons.[lindex $buttons 0] invoke]
    focus $w.buttons.[lindex $buttons 0]
    # A grab fails while the dialog is not yet viewable: the question is
    # asked all the same.
    catch {grab $w}
    tkwait variable ::editor::answer
    catch {grab release $w}
    # The question may have gone while it was asked (a question after it).
    ::wm::focusAway $w $back
    catch {destroy $w}
    return $::editor::answer
}

# Before the open model is dropped (the action says what for): asks whether
# to save its unsaved changes. Answers 1 when the action may go on (saved,
# or the changes discarded, or nothing to lose), 0 when it was cancelled or
# the save failed.
proc ::editor::confirmDiscard {action} {
    if {[::wm::isNull $::vlAccess::rootNode] || !$::editor::modified} { return 1 }
    set name "The model"
    if {$::editor::file ne ""} { set name "The model [::modelFile::tail $::editor::file]" }
    switch -- [::editor::ask "Unsaved changes" \
                   "$name has unsaved changes. Save them before $action?" \
                   {save Save discard Discard cancel Cancel}] {
        save { return [::editor::saveMenu] }
        discard {
            ::autosave::remove $::editor::file
            return 1
        }
        default { return 0 }
    }
}

# A clean quit leaves no autosave behind.
proc ::editor::quit {} {
    if {[::editor::confirmDiscard quitting]} {
        ::autosave::remove $::editor::file
        exit 0
    }
}
