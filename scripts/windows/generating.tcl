# generating.tcl -- the messages pane (its lines about elements, a double
# click on one leading to the element) and generating the site into the
# model's output folder.

# ---------------------------------------------------------------------------
# Generating the site.

# The key the output folder of the open model is remembered under.
proc ::editor::modelKey {} {
    if {$::editor::file ne ""} { return $::editor::file }
    return $::vlAccess::rootNode
}

# The output folder remembered for the open model, "" for none: the one
# of this session, else the one a session before chose for the model's file
# (generator/siteFolders.tcl).
proc ::editor::outputFolder {} {
    set key [::editor::modelKey]
    if {[dict exists $::editor::outputFolders $key]} { return [dict get $::editor::outputFolders $key] }
    if {$::editor::file ne ""} { return [::siteFolders::lookup $::editor::file] }
    return ""
}

# Remembers the output folder of the model (its file, else its root); one of
# a file is kept for later sessions too. A settings file that can't be
# written costs only that memory: the status line says so.
proc ::editor::rememberFolder {key folder} {
    dict set ::editor::outputFolders $key $folder
    if {$key ne $::editor::file || $key eq ""} return
    if {[catch {::siteFolders::remember $key $folder} message]} {
        ::editor::status "The output folder is not remembered: $message"
    }
}

# The most characters of a message the pane shows, the last an ellipsis:
# the text widget lays a line out in a time that grows with the square of
# its length (a tenth of a second at this bound, most of a minute at two
# million characters, a received model's value that a message quotes).
namespace eval ::editor { variable messageLength 100000 }

# Replaces what the messages pane shows: a list of {tag text ?element?}
# lines (addMessages).
proc ::editor::showMessages {lines} {
    variable messageElements
    if {![::layers::windowThere .messages.text]} return
    .messages.text configure -state normal
    .messages.text delete 1.0 end
    set messageElements {}
    ::editor::addMessages $lines
}

# Adds lines ({tag text ?element?} each) at the end of the messages pane:
# the tag is "", warning or error; a line about an element keeps it, and a
# double click on the line leads to it (openMessage). A text longer than
# messageLength characters is cut there.
proc ::editor::addMessages {lines} {
    variable messageElements
    if {![::layers::windowThere .messages.text]} return
    set t .messages.text
    $t configure -state normal
    foreach line $lines {
        lassign $line tag text element
        if {[string length $text] > $::editor::messageLength} {
            set text [string range $text 0 [expr {$::editor::messageLength - 2}]]$::textFit::ellipsis
        }
        $t insert end $text\n [list $tag message[llength $messageElements]]
        set life [expr {$element eq "" ? 0 : [::modelEdit::life $element]}]
        lappend messageElements [list $element $life]
    }
    $t configure -state disabled
    $t see end
}

# A warning of the layers (an image drawn as its text) or of the upkeep of
# the editor's own files: a line of the messages pane about the element,
# and the status line. How many were told, and the last (warned), lets a
# step that ends saying so on the status line keep it there.
namespace eval ::editor { variable warned {0 ""} }
proc ::editor::warn {text element} {
    variable warned
    set warned [list [expr {[lindex $warned 0] + 1}] $text]
    ::editor::addMessages [list [list warning $text $element]]
    ::editor::status $text 1
}

# The element the line of the messages pane is about (the first line is
# 0), "" when it is about none.
proc ::editor::messageElement {line} {
    variable messageElements
    return [lindex $messageElements $line 0]
}

# Whether the element of the line is still the one the line is about: its
# handle may since name an element the editor made again from a freed one.
proc ::editor::messageElementLives {line} {
    variable messageElements
    lassign [lindex $messageElements $line] element life
    return [expr {$element ne "" && [::modelEdit::life $element] == $life
                  && [::modelEdit::inModel $element]}]
}

# The line of the messages pane at the text index, "" for none.
proc ::editor::messageAt {index} {
    foreach tag [.messages.text tag names $index] {
        if {[regexp {^message([0-9]+)$} $tag -> line]} { return $line }
    }
    return ""
}

