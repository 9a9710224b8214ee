# saveCut.test.tcl -- a save in place (a file with a second name) killed
# between its steps, through the file module's test point
# (::wm::file::stopSaveAt): the next open in the window offers the file as
# it was before that save, whether the file parses or not; a generation
# from the command line refuses it, naming the copy; a save that ended
# leaves no copy and no question; a planted copy that is not the user's, or
# not readable by them alone, is never offered.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common exampleViews.tcl]

set dir [freshFolder saveCut]
set ::autosave::enabled 0
testConstraint root [expr {[exec id -u] == 0}]
set stranger 12345
::editor::open $::example
set model [::editor::save [file join $dir model.tcl]]
set oldText [readFile $model]

proc hidden {folder} {
    lsort [lmap n [glob -nocomplain -tails -directory $folder .*] { if {$n in {. ..}} continue; set n }]
}

# The example in a folder of its own as m.tcl with a second name (so that
# a save writes it in place).
proc linkedCopy {name} {
    set folder [file join $::dir $name]
    file mkdir $folder
    set file [file join $folder m.tcl]
    writeFile $file [string map {model.tcl m.tcl} $::oldText]
    exec ln $file [file join $folder second.tcl]
    return $file
}

# Another editor opens the file, sets the titles (page name, title pairs),
# and saves it with the test point at the step: it is killed there.
set child [file join $dir child.tcl]
writeFile $child {
    source [file join $::env(WM_TESTS) common exampleViews.tcl]
    lassign $argv file step titles
    ::editor::open $file
    foreach {page title} $titles { ::editor::set [named WebPage $page] title $title }
    set text [encoding convertto utf-8 [::modelFile::text $::vlAccess::rootNode m.tcl]]
    # "line": the new bytes up to the end of the line of the start page's
    # title, the rest never written.
    if {$step eq "line"} {
        set at [string first "title {Guest bool}" $text]
        ::wm::file::stopSaveAt writing [expr {[string first \n $text $at] + 1}]
    } else {
        ::wm::file::stopSaveAt $step
    }
    ::editor::save
    puts saved
    exit 0
}
proc savedBy {file step titles} {
    catch {exec [info nameofexecutable] --trusted-script $::child $file $step $titles 2>@1} printed
    return $printed
}

