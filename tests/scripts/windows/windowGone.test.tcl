# windowGone.test.tcl -- the main window taken away by another program
# (xdotool windowclose of its frame) while the editor waits or asks: File >
# Generate site waiting for another generation's lock of its folder, File >
# Save picture waiting for Ghostscript (a Ghostscript of the test's that
# never ends by itself), the Generate dialog, the quit's question (alone,
# and asked inside the generation's wait), a message box, a view's drawing
# under its progress window, and the open's question about a save that did
# not end; the menu of new elements and a properties row's menu posted.
# Each editor runs as a user runs it, in Tk's own event loop (the
# scripts that start the waits hand it over when they end), on an X server
# of the test's own (tests/common/ownDisplay.tcl), with an unsaved change
# open. Its process must end within seconds of its window, saying nothing
# on its error output, having written the autosave of its change and let
# its lock go (the next open offers the change), ended the Ghostscript it
# waited for and removed its temporary folder; a question's record stays.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common textFiles.tcl]
source [file join $::env(WM_TESTS) common modelWalk.tcl]
source [file join $::env(WM_TESTS) common ownDisplay.tcl]
source [file join $::env(WM_TESTS) common testPoints.tcl]
source [file join $::env(WM_TESTS) common cutSaves.tcl]
testConstraint xwininfo [expr {[testConstraint xdotool] && [auto_execok xwininfo] ne ""}]
if {![testConstraint xwininfo]} { puts "windowGone: skipped: no xdotool, xwininfo or Xvfb" }

set dir [freshFolder windowGone]
set saved [array get ::env]
# The state, config and temporary folders of the test's own, for its
# editors and for this one.
foreach {variable folder} {XDG_STATE_HOME state XDG_CONFIG_HOME config TMPDIR tmp} {
    file mkdir [file join $dir $folder]
    set ::env($variable) [file join $dir $folder]
}
# A Ghostscript that tells its process id and waits until it is ended.
set gsPids [file join $dir gs.pids]
set ::env(WM_TEST_GS_PIDS) $gsPids
file mkdir [file join $dir bin]
writeFile [file join $dir bin gs] "#!/bin/sh\necho \$\$ >> \"\$WM_TEST_GS_PIDS\"\nexec sleep 600\n"
file attributes [file join $dir bin gs] -permissions 0755
set ::env(PATH) [file join $dir bin]:$::env(PATH)
# (Under the sanitizers, what the leak check's suppressions matched is no
# word of the editor's: only a report is.)
if {[info exists ::env(LSAN_OPTIONS)]} { append ::env(LSAN_OPTIONS) :print_suppressions=0 }
set ::autosave::enabled 0