# A double click on the messages pane: a line about an element leads to it
# at the next idle time (never inside the binding); a failure shows in the
# status line, the messages stay.
proc ::editor::messageClicked {w x y} {
    set line [::editor::messageAt [$w index @$x,$y]]
    if {$line eq "" || [::editor::messageElement $line] eq ""} return
    after idle [list ::editor::openMessageReporting $line]
}

proc ::editor::openMessageReporting {line} {
    if {[catch {::editor::openMessage $line} message]} { ::editor::status $message }
}

# Leads to the element of the line of the messages pane: opens the view
# that draws it (that of the nearest element around it with a view of its
# own, else the overview), selects it there and shows it in the properties
# pane. Answers the canvas it is selected on. Fails with a message for the
# user when the line is about no element or the element left the model.
proc ::editor::openMessage {line} {
    set element [::editor::messageElement $line]
    if {$element eq ""} { error "the message is about no element of the model" }
    if {![::editor::messageElementLives $line]} {
        error "the element of the message is no longer in the model"
    }
    set c [::viewWindows::mainCanvas]
    set viewed [::viewWindows::viewedElement [::c::getParent $element] $::vlAccess::rootNode]
    if {$viewed ne ""} {
        set w [::viewWindows::open $viewed]
        set c [expr {[winfo exists $w.canvas] ? "$w.canvas" : ""}]
    }
    ::canvasPress::select $c $element
    return $c
}

# What the messages pane shows, as text.
proc ::editor::messagesText {} {
    if {![::layers::windowThere .messages.text]} { return "" }
    return [string trimright [.messages.text get 1.0 end-1c] \n]
}

# Runs the code generator on the open model into the folder (by default the
# one remembered for the model) with a busy cursor, and shows its messages,
# warnings and errors in the messages pane. Answers the folder; a failed
# run is an error with the generator's message.
proc ::editor::generate {{folder ""}} {
    if {[::wm::isNull $::vlAccess::rootNode]} { error "there is no model to generate a site from" }
    if {$folder eq ""} { set folder [::editor::outputFolder] }
    if {$folder eq ""} { error "name the folder the site goes into" }
    # What the user gave, as the generator takes it ("~" a name like any
    # other); the generator resolves its links.
    set folder [::wm::file::siteFolder $folder]
    ::editor::rememberFolder [::editor::modelKey] $folder
    set lines [list [list {} "Generating the site into $folder"]]
    # The generator makes the folder (and says why when it can't); its
    # lines name the files it removed, and those of the user's it replaced.
    ::outputDirectory::setOutputDirectory $folder
    ::vlMessage::clear
    # The folder is the run's alone from before it begins to its end.
    if {[catch {::editor::holdSiteFolder $folder} held]} {
        lappend lines [list error $held] [list error "The site was not generated."]
        ::editor::showMessages $lines
        ::editor::status "Generating failed: $held" 1
        error $held
    }
    if {!$held} {
        lappend lines [list {} "Cancelled while waiting for another generation of this folder: nothing was generated."]
        ::editor::showMessages $lines
        ::editor::status "Generating cancelled: nothing was generated" 1
        return ""
    }
    ::editor::busy 1
    set ::editor::generating 1
    try {
        set failed [catch {::c::startProcessor_codeGen $::vlAccess::rootNode} message options]
    } finally {
        ::wm::file::siteLock release
    }
    set ::editor::generating 0
    ::viewWindows::runEnded
    ::editor::busy 0
    lappend lines {*}[::userMessages::generatorLines]
    if {$failed} {
        set text [::userMessages::generatorError $message $options]
        lappend lines {*}[::userMessages::generatorErrorLines $message $options]
    }
    if {$failed} {
        lappend lines [list error "The site was not generated completely."]
        set status "Generating failed: $text"
    } else {
        lappend lines [list {} "Done: the site is in $folder"]
        set status "Generated the site into $folder"
    }
    ::editor::showMessages $lines
    # The messages pane tells it whole.
    ::editor::status $status 1
    if {$failed} { error $message }
    return $folder
}

