# editor.tcl -- the editor's window: a menu, the canvas that the canvas layer
# draws on and a status line; opening a model, drawing its overview (the
# root view), redrawing it after the model changed and saving a picture of
# what the canvas shows.
#
# A model file is a Tcl script that builds a model through the ::c commands.
# It either leaves the model's root in ::vlAccess::rootNode or defines a
# procedure named after the file (guestbook.tcl: [guestbook]) that answers
# the root.
#
# Redraws never run inside a running view: a change of the model (an edit on
# the canvas, a dialog field) only schedules one with "after idle", and the
# changes scheduled before it runs are drawn by one redraw. The positions a
# running view writes back itself schedule nothing, since that run already
# draws them.

namespace eval ::editor {
    variable root 0x0       ;# the open model's root element
    variable file ""        ;# the file it was opened from
    variable handler ""     ;# the change handler attached to the root
    variable modified 0     ;# the model changed since it was opened
    variable running 0      ;# 1 while the root view runs
    variable pending ""     ;# the scheduled redraw ("" when none)
    variable changes 0      ;# changes of the model seen since it was opened
    variable redraws 0      ;# redraws finished since it was opened
    variable lastError ""   ;# the error of the last redraw ("" after a good one)
    variable title "Web application modeller"
}

# ---------------------------------------------------------------------------
# The window.

proc ::editor::window {} {
    if {[winfo exists .view]} { return .view.canvas }
    wm title . $::editor::title
    if {![winfo exists .status]} {
        label .status -anchor w
        pack .status -side bottom -fill x
    }
    menu .menu -tearoff 0
    menu .menu.file -tearoff 0
    .menu add cascade -label File -menu .menu.file -underline 0
    .menu.file add command -label "Open model..." -underline 0 -accelerator Ctrl+O \
        -command ::editor::openDialog
    .menu.file add command -label "Save picture..." -underline 5 -accelerator Ctrl+P \
        -command ::editor::screenshotDialog
    .menu.file add command -label Redraw -underline 0 -accelerator F5 \
        -command ::editor::scheduleRedraw
    .menu.file add separator
    .menu.file add command -label Quit -underline 0 -accelerator Ctrl+Q -command exit
    . configure -menu .menu
    bind . <Control-o> ::editor::openDialog
    bind . <Control-p> ::editor::screenshotDialog
    bind . <F5> ::editor::scheduleRedraw
    bind . <Control-q> exit

    frame .view
    canvas .view.canvas -width 900 -height 650 -background white -highlightthickness 0 \
        -xscrollcommand {.view.x set} -yscrollcommand {.view.y set}
    scrollbar .view.x -orient horizontal -command {.view.canvas xview}
    scrollbar .view.y -orient vertical -command {.view.canvas yview}
    grid .view.canvas .view.y -sticky nsew
    grid .view.x -sticky ew
    grid rowconfigure .view 0 -weight 1
    grid columnconfigure .view 0 -weight 1
    pack .view -side top -fill both -expand 1
    set ::vlDraw::canvas .view.canvas
    return .view.canvas
}

proc ::editor::status {text} {
    if {[winfo exists .status]} { .status configure -text $text }
}

proc ::editor::showTitle {} {
    set title $::editor::title
    if {$::editor::file ne ""} { append title " - " [file tail $::editor::file] }
    if {$::editor::modified} { append title " *" }
    wm title . $title
}

# ---------------------------------------------------------------------------
# Opening a model.

