# questions.test.tcl -- the editor's questions (::editor::ask) put off:
# every caller the scripts hold is found in them and its question put off
# by Escape and by the close box; nothing is saved, removed or dropped, and
# a restore question comes back the next time. A save over a read-only
# file asks, and one both read-only and changed on disk asks both. A
# question asked inside a dialog or a wait gives the grab back after.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common exampleViews.tcl]
source [file join $::env(WM_TESTS) common testPoints.tcl]
source [file join $::env(WM_TESTS) common cutSaves.tcl]

set dir [freshFolder questions]
set ::autosave::enabled 0
set state [file join $dir state]
file mkdir $state
set ::env(XDG_STATE_HOME) $state
::editor::open $::example
set model [::editor::save [file join $dir model.tcl]]

# The procedures of the scripts that ask a question, from the scripts
# themselves: each call of ::editor::ask and the procedure it is in.
proc askers {} {
    set found {}
    set scripts [file join $::env(WM_SOURCE) scripts]
    foreach file [exec find $scripts -name *.tcl -o -name *.tcl.in] {
        set in ""
        foreach line [split [readFile $file] \n] {
            if {[regexp {^\s*proc\s+(\S+)} $line -> name]} {
                set in $name
                continue
            }
            if {[regexp {::editor::ask\M} $line] && ![regexp {^\s*#} $line] && $in ne "::editor::ask"} {
                dict set found $in 1
            }
        }
    }
    return [lsort [dict keys $found]]
}

# Runs the script, putting off each question asked (how: escape or close)
# once it shows; answers the questions' texts. An answer list presses the
# named buttons first, in turn, and puts off the questions after. A
# question still there is one whose Escape a loaded X server did not
# deliver yet: it counts once, and is put off again.
proc puttingOff {how script {answers {}}} {
    set ::askedTexts {}
    set ::answers $answers
    set ::seenAsk $::editor::asked
    proc whenShown {how} {
        if {[winfo exists .ask] && [winfo ismapped .ask]} {
            set first [expr {$::editor::asked != $::seenAsk}]
            set ::seenAsk $::editor::asked
            if {$first} { lappend ::askedTexts [.ask.message cget -text] }
            if {$first && [llength $::answers]} {
                set button [lindex $::answers 0]
                set ::answers [lrange $::answers 1 end]
                .ask.buttons.$button invoke
            } elseif {$how eq "escape"} {
                set button [lindex [winfo children .ask.buttons] 0]
                focus -force $button
                event generate $button <Escape>
            } else {
                uplevel #0 [wm protocol .ask WM_DELETE_WINDOW]
            }
        }
        set ::watching [after 50 [list whenShown $how]]
    }
    set ::watching [after 50 [list whenShown $how]]
    try {
        uplevel 1 $script
    } finally {
        after cancel $::watching
    }
    return $::askedTexts
}

# The exit of a quit, caught.
rename ::exit ::realExit
proc ::exit {args} { set ::exited 1 }

# An autosave of the file as a killed editor leaves it (no lock held).
proc plantAutosave {file title} {
    set autosave [file join [file dirname $file] [::autosave::stem $file].[::wm::file::randomWord].autosave]
    writeFile $autosave [string map [list "title {Guest book}" [list title $title]] [readFile $::model]]
    file attributes $autosave -permissions 0600
    return $autosave
}
proc plantNewAutosave {title} {
    set autosave [file join $::state wm-editor untitled-[::wm::file::randomWord].tcl.autosave]
    ::wm::file::privateFolder [file dirname $autosave]
    writeFile $autosave [string map [list "title {Guest book}" [list title $title]] [readFile $::model]]
    file attributes $autosave -permissions 0600
    return $autosave
}

# Each caller's questions, asked and put off (how); answers what the test
# compares: the questions asked and whether all that was there still is.
proc putOff {asker how} {
    set ::autosave::enabled 1
    set ::exited 0
    set folder $asker-$how
    try {
        switch -- $asker {
            ::editor::saveReporting {
                # Changed on disk, read-only, and both: each is put off.
                set out {}
                foreach kind {changed readOnly both} {
                    set file [editedCopy $::model $folder/$kind m.tcl]
                    set autosave [::autosave::write]
                    set theirs [string map {guestbook theirbook} [readFile $file]]
                    if {$kind ne "readOnly"} { writeFile $file $theirs }
                    set before [readFile $file]
                    if {$kind ne "changed"} { file attributes $file -permissions 0444 }
                    set asked [puttingOff $how { set saved [::editor::saveMenu] }]
                    lappend out [llength $asked] $saved [expr {[readFile $file] eq $before}] \
                        $::editor::modified [file exists $autosave]
                    ::autosave::remove $file
                }
                return $out
            }
            ::editor::confirmDiscard {
                # Quitting, and opening another model.
                set file [editedCopy $::model $folder m.tcl]
                set autosave [::autosave::write]
                set out [llength [puttingOff $how { ::editor::quit }]]
                lappend out $::exited
                lappend out [llength [puttingOff $how { set went [::editor::confirmDiscard "opening another"] }]]
                lappend out $went $::editor::modified [file exists $autosave] \
                    [::wm::attr [named WebPage start] title]
                ::autosave::remove $file
                return $out
            }
            ::autosave::offer {
                # Two autosaves of killed editors: put off at the first, both
                # stay, and both are offered at the next opening.
                set file [file join $::dir $folder m.tcl]
                file mkdir [file dirname $file]
                file copy -force $::model $file
                set a [plantAutosave $file "A's work"]
                set b [plantAutosave $file "B's work"]
                file mtime $a [expr {[clock seconds] - 10}]
                set out [llength [puttingOff $how { ::editor::open $file }]]
                lappend out [file exists $a] [file exists $b] $::editor::modified \
                    [string match "*were kept*" [::editor::statusText]]
                # Opened again, this editor's own autosave of an edit since is
                # offered first: put off, it too stays, and this editor's next
                # autosave is written beside it.
                ::editor::set [named WebPage start] title "Meanwhile"
                ::autosave::write
                lappend out [llength [puttingOff $how { ::editor::open $file }]] \
                    [file exists $a] [file exists $b]
                ::editor::set [named WebPage start] title "Later"
                ::autosave::write
                lappend out [lsort [lmap kept [::autosave::allOf $file] {
                    regexp -inline {A's|B's|Meanwhile|Later} [readFile $kept]
                }]]
                ::autosave::remove $file
                # A save in place cut short (by the file module's test
                # point): put off, nothing opens, the file and its record
                # stay, and the record is offered again.
                if {![testConstraint testPoints]} { return $out }
                set file [file join $::dir $folder cut m.tcl]
                file mkdir [file dirname $file]
                file copy -force $::model $file
                exec ln $file [file join [file dirname $file] second.tcl]
                cutSave $file
                set before [readFile $file]
                set root $::vlAccess::rootNode
                lappend out [cutRecords $file] [llength [puttingOff $how { catch {::editor::open $file} }]] \
                    [expr {$::vlAccess::rootNode eq $root}] [expr {[readFile $file] eq $before}] \
                    [cutRecords $file] [llength [puttingOff $how { catch {::editor::open $file} }]] \
                    [cutRecords $file]
                return $out
            }
            ::autosave::offerNew {
                # Put off at one start, offered again at the next.
                set autosave [plantNewAutosave "New work"]
                set out [llength [puttingOff $how { set root [::autosave::offerNew] }]]
                lappend out $root [file exists $autosave]
                lappend out [llength [puttingOff $how { ::autosave::offerNew }]] [file exists $autosave]
                file delete $autosave
                return $out
            }
            default { return "no case for $asker" }
        }
    } finally {
        set ::autosave::enabled 0
        catch {file attributes $file -permissions 0644}
    }
}

test putOff-1 {each question of the editor put off by Escape and by the close box destroys nothing; a restore question comes back} -body {
    set out {}
    foreach asker [askers] {
        foreach how {escape close} { lappend out [list $asker $how {*}[putOff $asker $how]] }
    }
    join $out \n
} -result [join [concat [lmap how {escape close} {
        list ::autosave::offer $how 1 1 1 0 1 1 1 1 {A's B's Later Meanwhile} \
            {*}[expr {[testConstraint testPoints] ? {1 1 1 1 1 1 1} : {}}]
    }] {
    {::autosave::offerNew escape 1 {} 1 1 1}
    {::autosave::offerNew close 1 {} 1 1 1}
    {::editor::confirmDiscard escape 1 0 1 0 1 1 {Unsaved title}}
    {::editor::confirmDiscard close 1 0 1 0 1 1 {Unsaved title}}
    {::editor::saveReporting escape 1 0 1 1 1 1 0 1 1 1 1 0 1 1 1}
    {::editor::saveReporting close 1 0 1 1 1 1 0 1 1 1 1 0 1 1 1}
}] \n]

test readOnly-1 {a save over a read-only file asks first, with a code of its own; -readOnly answers that question alone, -force the other} -setup {
    set file [editedCopy $::model readOnly m.tcl]
    file attributes $file -permissions 0444
    set before [readFile $file]
} -body {
    set failed [catch {::editor::save} message options]
    set out [list $failed $message [dict get $options -errorcode] [expr {[readFile $file] eq $before}]]
    lappend out [catch {::editor::save -force} message options] [dict get $options -errorcode] \
        [expr {[readFile $file] eq $before}]
    # The menu asks: Cancel keeps the file, Save over it writes, and the
    # file stays read-only.
    lappend out [puttingOff escape { set saved [::editor::saveMenu] } cancel] $saved \
        [expr {[readFile $file] eq $before}]
    lappend out [llength [puttingOff escape { set saved [::editor::saveMenu] } over]] $saved \
        [string match "*Unsaved title*" [readFile $file]] [file attributes $file -permissions]
    ::editor::set [named WebPage start] title "Scripted"
    ::editor::save -readOnly
    lappend out [string match "*Scripted*" [readFile $file]]
} -cleanup {
    file attributes $file -permissions 0644
} -result [list 1 {m.tcl is read-only: save over it?} {WM MODELFILE READONLY} 1 \
               1 {WM MODELFILE READONLY} 1 \
               {{m.tcl is read-only: save over it?}} 0 1 1 1 1 00444 1]

test readOnly-2 {a file both read-only and changed on disk asks both, each answered by its own option; Save over both writes} -setup {
    set file [editedCopy $::model both m.tcl]
    writeFile $file [string map {guestbook theirbook} [readFile $file]]
    file attributes $file -permissions 0444
    set before [readFile $file]
} -body {
    set out {}
    foreach options {{} -force -readOnly} {
        lappend out [catch {::editor::save {*}$options} message options] [dict get $options -errorcode]
    }
    lappend out [expr {[readFile $file] eq $before}]
    lappend out [puttingOff escape { set saved [::editor::saveMenu] } {over over}] $saved \
        [string match "*Unsaved title*" [readFile $file]]
} -cleanup {
    file attributes $file -permissions 0644
} -result [list 1 {WM MODELFILE CHANGED} 1 {WM MODELFILE READONLY} 1 {WM MODELFILE CHANGED} 1 \
               {{m.tcl changed on disk since it was opened. Save over it?} {m.tcl is read-only: save over it?}} \
               1 1]

# Another X client destroying a window of the editor (xdotool windowclose):
# a question's window so destroyed puts the question off and the editor goes
# on; the main window's own window so destroyed (wm frame names it where
# there is no window manager) leaves the editor running, as before.
# Each in an editor of its own, with an unsaved change open; it prints what
# it saw, and ends by itself if nothing answers in 100 s (on a busy machine a
# start alone may take many). A window is closed once it is mapped and
# drawn, and the editor looks on once the server has it gone. The editors
# run on an X server of their own: on one shared with other tests, a window
# of theirs going off one of the editor's makes it redraw, at any time.
source [file join $::env(WM_TESTS) common ownDisplay.tcl]
if {![testConstraint xdotool]} { puts "windowClosed-1: skipped: no xdotool or no Xvfb" }
writeFile [file join $dir closing.tcl] {
    source [file join $::env(WM_TESTS) common modelWalk.tcl]
    source [file join $::env(WM_TESTS) common childWindows.tcl]
    lassign $argv model which
    after 100000 { puts "no answer"; exit 3 }
    ::editor::open $model
    ::editor::set [lindex [elementsOf $::vlAccess::rootNode WebPage] 0] name changed
    update
    # Destroys the toplevel's frame from another X client; sets ::closed
    # once the server has it gone.
    proc closeFrame {w} {
        set frame [wm frame $w]
        exec xdotool windowclose $frame
        for {set i 0} {[::wm::xWindowExists $frame]} {incr i} {
            if {$i == 5000} { puts "not closed"; exit 4 }
            after 20
        }
        set ::closed 1
    }
    if {$which eq "question"} {
        after 100 {whenMapped .ask {closeFrame .ask}}
        puts [list put off [::editor::confirmDiscard "opening another model"] [winfo exists .ask]]
    } else {
        after 0 {whenMapped . {closeFrame .}}
        vwait ::closed
        # A second's events, past a look of the editor's watch of windows.
        after 1000 {set ::looked 1}
        vwait ::looked
        puts [list main [winfo exists .]]
    }
    # The editor still asks, and takes its answers.
    after 100 {whenMapped .ask {.ask.buttons.cancel invoke}}
    puts [list again [::editor::confirmDiscard "opening another model"] $::editor::modified]
    flush stdout
    exit 0
}
test windowClosed-1 {a question's window destroyed by another program puts the question off and the editor goes on; the main window destroyed so leaves it running} -constraints xdotool -body {
    set server [ownDisplay]
    set out {}
    foreach which {question main} {
        set status [catch {exec [info nameofexecutable] --trusted-script [file join $dir closing.tcl] \
                               $model $which 2>@1} output]
        lappend out $which [lrange [split [string trim $output] \n] 0 1]
        # (The main window's end, as before, may still be reported at exit.)
        if {$which eq "question"} { lappend out $status }
    }
    set out
} -cleanup {
    dropDisplay $server
} -result {question {{put off 0 0} {again 0 1}} 0 main {{main 1} {again 0 1}}}

# The main window's frame destroyed by another X client (xdotool
# windowclose of the window that holds the main window: its frame where
# there is no window manager): the editor ends, asking nothing, and writes
# the autosave of its unsaved changes first; the watch of windows raises
# nothing once the application is gone. In an editor run with a script
# (which goes on once its windows are gone) and in one run as a user runs
# it (which ends, with status 0).
writeFile [file join $dir mainGone.tcl] {
    source [file join $::env(WM_TESTS) common modelWalk.tcl]
    source [file join $::env(WM_TESTS) common childWindows.tcl]
    source [file join $::env(WM_TESTS) common textFiles.tcl]
    lassign $argv model
    set ::autosave::enabled 1
    proc bgerror {message} { puts [list bgerror $message]; flush stdout }
    after 100000 { puts "no answer"; exit 3 }
    ::editor::open $model
    ::editor::set [lindex [elementsOf $::vlAccess::rootNode WebPage] 0] name changedByMe
    set autosave [::autosave::fileOf $::editor::file]
    update
    proc gone {} {
        if {![catch {winfo exists .}]} {
            after 20 gone
            return
        }
        # A second's events, past looks of the editor's watch of windows.
        after 1000 {set ::looked 1}
    }
    after 0 {whenMapped . {
        regexp {Parent window id: (0x[0-9a-f]+)} [exec xwininfo -children -id [winfo id .]] -> frame
        exec xdotool windowclose $frame
        gone
    }}
    vwait ::looked
    puts [list gone [file exists $autosave] [expr {[file exists $autosave]
        && [string match "*changedByMe*" [readFile $autosave]]}]]
    file delete $autosave $autosave.lock
    flush stdout
    exit 0
}
testConstraint xwininfo [expr {[testConstraint xdotool] && [auto_execok xwininfo] ne ""}]
test windowClosed-3 {the main window's frame destroyed by another program ends the editor asking nothing, its unsaved changes autosaved first, and nothing raised} -constraints xwininfo -body {
    set server [ownDisplay]
    set file [file join $dir mainGone m.tcl]
    file mkdir [file dirname $file]
    file copy -force $model $file
    # (Its error output goes to the test's: a sanitizer's report is no answer.)
    set status [catch {exec [info nameofexecutable] --trusted-script [file join $dir mainGone.tcl] \
                           $file 2>@ stderr} output]
    set out [list $status [split [string trim $output] \n]]
    # As a user runs it: it ends with status 0, saying nothing.
    set editor [open |[list [info nameofexecutable] --open $file 2>@ stderr] r]
    set frame [exec timeout 60 xdotool search --sync --name "Web application modeller - m.tcl"]
    after 500
    exec xdotool windowclose $frame
    set said [read $editor]
    lappend out [catch {close $editor} message] $said [glob -nocomplain -directory [file dirname $file] .*.autosave]
} -cleanup {
    catch {close $editor}
    file delete -force [file dirname $file]
    dropDisplay $server
} -result {0 {{gone 1 1}} 0 {} {}}

# Every other window another program destroys alike: the Generate dialog,
# Tk's message box and file dialog, the progress window of a wait, a view,
# and a question asked after another was taken away. Each is put off (the
# progress window's wait cancelled), the editor goes on and still asks.
writeFile [file join $dir takenAway.tcl] {
    source [file join $::env(WM_TESTS) common modelWalk.tcl]
    lassign $argv model which
    after 20000 { puts "no answer"; exit 3 }
    ::editor::open $model
    ::editor::set [lindex [elementsOf $::vlAccess::rootNode WebPage] 0] name changed
    update
    # The toplevel that matches, once it shows, closed by xdotool.
    proc closeWhenShown {pattern} {
        set found ""
        foreach w [concat [winfo children .] [lmap c [winfo children .] {winfo children $c}]] {
            if {[winfo exists $w] && [winfo toplevel $w] eq $w && [string match $pattern $w]
                    && [winfo ismapped $w]} { set found $w }
        }
        if {$found eq ""} {
            after 50 [list closeWhenShown $pattern]
            return
        }
        exec xdotool windowclose [wm frame $found]
    }
    switch -- $which {
        generate {
            after 100 {closeWhenShown .generate}
            puts [list answered [::editor::siteFolderDialog [pwd] [pwd]]]
        }
        message {
            after 100 {closeWhenShown .__tk__messagebox}
            puts [list answered [::layers::tkDialog tk_messageBox -message hello -type okcancel]]
        }
        save {
            after 100 {closeWhenShown .__tk_filedialog}
            puts [list answered [::layers::tkDialog tk_getSaveFile]]
        }
        progress {
            after 100 {closeWhenShown .loading}
            puts [list answered [::editor::waitFor Waiting "Waiting ..." {apply {ms {expr 0}}}]]
        }
        view {
            set w [::editor::openView [lindex [elementsOf $::vlAccess::rootNode WebPage] 0]]
            closeWhenShown $w
            for {set i 0} {$i < 30 && [winfo exists $w]} {incr i} { after 50; update }
            puts [list answered [winfo exists $w]]
        }
        nested {
            # The first question taken away, then one asked after it.
            after 100 {closeWhenShown .ask}
            puts [list answered [::editor::ask First first {a A}]]
            after 100 { .ask.buttons.b invoke }
            puts [list then [::editor::ask Second second {b B}]]
        }
    }
    for {set i 0} {$i < 10} {incr i} { after 50; update }
    after 100 { .ask.buttons.cancel invoke }
    puts [list again [::editor::confirmDiscard "opening another model"] $::editor::modified]
    flush stdout
    exit 0
}
test windowClosed-2 {every dialog, the progress window and a view destroyed by another program: put off, and the editor goes on} -constraints xdotool -body {
    set server [ownDisplay]
    childRuns [file join $dir takenAway.tcl] $model {generate message save progress view nested}
} -cleanup {
    dropDisplay $server
} -result [join {generate 0 {{answered {}} {again 0 1}} message 0 {{answered cancel} {again 0 1}}
    save 0 {{answered {}} {again 0 1}} progress 0 {{answered cancelled} {again 0 1}}
    view 0 {{answered 0} {again 0 1}} nested 0 {{answered {}} {then b} {again 0 1}}} \n]

# A question asked inside a dialog that waits (the Generate dialog) or
# inside a wait under the progress window (the main window's close box,
# which their grab does not hold back): the question holds the grab while
# it is open, though the wait looks on meanwhile, and once it is answered
# the dialog or the progress window below has it back, holding back the
# other windows again.
test nestedGrab-1 {a question asked inside the Generate dialog or inside a wait holds the grab, and gives it back to the one below} -body {
    set out {}
    after 100 {
        lappend out generate [grab current]
        after 100 {
            lappend out inside [grab current]
            .ask.buttons.cancel invoke
        }
        lappend out [::editor::ask Inside inside {cancel Cancel}]
        lappend out back [grab current]
        .generate.buttons.cancel invoke
    }
    lappend out [::editor::siteFolderDialog $dir $dir]
    set ticks 0
    after 100 {
        # (Past several of the wait's looks.)
        after 500 {
            lappend out inside [grab current]
            .ask.buttons.cancel invoke
        }
        lappend out [::editor::ask Inside inside {cancel Cancel}]
        lappend out back [grab current]
        after 100 {set ::waitOver 1}
    }
    set ::waitOver 0
    lappend out [::editor::waitFor Waiting "Waiting ..." {apply {ms {expr {$::waitOver}}}}] [grab current]
} -result {generate .generate inside .ask cancel back .generate {} inside .ask cancel back .loading done {}}

rename ::exit {}
rename ::realExit ::exit
cleanupTests