# The script of an editor that waits (its arguments: the model and what it
# waits for): opens the model, changes it, starts the action from the
# event loop as its key does and answers its dialog as the user does; once
# the progress window shows it prints the frame of the main window. Then
# it hands the editor over to Tk's own event loop, as a user's start does:
# the first exit (the script's end) is passed over.
writeFile [file join $dir waiting.tcl] {
    source [file join $::env(WM_TESTS) common modelWalk.tcl]
    source [file join $::env(WM_TESTS) common childWindows.tcl]
    lassign $argv model which
    set ::autosave::enabled 1
    after 60000 { ::wm::realExit 3 }
    ::editor::open $model
    ::editor::set [lindex [elementsOf $::vlAccess::rootNode WebPage] 0] name changedByMe
    update
    proc tellFrame {} {
        regexp {Parent window id: (0x[0-9a-f]+)} [exec xwininfo -children -id [winfo id .]] -> frame
        puts [list waiting $frame]
        flush stdout
    }
    set shown .loading
    switch -- $which {
        generate {
            # File > Generate site... (Ctrl+G), and Return in its dialog.
            after idle { ::layers::actingIn . ::editor::generateDialog }
            whenMapped .generate { .generate.buttons.ok invoke }
        }
        picture {
            # File > Save picture... (Ctrl+P), a PNG named in Tk's dialog.
            after idle { ::layers::actingIn . ::editor::screenshotDialog }
            whenMapped .__tk_filedialog [list ::tk::dialog::file::Done .__tk_filedialog \
                                             [file join [file dirname $model] picture.png]]
        }
        dialog {
            # The Generate dialog itself.
            after idle { ::layers::actingIn . ::editor::generateDialog }
            set shown .generate
        }
        quit {
            # File > Quit (Ctrl+Q): its question of the unsaved changes.
            after idle { ::layers::actingIn . ::editor::quit }
            set shown .ask
        }
        insideWait {
            # The main window's close box while Generate waits: the quit's
            # question inside the wait.
            after idle { ::layers::actingIn . ::editor::generateDialog }
            whenMapped .generate { .generate.buttons.ok invoke }
            whenMapped .loading { after 0 [wm protocol . WM_DELETE_WINDOW] }
            set shown .ask
        }
        message {
            # One of Tk's dialogs: a message box.
            after idle { ::layers::tkDialog tk_messageBox -message "A message" -type okcancel }
            set shown .__tk__messagebox
        }
        popup {
            # The menu of new elements, posted as a press on a mark posts
            # it, holding its global grab.
            after idle { ::canvasPress::popup [::viewWindows::mainCanvas] {} {} {} 100 100 }
            set shown $::canvasPress::menu
        }
        propertyMenu {
            # A row's menu of the properties pane, posted by a press on its
            # button.
            ::properties::show [lindex [elementsOf $::vlAccess::rootNode WebPage] 0]
            update
            set button [lindex [lmap row [winfo children .props.body.rows] {
                if {[winfo class $row] ne "TMenubutton"} continue
                set row
            }] 0]
            after idle [list event generate $button <ButtonPress-1>]
            set shown [$button cget -menu]
        }
        view {
            # The database view of thousands of tables, its progress window
            # shown at once: the main window is taken away from inside the
            # drawing, once that window shows (nothing is told).
            set db [lindex [elementsOf $::vlAccess::rootNode DataBase] 0]
            for {set i 0} {$i < 3000} {incr i} {
                set table [::model::add $db dataSources DataSourceDB name table$i \
                               position [list [expr {$i % 40 * 200}] [expr {$i / 40 * 200}]]]
                for {set k 0} {$k < 4} {incr k} { ::model::add $table columns DBColumn name column$k }
            }
            set ::editor::loadingAfter 0
            after idle [list ::layers::actingIn . [list ::viewWindows::open $db]]
            whenMapped .loading {
                regexp {Parent window id: (0x[0-9a-f]+)} [exec xwininfo -children -id [winfo id .]] -> frame
                exec xdotool windowclose $frame
            }
            set shown ""
        }
    }
    if {$shown ne ""} { whenMapped $shown tellFrame }
    proc ::exit {args} { proc ::exit {args} { ::wm::realExit {*}$args } }
}

# Runs the editor (its arguments after the program's), takes its main
# window away once it tells its frame (or once the window whose title
# matches shows), and waits for its end, at most 30 s. Answers whether it
# ended by then, its status and what it wrote on its error output; one
# that did not end is killed.
proc takenAway {arguments {title ""}} {
    set errors [file join $::dir errors]
    set child [open |[list [info nameofexecutable] {*}$arguments 2> $errors] r]
    fconfigure $child -blocking 0
    set ::frame ""
    set ::ended 0
    fileevent $child readable [list apply {{child} {
        if {[gets $child line] >= 0} {
            if {[lindex $line 0] eq "waiting"} { set ::frame [lindex $line 1] }
        } elseif {[eof $child]} {
            fileevent $child readable {}
            set ::ended 1
        }
    }} $child]
    if {$title ne ""} {
        exec timeout 60 xdotool search --sync --name $title
        set ::frame [lindex [exec timeout 60 xdotool search --sync --name {^Web application modeller}] 0]
    }
    set timeout [after 60000 { set ::frame none }]
    while {$::frame eq "" && !$::ended} { vwait ::frame }
    after cancel $timeout
    # (Drawn and looked at once more, past a tick of the wait.)
    after 500
    if {$::frame ni {"" none}} { exec xdotool windowclose $::frame }
    set timeout [after 30000 { set ::ended late }]
    while {$::ended eq "0"} { vwait ::ended }
    after cancel $timeout
    set ended [expr {$::ended eq "1"}]
    if {!$ended} { catch {exec kill -KILL {*}[pid $child]} }
    fconfigure $child -blocking 1
    set status [catch {close $child}]
    return [list $ended $status [readFile $errors]]
}

# A copy of the model of its own folder.
proc modelCopy {folder} {
    set file [file join $::dir $folder m.tcl]
    file mkdir [file dirname $file]
    file copy -force [file join $::env(WM_SOURCE) examples guestbook.tcl] [file dirname $file]
    ::editor::open [file join [file dirname $file] guestbook.tcl]
    ::editor::save $file
    ::editor::new
    return $file
}