# Sources the model file at global level and answers the root it built.
proc ::editor::load {file} {
    set ::vlAccess::rootNode 0x0
    uplevel #0 [list source $file]
    set root $::vlAccess::rootNode
    set builder ::[file rootname [file tail $file]]
    if {($root eq "0x0" || $root eq "") && [llength [info commands $builder]]} {
        set root [uplevel #0 [list $builder]]
    }
    if {$root eq "" || $root eq "0x0" || [catch {::c::getClassName $root} class]} {
        error "no model in \"$file\": it neither sets ::vlAccess::rootNode nor defines $builder"
    }
    if {$class ne "Root"} { error "the model of \"$file\" is a $class, not a Root" }
    return $root
}

# Opens the model that the file builds and draws its overview. A file that
# fails keeps the model that was open.
proc ::editor::open {file} {
    ::editor::window
    set previous $::vlAccess::rootNode
    if {[catch {::editor::load $file} root options]} {
        set ::vlAccess::rootNode $previous
        ::editor::status "Cannot open [file tail $file]: $root"
        return -options $options $root
    }
    return [::editor::show $root [file normalize $file]]
}

# Makes the model of the root the open one (the file it came from, "" for
# none, names it in the title) and draws its overview.
proc ::editor::show {root {file ""}} {
    ::editor::window
    if {$::editor::handler ne "" && $::editor::root ne "0x0"} {
        ::c::removeChangeHandler $::editor::root $::editor::handler
    }
    if {$::editor::handler eq ""} {
        set ::editor::handler [::c::ChangeHandler_new [list ::editor::modelChanged]]
    }
    set ::editor::root $root
    set ::editor::file $file
    set ::vlAccess::rootNode $root
    ::c::addChangeHandler $root $::editor::handler
    set ::vlDraw::selected 0x0
    ::editor::redraw
    set ::editor::modified 0
    set ::editor::changes 0
    set ::editor::redraws 0
    ::editor::showTitle
    return $root
}

proc ::editor::openDialog {} {
    set file [tk_getOpenFile -title "Open model" -filetypes {{{Model scripts} .tcl} {{All files} *}}]
    if {$file eq ""} return
    if {[catch {::editor::open $file} message]} {
        tk_messageBox -icon error -title "Open model" -message $message
    }
}

# ---------------------------------------------------------------------------
# Changes and redraws.

# The change handler of the open model: runs after every change below its
# root, inside the command that made the change.
proc ::editor::modelChanged {} {
    incr ::editor::changes
    if {!$::editor::modified} {
        set ::editor::modified 1
        ::editor::showTitle
    }
    if {!$::editor::running} { ::editor::scheduleRedraw }
}

proc ::editor::scheduleRedraw {} {
    if {$::editor::pending eq ""} {
        set ::editor::pending [after idle ::editor::redraw]
    }
}

# Draws the open model's overview afresh. Called while the view runs (an
# event loop entered from inside it), it waits for the next idle time.
proc ::editor::redraw {} {
    if {$::editor::pending ne ""} {
        after cancel $::editor::pending
        set ::editor::pending ""
    }
    if {$::editor::running} {
        ::editor::scheduleRedraw
        return
    }
    set c [::editor::window]
    ::canvasLayer::clear
    if {$::editor::root eq "0x0"} {
        ::editor::status "No model"
        return
    }
    set ::editor::running 1
    set failed [catch {::c::startProcessor_rootView $::editor::root} message]
    set ::editor::running 0
    incr ::editor::redraws
    set box [$c bbox all]
    if {[llength $box] == 4} {
        lassign $box x1 y1 x2 y2
        $c configure -scrollregion [list 0 0 [expr {$x2 + 20}] [expr {$y2 + 20}]]
    }
    if {$::vlDraw::selected ne "0x0"} { ::vlDraw::clickFkt_std $::vlDraw::selected }
    if {$failed} {
        set ::editor::lastError $message
        puts stderr $message
        ::editor::status "The overview could not be drawn: $message"
    } else {
        set ::editor::lastError ""
        ::editor::status "Overview drawn: [llength [$c find withtag wm]] items"
    }
    return ""
}

# ---------------------------------------------------------------------------
# Pictures.

# Saves what the canvas shows: PostScript, or PNG for a name ending in
# ".png" when Ghostscript is installed to convert it. Answers the file.
proc ::editor::screenshot {file} {
    ::editor::window
    if {[string tolower [file extension $file]] ne ".png"} {
        ::canvasLayer::postscript $file
        return $file
    }
    set gs [auto_execok gs]
    if {$gs eq ""} { error "saving a PNG picture needs Ghostscript (gs); save it as .ps instead" }
    set ps [file join [file dirname [file normalize $file]] .[file tail $file][pid].ps]
    try {
        ::canvasLayer::postscript $ps
        exec {*}$gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r96 -sDEVICE=png16m \
            -dTextAlphaBits=4 -dGraphicsAlphaBits=4 -sOutputFile=$file $ps
    } finally {
        file delete $ps
    }
    return $file
}

proc ::editor::screenshotDialog {} {
    set types {{PostScript .ps}}
    if {[auto_execok gs] ne ""} { lappend types {PNG .png} }
    set name overview.ps
    if {$::editor::file ne ""} { set name [file rootname [file tail $::editor::file]].ps }
    set file [tk_getSaveFile -title "Save picture" -filetypes $types -initialfile $name \
                  -defaultextension .ps]
    if {$file eq ""} return
    if {[catch {::editor::screenshot $file} message]} {
        tk_messageBox -icon error -title "Save picture" -message $message
    } else {
        ::editor::status "Saved [file tail $file]"
    }
}
