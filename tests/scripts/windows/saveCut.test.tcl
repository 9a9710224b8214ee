# saveCut.test.tcl -- a save in place (a file with a second name, one
# mounted onto its path) killed between its steps, through the file
# module's test point (::wm::file::stopSaveAt) or at random: its record,
# the model's autosave, gives the saved model back once, by the name saved
# through, the second name, a desk link or its target, and the file's cut
# mark finds it by any other name, folder or disk; a generation from the
# command line refuses it, naming the record. The cases users meet after a
# cut: the file deleted and another file made on the disk, the file made
# again at its path or saved over by another program, moved, its folder
# moved aside or to another disk, a second save cut too, another editor's
# save in between or under way, one over a save that had ended, the mount
# gone, another editor that runs holding the record. A planted record that
# is not the user's, or readable by others, and a planted cut mark are
# never offered; one swapped while its question is open is restored as it
# was read; a state folder that takes no record refuses the save. An
# ordinary save cut before its rename, and a killed editor's autosave
# opened by the file's other name, give their model back too; one that
# could write no record leaves what it wrote beside the file, named.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common exampleViews.tcl]
source [file join $::env(WM_TESTS) common questions.tcl]
source [file join $::env(WM_TESTS) common environment.tcl]

set dir [freshFolder saveCut]
set ::autosave::enabled 1
testConstraint root [expr {[exec id -u] == 0}]
testConstraint mount [expr {[exec id -u] == 0 && [auto_execok unshare] ne ""
                            && ![catch {exec unshare -m true}]}]
set stranger 12345
::editor::open $::example
set model [::editor::save [file join $dir model.tcl]]
set oldText [readFile $model]
set state [file join $::env(XDG_STATE_HOME) wm-editor]

proc hidden {folder} {
    lsort [lmap n [glob -nocomplain -tails -directory $folder .*] { if {$n in {. ..}} continue; set n }]
}
proc records {folder} { lsort [glob -nocomplain -directory $folder .*.autosave] }

# The example in a folder of its own as m.tcl with a second name (so that
# a save writes it in place), and a desk link to it: answers the file.
proc linkedCopy {name} {
    set folder [file join $::dir $name]
    file mkdir $folder
    set file [file join $folder m.tcl]
    writeFile $file [string map {model.tcl m.tcl} $::oldText]
    exec ln $file [file join $folder second.tcl]
    file mkdir [file join $::dir $name-desk]
    file link -symbolic [file join $::dir $name-desk cur.tcl] $file
    return $file
}
# The names of a linkedCopy's file: m, second, link.
proc nameOf {file which} {
    switch -- $which {
        m { return $file }
        second { return [file join [file dirname $file] second.tcl] }
        link { return [file join [file dirname $file]-desk cur.tcl] }
    }
}