# The next open of the file: the questions it asks (the first button
# pressed), and whether the change came back, with the autosave's lock let
# go. The autosaves go after.
proc nextOpen {file} {
    set ::asked {}
    proc answer {} {
        if {[winfo exists .ask] && [winfo ismapped .ask]} {
            lappend ::asked [.ask.message cget -text]
            [lindex [winfo children .ask.buttons] 0] invoke
        }
        set ::answering [after 50 answer]
    }
    set ::answering [after 50 answer]
    set ::autosave::enabled 1
    try {
        ::editor::open $file
    } finally {
        after cancel $::answering
        set ::autosave::enabled 0
    }
    set out [list [llength $::asked] [string match "*unsaved changes*" [lindex $::asked 0]] \
                 [expr {"changedByMe" in [lmap page [elementsOf $::vlAccess::rootNode WebPage] {
                     ::wm::attr $page name }]}]]
    ::autosave::remove $file
    ::editor::new
    return $out
}

# Whether the process of the id has ended (gone, or left for its parent to
# reap).
proc processEnded {id} {
    if {[catch {readFile /proc/$id/stat} stat]} { return 1 }
    return [expr {[lindex [regsub {^.*\) } $stat ""] 0] eq "Z"}]
}

test windowGone-1 {the main window taken away while Generate waits for another generation's lock, or while the Generate dialog, the quit's question (alone, or inside that wait), a message box, the menu of new elements or a properties row's menu shows: the editor ends within seconds, silently, its change autosaved and its lock let go, and the next open offers the change} -constraints xwininfo -setup {
    set server [ownDisplay]
} -body {
    set out {}
    foreach which {generate dialog quit insideWait message popup propertyMenu} {
        set file [modelCopy $which]
        set site [file join [file dirname $file] m-site]
        file mkdir $site
        # Another generation of the folder runs.
        ::wm::file::siteLock take $site
        set ran [takenAway [list --trusted-script [file join $dir waiting.tcl] $file $which]]
        ::wm::file::siteLock release
        lappend out [list $which {*}$ran {*}[nextOpen $file] [glob -nocomplain -tails -directory $site *]]
    }
    join $out \n
} -cleanup {
    ::wm::file::siteLock release
    dropDisplay $server
} -result [join {{generate 1 0 {} 1 1 1 {}} {dialog 1 0 {} 1 1 1 {}} {quit 1 0 {} 1 1 1 {}}
    {insideWait 1 0 {} 1 1 1 {}} {message 1 0 {} 1 1 1 {}} {popup 1 0 {} 1 1 1 {}}
    {propertyMenu 1 0 {} 1 1 1 {}}} \n]

test windowGone-2 {the main window taken away while Save picture waits for Ghostscript: the editor ends within seconds, silently, Ghostscript ended, its temporary folder removed, its change autosaved and offered at the next open} -constraints xwininfo -setup {
    set server [ownDisplay]
    set file [modelCopy picture]
    file delete $gsPids
} -body {
    set out [takenAway [list --trusted-script [file join $dir waiting.tcl] $file picture]]
    set pids [expr {[file exists $gsPids] ? [readFile $gsPids] : ""}]
    lappend out [llength $pids] [lsort -unique [lmap id $pids { processEnded $id }]] \
        [glob -nocomplain -tails -directory $::env(TMPDIR) *] \
        [lsort [glob -nocomplain -tails -directory [file dirname $file] *.png]]
    lappend out {*}[nextOpen $file]
} -cleanup {
    if {[file exists $gsPids]} { foreach id [readFile $gsPids] { catch {exec kill -KILL $id} } }
    dropDisplay $server
} -result {1 0 {} 1 1 {} {} 1 1 1}

test windowGone-4 {the main window taken away while a view draws, under its progress window: the drawing stops, the editor ends within seconds, silently, and the change is autosaved and offered at the next open} -constraints xwininfo -setup {
    set server [ownDisplay]
    set file [modelCopy view]
} -body {
    set out [takenAway [list --trusted-script [file join $dir waiting.tcl] $file view]]
    lappend out {*}[nextOpen $file]
} -cleanup {
    dropDisplay $server
} -result {1 0 {} 1 1 1}

test windowGone-3 {the main window taken away while the open asks about a save that did not end: the editor ends within seconds, saying nothing, and the record stays, asked about again} -constraints {xwininfo testPoints} -setup {
    set server [ownDisplay]
    set file [modelCopy question]
    # A second name: the save goes in place, its record beside the file.
    exec ln $file [file join [file dirname $file] second.tcl]
    cutSave $file
} -body {
    set records [cutRecords $file]
    # As a user starts it.
    set out [list $records {*}[takenAway [list --open $file] {^Save did not end$}]]
    lappend out [cutRecords $file]
} -cleanup {
    dropDisplay $server
} -result {1 1 0 {} 1}

array set ::env $saved
foreach variable {XDG_STATE_HOME XDG_CONFIG_HOME TMPDIR WM_TEST_GS_PIDS} {
    if {![dict exists $saved $variable]} { unset -nocomplain ::env($variable) }
}
file delete -force $dir
cleanupTests
