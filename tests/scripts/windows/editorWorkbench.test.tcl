# The editor's File menu at work: the question before unsaved changes are
# dropped (quit, open, closing the window), generating the site into a
# folder with its messages in the messages pane, and the pictograms the
# views show.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common exampleViews.tcl]

set dir [freshFolder editorWorkbench]

# Presses the named button of the next question dialog once it shows, and
# notes the question asked.
proc answer {button} {
    set ::asked ""
    after 20 [list pressWhenShown $button 100]
}
proc pressWhenShown {button tries} {
    if {[winfo exists .ask.buttons.$button]} {
        set ::asked [.ask.message cget -text]
        .ask.buttons.$button invoke
    } elseif {$tries > 0} {
        after 20 [list pressWhenShown $button [expr {$tries - 1}]]
    }
}

# The file dialogs, played: they answer the file the test put in ::chosen
# and count how often they were asked.
set ::dialogs 0
rename ::tk_getOpenFile ::realGetOpenFile
proc ::tk_getOpenFile {args} { incr ::dialogs; set ::dialogArgs $args; return $::chosen }
rename ::tk_getSaveFile ::realGetSaveFile
proc ::tk_getSaveFile {args} { incr ::dialogs; set ::dialogArgs $args; return $::chosen }

# Opens a fresh copy of the example, saved into the test's folder, and
# changes a position in it.
proc openChanged {} {
    ::editor::open $::example
    set file [::editor::save [file join $::dir guestbook.tcl]]
    ::edit::setValue [::wm::role [elementNamed $::vlAccess::rootNode WebPage thanks] position] {321 123}
    update
    return $file
}

wm geometry . 1200x900+0+0

test workbench-1 {an unchanged model asks nothing; closing the window is the quit that asks} -body {
    ::editor::open $example
    update
    list [::editor::confirmDiscard quitting] [winfo exists .ask] [wm protocol . WM_DELETE_WINDOW]
} -result {1 0 ::editor::quit}

test workbench-2 {quitting a changed model asks; Cancel keeps the editor and the changes} -body {
    set file [openChanged]
    answer cancel
    ::editor::quit
    list $::asked $::editor::modified [winfo exists .ask] [file tail $::editor::file]
} -result {{The model guestbook.tcl has unsaved changes. Save them before quitting?} 1 0 guestbook.tcl}

test workbench-3 {File > Open on a changed model: Cancel keeps it, Discard opens the other, Save saves first} -body {
    set out {}
    set file [openChanged]
    set changed $::vlAccess::rootNode
    set ::chosen $example
    set ::dialogs 0
    answer cancel
    .menu.file invoke [.menu.file index "Open model..."]
    lappend out [list cancel $::dialogs [expr {$::vlAccess::rootNode eq $changed}] $::editor::modified]

    answer discard
    .menu.file invoke [.menu.file index "Open model..."]
    lappend out [list discard $::dialogs [expr {$::vlAccess::rootNode ne $changed}] \
        [file tail $::editor::file] $::editor::modified \
        [expr {[::c::getValue [::wm::role [elementNamed $::vlAccess::rootNode WebPage thanks] position]] eq {321 123}}]]

    set file [openChanged]
    answer save
    .menu.file invoke [.menu.file index "Open model..."]
    set saved [::editor::load $file]
    lappend out [list save $::dialogs [file tail $::editor::file] \
        [::c::getValue [::wm::role [elementNamed $saved WebPage thanks] position]]]
} -result {{cancel 0 1 1} {discard 1 1 guestbook.tcl 0 0} {save 2 guestbook.tcl {321 123}}}

