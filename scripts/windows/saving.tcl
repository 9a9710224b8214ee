# saving.tcl -- pictures of a canvas, saving the model, and questions
# before unsaved changes go (quitting, opening another model).

# ---------------------------------------------------------------------------
# Pictures.

# Saves what the canvas (by default the overview's) shows: PostScript, or
# PNG for a name ending in ".png" when Ghostscript is installed to convert
# it. Answers the file, or "" when the user cancelled the conversion
# (nothing is written then). A PNG is rendered at 96 dpi, or at the
# highest resolution at which the picture has no more pixels than
# ::generator::screenshotPixels; the variable named by resolutionVar, when
# given, gets the resolution used.
proc ::editor::screenshot {file {canvas ""} {resolutionVar ""}} {
    if {$resolutionVar ne ""} { upvar 1 $resolutionVar resolution }
    if {$canvas eq ""} { set canvas [::editor::window] }
    ::viewWindows::useCanvas $canvas
    if {[string tolower [file extension $file]] ne ".png"} {
        ::layers::calls::postscript $file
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
    set pipe ""
    try {
        ::layers::calls::postscript $ps
        lassign [::editor::postscriptExtent $ps] width height
        set resolution [::editor::pictureResolution $width $height $::generator::screenshotPixels]
        # Ghostscript runs beside the editor, under the progress window: its
        # Cancel ends it.
        set pipe [::open |[list {*}$gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r$resolution \
                             -sDEVICE=png16m -dTextAlphaBits=4 -dGraphicsAlphaBits=4 \
                             -sOutputFile=$png $ps 2>@1] r]
        fconfigure $pipe -blocking 0
        set ::editor::ghostscriptSaid ""
        set how [::editor::waitFor "Save picture" \
                     "Ghostscript writes the picture [file tail $file] at $resolution dpi." \
                     [list ::editor::ghostscriptEnded $pipe]]
        if {$how eq "cancelled"} {
            foreach id [pid $pipe] { ::wm::endProcess $id }
            return ""
        }
        # Ended: its status.
        fconfigure $pipe -blocking 1
        set closing $pipe
        set pipe ""
        if {[catch {::close $closing} message]} {
            error "Ghostscript could not write the picture: [string trim "$::editor::ghostscriptSaid $message"]"
        }
        ::wm::file::write $file [::wm::file::read $png $::generator::screenshotBytes]
    } finally {
        # A process ended or cancelled is waited for.
        if {$pipe ne ""} {
            fconfigure $pipe -blocking 1
            # (Its end was told above, or the picture is cancelled: what
            # the close says of the process now is no news.)
            catch {::close $pipe}
        }
        # The folder's files go through the file module, and the folder is
        # removed only once it is empty.
        foreach made [list $ps $png] {
            if {[dict get [::wm::file::stat $made] exists]} { ::wm::file::remove $made }
        }
        ::wm::file::removeFolder $folder
    }
    return $file
}

# The waiting step of a Ghostscript run: what it says is kept (the last
# thousands of bytes), 1 once it ended.
proc ::editor::ghostscriptEnded {pipe elapsed} {
    append ::editor::ghostscriptSaid [read $pipe]
    set ::editor::ghostscriptSaid [string range $::editor::ghostscriptSaid end-4095 end]
    return [eof $pipe]
}

# The width and height in points of the PostScript file the canvas wrote
# (its %%BoundingBox, in its head), in the editor's own folder.
proc ::editor::postscriptExtent {ps} {
    set head [::wm::file::read $ps 65536 start]
    if {![regexp -line {^%%BoundingBox:\s+(-?\d+)\s+(-?\d+)\s+(-?\d+)\s+(-?\d+)\s*$} $head \
              -> x1 y1 x2 y2]} {
        error "the picture's PostScript has no bounding box"
    }
    return [list [expr {max(1, $x2 - $x1)}] [expr {max(1, $y2 - $y1)}]]
}

# The resolution (dots per inch) of a picture of the points: 96, or the
# highest of two decimals at which its pixels are no more than the limit.
proc ::editor::pictureResolution {width height limit} {
    set pixels {apply {{width height r} {
        expr {entier(ceil($width * $r / 72.0)) * entier(ceil($height * $r / 72.0))}
    }}}
    if {[{*}$pixels $width $height 96] <= $limit} { return 96 }
    set r [expr {floor(7200.0 * sqrt(double($limit) / ($width * $height))) / 100.0}]
    while {$r > 0.01 && [{*}$pixels $width $height $r] > $limit} {
        set r [expr {round($r * 100 - 1) / 100.0}]
    }
    return [format %.2f [expr {max($r, 0.01)}]]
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
    set file [::layers::tkDialog tk_getSaveFile -title "Save picture" -filetypes $types \
                  -initialfile $name -initialdir [::editor::modelFolder] -defaultextension .ps \
                  -parent [::layers::dialogParent $canvas]]
    if {$file eq ""} return
    set resolution 96
    if {[catch {::editor::screenshot $file $canvas resolution} message]} {
        ::layers::tkDialog tk_messageBox -icon error -title "Save picture" \
            -message [::textFit::paragraph $message] -parent [::layers::dialogParent $canvas]
    } elseif {$message eq ""} {
        ::editor::status "Save picture cancelled: nothing written"
    } elseif {$resolution != 96} {
        ::editor::status "Saved [file tail $file] at $resolution dpi, the most at which it has no more\
            than $::generator::screenshotPixels pixels"
    } else {
        ::editor::status "Saved [file tail $file]"
    }
}

# ---------------------------------------------------------------------------
# Saving.

# The model's file as it was when it was opened or saved last: its size,
# its modification time to the nanosecond, its inode and its device ("" for
# a file that was not there), of the file its links name. For restored
# changes, the file their work began from: "digest", its size and digest.
set ::editor::stamp ""
proc ::editor::stampOf {file} {
    set st [::wm::file::stat $file follow]
    if {![dict get $st exists]} { return "" }
    return [list [dict get $st size] [dict get $st mtimeNs] [dict get $st inode] [dict get $st device]]
}

# Whether the file is another now than the stamp says it was ("" for a
# file that was not there: nothing to compare).
proc ::editor::changedOnDisk {file stamp} {
    if {$stamp eq ""} { return 0 }
    if {[lindex $stamp 0] eq "digest"} {
        if {[catch {::wm::file::digest $file [::autosave::limit]} now]} { return 1 }
        return [expr {$now ne [lrange $stamp 1 end]}]
    }
    return [expr {[::editor::stampOf $file] ne $stamp}]
}

# Writes the open model into the file (by default the one it came from) and
# makes that the model's file. A failing write leaves the model, its file
# and the file on disk as they were. Two questions stop a save until they
# are answered, each by an option of its own (answering one never answers
# the other): the model's own file changed on disk since it was opened or
# saved (another editor saved it, a pull or a sync client wrote it) is not
# written over unless -force is given: that is an error {WM MODELFILE
# CHANGED} that says so; a file without write permission (made read-only
# so that it is not overwritten) is not saved over unless -readOnly is
# given: an error {WM MODELFILE READONLY}. The error's text is the
# question. A save first writes this editor's autosave of the file as the
# record of the save (saveRecords.tcl), whether autosaves are on or not; a
# save in place is refused where it can't, an ordinary one goes on without.
# Once a save ended, the records of the file that ended editors left are
# plain autosaves, or go where the file held their bytes when the save
# found it. The folders it looks in for them are listed once, before it
# writes anything; a listing past a moment shows the progress window,
# whose Cancel ends the save there, nothing written: an error {WM
# MODELFILE CANCELLED}. Answers the file.
proc ::editor::save {args} {
    set force 0
    set readOnly 0
    while {[llength $args] && [string match -* [lindex $args 0]]} {
        switch -- [lindex $args 0] {
            -force { set force 1 }
            -readOnly { set readOnly 1 }
            default { error "wrong # args: should be \"::editor::save ?-force? ?-readOnly? ?file?\"" }
        }
        set args [lrange $args 1 end]
    }
    if {[llength $args] > 1} { error "wrong # args: should be \"::editor::save ?-force? ?-readOnly? ?file?\"" }
    set file [lindex $args 0]
    if {[::wm::isNull $::vlAccess::rootNode]} { error "there is no model to save" }
    if {$file eq ""} { set file $::editor::file }
    if {$file eq ""} { error "the model has no file yet: name one (Save as...)" }
    set file [::modelFile::normalize $file]
    set warned [lindex $::editor::warned 0]
    if {!$force && $file eq $::editor::file && [::editor::changedOnDisk $file $::editor::stamp]} {
        return -code error -errorcode {WM MODELFILE CHANGED} \
            "[::modelFile::tail $file] changed on disk since it was opened. Save over it?"
    }
    if {!$readOnly && [::editor::readOnly $file]} {
        return -code error -errorcode {WM MODELFILE READONLY} \
            "[::modelFile::tail $file] is read-only: save over it?"
    }
    set old [::editor::modelKey]
    # What the save looks at beside the file first (the folders listed
    # once, under the progress window past a moment: its Cancel ends the
    # save before anything is written).
    set tail [::modelFile::tail $file]
    try {
        set before [::saveRecords::before $file \
                        [list ::editor::lookWatch "Saving model" "Saving $tail ..." [list ::editor::saveCancelled $file]]]
    } finally {
        ::editor::progressDone
    }
    # The record of the save is this editor's autosave of the file, under
    # its lock (its folder in the state folder made for the first); where no
    # folder takes the file's autosaves none is named, and a save in place
    # is refused, with the reason.
    set record ""
    if {[dict get [::autosave::place $file] folder] ne ""} {
        set record [::autosave::fileOf $file]
        # A folder that can't be made leaves the save without its record:
        # the file module then refuses a save in place, saying why, and an
        # ordinary save goes on without one.
        if {[::autosave::inStateFolder $file $record]} {
            try {
                ::wm::file::privateFolder [file dirname $record]
            } trap {WM FILE} {} {}
        }
        ::autosave::take $record
    }
    if {[catch {::modelFile::save $::vlAccess::rootNode $file model "" $record} saved options]} {
        # A lock of no autosave goes (a failed save in place keeps its record).
        if {$record ne "" && ![dict get [::wm::file::stat $record] exists]} {
            ::autosave::release $record forget
        } elseif {$record ne "" && $::editor::file ne "" && [::saveRecords::sameFile $file $::editor::file]
                  && [dict exists [set kept [::autosave::markOf $record]] saving]} {
            # The record kept holds the model as this save saved it, and
            # stands for its autosave: the changes made since are written
            # there as the record of that save, as when it is restored.
            # (One of a save as another file stays that file's: the model's
            # own file is still its, and its autosave too.)
            set ::autosave::mark [dict remove $kept length]
            set ::autosave::written $::editor::changes
        }
        return -options $options $saved
    }
    set file $saved
    set ::editor::stamp [::editor::stampOf $file]
    # The autosave of the file saved goes, once; saved under another name,
    # the model's earlier file's goes too, but its record of a save that did
    # not end stays: that file is not saved.
    if {$file ne $::editor::file} { ::autosave::remove $::editor::file }
    set ::editor::file $file
    ::autosave::remove $file saved
    set ::autosave::mark [::autosave::beganOf $file]
    ::saveRecords::saved $file $before
    if {[dict exists $::editor::outputFolders $old]} {
        ::editor::rememberFolder $file [dict get $::editor::outputFolders $old]
    }
    set ::editor::modified 0
    ::modelEdit::saved
    ::editor::showTitle
    # What the save's upkeep told (an autosave it could not remove) stays
    # on the status line beside the save's end.
    set said "Saved [::modelFile::tail $file]"
    if {[lindex $::editor::warned 0] != $warned} {
        ::editor::status "$said; [lindex $::editor::warned 1]" 1
    } else {
        ::editor::status $said
    }
    return $file
}

# The error of a save cancelled before it wrote anything.
proc ::editor::saveCancelled {file} {
    return -code error -errorcode {WM MODELFILE CANCELLED} \
        "the save of [::modelFile::tail $file] was cancelled before anything was written"
}

# File > Save: into the model's file, or as a new one when it has none.
# Answers 1 when the model was saved.
proc ::editor::saveMenu {} {
    if {[::wm::isNull $::vlAccess::rootNode]} { return 0 }
    ::properties::applyTyped
    if {$::editor::file eq ""} { return [::editor::saveAsDialog] }
    return [::editor::saveReporting $::editor::file]
}

proc ::editor::saveAsDialog {} {
    if {[::wm::isNull $::vlAccess::rootNode]} { return 0 }
    ::properties::applyTyped
    set name model.tcl
    if {$::editor::file ne ""} { set name [::modelFile::tail $::editor::file] }
    set file [::layers::tkDialog tk_getSaveFile -title "Save model as" -initialfile $name \
                  -initialdir [::editor::modelFolder] \
                  -defaultextension .tcl -filetypes {{{Model scripts} .tcl} {{All files} *}}]
    if {$file eq ""} { return 0 }
    return [::editor::saveReporting $file]
}

# Whether a file there is (the one its links name) lacks write permission
# for this user: its rights give no write to the user, or, for one whom
# rights do not stop (root), to anyone.
proc ::editor::readOnly {file} {
    set st [::wm::file::stat $file follow]
    if {![dict get $st exists]} { return 0 }
    return [expr {![::wm::file::writable $file] || ([scan [dict get $st mode] %o] & 0222) == 0}]
}

# Saves, and tells the user when that failed; a file changed on disk since
# it was opened, or read-only, is saved over only when the user says so to
# each question; one another program holds a lock on (a save in place keeps
# two writers of a file apart) is not written, and Save As is offered.
# Answers 1 when it was saved.
proc ::editor::saveReporting {file} {
    set options {}
    set questions [dict create {WM MODELFILE CHANGED} {-force "changed on disk"} \
                       {WM MODELFILE READONLY} {-readOnly "is read-only"}]
    while 1 {
        set failed [catch {::editor::save {*}$options $file} message details]
        if {!$failed || ![dict exists $questions [dict get $details -errorcode]]} break
        lassign [dict get $questions [dict get $details -errorcode]] option why
        if {$option in $options
                || [::editor::ask "Save model" $message {over "Save over it" cancel Cancel}] ne "over"} {
            ::editor::status "Not saved: [::modelFile::tail $file] $why"
            return 0
        }
        lappend options $option
    }
    if {$failed && [dict get $details -errorcode] eq {WM MODELFILE CANCELLED}} {
        ::editor::status "Not saved: $message"
        return 0
    }
    if {$failed && [dict get $details -errorcode] eq {WM MODELFILE LOCKED}} {
        # Another program holds the file: the model may go under another name.
        if {[::editor::ask "Save model" "$message. Save it under another name?" \
                 {saveAs "Save as..." cancel Cancel}] eq "saveAs"} {
            return [::editor::saveAsDialog]
        }
        ::editor::status "Not saved: $message"
        return 0
    }
    if {$failed} {
        ::editor::status "Not saved: $message"
        ::layers::tkDialog tk_messageBox -icon error -title "Save model" -message "The model was not saved." \
            -detail [::textFit::paragraph $message]
        return 0
    }
    return 1
}

# ---------------------------------------------------------------------------
# Questions before unsaved changes are dropped.

# A question in a dialog of its own: the buttons are name label pairs, the
# first one the default. Escape, the window's close box and the dialog
# destroyed from elsewhere (a question after it, another program, the main
# window taken away) put the question off: that answers "", never a button,
# and every caller takes it as "not now" (nothing is saved, removed or
# dropped). Answers the chosen
# button's name, or "" (tests press one: .ask.buttons.<name>).
proc ::editor::ask {title message buttons} {
    variable asked
    # (No window is left to ask in once the main window is gone.)
    if {[::layers::applicationGone]} { return "" }
    set w .ask
    # (A dialog left over from an earlier question goes, put off.)
    set back [::layers::newDialog $w $title]
    label $w.message -text [::textFit::paragraph $message] -justify left \
        -wraplength $::textFit::wrapWidth -padx 12 -pady 12
    frame $w.buttons
    # Each question waits for its own answer: one asked inside it does not
    # answer it.
    set slot ::editor::answers([incr asked])
    foreach {name label} $buttons {
        button $w.buttons.$name -text $label -width 10 -command [list set $slot $name]
        pack $w.buttons.$name -side left -padx 4 -pady 8
    }
    pack $w.message -side top -fill x
    pack $w.buttons -side top
    wm protocol $w WM_DELETE_WINDOW [list set $slot ""]
    bind $w <Escape> [list set $slot ""]
    # (A binding of the toplevel runs for its children too: only its own
    # end counts.)
    bind $w <Destroy> [list ::editor::askGone %W $w $slot]
    bind $w <Return> [list $w.buttons.[lindex $buttons 0] invoke]
    focus $w.buttons.[lindex $buttons 0]
    # (Over the grab of a dialog or a wait it is asked inside, which has
    # it back after.)
    set held [::layers::grabOver $w]
    # A dialog destroyed by another program is put off too (::editor::sweepGone).
    tkwait variable $slot
    set answer [set $slot]
    unset $slot
    set ::editor::answer $answer
    # The main window gone meanwhile (another program took it away), the
    # question went with it, put off: nothing of Tk is left to touch, and
    # the editor ends once its caller is back in the event loop.
    if {[::layers::applicationGone]} { return "" }
    # The question may have gone while it was asked (a question after it).
    ::layers::grabBack $w $held
    if {[winfo exists $w]} { bind $w <Destroy> {} }
    ::layers::focusAway $w $back
    destroy $w
    return $answer
}

proc ::editor::askGone {window dialog slot} {
    if {$window eq $dialog} { set $slot "" }
}

# Before the open model is dropped (the action says what for), with the text
# typed into a properties row applied: asks whether to save its unsaved
# changes. Answers 1 when the action may go on (saved,
# or the changes discarded, or nothing to lose), 0 when it was cancelled,
# put off or the save failed.
proc ::editor::confirmDiscard {action} {
    ::properties::applyTyped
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