# Another editor opens the file (answering a question of a save that did
# not end with Restore), sets the titles (page name, title pairs), and
# saves it with the test point at the step: it is killed there.
set child [file join $dir child.tcl]
writeFile $child {
    source [file join $::env(WM_TESTS) common exampleViews.tcl]
    source [file join $::env(WM_TESTS) common questions.tcl]
    lassign $argv file step titles
    restoreAlways
    ::editor::open $file
    foreach {page title} $titles { ::editor::set [named WebPage $page] title $title }
    set text [encoding convertto utf-8 [::modelFile::text $::vlAccess::rootNode [file tail $file]]]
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
# Another editor opens the file, sets the start page's title and writes its
# autosave, says so, and waits (to be killed: its work is left unsaved).
set workChild [file join $dir workChild.tcl]
writeFile $workChild {
    source [file join $::env(WM_TESTS) common exampleViews.tcl]
    set ::autosave::enabled 1
    lassign $argv file title
    ::editor::open $file
    ::editor::set [named WebPage start] title $title
    puts [::autosave::write]
    flush stdout
    vwait forever
}
# Another editor opens the file, sets the start page's title and saves it,
# held at the step as a slow disk holds it (the test point's pause) until
# it is sent SIGCONT; then it says so. Answers the pipe it runs on.
set pausedChild [file join $dir pausedChild.tcl]
writeFile $pausedChild {
    source [file join $::env(WM_TESTS) common exampleViews.tcl]
    lassign $argv file step title
    ::editor::open $file
    ::editor::set [named WebPage start] title $title
    ::wm::file::stopSaveAt $step 0 pause
    ::editor::save
    puts saved
    exit 0
}
# Another editor that had the file open before (it opened the example)
# sets the start page's title and saves over the file, as asked; with a
# step, the test point kills its save there.
set overChild [file join $dir overChild.tcl]
writeFile $overChild {
    source [file join $::env(WM_TESTS) common exampleViews.tcl]
    lassign $argv file title step
    ::editor::open [file join $::env(WM_SOURCE) examples guestbook.tcl]
    ::editor::set [named WebPage start] title $title
    if {$step ne ""} { ::wm::file::stopSaveAt $step }
    ::editor::save -force $file
}
proc pausedSave {file step title} {
    return [open |[list [info nameofexecutable] --trusted-script $::pausedChild $file $step $title 2>@1] r]
}
proc savedBy {file step titles} {
    catch {exec [info nameofexecutable] --trusted-script $::child $file $step $titles 2>@1} printed
    return $printed
}


# The editor run on the model file and a folder, as from the command line:
# its status and its error output.
proc generated {file site} {
    set status [catch {exec [info nameofexecutable] $file $site 2>@1} printed]
    return [list $status $printed]
}

# The question of a save cut short, of a plain autosave.
set cutQuestion "a save of m.tcl did not end (it began ????-??-?? ??:??:??*Open the model as it was saved?"
proc cutAsked {texts {tail *}} {
    set pattern [string map [list m.tcl $tail] $::cutQuestion]
    return [llength [lsearch -all -glob $texts $pattern]]
}
proc plainAsked {texts} { llength [lsearch -all -glob $texts "*has unsaved changes from*"] }

# The cases of a save cut at each step of the test point, saved through one
# name and opened by another: the file's name (m), its second name in the
# folder (second), a desk link to it (link). Opened by each name in turn
# (the answers given to the opens in turn, the last one for those after),
# the saved model is offered once: restored (then saved), or put off (Not
# now) and offered again; a file cut after its cut mark holds no model to
# open as it is. A save that ended offers nothing, and one that wrote
# nothing gives its model back as unsaved changes. No record or lock is
# left anywhere.
test cut-1 {a save in place cut at each step, through any of the file's names, is offered back once by the first open of any other; nothing is left} -body {
    set out {}
    foreach {name through step opened replies} {
        rm   m      recorded  second restore
        rl   link   recorded  m      restore
        mk   m      marked    second restore
        ml   link   marked    m      {later restore}
        ls   second line      m      restore
        lt   m      line      link   {later restore}
        wl   link   written   m      restore
        wt   m      written   link   restore
        ws   second written   m      restore
        sm   m      sized     link   restore
        ss   second sized     m      restore
        tm   m      truncated second -
        tl   link   truncated m      -
    } {
        set file [linkedCopy $name]
        set titles [expr {$step eq "line" ? {start {Guest bool} thanks {Thank yuo}} : {start X}}]
        set killed [savedBy [nameOf $file $through] $step $titles]
        set kept [llength [records [file dirname $file]]]
        set asked {}
        set restored ""
        set n 0
        foreach open [list $opened m second link m second] {
            set answer [lindex $replies [expr {min($n, [llength $replies] - 1)}]]
            incr n
            lappend asked {*}[answering [list $answer] { catch {::editor::open [nameOf $file $open]} }]
            if {$::editor::modified} {
                set restored [::wm::attr [named WebPage start] title]
                ::editor::save
            }
        }
        set whole [readFile $file]
        lappend out [list $name [string match "*killed*" $killed] $kept [cutAsked $asked] [plainAsked $asked] \
            [llength $asked] $restored [string match "*title [list [lindex $titles 1]]*" $whole] \
            [hidden [file dirname $file]] [hidden [file dirname $file]-desk]]
    }
    join $out \n
} -result [join {
    {rm 1 1 0 1 1 X 1 {} {}}
    {rl 1 1 0 1 1 X 1 {} {}}
    {mk 1 1 1 0 1 X 1 {} {}}
    {ml 1 1 2 0 2 X 1 {} {}}
    {ls 1 1 1 0 1 {Guest bool} 1 {} {}}
    {lt 1 1 2 0 2 {Guest bool} 1 {} {}}
    {wl 1 1 1 0 1 X 1 {} {}}
    {wt 1 1 1 0 1 X 1 {} {}}
    {ws 1 1 1 0 1 X 1 {} {}}
    {sm 1 1 1 0 1 X 1 {} {}}
    {ss 1 1 1 0 1 X 1 {} {}}
    {tm 1 1 0 0 0 {} 1 {} {}}
    {tl 1 1 0 0 0 {} 1 {} {}}
} \n]

test cut-2 {a save in place killed at a random moment leaves the old file, the new, or one that begins with the save's cut mark, whose record gives the saved model back once; the command line refuses only that one} -body {
    set out {}
    set big [string repeat "Guest book " 300000]
    set script [file join $::dir loopChild.tcl]
    writeFile $script {
        source [file join $::env(WM_TESTS) common exampleViews.tcl]
        lassign $argv file
        set big [string repeat "Guest book " 300000]
        ::editor::open $file
        for {set i 1} {1} {incr i} {
            ::editor::set [named WebPage start] title "$i $big"
            ::editor::save
            puts $i
            flush stdout
        }
    }
    expr {srand(20240501)}
    foreach run {1 2 3 4 5 6} {
        set file [linkedCopy random$run]
        set pipe [open |[list [info nameofexecutable] --trusted-script $script $file 2>@1] r]
        # Once its first save ended, at a random moment of a later one: a
        # moment after its record shows.
        gets $pipe
        while {![llength [records [file dirname $file]]]} { after 1 }
        after [expr {int(rand() * 4)}]
        exec kill -KILL {*}[pid $pipe]
        catch {close $pipe}
        lassign [generated $file [file join $::dir random$run-site]] status printed
        set refused [string match "*a save of m.tcl did not end*[file dirname $file]/.*.autosave*" $printed]
        set asked [answering restore { catch {::editor::open [nameOf $file second]} }]
        set title [::wm::attr [named WebPage start] title]
        if {$::editor::modified} { ::editor::save }
        set again [answering {} { ::editor::open $file }]
        # Cut, its question restores a whole save; else nothing is asked, or
        # (it wrote nothing) its model comes back as unsaved changes.
        lappend out [expr {$refused == [cutAsked $asked] && $status == $refused}] \
            [expr {[llength $asked] <= 1 && [regexp {^[0-9]+ } $title]
                   && [string range $title [string first " " $title]+1 end] eq $big}] $again \
            [hidden [file dirname $file]]
    }
    set out
} -result [lrepeat 6 1 1 {} {}]

test cut-3 {the file's two names deleted after a cut and another file made on the disk: a model in another folder, whatever inode it got, is offered nothing of the other file's, and its generation is not refused} -body {
    set file [linkedCopy gone]
    savedBy $file written {start X}
    file delete $file [nameOf $file second] [nameOf $file link]
    file mkdir [file join $::dir other]
    set made {}
    # Files made on the disk at once: one may get the freed inode.
    foreach n {1 2 3} {
        set n1 [file join $::dir other n$n.tcl]
        writeFile $n1 [string map {model.tcl n$n.tcl} $::oldText]
        lappend made $n1
    }
    set out {}
    foreach n1 $made {
        lappend out [answering restore { ::editor::open $n1 }] $::editor::modified \
            [::wm::attr [named WebPage start] title] \
            [lindex [generated $n1 [file join $::dir other [file tail $n1]-site]] 0]
    }
    lappend out [llength [records [file dirname $file]]]
} -result {{} 0 {Guest book} 0 {} 0 {Guest book} 0 {} 0 {Guest book} 0 1}

test cut-4 {a file made again at the path of a cut one is asked about the record beside it, naming when that save began; Open as it is opens it and removes the record} -body {
    set file [linkedCopy again]
    savedBy $file written {start X}
    file delete $file [nameOf $file second]
    writeFile $file [string map {model.tcl m.tcl {Guest book} {Restored book}} $::oldText]
    set out [list [cutAsked [answering file { ::editor::open $file }]] $::editor::modified \
                 [::wm::attr [named WebPage start] title] [records [file dirname $file]] \
                 [answering {} { ::editor::open $file }]]
} -result {1 0 {Restored book} {} {}}

test cut-5 {a folder of a cut file copied to another disk and removed (or moved there): its record moves along, is offered by the name under which it lies, naming where the save was made, and gives the model back; the command line refuses it} -body {
    set file [linkedCopy moving]
    savedBy $file written {start Moved}
    set folder [file dirname $file]
    # Another disk where there is one (tmpfs), else the same.
    set disk [expr {[file isdirectory /dev/shm] && [file writable /dev/shm] ? "/dev/shm" : $::dir}]
    set moved [file join $disk saveCut-moved-[pid]]
    file delete -force $moved
    exec cp -a $folder $moved
    file delete -force $folder
    set there [file join $moved m.tcl]
    lassign [generated $there [file join $::dir moved-site]] status printed
    set asked [answering restore { ::editor::open $there }]
    set out [list $status [string match "*did not end*$moved/.m.tcl.*.autosave*" $printed] \
                 [llength $asked] [string match "*(it began ????-??-?? ??:??:??, through \"$file\"): m.tcl holds that save's mark, no model. Open the model as it was saved?" \
                                       [lindex $asked 0]] \
                 [::wm::attr [named WebPage start] title]]
    ::editor::save
    lappend out [records $moved] [answering {} { ::editor::open $there }]
    file delete -force $moved
    set out
} -result {1 1 1 1 Moved {} {}}

test cut-6 {two saves cut in a row: the second editor restores the first's model, edits and is cut too; the next open asks once and gives back the second save's model} -body {
    set file [linkedCopy twice]
    savedBy $file written {start First}
    set killed [savedBy [nameOf $file second] written {thanks Second}]
    set asked [answering restore { ::editor::open $file }]
    list [string match *killed* $killed] [llength [records [file dirname $file]]] [cutAsked $asked] \
        [llength $asked] [::wm::attr [named WebPage start] title] [::wm::attr [named WebPage thanks] title]
} -cleanup {
    ::editor::save
} -result {1 1 1 1 First Second}

test cut-7 {two editors' saves cut: the newest is asked; once the save of its model ends, the other's record is plain unsaved work, offered saying the file was saved since} -body {
    set file [linkedCopy two]
    savedBy $file written {start Older}
    # The other editor had the file open before the first cut: it saves
    # over it as asked, and is cut too.
    after 1100
    catch {exec [info nameofexecutable] --trusted-script $::overChild $file Newer written 2>@1}
    set out [list [llength [records [file dirname $file]]]]
    set asked [answering restore { ::editor::open $file }]
    lappend out [cutAsked $asked] [llength $asked] [::wm::attr [named WebPage start] title]
    ::editor::save
    set asked [answering restore { ::editor::open $file }]
    lappend out [plainAsked $asked] \
        [string match "*m.tcl was saved at *, after this work began: restoring it replaces that save.*" [lindex $asked 0]] \
        [::wm::attr [named WebPage start] title]
    # Its save compares the file with the one its work began from.
    lappend out [catch {::editor::save} message] [string match "*changed on disk*" $message]
    ::editor::save -force
    set out
} -result {2 1 1 Newer 1 1 Older 1 1}

# The child editor run on the file with the source mounted onto it (in a
# mount namespace of its own): its status and what it printed.
proc mountedSave {source file step titles} {
    set status [catch {exec unshare -m sh -c {mount --bind "$1" "$2" && exec "$3" --trusted-script "$4" "$2" "$5" "$6"} - \
                           $source $file [info nameofexecutable] $::child $step $titles 2>@ stderr} printed]
    return [list $status [string trim $printed]]
}

test cut-8 {a file mounted onto its path (a container's single-file mount) is saved, in place, and leaves nothing; cut, its record is offered only while a file is mounted there, never for the file under the mount point} -constraints mount -body {
    set folder [file join $::dir mounted]
    file mkdir $folder
    set source [file join $::dir mountSource.tcl]
    writeFile $source [string map {model.tcl m.tcl} $::oldText]
    set file [file join $folder m.tcl]
    writeFile $file [string map {model.tcl m.tcl {Guest book} {Under the mount}} $::oldText]
    set under [readFile $file]
    set out [list {*}[mountedSave $source $file none {start Mounted}] \
                 [string match "*title Mounted*" [readFile $source]] [expr {[readFile $file] eq $under}] \
                 [hidden $folder]]
    # Cut, then opened once the mount is gone: the file under the mount
    # point is another, offered nothing, and the status line names the record.
    lappend out [lindex [mountedSave $source $file written {start Cut}] 1] [llength [records $folder]]
    lappend out [answering restore { ::editor::open $file }] [::wm::attr [named WebPage start] title] \
        [string match "*Records of saves of other files*never offered*" [::editor::statusText]] \
        [lindex [generated $file [file join $::dir mounted-site]] 0]
    # Mounted again, it is offered, and gives the cut save's model back.
    lappend out [mountedSave $source $file none {}] [string match "*title Cut*" [readFile $source]] \
        [expr {[readFile $file] eq $under}] [hidden $folder]
} -result {0 saved 1 1 {} {child killed: kill signal} 1 {} {Under the mount} 1 0 {0 saved} 1 1 {}}

test cut-9 {a restored cut model's record stays through Discard, New, another open and a save under another name, and is offered again; only a save of the file that ends removes it (a file with the save's cut mark holds no model to open as it is)} -body {
    set file [linkedCopy kept]
    savedBy $file line {start {Guest bool} thanks {Thank yuo}}
    answering restore { ::editor::open $file }
    set out [list [llength [records [file dirname $file]]]]
    answering discard { ::editor::confirmDiscard "starting a new model" }
    ::editor::new
    lappend out [llength [records [file dirname $file]]]
    set asked [answering restore { ::editor::open $file }]
    lappend out [cutAsked $asked] [::wm::attr [named WebPage thanks] title]
    ::editor::save [file join $::dir kept-other.tcl]
    lappend out [llength [records [file dirname $file]]] [records $::dir]
    lappend out [cutAsked [answering restore { ::editor::open $file }]]
    ::editor::save
    lappend out [records [file dirname $file]]
} -result {1 1 1 {Thank yuo} 1 {} 1 {}}

test cut-10 {escape, the close box and Not now put the question off: nothing opens, the record stays and is asked again} -body {
    set file [linkedCopy later]
    savedBy $file written {start Later}
    ::editor::open $::model
    set out {}
    foreach gesture {escape close ""} {
        lappend out [cutAsked [answering [list $gesture] { set root [::editor::open $file] }]] $root \
            [expr {$::editor::file eq $::model}] [llength [records [file dirname $file]]] \
            [string match "m.tcl was not opened*" [::editor::statusText]]
    }
    set out
} -result {1 {} 1 1 1 1 {} 1 1 1 1 {} 1 1 1}

test cut-11 {a planted record of another owner, one others may read, a link, one whose path names another file, and one whose digest of the bytes written is forged to the file's are never offered nor removed, and the file that holds the cut mark is refused} -constraints root -body {
    set out {}
    foreach kind {owner mode link other forged} {
        set file [linkedCopy planted-$kind]
        savedBy $file written {start Planted}
        set record [lindex [records [file dirname $file]] 0]
        switch -- $kind {
            owner { file attributes $record -owner $::stranger }
            mode { file attributes $record -permissions 0644 }
            link {
                file rename $record $record.real
                file link -symbolic $record $record.real
            }
            other {
                set bytes [readFile $record]
                regsub {# wm-editor: saving [^\n]*\n} $bytes "# wm-editor: saving $::model\n" bytes
                writeFile $record $bytes
            }
            forged {
                set digest [lindex [exec sha256sum $file] 0]
                regsub {# wm-editor: writing [^\n]*\n} [readFile $record] \
                    "# wm-editor: writing [file size $file] $digest\n" bytes
                writeFile $record $bytes
            }
        }
        lappend out $kind [llength [answering restore { catch {::editor::open $file} }]] \
            [expr {![catch {file lstat $record st}]}] \
            [lindex [generated $file [file join $::dir planted-$kind-site]] 0]
    }
    set out
} -result {owner 0 1 1 mode 0 1 1 link 0 1 1 other 0 1 1 forged 0 1 1}


# site/try's generation of the file into a site folder of its own, with
# the environment given (name value ...) for that run: its status and
# whether it said the save did not end.
proc tried {file site args} {
    withEnv $args {
        set status [catch {exec [info nameofexecutable] --trusted-script \
                               [file join $::env(WM_SOURCE) site tryGenerate.tcl] $site $file \
                               db 127.0.0.1 1 user secret 2>@1} printed]
    }
    return [list $status [string match "*a save of [file tail $file] did not end*" $printed]]
}

test cut-12 {a save through a link on the desk keeps its record beside the link's target: the command line and site/try (with a state folder of its own too) refuse it by either name} -body {
    set file [linkedCopy desk]
    savedBy [nameOf $file link] written {start X}
    set out [list [llength [records [file dirname $file]-desk]] [llength [records [file dirname $file]]]]
    foreach name [list $file [nameOf $file second]] {
        set tail [file tail $name]
        set thrown [list XDG_STATE_HOME [file join $::dir try2-$tail state] \
                        WM_TRY_STATE_HOME $::env(XDG_STATE_HOME)]
        lappend out $tail [lindex [generated $name [file join $::dir desk-site]] 0] \
            [tried $name [file join $::dir try-$tail site]] \
            [tried $name [file join $::dir try2-$tail site] {*}$thrown]
    }
    set out
} -result {0 1 m.tcl 1 {1 1} {1 1} second.tcl 1 {1 1} {1 1}}

test cut-13 {a file saved in place in a folder not the user's keeps its record in the state folder's elsewhere, found there by the editor and by site/try with a state folder of its own; with no state folder the save is refused with the reason and writes nothing} -constraints root -body {
    set file [linkedCopy theirs]
    file attributes [file dirname $file] -owner $::stranger
    savedBy $file written {start Elsewhere}
    set elsewhere [file join $::state elsewhere]
    set out [list [hidden [file dirname $file]] [llength [lsearch -all -glob [records $elsewhere] "*/[::autosave::stem $file].*"]] \
                 [lindex [generated $file [file join $::dir theirs-site]] 0] \
                 [tried $file [file join $::dir try-theirs site] \
                      XDG_STATE_HOME [file join $::dir try-theirs state] \
                      WM_TRY_STATE_HOME $::env(XDG_STATE_HOME)] \
                 [cutAsked [answering restore { ::editor::open $file }]] [::wm::attr [named WebPage start] title]]
    ::editor::save
    lappend out [lsearch -all -inline -glob [records $elsewhere] "*/[::autosave::stem $file].*"]
    set file [linkedCopy nowhere]
    file attributes [file dirname $file] -owner $::stranger
    set before [readFile $file]
    writeFile [file join $::dir aFile] ""
    withEnv [list XDG_STATE_HOME [file join $::dir aFile state] HOME -] {
        set printed [savedBy $file none {start Refused}]
    }
    lappend out [string match "*no autosave of the model can be kept while it is written in place*" $printed] \
        [expr {[readFile $file] eq $before}] [hidden [file dirname $file]]
} -result {{} 1 1 {1 1} 1 Elsewhere {} 1 1 {}}

test cut-14 {another editor saves the file whole while this one's question of its cut save is open: the file it then saves over is not taken for the one it opened} -body {
    set file [linkedCopy meanwhile]
    savedBy $file written {start X}
    after 50 [list exec cp $::model $file]
    answering restore { ::editor::open $file }
    ::editor::set [named WebPage start] title Mine
    list [catch {::editor::save} message] [string match "*changed on disk since it was opened*" $message] \
        [expr {[readFile $file] eq [readFile $::model]}]
} -cleanup {
    ::editor::save -force
} -result {1 1 1}

test cut-15 {a reader's lock on the model file refuses a save in place in words that name no editor, the account of the holder where the system tells it, and Save As saves the model under another name} -body {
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

test cut-16 {the copies an earlier editor kept of the old file are named at each open, where their model begins, and never read or removed; the state folder's index of them goes at a start} -body {
    set file [linkedCopy old]
    set copy [file join [file dirname $file] .m.tcl.0123456789abcdef.old]
    writeFile $copy "wm-editor: a file as it was before a save in place\nfile 1 x\n\n[readFile $file]"
    file attributes $copy -permissions 0600
    file mkdir [file join $::state copies]
    set kept [file join $::state copies .m.tcl.fedcba9876543210.old]
    writeFile $kept "a kept copy"
    writeFile [file join $::state save-copies] "copy 1 2 3 x 1 y\n"
    writeFile [file join $::state save-copies.lock] ""
    set asked [answering {} { ::editor::open $file }]
    set note $::saveRecords::note
    exec [info nameofexecutable] --trusted-script [file join $::dir none.tcl] 2>@1
    set out [list $asked [string match "*begins after its first empty line*$copy*" $note] \
                 [string match "*begins after its first empty line*$kept*" $note] \
                 [file exists $copy] [file exists $kept] [file exists [file join $::state save-copies]] \
                 [file exists [file join $::state save-copies.lock]]]
    file delete $kept
    set out
} -setup {
    writeFile [file join $::dir none.tcl] "exit 0\n"
} -result {{} 1 1 1 1 0 0}

test cut-17 {a record whose save ended but whose removal was cut goes without a word once another editor saves over the file: the file held its bytes} -body {
    set file [linkedCopy over]
    savedBy $file truncated {start Ended}
    set kept [llength [records [file dirname $file]]]
    # Another editor that had the file open before saves over it, as asked.
    exec [info nameofexecutable] --trusted-script $::overChild $file Later 2>@1
    list $kept [hidden [file dirname $file]] [answering restore { ::editor::open $file }] \
        [::wm::attr [named WebPage start] title]
} -result {1 {} {} Later}

test cut-18 {a record or an autosave another program swaps while its question is open (for a link to another model, for another account's file) is restored as it was read when asked: what holds its name later is never read} -constraints root -body {
    set swapped [file join $::dir swapped.tcl]
    writeFile $swapped [string map {model.tcl m.tcl {Guest book} Swapped} $::oldText]
    set out {}
    foreach {kind cut} {link 1 foreign 1 link 0 foreign 0} {
        set file [linkedCopy swap-$kind-$cut]
        if {$cut} {
            savedBy $file written {start Asked}
        } else {
            # A plain autosave: an editor with unsaved work killed.
            set pipe [open |[list [info nameofexecutable] --trusted-script $::workChild $file Asked] r]
            gets $pipe
            exec kill -KILL {*}[pid $pipe]
            catch {close $pipe}
        }
        set ::swap [list $kind [lindex [records [file dirname $file]] 0] $swapped]
        proc swapThenRestore {} {
            if {![winfo exists .ask]} {
                set ::swapping [after 100 swapThenRestore]
                return
            }
            lassign $::swap kind record swapped
            file delete $record
            if {$kind eq "link"} {
                file link -symbolic $record $swapped
            } else {
                file copy $swapped $record
                file attributes $record -owner $::stranger -permissions 0600
            }
            .ask.buttons.restore invoke
        }
        set ::swapping [after 100 swapThenRestore]
        try { ::editor::open $file } finally { after cancel $::swapping }
        lappend out $kind $cut [::wm::attr [named WebPage start] title] $::editor::modified
        ::editor::save
    }
    set out
} -result {link 1 Asked 1 foreign 1 Asked 1 link 0 Asked 1 foreign 0 Asked 1}

test cut-19 {a save in place with nowhere of the user's own for its record (the state folder's elsewhere another account's, the state folder another's, none at all, read-only, full) is refused with the reason and writes nothing} -constraints mount -body {
    set out {}
    foreach kind {elsewhere state none readonly full} {
        set file [linkedCopy nowhere-$kind]
        file attributes [file dirname $file] -owner $::stranger
        set before [readFile $file]
        set nowhere [file join $::dir nowhere-$kind-state]
        file mkdir [file join $nowhere wm-editor]
        set mounting true
        switch -- $kind {
            elsewhere {
                file mkdir [file join $nowhere wm-editor elsewhere]
                file attributes [file join $nowhere wm-editor elsewhere] -owner $::stranger -permissions 0777
            }
            state { file attributes [file join $nowhere wm-editor] -owner $::stranger -permissions 0777 }
            readonly { set mounting {mount -t tmpfs -o ro,size=1m tmpfs "$1/wm-editor"} }
            full {
                set mounting {mount -t tmpfs -o size=64k tmpfs "$1/wm-editor" &&
                              { head -c 1m /dev/zero > "$1/wm-editor/fill" 2>/dev/null; true; }}
            }
        }
        set vars [expr {$kind eq "none" ? {XDG_STATE_HOME - HOME -} : [list XDG_STATE_HOME $nowhere]}]
        withEnv $vars {
            catch {exec unshare -m sh -c "$mounting && exec \"\$2\" --trusted-script \"\$3\" \"\$4\" none \"\$5\"" - \
                       $nowhere [info nameofexecutable] $::child $file {start Refused} 2>@1} printed
        }
        lappend out $kind [string match "*no autosave of the model can be kept while it is written in place*" $printed] \
            [expr {[readFile $file] eq $before}] [hidden [file dirname $file]] \
            [llength [glob -nocomplain -directory [file join $nowhere wm-editor elsewhere] .*.autosave]]
    }
    set out
} -result {elsewhere 1 1 {} 0 state 1 1 {} 0 none 1 1 {} 0 readonly 1 1 {} 0 full 1 1 {} 0}

test cut-20 {while one editor asks about a cut save (or holds the model it restored), another editor's open of the file, which holds the save's cut mark, refuses it saying so, and the command line refuses it naming the record; a lock another account planted there is never taken, and named} -constraints root -body {
    set opener [file join $::dir opener.tcl]
    writeFile $opener {
        source [file join $::env(WM_TESTS) common exampleViews.tcl]
        catch {::editor::open [lindex $argv 0]}
        puts [::editor::statusText]
        exit 0
    }
    set out {}
    foreach step {written line} {
        set file [linkedCopy held-$step]
        savedBy $file $step {start {Guest bool} thanks Cut}
        set record [lindex [records [file dirname $file]] 0]
        set ::held [list $file $opener [file join $::dir held-$step-site]]
        proc whileAsked {} {
            if {![winfo exists .ask]} {
                set ::asking [after 100 whileAsked]
                return
            }
            lassign $::held file opener site
            set ::seen [list [exec [info nameofexecutable] --trusted-script $opener $file 2>@1] [generated $file $site]]
            .ask.buttons.restore invoke
        }
        set ::asking [after 100 whileAsked]
        try { ::editor::open $file } finally { after cancel $::asking }
        lassign $::seen status generation
        lappend out $step [string match "*Another editor that runs holds the model of a save of m.tcl that did not end: it asks about it, or restored it*[file tail $record]*" $status] \
            [lindex $generation 0] [string match "*did not end*$record*" [lindex $generation 1]]
        ::editor::save
    }
    # A lock in the record's place that another account made and holds is
    # no editor's: never taken, and named as another account's.
    set file [linkedCopy held-planted]
    savedBy $file written {start Cut}
    set lock [lindex [records [file dirname $file]] 0].lock
    writeFile $lock ""
    file attributes $lock -owner $::stranger -permissions 0644
    set holder [open |[list setpriv --reuid=$::stranger --regid=$::stranger --clear-groups flock $lock sleep 60] r]
    after 300
    try {
        set asked [answering restore { catch {::editor::open $file} }]
        lappend out planted [llength $asked] [string match "*lock of the model it saved is not the user's own*[file tail $lock]*" \
                                                   [::editor::statusText]] \
            [lindex [generated $file [file join $::dir held-planted-site]] 0]
    } finally {
        exec kill {*}[pid $holder]
        catch {close $holder}
    }
    set out
} -result {written 1 1 1 line 1 1 1 planted 0 1 1}

# A file cut in a save in place opened by a name its record is not found
# by: the file carries the cut mark of that save in its head, which names
# the record's folder and the bytes written; the open finds the record by
# them and asks, Restore gives the saved model back, and the command line
# refuses the file naming the record. Each row cuts a save through one name
# (at the step), arranges the files (a script run with file, the file's
# folder, and second, its second name, set), and opens the name it gives.
test cut-21 {a file cut in a save in place is offered its record by any name, folder or disk it is opened from: a second name in another folder, the name it was moved to (another file put at its old path too), its second name once the first is gone, a folder moved aside and made again, one moved to another disk} -body {
    set out {}
    foreach {name through step arrange} {
        otherFolder second written {
            # Its second name in another folder: the save went through it.
            file mkdir $folder-other
            file rename $second [file join $folder-other second.tcl]
            set opened $file
        }
        otherFolderBack m line {
            file mkdir $folder-other
            file rename $second [file join $folder-other second.tcl]
            set opened [file join $folder-other second.tcl]
        }
        movedTo m written {
            file rename $file [file join $folder renamed.tcl]
            set opened [file join $folder renamed.tcl]
        }
        movedReplaced m written {
            # Moved aside, and a fresh checkout put at its path.
            file rename $file [file join $folder renamed.tcl]
            writeFile $file [string map {model.tcl m.tcl {Guest book} Fresh} $::oldText]
            set opened [file join $folder renamed.tcl]
        }
        secondLeft m marked {
            file delete $file
            set opened $second
        }
        asideMadeAgain m written {
            # A fresh checkout under the old name, the cut one aside.
            file rename $folder $folder-old
            file mkdir $folder
            writeFile $file [string map {model.tcl m.tcl {Guest book} Fresh} $::oldText]
            set opened [file join $folder-old m.tcl]
        }
        copyKept m written {
            # Its folder copied as it stands, the original kept: the copy
            # takes the record copied beside it, and leaves the original's.
            exec cp -a $folder $folder-copy
            set opened [file join $folder-copy m.tcl]
        }
        otherDisk second sized {
            set disk [file join /dev/shm saveCut-[pid]-$name]
            file delete -force $disk
            exec cp -a $folder $disk
            file delete -force $folder
            set opened [file join $disk second.tcl]
        }
    } {
        set file [linkedCopy $name]
        set folder [file dirname $file]
        set second [nameOf $file second]
        savedBy [nameOf $file $through] $step {start {Guest bool} thanks Cut}
        eval $arrange
        lassign [generated $opened [file join $::dir $name-site]] status printed
        set record [lindex [records [file dirname $opened]] 0]
        if {$record eq ""} { set record [lindex [records $folder] 0] }
        set asked [answering restore { catch {::editor::open $opened} }]
        lappend out $name $status [string match "*did not end*[file tail $record]*" $printed] \
            [cutAsked $asked [file tail $opened]] [::wm::attr [named WebPage thanks] title]
        if {$name eq "copyKept"} {
            # The original's record, named by its path, not taken.
            lappend out [string match "*never offered for it: [lindex [records $folder] 0]" [::editor::statusText]]
        }
        ::editor::save
        lappend out [cutAsked [answering {} { ::editor::open $opened }]] [records [file dirname $opened]]
        if {$name eq "asideMadeAgain"} {
            # The fresh file of the old name is offered nothing.
            lappend out [answering {} { ::editor::open $file }] [::wm::attr [named WebPage start] title]
        }
        if {$name eq "otherDisk"} { file delete -force $disk }
        if {$name eq "copyKept"} {
            lappend out [llength [records $folder]] [cutAsked [answering restore { ::editor::open $file }]] \
                [::wm::attr [named WebPage thanks] title]
            ::editor::save
        }
    }
    set out
} -result {otherFolder 1 1 1 Cut 0 {} otherFolderBack 1 1 1 Cut 0 {} movedTo 1 1 1 Cut 0 {} movedReplaced 1 1 1 Cut 0 {} secondLeft 1 1 1 Cut 0 {} asideMadeAgain 1 1 1 Cut 0 {} {} Fresh copyKept 1 1 1 Cut 1 0 {} 1 1 Cut otherDisk 1 1 1 Cut 0 {}}

# The head of a file cut in a save in place: a Tcl command that fails,
# telling what it is, whatever runs it; the load refuses it before any
# reader or the model-building process sees it.
test cut-22 {a file cut after its cut mark begins with a failing Tcl command that says so, and its load is refused, saying where its record is} -body {
    set file [linkedCopy head]
    savedBy $file written {start X}
    set head [string range [readFile $file] 0 511]
    set safe [interp create -safe]
    set ran [list [catch {interp eval $safe $head} message] [string match "wm-editor: *did not end*" $message]]
    interp delete $safe
    set out [list {*}$ran [catch {::modelFile::load $file} message options] [dict get $options -errorcode] \
                 [string match "*a save of it did not end*kept in \"[file dirname $file]\"" $message]]
    # A whole mark whose record line is none the editor writes (a relative
    # folder) names no record, and says so; one cut short says that.
    set bytes [readFile $file]
    regexp {\nrecord ([^\n]*)\n} $bytes -> folder
    writeFile $file [string map [list "\nrecord $folder\n" "\nrecord [format %-*s [string length $folder] proj/m]\n"] $bytes]
    lappend out [catch {::modelFile::load $file} message] [string match "*its mark names no record the editor writes" $message]
    writeFile $file [string range $bytes 0 99]
    lappend out [catch {::modelFile::load $file} message] [string match "*its mark is cut short, and names no record" $message]
} -result {1 1 1 {WM MODELFILE CUT} 1 1 1 1 1}

# A file with a cut mark whose record can't be reached, or isn't of it, is
# refused (the open, the command line) saying that its save did not end and
# where its record was: a mark another account wrote into a file of the
# user's that it may write, naming the record of another file of the
# user's, never makes Restore give that model, whether that file is in
# another folder, or beside it and gone or moved since (the file keeps its
# own length and bytes after the mark: no save of that record left it); a
# copy made while it was cut; a file another account saved in place, its
# record in that account's "elsewhere". No record is touched.
test cut-23 {a file whose cut mark names a record that is not of it, or one that can't be reached (a mark another account planted, a copy made while it was cut, another account's elsewhere), is refused saying where its record was, and no record is touched} -constraints root -body {
    set out {}
    # The user's other file, cut: its record is the one the planted mark names.
    set other [linkedCopy planter]
    savedBy $other written {start Other}
    set otherRecord [lindex [records [file dirname $other]] 0]
    foreach kind {planted gone moved copy theirs} {
        set folder [file join $::dir unreached-$kind]
        file mkdir $folder
        set file [file join $folder m.tcl]
        set recordsIn [file dirname $other]
        switch -- $kind {
            planted - gone - moved {
                set cut $other
                set head [string range [readFile $other] 0 511]
                if {$kind ne "planted"} {
                    # The other file beside this one, cut, then its names
                    # deleted or the file moved to another.
                    set cut [linkedCopy planter-$kind]
                    set folder [file dirname $cut]
                    set file [file join $folder mine.tcl]
                    set recordsIn $folder
                    savedBy $cut written {start Other}
                    set head [string range [readFile $cut] 0 511]
                    file delete [nameOf $cut second] [nameOf $cut link]
                    if {$kind eq "gone"} {
                        file delete $cut
                    } else {
                        file rename $cut [file join $folder moved.tcl]
                        set cut [file join $folder moved.tcl]
                    }
                }
                writeFile $file [string map {model.tcl m.tcl {Guest book} Mine {Thank you} {Mine too}} $::oldText]
                file attributes $file -permissions 0666
                # The other account writes the mark of the user's other file's save into it.
                writeFile [file join $::dir mark.bin] $head
                exec setpriv --reuid=$::stranger --regid=$::stranger --clear-groups \
                    dd if=[file join $::dir mark.bin] of=$file conv=notrunc status=none
                set where [file dirname $cut]
            }
            copy {
                set cut [linkedCopy copied]
                savedBy $cut written {start X}
                file copy $cut $file
                set where [file dirname $cut]
            }
            theirs {
                # The other account saves a file of its own in place (the
                # folder not its to write), its record in its own state
                # folder, and is killed.
                file attributes $folder -permissions 0777
                writeFile $file [string map {model.tcl m.tcl} $::oldText]
                file attributes $file -owner $::stranger -permissions 0666
                set theirState [file join $::dir theirState]
                file mkdir $theirState
                file attributes $theirState -owner $::stranger
                file attributes $::dir -permissions 0755
                set environment [list XDG_STATE_HOME=$theirState XDG_CONFIG_HOME=$theirState/config HOME=$theirState]
                if {[info exists ::env(XAUTHORITY)]} {
                    # (The X server's cookie handed over.)
                    file copy -force $::env(XAUTHORITY) [file join $::dir cookie]
                    file attributes [file join $::dir cookie] -permissions 0644
                    lappend environment XAUTHORITY=[file join $::dir cookie]
                }
                catch {exec setpriv --reuid=$::stranger --regid=$::stranger --clear-groups env {*}$environment \
                           [info nameofexecutable] --trusted-script $::child $file written {start X} 2>@1}
                set where [file join $theirState wm-editor elsewhere]
            }
        }
        set before [lsort [glob -nocomplain -directory $recordsIn .*.autosave]]
        lassign [generated $file [file join $::dir unreached-$kind-site]] status printed
        set root $::vlAccess::rootNode
        set asked [answering restore { set failed [catch {::editor::open $file} message] }]
        lappend out $kind [llength $asked] $failed [string match "*did not end*kept in \"$where\"*" $message] \
            [expr {$::vlAccess::rootNode eq $root}] $status [string match "*did not end*\"$where\"*" $printed] \
            [expr {[lsort [glob -nocomplain -directory $recordsIn .*.autosave]] eq $before}]
        if {$kind eq "moved"} {
            # The other file, by the name it was moved to, gets its model back.
            lappend out [cutAsked [answering restore { ::editor::open $cut }] moved.tcl] \
                [::wm::attr [named WebPage start] title]
            ::editor::save
        }
    }
    # The other file's own record still gives its model back.
    lappend out [cutAsked [answering restore { ::editor::open $other }]] [::wm::attr [named WebPage start] title]
    ::editor::save
    set out
} -result {planted 0 1 1 1 1 1 1 gone 0 1 1 1 1 1 1 moved 0 1 1 1 1 1 1 1 Other copy 0 1 1 1 1 1 1 theirs 0 1 1 1 1 1 1 1 Other}

# Another editor that saves the file in place, held between its cut mark
# and its new bytes (as a slow disk holds it): an open of the file says
# that its save is under way and opens nothing, the command line refuses it
# naming the record; once the save ended the file opens as it saved it,
# asking nothing.
test cut-24 {a file with a cut mark while its editor still saves it: its open says the save is under way, the command line refuses it naming the record, and once the save ended it opens as saved} -body {
    set file [linkedCopy underWay]
    set pipe [pausedSave $file marked "Under way"]
    # Until it is stopped in its save: the file begins with the mark.
    while {![string match "error \{wm-editor: *" [readFile $file]]} { after 10 }
    after 200
    set record [lindex [records [file dirname $file]] 0]
    set root $::vlAccess::rootNode
    set asked [answering restore { set failed [catch {::editor::open [nameOf $file second]} message] }]
    set out [list [llength $asked] $failed [expr {$::vlAccess::rootNode eq $root}] \
                 [string match "*A save of second.tcl is under way in another editor that runs*[file tail $record]*" \
                      [::editor::statusText]]]
    lassign [generated $file [file join $::dir underWay-site]] status printed
    lappend out $status [string match "*did not end*$record*" $printed]
    exec kill -CONT {*}[pid $pipe]
    lappend out [gets $pipe]
    catch {close $pipe}
    lappend out [answering {} { ::editor::open $file }] [::wm::attr [named WebPage start] title] \
        [hidden [file dirname $file]]
} -result {0 1 1 1 1 1 saved {} {Under way} {}}

# A record whose file carries no cut mark and holds neither the bytes its
# save found nor those it wrote: the file was saved over since (another
# program wrote a new file beside it and renamed it over, as git checkout
# or a sync client does). Its question says so, when, and that restoring
# replaces that file; Return answers Not now, and nothing opens. The
# file's second name, the cut file itself, is asked as a cut one.
test cut-25 {a record of a file saved over since says that it was replaced, when, and that restoring replaces it; Return answers Not now} -body {
    set file [linkedCopy replaced]
    savedBy $file written {start Cut}
    set new [file join [file dirname $file] .m.tcl.checkout]
    writeFile $new [string map {model.tcl m.tcl {Guest book} Checkout} $::oldText]
    file rename -force $new $file
    set when [clock format [file mtime $file] -format {%Y-%m-%d %H:%M:%S}]
    ::editor::open $::model
    set ::returned ""
    proc pressReturn {} {
        if {![winfo exists .ask]} {
            set ::pressing [after 100 pressReturn]
            return
        }
        set ::returned [list [string map {\n " "} [.ask.message cget -text]] [lmap b [winfo children .ask.buttons] {winfo name $b}]]
        focus -force .ask
        event generate .ask <Return>
    }
    set ::pressing [after 100 pressReturn]
    try { set root [::editor::open $file] } finally { after cancel $::pressing }
    lassign $::returned text buttons
    set out [list [string match "a save of m.tcl did not end (it began *), and m.tcl was replaced since, at $when:\
                               restoring the model as it was saved replaces that file. Open the model as it was saved?" $text] \
                 $buttons $root [expr {$::editor::file eq $::model}] [llength [records [file dirname $file]]]]
    # Restored, then saved: its model in place of the new file.
    lappend out [cutAsked [answering restore { ::editor::open $file }]] [::wm::attr [named WebPage start] title]
    ::editor::save -force
    # The second name, a file apart now that holds the cut save's mark, is
    # refused: its record's path names another file.
    lappend out [string match "*title Cut*" [readFile $file]] \
        [catch {::editor::open [nameOf $file second]} message] [string match "*did not end*" $message]
} -result {1 {later restore file} {} 1 1 1 Cut 1 1 1}

# An ordinary save (a file of one name in a folder of the user's: a new file
# renamed over it) writes its record first too: killed after it, with its
# temporary file synced and not yet renamed, or renamed with the record not
# yet removed, the next open gives back what was saved (or asks nothing,
# the file holding it), and its sweep then removes what was left. While the
# save runs, its temporary file stays locked: another editor's open never
# sweeps it.
test cut-26 {an ordinary save killed at each step, before its rename too, gives back what was saved; its temporary file is never swept while it runs} -body {
    set out {}
    foreach step {recorded written truncated} {
        set folder [file join $::dir ordinary-$step]
        file mkdir $folder
        set file [file join $folder m.tcl]
        writeFile $file [string map {model.tcl m.tcl} $::oldText]
        set killed [savedBy $file $step {start Saved}]
        set left [llength [hidden $folder]]
        set asked [answering restore { ::editor::open $file }]
        lappend out $step [string match *killed* $killed] $left [plainAsked $asked] \
            [::wm::attr [named WebPage start] title]
        if {$::editor::modified} { ::editor::save }
        lappend out [hidden $folder]
    }
    # Held before its rename, the save keeps its temporary file locked:
    # another editor's open sweeps nothing, and the save ends.
    set folder [file join $::dir ordinary-held]
    file mkdir $folder
    set file [file join $folder m.tcl]
    writeFile $file [string map {model.tcl m.tcl} $::oldText]
    set pipe [pausedSave $file written Held]
    while {[llength [glob -nocomplain -directory $folder .m.tcl.*.tmp]] == 0} { after 10 }
    after 300
    set asked [answering {} { ::editor::open $file }]
    lappend out [llength $asked] [llength [glob -nocomplain -directory $folder .m.tcl.*.tmp]]
    exec kill -CONT {*}[pid $pipe]
    lappend out [gets $pipe]
    catch {close $pipe}
    lappend out [string match "*title Held*" [readFile $file]] [hidden $folder]
} -result {recorded 1 2 1 Saved {} written 1 3 1 Saved {} truncated 1 2 0 Saved {} 0 1 saved 1 {}}

# A killed editor's unsaved work (its autosave) is offered through the
# file's other name too: its mark names the file it is of.
test cut-27 {the autosave of a killed editor is offered through the file's other name, both ways} -body {
    set out {}
    foreach {through opened} {m second second m} {
        set file [linkedCopy work-$through]
        set pipe [open |[list [info nameofexecutable] --trusted-script $::workChild [nameOf $file $through] Unsaved] r]
        gets $pipe
        exec kill -KILL {*}[pid $pipe]
        catch {close $pipe}
        set asked [answering restore { ::editor::open [nameOf $file $opened] }]
        lappend out $opened [plainAsked $asked] [::wm::attr [named WebPage start] title]
        ::editor::save
        lappend out [answering {} { ::editor::open [nameOf $file $through] }] [hidden [file dirname $file]]
    }
    set out
} -result {second 1 Unsaved {} {} m 1 Unsaved {} {}}

# Two records of one cut save: the save of proj/m.tcl is cut while proj is
# the user's (its record beside it); proj then becomes another's; an editor
# restores it, edits, and its autosave can't take the record's place (its
# own name is now in the state folder's elsewhere, on another disk), so it
# writes a second record there, with the edit, and is killed. The next open
# asks once, of the newer record, and gives the edit back, whatever times
# the records' files were given since (the same, or the older one touched
# later, as a copy of its folder without its times does).
test cut-28 {of two records of one cut save, the one written last is offered, once} -constraints root -body {
    set script [file join $::dir restoreAndEdit.tcl]
    writeFile $script {
        source [file join $::env(WM_TESTS) common exampleViews.tcl]
        set ::autosave::enabled 1
        lassign $argv file
        proc pressRestore {} {
            if {[winfo exists .ask]} { .ask.buttons.restore invoke }
            after 100 pressRestore
        }
        pressRestore
        ::editor::open $file
        ::editor::set [named WebPage thanks] title Edited
        puts [::autosave::write]
        flush stdout
        vwait forever
    }
    set out {}
    foreach times {written same touched} {
        set file [linkedCopy twoRecords-$times]
        set folder [file dirname $file]
        set state [file join /dev/shm saveCut-[pid]-state]
        file delete -force $state
        file mkdir $state
        savedBy $file written {start Cut}
        file attributes $folder -owner $::stranger
        withEnv [list XDG_STATE_HOME $state] {
            set pipe [open |[list [info nameofexecutable] --trusted-script $script $file] r]
            set written [gets $pipe]
            exec kill -KILL {*}[pid $pipe]
            catch {close $pipe}
            set elsewhere [file join $state wm-editor elsewhere]
            switch -- $times {
                same {
                    foreach record [concat [records $folder] [records $elsewhere]] {
                        file mtime $record 1700000000
                    }
                }
                touched { file mtime [lindex [records $folder] 0] [expr {[clock seconds] + 60}] }
            }
            lappend out $times [llength [records $folder]] [llength [records $elsewhere]] \
                [string match $elsewhere/* $written]
            set asked [answering restore { ::editor::open $file }]
            lappend out [cutAsked $asked] [llength $asked] [::wm::attr [named WebPage start] title] \
                [::wm::attr [named WebPage thanks] title]
            ::editor::save
        }
        file delete -force $state
    }
    set out
} -result {written 1 1 1 1 1 Cut Edited same 1 1 1 1 1 Cut Edited touched 1 1 1 1 1 Cut Edited}

# A record's or an autosave's path names the file opened through another
# name only where that name's folder is the user's own: in a folder others
# may write, another account may put a name there once the user's file of
# it is gone (a second name of a file of the user's that it may write),
# and the work of that file is never offered for it; it stays where it is.
test cut-29 {in a folder others may write, a second name another account made of a file of the user's gets no killed editor's work and no save's record of the file the name was} -constraints root -body {
    set shared [file join $::dir shared]
    file mkdir $shared
    file attributes $shared -owner [expr {$::stranger + 1}] -permissions 01777
    set out {}
    foreach kind {autosave record} {
        set was [file join $shared $kind.tcl]
        writeFile $was [string map [list model.tcl $kind.tcl] $::oldText]
        if {$kind eq "autosave"} {
            set pipe [open |[list [info nameofexecutable] --trusted-script $::workChild $was Away] r]
            gets $pipe
            exec kill -KILL {*}[pid $pipe]
            catch {close $pipe}
        } else {
            # An ordinary save killed before its rename: its record in elsewhere.
            savedBy $was written {start Away}
        }
        set kept [records [file join $::state elsewhere]]
        file delete $was
        set mine [file join $::dir own-$kind mine.tcl]
        file mkdir [file dirname $mine]
        writeFile $mine [string map {model.tcl mine.tcl} $::oldText]
        file attributes $mine -permissions 0666
        exec setpriv --reuid=$::stranger --regid=$::stranger --clear-groups ln $mine $was
        set asked [answering restore { ::editor::open $mine }]
        lappend out $kind [llength $asked] [::wm::attr [named WebPage start] title] $::editor::modified \
            [expr {[records [file join $::state elsewhere]] eq $kept}]
        file delete $was
    }
    set out
} -result {autosave 0 {Guest book} 0 1 record 0 {Guest book} 0 1}

# An ordinary save that can write no record (its folder another's, no
# state folder) goes on without it: killed before its rename (strace holds
# the call), what it wrote is in its temporary file alone, which the next
# open leaves where it is and names, however often it opens. A temporary
# file whose bytes another file holds goes: none, a start of the file, and
# one of a save whose record holds them (the record discarded).
testConstraint strace [expr {[testConstraint root] && [auto_execok strace] ne ""}]
test cut-30 {an ordinary save killed before its rename with no record leaves what it wrote beside the file, named at each open and never swept; a temporary file whose bytes the file or a record holds (one another editor holds too) goes} -constraints strace -body {
    set folder [file join $::dir unrecorded]
    file mkdir $folder
    set file [file join $folder m.tcl]
    writeFile $file [string map {model.tcl m.tcl} $::oldText]
    file attributes $folder -owner $::stranger -permissions 0777
    set log [file join $::dir unrecorded.strace]
    withEnv {XDG_STATE_HOME - HOME -} {
        set pipe [open |[list strace -f -o $log -e inject=rename,renameat,renameat2:delay_enter=30000000 \
                             [info nameofexecutable] --trusted-script $::child $file none {start Saved} 2>@1] r]
    }
    set held 0
    for {set i 0} {$i < 600 && !$held} {incr i} {
        after 50
        set held [expr {[file exists $log] && [string match {*rename*.m.tcl.*.tmp*} [readFile $log]]}]
    }
    foreach traced [split [exec pgrep -P [pid $pipe]] \n] { exec kill -KILL $traced }
    catch {close $pipe}
    set out [list $held [hidden [file join $::state elsewhere]]]
    set temp [glob -nocomplain -directory $folder .m.tcl.*.tmp]
    lappend out [llength $temp] [string match "*title Saved*" [readFile {*}$temp]]
    withEnv {XDG_STATE_HOME - HOME -} {
        foreach again {1 2} {
            set asked [answering {} { ::editor::open $file }]
            lappend out [llength $asked] [::wm::attr [named WebPage start] title] [file exists {*}$temp] \
                [string match "A save of m.tcl that did not end left what it wrote*[file tail {*}$temp]*" \
                     [::editor::statusText]]
        }
    }
    # What the file or a record holds goes.
    file delete {*}$temp
    set bytes [readFile $file]
    foreach {word kept} [list 0123456789abcdef {} 1123456789abcdef [string range $bytes 0 999] \
                             2123456789abcdef $bytes] {
        writeFile [file join $folder .m.tcl.$word.tmp] $kept
    }
    withEnv {XDG_STATE_HOME - HOME -} { answering {} { ::editor::open $file } }
    lappend out [hidden $folder]
    set folder [file join $::dir recorded]
    file mkdir $folder
    set file [file join $folder m.tcl]
    writeFile $file [string map {model.tcl m.tcl} $::oldText]
    savedBy $file written {start Saved}
    # The file replaced since by another program: another editor's open
    # while this one asks about the record (and holds it) finds the
    # record's model holding what the save wrote; Open as it is then
    # declines the record, and what the save left goes.
    writeFile $file [string map {model.tcl m.tcl {Guest book} Replaced} $::oldText]
    set opener [file join $::dir unrecordedOpener.tcl]
    writeFile $opener {
        source [file join $::env(WM_TESTS) common exampleViews.tcl]
        set ::autosave::enabled 1
        catch {::editor::open [lindex $argv 0]}
        puts [::editor::statusText]
        exit 0
    }
    set ::held [list $file $opener]
    proc whileAsked {} {
        if {![winfo exists .ask]} {
            set ::asking [after 100 whileAsked]
            return
        }
        lassign $::held file opener
        set ::seen [exec [info nameofexecutable] --trusted-script $opener $file 2>@1]
        .ask.buttons.file invoke
    }
    set ::asking [after 100 whileAsked]
    try { ::editor::open $file } finally { after cancel $::asking }
    lappend out [string match "*left what it wrote*" $::seen] [::wm::attr [named WebPage start] title] [hidden $folder]
} -result {1 {} 1 1 0 {Guest book} 1 1 0 {Guest book} 1 1 {} 0 Replaced {}}


# Opens the file, answering its question with Restore as the autosave's
# timer falls due: its tick comes at the open's next event, during the
# load of what was restored. Answers the questions asked.
proc restoredAsTicked {file} {
    set ::tickAsked 0
    proc restoreTicked {} {
        if {[winfo exists .ask]} {
            incr ::tickAsked
            after cancel $::autosave::timer
            set ::autosave::timer [after idle ::autosave::tick]
            .ask.buttons.restore invoke
        }
        set ::restoring [after 20 restoreTicked]
    }
    set ::restoring [after 20 restoreTicked]
    try { ::editor::open $file } finally { after cancel $::restoring }
    return $::tickAsked
}

# A linked copy of the model (linkedCopy) opened, its page titled
# "Ticked STEP", and saved in place by this editor, the save cut at the
# step (left as a kill would leave it, the editor going on). Answers the
# file.
proc ownSaveCut {name step} {
    set file [linkedCopy $name]
    ::editor::open $file
    ::editor::set [named WebPage start] title "Ticked $step"
    ::wm::file::stopSaveAt $step 3000 abandon
    catch {::editor::save}
    ::wm::file::stopSaveAt none
    return $file
}

# The file of ownSaveCut opened by its other name and restored as the
# tick falls due (restoredAsTicked), then saved: the questions asked, the
# title restored, whether the file holds it, and what is left beside it.
proc restoredSaved {file} {
    set asked [restoredAsTicked [nameOf $file second]]
    ::editor::save
    set title [::wm::attr [named WebPage start] title]
    list $asked $title [string match "*$title*" [readFile $file]] [hidden [file dirname $file]]
}

test cut-31 {this editor's own save in place cut at a step, its file opened by the other name and restored as the autosave's tick falls due: the model is offered once, restored and saved, and nothing is left beside the file} -body {
    set out {}
    foreach {name step} {tr recorded tm marked tw written} {
        set file [ownSaveCut ticked-$name $step]
        lappend out [list $name {*}[restoredSaved $file]]
    }
    join $out \n
} -result [join {
    {tr 1 {Ticked recorded} 1 {}}
    {tm 1 {Ticked marked} 1 {}}
    {tw 1 {Ticked written} 1 {}}
} \n]

test cut-32 {this editor's own save in place cut at a step (after the whole file was written too), the autosave's tick falling due before its file is opened again, after a change made since or none: the model is offered once as that save saved it with the change, restored and saved, and nothing is left beside the file} -body {
    lmap {name step later} {br recorded "" bm marked "Later marked" bw written "Later written"
                            bt truncated "Later truncated"} {
        set file [ownSaveCut between-$name $step]
        if {$later ne ""} { ::editor::set [named WebPage start] title $later }
        after cancel $::autosave::timer
        ::autosave::tick
        list $name {*}[restoredSaved $file]
    }
} -result {{br 1 {Ticked recorded} 1 {}} {bm 1 {Later marked} 1 {}} {bw 1 {Later written} 1 {}} {bt 1 {Later truncated} 1 {}}}

test cut-33 {this editor's own save in place cut after the whole file was written, a change autosaved into its record, the model restored by the file's other name and no tick since: the autosave a kill would leave there says its work began from what that save wrote, so the next open tells of no later save} -body {
    set file [ownSaveCut restored-bt truncated]
    ::editor::set [named WebPage start] title "Later truncated"
    after cancel $::autosave::timer
    ::autosave::tick
    set second [nameOf $file second]
    set asked [answering restore { ::editor::open $second }]
    after cancel $::autosave::timer
    set left [records [file dirname $file]]
    set told [lmap autosave $left { ::autosave::question $second 0 [::autosave::markOf $autosave] }]
    list [llength $asked] [llength $left] [lsearch -all -inline $told "*after this work began*"] \
        [::wm::attr [named WebPage start] title]
} -result {1 1 {} {Later truncated}}

test cut-34 {this editor's own save in place cut after the whole file was written, a change autosaved into its record, the question of it put off (Escape, the close box) at an open by the file's other name and the file saved with another change: that work is offered again at the next open, restored whole} -body {
    lmap gesture {escape close} {
        set file [ownSaveCut putoff-$gesture truncated]
        ::editor::set [named WebPage start] title "Later $gesture"
        after cancel $::autosave::timer
        ::autosave::tick
        set second [nameOf $file second]
        set asked [llength [answering $gesture { ::editor::open $second }]]
        ::editor::set [named WebPage login] title Other
        ::editor::save
        lappend asked [llength [answering restore { ::editor::open $file }]]
        after cancel $::autosave::timer
        list $gesture {*}$asked [::wm::attr [named WebPage start] title]
    }
} -result {{escape 1 1 {Later escape}} {close 1 1 {Later close}}}

test cut-35 {this editor's save in place of its model as another file (or the same file by its other name) cut at a step, a change made after it and autosaved: the change is offered at the next open of the model's own file, by its other name, telling of no later save} -body {
    lmap {name step as} {ar recorded other at truncated other sr recorded second st truncated second} {
        set file [linkedCopy as-$name]
        ::editor::open $file
        ::editor::set [named WebPage start] title "Saved as $step"
        ::wm::file::stopSaveAt $step 0 abandon
        catch {::editor::save [expr {$as eq "other" ? [linkedCopy as-$name-other] : [nameOf $file second]}]}
        ::wm::file::stopSaveAt none
        ::editor::set [named WebPage start] title "Later $step"
        after cancel $::autosave::timer
        ::autosave::tick
        set asked [answering restore { ::editor::open [nameOf $file second] }]
        after cancel $::autosave::timer
        list $name [llength $asked] [llength [lsearch -all $asked "*after this work began*"]] \
            [::wm::attr [named WebPage start] title]
    }
} -result {{ar 1 0 {Later recorded}} {at 1 0 {Later truncated}} {sr 1 0 {Later recorded}} {st 1 0 {Later truncated}}}

test cut-36 {this editor's own save in place cut after the whole file was written, a change autosaved into its record, then dropped (Discard, as the editor quits): the file holds what that save wrote, and no open asks about the change or finds the record} -body {
    set file [ownSaveCut dropped-bt truncated]
    ::editor::set [named WebPage start] title "Later dropped"
    after cancel $::autosave::timer
    ::autosave::tick
    answering discard { ::editor::confirmDiscard quitting }
    set asked [answering {} { ::editor::open [nameOf $file second] }]
    after cancel $::autosave::timer
    list [llength $asked] [::wm::attr [named WebPage start] title] [hidden [file dirname $file]]
} -result {0 {Ticked truncated} {}}

cleanupTests