test workbench-4 {Save on a model without a file asks for one; a failed save stops the open} -body {
    set out {}
    ::editor::show [::editor::load $example]
    ::edit::setValue [::wm::role [elementNamed $::vlAccess::rootNode WebPage thanks] position] {5 5}
    set ::chosen [file join $dir new.tcl]
    set ::dialogs 0
    .menu.file invoke Save
    lappend out $::dialogs [file tail $::editor::file] $::editor::modified [file exists $::chosen]
    ::edit::setValue [::wm::role [elementNamed $::vlAccess::rootNode WebPage thanks] position] {6 6}
    ::editor::show $::vlAccess::rootNode [file join $dir missing new.tcl]
    ::edit::setValue [::wm::role [elementNamed $::vlAccess::rootNode WebPage thanks] position] {7 7}
    set root $::vlAccess::rootNode
    answer save
    after 200 {catch {.__tk__messagebox.ok invoke}}
    set ok [::editor::confirmDiscard "opening another model"]
    lappend out $ok [expr {$::vlAccess::rootNode eq $root}] $::editor::modified
} -result {1 new.tcl 0 1 0 1 1}

# Generating: the site written into the folder, the messages pane telling
# what happened, the folder remembered for the model, the busy cursor up
# while the generator runs.
proc noteBusy {args} { lappend ::busy [tk busy status .] }
trace add execution ::c::startProcessor_codeGen enter noteBusy

test workbench-5 {generating into a folder writes the site and shows the messages} -body {
    ::editor::open $example
    set ::busy {}
    set folder [::editor::generate [file join $dir site]]
    set files {}
    foreach f {start.php thanks.php login.php moderate.php sign.php dbinit.php connect.php globals.php} {
        if {![file exists [file join $folder $f]]} { lappend files $f }
    }
    list [file tail $folder] $files $::busy [tk busy status .] \
        [string match "Generating the site into *site\nDone: the site is in *site" [::editor::messagesText]] \
        [::editor::outputFolder]
} -result [list site {} 1 0 1 [file join $dir site]]

test workbench-6 {the generator's warnings and errors show in the pane; the folder is remembered} -body {
    # A frame reference without its frame: a warning on it, named by where
    # it stands.
    foreach page [elementsOf $::vlAccess::rootNode WebPage] {
        if {[::c::getValue [::wm::role $page name]] eq "moderate"} break
    }
    set frame [::c::getFirst [::wm::role $page frame]]
    set components [::wm::role $frame components]
    ::c::insertBefore_internal [::c::getEOL $components] [::c::FrameRef_new]
    set folder [::editor::generate]
    set warning [.messages.text tag ranges warning]
    set text [::editor::messagesText]
    # A model the generator refuses: an application without its zone.
    set bad [::c::Root_new]
    ::model::add $bad webApp WebApplication name broken
    ::editor::show $bad
    set failed [catch {::editor::generate [file join $dir broken]} message]
    list [file tail $folder] [regexp {\nwarning: the FrameRef of the Frame of WebPage "moderate": FrameRef failed!: the frame reference names no global frame\n} $text] \
        [expr {[llength $warning] > 0}] $failed \
        [regexp {\nerror: } [::editor::messagesText]] [llength [.messages.text tag ranges error]] \
        [string match "Generating failed*" [::editor::statusText]]
} -setup {
    ::editor::open $example
    ::editor::generate [file join $dir site]
} -result {site 1 1 1 1 2 1}

test workbench-7 {the menu offers the new entries with their keys} -body {
    set out {}
    foreach label {"Open model..." Save "Save as..." "Generate site..." Quit} {
        lappend out [.menu.file entrycget $label -accelerator]
    }
    # A key runs its command as an action of the window it is pressed in.
    list $out {*}[lmap key {<Control-s> <Control-g> <Control-q>} {
        lassign [bind . $key] acting window command
        expr {$acting eq "::layers::actingIn" && $window eq "%W" ? $command : [bind . $key]}
    }]
} -result {{Ctrl+O Ctrl+S {} Ctrl+G Ctrl+Q} ::editor::saveMenu ::editor::generateDialog ::editor::quit}