# Runs the script, answering each question with the answers in turn (a
# button's name, or "escape" and "close" for the key and the close box;
# Not now when they ran out); answers the questions' texts.
proc answering {answers script} {
    set ::askedTexts {}
    set ::answers $answers
    proc answerNext {} {
        if {[winfo exists .ask]} {
            lappend ::askedTexts [.ask.message cget -text]
            set answer [lindex $::answers 0]
            set ::answers [lrange $::answers 1 end]
            switch -- $answer {
                "" { .ask.buttons.later invoke }
                escape {
                    # Keys go where the focus is: the question's own.
                    focus -force .ask
                    event generate .ask <Escape>
                }
                close { uplevel #0 [wm protocol .ask WM_DELETE_WINDOW] }
                default { .ask.buttons.$answer invoke }
            }
        }
        set ::answering [after 100 answerNext]
    }
    set ::answering [after 100 answerNext]
    try {
        uplevel 1 $script
    } finally {
        after cancel $::answering
    }
    return $::askedTexts
}

# The editor run on the model file and a folder, as from the command line:
# its status and its error output.
proc generated {file site} {
    set status [catch {exec [info nameofexecutable] $file $site 2>@1} printed]
    return [list $status $printed]
}

set question "a save of m.tcl did not end: open the file as it was before that save?"
set putOff "m.tcl was not opened: a save of it did not end, and the question was put off (it is asked again at the next open)"

test cut-1 {a save in place killed between its write and its cut, and one cut on a line boundary, are offered back whole by the next open and refused, naming the copy, from the command line} -body {
    set out {}
    foreach {name step titles} {
        written written {start X}
        line line {start {Guest bool} thanks {Thank yuo}}
    } {
        set file [linkedCopy $name]
        set killed [savedBy $file $step $titles]
        set copies [glob -nocomplain -directory [file dirname $file] .m.tcl.*.old]
        # The file is neither: the new head and the old tail.
        set now [readFile $file]
        lappend out $name [string match "*killed*" $killed] [llength $copies] \
            [expr {$now ne $::oldText}] [string match "*Guest book*" $now]
        lassign [generated $file [file join $::dir $name-site]] status printed
        lappend out $status [string match "*a save of m.tcl did not end*[lindex $copies 0]*" $printed] \
            [file exists [file join $::dir $name-site]]
        lappend out [answering before { ::editor::open $file }] \
            [::wm::attr [named WebPage start] title] [::wm::attr [named WebPage thanks] title] \
            $::editor::modified [file exists [lindex $copies 0]]
        # Saved, it is the file again, and the copy goes.
        ::editor::save
        lappend out [expr {[readFile $file] eq [string map {model.tcl m.tcl} $::oldText]}] \
            [hidden [file dirname $file]] \
            [answering {} { ::editor::open $file }]
    }
    set out
} -result [list written 1 1 1 0 1 1 0 [list $question] {Guest book} {Thank you} 1 1 1 {} {} \
                line 1 1 1 0 1 1 0 [list $question] {Guest book} {Thank you} 1 1 1 {} {}]

test cut-2 {the line cut parses: without the copy it would open without a word, holding an old title beside a new one} -body {
    set file [linkedCopy line2]
    savedBy $file line {start {Guest bool} thanks {Thank yuo}}
    file delete {*}[glob -directory [file dirname $file] .m.tcl.*.old]
    ::editor::open $file
    list [::wm::attr [named WebPage start] title] [::wm::attr [named WebPage thanks] title]
} -result {{Guest bool} {Thank you}}

test cut-3 {a save that ended leaves no copy and no question, though killed before it removed its copy; nor does one killed before it wrote anything, which leaves the file whole} -body {
    set out {}
    foreach step {truncated copied} {
        set file [linkedCopy ended-$step]
        savedBy $file $step {start Ended}
        set before [llength [glob -nocomplain -directory [file dirname $file] .m.tcl.*.old]]
        lappend out $step $before [answering {} { ::editor::open $file }] \
            [::wm::attr [named WebPage start] title] $::editor::modified [hidden [file dirname $file]]
    }
    set out
} -result {truncated 1 {} Ended 0 {} copied 1 {} {Guest book} 0 {}}

test cut-4 {Escape, the close box and "As it is now": put off, the question opens nothing and comes back; declined, the file opens as it is and the copy goes} -body {
    set file [linkedCopy later]
    savedBy $file line {start {Guest bool} thanks {Thank yuo}}
    set copy [lindex [glob -directory [file dirname $file] .m.tcl.*.old] 0]
    ::editor::open $::model
    set out {}
    foreach gesture {escape close} {
        lappend out [answering $gesture { set root [::editor::open $file] }] $root \
            [expr {$::editor::file eq $::model}] [file exists $copy] [.status cget -text]
    }
    lappend out [answering now { ::editor::open $file }] [::wm::attr [named WebPage start] title] \
        [file exists $copy] [answering {} { ::editor::open $file }]
} -result [list [list $question] {} 1 1 $putOff [list $question] {} 1 1 $putOff \
               [list $question] {Guest bool} 0 {}]

test cut-5 {a planted copy of another owner, or one others may read, or one of another file of the same name, or one whose recorded digest is forged to the file's, is never offered} -constraints root -body {
    set out {}
    foreach kind {owner mode other forged} {
        set file [linkedCopy planted-$kind]
        savedBy $file line {start {Guest bool} thanks {Thank yuo}}
        set copy [lindex [glob -directory [file dirname $file] .m.tcl.*.old] 0]
        switch -- $kind {
            owner { file attribute $copy -owner $::stranger }
            mode { file attributes $copy -permissions 0644 }
            other {
                # The copy another m.tcl's save left, moved here.
                set bytes [readFile $copy]
                set elsewhere [file join $::dir elsewhere m.tcl]
                set bytes [string map [list "file [string length $file] $file\n" \
                                           "file [string length $elsewhere] $elsewhere\n"] $bytes]
                regsub {\ninode [0-9]+\n} $bytes "\ninode 1\n" bytes
                writeFile $copy $bytes
            }
            forged {
                # The digest of the new bytes set to the file's as it is:
                # the copy then says the save ended, and it goes unoffered.
                set digest [lindex [exec sha256sum $file] 0]
                set size [file size $file]
                regsub {\nnew [0-9]+ [0-9a-f]{64}\n} [readFile $copy] "\nnew $size $digest\n" bytes
                writeFile $copy $bytes
            }
        }
        lappend out $kind [answering before { ::editor::open $file }] \
            [::wm::attr [named WebPage start] title] [file exists $copy] \
            [lindex [generated $file [file join $::dir planted-$kind-site]] 0]
    }
    set out
} -result {owner {} {Guest bool} 1 0 mode {} {Guest bool} 1 0 other {} {Guest bool} 1 0 forged {} {Guest bool} 0 0}

test cut-6 {a save in place cut short through one name of the file is offered back, and refused from the command line, through its other name; saved through that one, the copy goes and the first name asks nothing} -body {
    set file [linkedCopy names]
    set second [file join [file dirname $file] second.tcl]
    savedBy $file line {start {Guest bool} thanks {Thank yuo}}
    set copy [lindex [glob -directory [file dirname $file] .m.tcl.*.old] 0]
    lassign [generated $second [file join $::dir names-site]] status printed
    set out [list $status [string match "*a save of second.tcl did not end*$copy*" $printed]]
    lappend out [answering before { ::editor::open $second }] \
        [::wm::attr [named WebPage start] title] [::wm::attr [named WebPage thanks] title]
    ::editor::save
    lappend out [file exists $copy] [answering {} { ::editor::open $file }] \
        [::wm::attr [named WebPage start] title]
} -result [list 1 1 [list "a save of second.tcl did not end: open the file as it was before that save?"] \
               {Guest book} {Thank you} 0 {} {Guest book}]

# Runs the script with the environment's names set to the values given
# (unset for a value of "-"), each set back afterwards.
proc withEnv {pairs script} {
    set was {}
    foreach {name value} $pairs {
        lappend was $name [expr {[info exists ::env($name)] ? [list 1 $::env($name)] : 0}]
        if {$value eq "-"} { unset -nocomplain ::env($name) } else { set ::env($name) $value }
    }
    try {
        uplevel 1 $script
    } finally {
        foreach {name old} $was {
            if {[lindex $old 0]} { set ::env($name) [lindex $old 1] } else { unset -nocomplain ::env($name) }
        }
    }
}

# site/try's generation of the file into a site folder of its own, with
# the environment given (name value ...) for that run: its status and its
# output.
proc tried {file site args} {
    withEnv $args {
        set status [catch {exec [info nameofexecutable] --trusted-script \
                               [file join $::env(WM_SOURCE) site tryGenerate.tcl] $site $file \
                               db 127.0.0.1 1 user secret 2>@1} printed]
    }
    return [list $status [string match "*a save of [file tail $file] did not end*" $printed]]
}

test cut-7 {a save in place cut through a link on the desk keeps its copy beside the link's target: opened by the target's name and by its second name it is offered, and refused from the command line and by site/try} -body {
    set real [linkedCopy real]
    set desk [file join $::dir desk]
    file mkdir $desk
    file link -symbolic [file join $desk cur.tcl] $real
    savedBy [file join $desk cur.tcl] line {start {Guest bool} thanks {Thank yuo}}
    set out [list [llength [glob -nocomplain -directory $desk .*.old]] \
                 [llength [glob -nocomplain -directory [file dirname $real] .m.tcl.*.old]]]
    foreach name [list $real [file join [file dirname $real] second.tcl]] {
        set tail [file tail $name]
        # site/try with a folder of its own, and with one it throws away
        # (a state folder of its own, the user's named).
        set thrown [list XDG_STATE_HOME [file join $::dir try2-$tail state] \
                        WM_TRY_STATE_HOME $::env(XDG_STATE_HOME)]
        lappend out $tail [lindex [generated $name [file join $::dir desk-site]] 0] \
            [tried $name [file join $::dir try-$tail site]] \
            [tried $name [file join $::dir try2-$tail site] {*}$thrown] \
            [answering {} { ::editor::open $name }]
    }
    set out
} -result [list 0 1 \
    m.tcl 1 {1 1} {1 1} [list $question] \
    second.tcl 1 {1 1} {1 1} [list "a save of second.tcl did not end: open the file as it was before that save?"]]

test cut-8 {a file saved in place in a folder not the user's keeps its copy in the state folder, found there by the index (by the editor and by site/try with a state folder of its own); with no state folder to take it, the save is refused with the reason and writes nothing} -constraints root -body {
    set file [linkedCopy theirs]
    file attributes [file dirname $file] -owner $::stranger
    savedBy $file line {start {Guest bool} thanks {Thank yuo}}
    set out [list [hidden [file dirname $file]] \
                 [llength [glob -nocomplain -directory [file join $::env(XDG_STATE_HOME) wm-editor copies] .m.tcl.*.old]] \
                 [lindex [generated $file [file join $::dir theirs-site]] 0] \
                 [tried $file [file join $::dir try-theirs site] \
                      XDG_STATE_HOME [file join $::dir try-theirs state] \
                      WM_TRY_STATE_HOME $::env(XDG_STATE_HOME)] \
                 [answering before { ::editor::open $file }] [::wm::attr [named WebPage start] title]]
    ::editor::save
    lappend out [glob -nocomplain -directory [file join $::env(XDG_STATE_HOME) wm-editor copies] .m.tcl.*.old]
    # No state folder: neither beside it nor there.
    set file [linkedCopy nowhere]
    file attributes [file dirname $file] -owner $::stranger
    set before [readFile $file]
    writeFile [file join $::dir aFile] ""
    withEnv [list XDG_STATE_HOME [file join $::dir aFile state] HOME -] {
        set printed [savedBy $file none {start Refused}]
    }
    lappend out [string match "*no copy of the old file can be kept*" $printed] \
        [expr {[readFile $file] eq $before}] [hidden [file dirname $file]]
} -result [list {} 1 1 {1 1} [list $question] {Guest book} {} 1 1 {}]

test cut-9 {a cut file moved aside is offered under its new name; a save of another model as its old name keeps the copy, which that file's open does not offer, saying once that it is kept; known by its path alone after its disk was mounted again, it is offered naming the file and when} -body {
    set file [linkedCopy moved]
    set folder [file dirname $file]
    savedBy $file line {start {Guest bool} thanks {Thank yuo}}
    set copy [lindex [glob -directory $folder .m.tcl.*.old] 0]
    file rename $file [file join $folder renamed.tcl]
    set out [list [answering {} { ::editor::open [file join $folder renamed.tcl] }]]
    ::editor::open $::model
    ::editor::set [named WebPage start] title Another
    ::editor::save $file
    lappend out [file exists $copy] [answering {} { ::editor::open $file }] \
        [string match "*a copy of an earlier file named m.tcl is kept: $copy*" [.status cget -text]] \
        [expr {$::editor::file eq $file}]
    # The file's device another since the save: the copy is known by its path.
    regsub {\ndevice [0-9]+\n} [readFile $copy] "\ndevice 1\n" bytes
    writeFile $copy $bytes
    set asked [answering {} { ::editor::open $file }]
    lappend out [llength $asked] [string match "*a save of m.tcl did not end (a copy of \"$file\" made ????-??-?? ??:??, on a disk mounted since)*" [lindex $asked 0]]
} -result [list [list "a save of renamed.tcl did not end: open the file as it was before that save?"] 1 {} 1 1 1 1]

test cut-10 {a copy cut short before its head was written, which no save holds, goes without a word} -body {
    set file [linkedCopy headless]
    set copy [file join [file dirname $file] .m.tcl.0123456789abcdef.old]
    writeFile $copy ""
    file attributes $copy -permissions 0600
    list [answering {} { ::editor::open $file }] [string match *copy* [.status cget -text]] \
        [file exists $copy]
} -result {{} 0 0}

test cut-11 {a reader's lock on the model file refuses a save in place in words that name no editor, the account of the holder where the system tells it, and Save As saves the model under another name} -body {
    set file [linkedCopy locked]
    set before [readFile $file]
    ::editor::open $file
    ::editor::set [named WebPage start] title Locked
    # A reader holds a shared lock on the file as long as it runs.
    set reader [open |[list flock -s $file sleep 30] r]
    set pid [pid $reader]
    after 300
    set other [file join [file dirname $file] other.tcl]
    rename ::tk_getSaveFile ::realSaveFile
    proc ::tk_getSaveFile {args} [list return $other]
    try {
        set asked [answering saveAs { set saved [::editor::saveMenu] }]
    } finally {
        rename ::tk_getSaveFile {}
        rename ::realSaveFile ::tk_getSaveFile
        exec kill $pid
        catch {close $reader}
    }
    set text [lindex $asked 0]
    list [llength $asked] [string match "*another program holds a lock on it (a program of *'s, process *)*Save it under another name?" $text] \
        [string match -nocase *editor* $text] $saved [expr {[readFile $file] eq $before}] \
        [expr {$::editor::file eq $other}] [string match "*title Locked*" [readFile $other]] \
        [hidden [file dirname $file]]
} -result {1 1 0 1 1 1 1 {}}

test cut-12 {a save in place through a link on the desk or through the file's second name, killed at each step, is offered once by the first open of any of its names, taken or declined, and no later open of any name asks or notes anything, nor is any copy or record left} -body {
    set out {}
    foreach {name step answer} {
        dc copied now dw written now dl line before dt truncated now
        sc copied now sw written before sl line now st truncated now
    } {
        set real [linkedCopy $name]
        set folder [file dirname $real]
        set second [file join $folder second.tcl]
        set desk [file join $::dir $name-desk]
        file mkdir $desk
        set link [file join $desk cur.tcl]
        file link -symbolic $link $real
        savedBy [expr {[string index $name 0] eq "d" ? $link : $second}] $step \
            [expr {$step eq "line" ? {start {Guest bool} thanks {Thank yuo}} : {start X}}]
        set asked {}
        set noted 0
        foreach open [list $link $real $second $link $real $second] {
            # Declined, a file cut mid-word may not parse: it is not opened.
            lappend asked {*}[answering [list $answer] { catch {::editor::open $open} m }]
            if {$answer eq "before" && $::editor::modified} { ::editor::save }
            incr noted [string match *copy* [.status cget -text]]
        }
        # Declined, a file cut mid-word that does not parse is not opened: its
    # copy, the only whole file, stays and is offered again.
    set records [lmap r [::wm::file::copyRecords [::saveCopies::state]] {
            if {[string first $folder [dict get $r copy]] < 0} continue; set r }]
        lappend out $name [llength $asked] $noted [hidden $folder] [llength $records]
    }
    set out
} -match glob -result {dc 0 0 {} 0 dw 6 0 .m.tcl.*.old 1 dl 1 0 {} 0 dt 0 0 {} 0 sc 0 0 {} 0 sw 1 0 {} 0 sl 6 0 .second.tcl.*.old 1 st 0 0 {} 0}

test cut-13 {another editor saves the file whole while this one's question of its cut save is open: the file it then saves over is not taken for the one it opened} -body {
    set file [linkedCopy meanwhile]
    savedBy $file line {start {Guest bool} thanks {Thank yuo}}
    set copy [lindex [glob -directory [file dirname $file] .m.tcl.*.old] 0]
    # Another editor took the copy and saved the file whole, in place.
    after 50 [list apply {{file copy} {
        exec cp $::model $file
        file delete $copy
    }} $file $copy]
    answering before { ::editor::open $file }
    ::editor::set [named WebPage start] title Mine
    list [catch {::editor::save} message] [string match "*changed on disk since it was opened*" $message] \
        [expr {[readFile $file] eq [readFile $::model]}]
} -result {1 1 1}

cleanupTests