# Whether the editor generates from the command line (::scripts::generateModel),
# which has no window to wait under.
namespace eval ::editor { variable commandLine 0 }
proc ::editor::generatesFromCommandLine {} { set ::editor::commandLine 1 }

# Takes the lock of the site folder for a generation into it. While another
# generation of this folder holds it, the window waits under the progress
# window, its events handled, until the lock is free (1) or Cancel is
# pressed (0); the command line says what it waits for and waits
# `::wm::file::siteLock wait` milliseconds, then fails saying so.
proc ::editor::holdSiteFolder {folder} {
    # A folder that can't be locked at all (it takes no files, it is
    # another's) is refused by the run itself, which tells it as it tells
    # any fault of its output folder, before anything is made.
    if {[catch {::wm::file::siteLock take $folder} taken] || $taken} { return 1 }
    set what "another generation of this folder"
    if {$::editor::commandLine} {
        set wait [::wm::file::siteLock wait]
        puts stderr "Waiting for $what to end: \"$folder\" is being written by it"
        set until [expr {[clock milliseconds] + $wait}]
        while {![::wm::file::siteLock take $folder]} {
            if {[clock milliseconds] > $until} {
                error "the output folder \"$folder\" is still being written by $what after\
                    [expr {$wait / 1000}] s: nothing of this one is generated"
            }
            after 50
        }
        return 1
    }
    set how [::editor::waitFor "Generate site" \
                 "Waiting for $what to end: \"$folder\" is being written by it." \
                 [list apply {{folder elapsed} { ::wm::file::siteLock take $folder }} $folder]]
    return [expr {$how eq "done"}]
}

# Shows or takes away the busy cursor over the window.
proc ::editor::busy {on} {
    if {![winfo exists .view]} return
    # Only the cursor is at stake: a Tk without [tk busy] runs unmarked.
    if {$on} {
        catch {tk busy hold . -cursor watch} ;# (the cursor alone)
        update idletasks
    } else {
        catch {tk busy forget .} ;# (the cursor alone)
    }
}

# The folder itself when it is one, else the nearest one above it.
proc ::editor::nearestFolder {dir} {
    set dir [file normalize $dir]
    while {[dict get [::wm::file::stat $dir follow] type] ne "directory" && [file dirname $dir] ne $dir} {
        set dir [file dirname $dir]
    }
    return $dir
}

# The folder the text names: a relative one from the folder given (the
# model's), a name that begins with "~" an ordinary name, as a model's is.
proc ::editor::siteFolderOf {text base} {
    if {[string index $text 0] eq "~"} { set text ./$text }
    if {[file pathtype $text] ne "absolute"} { set text [file join $base $text] }
    # The generator's own path of it: no link on the way resolved here,
    # so that the run's rule for links in shared folders sees each one.
    return [::wm::file::siteFolder $text]
}