# The pictograms: every image the layer offers is a 16 x 16 picture (a
# shape, not a plain square), each unlike every other.
test workbench-8 {the pictograms are small pictures, each its own} -body {
    set out {}
    set seen [dict create]
    foreach img [::canvasLayer::makeImages] {
        set colours [dict create]
        set pixels {}
        for {set y 0} {$y < 16} {incr y} {
            for {set x 0} {$x < 16} {incr x} {
                set p [expr {[$img transparency get $x $y] ? "none" : [$img get $x $y]}]
                dict set colours $p 1
                lappend pixels $p
            }
        }
        if {[image width $img] != 16 || [image height $img] != 16} { lappend out "$img size" }
        # Not a plain square: a shape on a transparent ground, or several
        # colours.
        if {[dict size $colours] < 2 || ([dict size $colours] == 2 && ![dict exists $colours none])} {
            lappend out "$img is plain"
        }
        if {[dict exists $seen $pixels]} { lappend out "$img is [dict get $seen $pixels]" }
        dict set seen $pixels $img
    }
    list [dict size $seen] $out
} -result {24 {}}

trace remove execution ::c::startProcessor_codeGen enter noteBusy
test workbench-8b {an output folder that refuses files: the message names the model (the folder is tried before any element is written), the folder, what the run could not make in it and the system's reason, without the frame's prefix} -body {
    ::editor::open $example
    # A folder of no write rights; for root, who writes anywhere, /sys,
    # which takes no new files.
    set folder [file join $dir readOnly]
    file mkdir $folder
    file attributes $folder -permissions 0555
    if {![catch {close [open [file join $folder probe] w]}]} {
        file delete [file join $folder probe]
        set folder /sys
    }
    set failed [catch {::editor::generate $folder} message]
    set text [::editor::messagesText]
    # (The system's reason: a folder of no rights denies the permission;
    # /sys does not permit the run's staging folder in it.)
    set reason {(?:Permission denied|Operation not permitted)}
    set refused "the output folder \"$folder\" can not be written \\(its lock file siteLock\\.php, the first\
        file a generation makes there, can not be made\\): $reason"
    list $failed [regexp "^Error during function execution: $refused\$" $message] \
        [regexp "\nerror: the model: $refused\n" $text] \
        [string first "Error during function execution" $text] \
        [regexp "^Generating failed: the model: $refused\$" [::editor::statusText]]
} -cleanup {
    file attributes [file join $dir readOnly] -permissions 0755
} -result {1 1 1 -1 1}

test workbench-9 {opening another model clears the messages pane; the Open and Save dialogs start in the model's folder} -body {
    ::editor::open $example
    catch {::editor::generate [file join $dir site]}
    set before [expr {[::editor::messagesText] ne ""}]
    set other [file join $dir other model.tcl]
    file mkdir [file dirname $other]
    ::editor::save $other
    ::editor::open $other
    set after [::editor::messagesText]
    set ::chosen ""
    ::editor::openDialog
    set openDir [dict get $::dialogArgs -initialdir]
    ::editor::saveAsDialog
    set saveDir [dict get $::dialogArgs -initialdir]
    set here [file normalize [file dirname $other]]
    list $before $after [expr {$openDir eq $here}] [expr {$saveDir eq $here}]
} -result {1 {} 1 1}

test workbench-10 {the to-do example of the language reference opens, draws and generates a site whose PHP parses} -body {
    set todo [file normalize [file join $::env(WM_SOURCE) examples todo.tcl]]
    set root [::editor::open $todo]
    set folder [::editor::generate [file join $dir todo]]
    set bad {}
    foreach f [glob -directory $folder *.php] {
        if {[catch {exec php -l $f} out]} { lappend bad [file tail $f] }
    }
    set start [readFile [file join $folder start.php]]
    list $::editor::lastError [lsort [lmap f [glob -directory $folder -tails *.php] {
        if {$f ni {start.php add.php remove.php}} continue; set f}]] $bad \
        [string match "*function wmf_notEmpty(\$fieldName, \$fieldValue)*" $start]
} -result {{} {add.php remove.php start.php} {} 1}

file delete -force $dir
cleanupTests