# Asks for the folder the site goes into, in a dialog of our own (.generate):
# its entry (.generate.folder) holds the folder offered, which need not
# exist yet (the generator makes it); Browse... (.generate.browse) takes
# one from Tk's folder dialog into the entry; Generate
# (.generate.buttons.ok, Return) takes the entry's folder at once, unless
# it names something that is no folder (the dialog says so and stays);
# Cancel, Escape and the close box answer "". A relative name is taken from
# the folder base. Answers the folder.
proc ::editor::siteFolderDialog {offered base} {
    if {[::layers::applicationGone]} { return "" }
    set w .generate
    set back [::layers::newDialog $w "Generate site"]
    set ::editor::siteFolderText $offered
    set ::editor::siteFolderAnswer ""
    label $w.label -text "Generate the site into the folder:" -anchor w
    entry $w.folder -textvariable ::editor::siteFolderText -width 60
    button $w.browse -text "Browse..." -command [list ::editor::siteFolderBrowse $w $base]
    label $w.why -text "" -anchor w -justify left -wraplength $::textFit::wrapWidth -foreground red3
    frame $w.buttons
    button $w.buttons.ok -text Generate -width 10 -default active \
        -command [list ::editor::siteFolderTake $w $base]
    button $w.buttons.cancel -text Cancel -width 10 -command {set ::editor::siteFolderAnswer cancel}
    pack $w.buttons.ok $w.buttons.cancel -side left -padx 4 -pady 8
    grid $w.label - -sticky w -padx 8 -pady {8 2}
    grid $w.folder $w.browse -sticky we -padx 8 -pady 2
    grid $w.why - -sticky w -padx 8
    grid $w.buttons - -pady 4
    grid columnconfigure $w 0 -weight 1
    wm protocol $w WM_DELETE_WINDOW {set ::editor::siteFolderAnswer cancel}
    bind $w <Escape> {set ::editor::siteFolderAnswer cancel}
    bind $w <Return> [list $w.buttons.ok invoke]
    # A dialog taken away by anything else (an editor that ends, a
    # dialog asked after it) answers as cancelled, never waits for good.
    bind $w <Destroy> [list apply {{w gone} {
        if {$gone eq $w && $::editor::siteFolderAnswer eq ""} { set ::editor::siteFolderAnswer cancel }
    }} $w %W]
    $w.folder icursor end
    $w.folder xview moveto 1
    focus $w.folder
    set held [::layers::grabOver $w]
    tkwait variable ::editor::siteFolderAnswer
    # (The main window gone, the dialog went with it: cancelled.)
    if {[::layers::applicationGone]} { return "" }
    ::layers::grabBack $w $held
    set folder ""
    if {$::editor::siteFolderAnswer eq "ok"} {
        set folder [::editor::siteFolderOf $::editor::siteFolderText $base]
    }
    ::layers::focusAway $w $back
    destroy $w
    return $folder
}

# Why the text names no site folder ("" when it names one): it holds
# nothing but blanks. The dialog and the command line say the same.
proc ::editor::siteFolderNameRefusal {text} {
    if {[string trim $text] eq ""} { return "Name the folder the site goes into." }
    return ""
}

# Generate in the dialog: a folder, or a name of none yet, is taken.
proc ::editor::siteFolderTake {w base} {
    # (A name is taken as typed: blanks at its ends are part of it.)
    set text $::editor::siteFolderText
    set refusal [::editor::siteFolderNameRefusal $text]
    if {$refusal ne ""} {
        $w.why configure -text $refusal
        return
    }
    set folder [::editor::siteFolderOf $text $base]
    set st [::wm::file::stat $folder follow]
    if {[dict get $st exists] && [dict get $st type] ne "directory"} {
        $w.why configure -text "\"$folder\" is a file, not a folder: name another."
        return
    }
    set ::editor::siteFolderAnswer ok
}

# Browse... in the dialog: Tk's folder dialog, in the nearest folder of the
# entry's that exists; its folder goes into the entry.
proc ::editor::siteFolderBrowse {w base} {
    set text $::editor::siteFolderText
    set start $base
    if {[string trim $text] ne ""} { set start [::editor::nearestFolder [::editor::siteFolderOf $text $base]] }
    set folder [::layers::tkDialog tk_chooseDirectory -title "Generate the site into" \
                    -initialdir $start -mustexist 0 -parent $w]
    if {$folder ne ""} {
        set ::editor::siteFolderText $folder
        $w.why configure -text ""
    }
}

# File > Generate site...: asks for the folder (::editor::siteFolderDialog)
# offering the one remembered for the model, else NAME-site beside its
# file (for a model without one, "generated" in the working folder), and
# generates the site there.
proc ::editor::generateDialog {} {
    if {[::wm::isNull $::vlAccess::rootNode]} {
        ::editor::status "No model to generate a site from"
        return
    }
    ::properties::applyTyped
    set base [pwd]
    if {$::editor::file ne ""} { set base [file dirname $::editor::file] }
    set dir [::editor::outputFolder]
    if {$dir eq "" && $::editor::file ne ""} {
        set dir [file join $base [file rootname [::modelFile::tail $::editor::file]]-site]
    }
    if {$dir eq ""} { set dir [file join $base generated] }
    set folder [::editor::siteFolderDialog $dir $base]
    if {$folder eq ""} return
    # The messages pane and the status line already tell what went wrong.
    catch {::editor::generate $folder}
}
