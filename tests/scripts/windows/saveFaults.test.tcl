# saveFaults.test.tcl -- saves and autosaves as users in shared folders,
# with limits, long names and other editors have them: a limit of file
# size, names of 255 bytes, a link another user planted in a sticky folder,
# a file with a second name, another owner or rights of its own, a file
# another editor saved meanwhile, autosaves of killed editors and planted
# ones, what kills leave beside a file, a home without a state folder, and
# names that begin with "~".
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common exampleViews.tcl]
source [file join $::env(WM_TESTS) common questions.tcl]

set dir [freshFolder saveFaults]
set ::autosave::enabled 0
# Planting files of another owner needs root; CI runs as root.
testConstraint root [expr {[exec id -u] == 0}]
# An uid no user has.
set stranger 12345
# The example in the saved form, which opens under any name.
::editor::open $::example
set model [::editor::save [file join $dir model.tcl]]

proc namesIn {folder} { lsort [glob -nocomplain -tails -directory $folder * .*] }
proc hidden {folder} { lmap n [namesIn $folder] { if {$n in {. ..}} continue; set n } }
proc ownerOf {file} { file lstat $file st; return $st(uid) }

test limit-1 {under a limit of file size a save and an autosave fail with a message: the editor lives on, the old file is whole, nothing is left beside it} -setup {
    set folder [file join $dir limit]
    file mkdir $folder
    set file [file join $folder guestbook.tcl]
    file copy $::model $file
    set old [readFile $file]
    set script [file join $dir limitChild.tcl]
    writeFile $script {
        source [file join $::env(WM_TESTS) common exampleViews.tcl]
        ::editor::open [lindex $argv 0]
        ::editor::set [named WebPage start] title [string repeat "a long title " 20000]
        set saved [catch {::editor::save} message]
        set ::autosave::enabled 1
        set autosave [::autosave::write]
        puts [list $saved $message $autosave [::editor::statusText]]
        exit 0
    }
} -body {
    # Blocks of 512 bytes: the file fits, the model with its long title not.
    set blocks [expr {[file size $file] / 512 + 8}]
    set printed [exec sh -c {ulimit -f "$1" && exec "$2" --trusted-script "$3" "$4"} - \
                     $blocks [info nameofexecutable] $script $file 2>@ stderr]
    lassign [lindex [split [string trim $printed] \n] end] saved message autosave status
    list $saved [string match "*File too large*" $message] $autosave \
        [string match "Autosave failed: *File too large*" $status] \
        [expr {[readFile $file] eq $old}] [hidden $folder]
} -result {1 1 {} 1 1 guestbook.tcl}

test names-1 {names of 255 bytes (Latin letters, CJK text) save in place, save as and autosave beside themselves; their temporary and lock names fit} -setup {
    set ::autosave::enabled 1
    set folder [file join $dir long]
    file mkdir $folder
    set names [list [string repeat a 251].tcl [string repeat \u6a21 83].tcl]
} -body {
    set out {}
    foreach name $names {
        set file [file join $folder $name]
        editedCopy $::model long2 short.tcl
        ::editor::save $file
        ::editor::set [named WebPage start] title "Second"
        ::editor::save
        ::editor::set [named WebPage start] title "Third"
        set autosave [::autosave::write]
        set lock [::autosave::lockOf $autosave]
        lappend out [string length [encoding convertto utf-8 $name]] [file exists $file] \
            [string match "*Second*" [readFile $file]] [string match "*Third*" [readFile $autosave]] \
            [file exists $lock] [expr {[file dirname $autosave] eq $folder}] \
            [expr {$autosave in [::autosave::allOf $file]}] \
            [expr {[string length [encoding convertto utf-8 [file tail $lock]]] <= 255}]
        ::autosave::remove $file
    }
    lappend out [hidden $folder]
} -cleanup {
    set ::autosave::enabled 0
} -result [list 255 1 1 1 1 1 1 1 253 1 1 1 1 1 1 1 [lsort [list [string repeat a 251].tcl [string repeat \u6a21 83].tcl]]]

test link-1 {in a sticky folder others may write, a link another user planted is not followed by a save, which says why; the user's own link is} -constraints root -setup {
    set shared [file join $dir shared]
    file mkdir $shared
    file attributes $shared -permissions 01777
    set victim [file join $dir victim.rc]
    writeFile $victim "the victim's own file\n"
    set planted [file join $shared m.tcl]
    file link -symbolic $planted $victim
    exec chown -h $stranger $planted
    set mine [file join $shared mine.tcl]
    set target [file join $dir mine-target.tcl]
    file copy $::model $target
    file link -symbolic $mine $target
} -body {
    editedCopy $::model linkSource
    set failed [catch {::editor::save $planted} message]
    set out [list $failed [string match "*it is a link another user (uid $stranger) made in the shared folder*which is not followed*" $message] \
                 [readFile $victim] [file type $planted]]
    ::editor::open $mine
    ::editor::set [named WebPage start] title "Through my link"
    ::editor::save
    lappend out [file type $mine] [string match "*Through my link*" [readFile $target]]
} -result [list 1 1 "the victim's own file\n" link link 1]

# Another account, under setpriv, plants a link as a folder of the way in a
# sticky folder: proj -> the user's folder victim. A save (File > Save as),
# an open and each form of the file module by that path refuse it in the
# guard's words, and nothing is written on either side of the link (no
# file, autosave, record or lock); the user's own link there is followed,
# its path normalised as Tcl's file normalize has it.
testConstraint setpriv [expr {[testConstraint root] && [auto_execok setpriv] ne ""}]
test link-2 {a link another account planted in a sticky folder as a folder on the way: a save, an open and every read and write by that path refuse it in the guard's words, writing nothing; the user's own link on the way is followed} -constraints setpriv -setup {
    set shared [file join $dir stickyWay]
    file mkdir $shared
    file attributes $shared -permissions 01777
    set victim [file join $dir victimFolder]
    file mkdir $victim
    writeFile [file join $victim m.tcl] "the victim's own file\n"
    exec setpriv --reuid=$stranger --regid=$stranger --clear-groups ln -s $victim [file join $shared proj]
    set mineTarget [file join $dir mineFolder]
    file mkdir $mineTarget
    file link -symbolic [file join $shared mine] $mineTarget
    set ::autosave::enabled 1
} -body {
    set through [file join $shared proj m.tcl]
    set words "it is a link another user (uid $stranger) made in the shared folder \"$shared\", which is not followed"
    editedCopy $::model linkWay
    set out [list [ownerOf [file join $shared proj]]]
    foreach action {{::editor::save} {::editor::open}} {
        set failed [catch {{*}$action $through} message options]
        lappend out [list $action $failed [dict get $options -errorcode] \
                         [expr {$message eq "cannot use \"$through\": $words" ? "words" : $message}]]
    }
    # The model open keeps its change, and its autosave goes where it went.
    lappend out $::editor::modified [expr {[::modelFile::tail $::editor::file] eq "guestbook.tcl"}]
    ::autosave::write
    # Every form of the file module by the path.
    foreach {doing command} [list \
            read [list ::wm::file::read $through 1000] \
            read [list ::wm::file::read $through 1000 start] \
            read [list ::wm::file::digest $through 1000] \
            read [list ::wm::file::autosaveMark [file join $shared proj .m.tcl.0123456789abcdef.autosave]] \
            write [list ::wm::file::write $through x follow] \
            write [list ::wm::file::write [file join $shared proj new.tcl] x] \
            move [list ::wm::file::move [file join $shared proj m.tcl] [file join $shared proj n.tcl]] \
            remove [list ::wm::file::remove $through] \
            remove [list ::wm::file::removeLeftover $through] \
            lock [list ::wm::file::lock [file join $shared proj m.tcl.lock]] \
            make [list ::wm::file::privateFolder [file join $shared proj sub]]] {
        set failed [catch $command message options]
        set path [lindex $command 1]
        lappend out [list [lindex $command 0] $failed [dict get $options -errorcode] \
                         [expr {[string match "cannot $doing \"$path\": *$words" $message] ? "words" : $message}]]
    }
    lappend out [dict get [::wm::file::autosavePlace $through] folder] \
        [expr {[dict get [::wm::file::autosavePlace $through] reason] eq $words}]
    lappend out [hidden $victim] [readFile [file join $victim m.tcl]]
    # The user's own link on the way is followed: saved, its path as before.
    set mine [file join $shared mine m.tcl]
    lappend out [expr {[::editor::save $mine] eq [file normalize $mine]}] \
        [expr {[::modelFile::normalize $mine] eq [file join $mineTarget m.tcl]}] \
        [string match "*Unsaved title*" [readFile [file join $mineTarget m.tcl]]] [hidden $mineTarget]
    join $out \n
} -cleanup {
    ::autosave::remove $::editor::file
    set ::autosave::enabled 0
} -result [join [list $stranger \
    {::editor::save 1 {WM FILE foreign} words} {::editor::open 1 {WM FILE foreign} words} 1 1 \
    {::wm::file::read 1 {WM FILE foreign} words} {::wm::file::read 1 {WM FILE foreign} words} \
    {::wm::file::digest 1 {WM FILE foreign} words} {::wm::file::autosaveMark 1 {WM FILE foreign} words} \
    {::wm::file::write 1 {WM FILE foreign} words} {::wm::file::write 1 {WM FILE foreign} words} \
    {::wm::file::move 1 {WM FILE foreign} words} {::wm::file::remove 1 {WM FILE foreign} words} \
    {::wm::file::removeLeftover 1 {WM FILE foreign} words} {::wm::file::lock 1 {WM FILE foreign} words} \
    {::wm::file::privateFolder 1 {WM FILE foreign} words} {} 1 m.tcl "the victim's own file\n" 1 1 1 m.tcl] \n]

test keep-1 {a save keeps the file's second name, its owner and its rights} -constraints root -setup {
    set folder [file join $dir keep]
    file mkdir $folder
    set file [file join $folder m.tcl]
    file copy $::model $file
    set second [file join $folder second.tcl]
    exec ln $file $second
    set owned [file join $folder owned.tcl]
    file copy $::model $owned
    exec chown $stranger:$stranger $owned
    file attributes $owned -permissions 0640
} -body {
    ::editor::open $file
    ::editor::set [named WebPage start] title "Both names"
    ::editor::save
    file stat $file stA
    file stat $second stB
    set out [list [string match "*Both names*" [readFile $second]] [expr {$stA(ino) == $stB(ino)}] $stA(nlink)]
    ::editor::open $owned
    ::editor::set [named WebPage start] title "Still theirs"
    ::editor::save
    file stat $owned stC
    lappend out [string match "*Still theirs*" [readFile $owned]] $stC(uid) $stC(gid) \
        [file attributes $owned -permissions] [hidden $folder]
} -result [list 1 1 2 1 12345 12345 00640 {m.tcl owned.tcl second.tcl}]

# Another user's editor on this display: root only, with setpriv, the X
# server's cookie handed over. strangerEditor runs the script (its text) in
# the stranger's editor with the environment's settings and the arguments,
# and answers the list the script's last line printed.
testConstraint otherUser [expr {[testConstraint root] && [auto_execok setpriv] ne ""
                                && [info exists ::env(DISPLAY)]}]
proc strangerEditor {environment text args} {
    if {[info exists ::env(XAUTHORITY)]} {
        set cookie [file join $::dir cookie]
        file copy -force $::env(XAUTHORITY) $cookie
        file attributes $cookie -permissions 0644
        lappend environment XAUTHORITY=$cookie
    }
    set script [file join $::dir strangerChild.tcl]
    writeFile $script $text
    file attributes $script -permissions 0644
    set printed [exec setpriv --reuid=$::stranger --regid=$::stranger --clear-groups \
                     env {*}$environment [info nameofexecutable] --trusted-script $script {*}$args 2>@ stderr]
    return [lindex [split [string trim $printed] \n] end]
}
test away-1 {a file the user may write in a folder they may not: it is saved in place, keeping its owner and rights, and autosaved in the state folder} -constraints otherUser -setup {
    set closed [file join $dir closed]
    file mkdir $closed
    file attributes $closed -permissions 0755
    set file [file join $closed m.tcl]
    file copy $::model $file
    file attributes $file -permissions 0666
    set state [file join $dir otherState]
    file mkdir $state
    exec chown $stranger:$stranger $state
    set environment [list XDG_STATE_HOME=$state XDG_CONFIG_HOME=[file join $state config] HOME=$state]
} -body {
    lassign [strangerEditor $environment {
        source [file join $::env(WM_TESTS) common exampleViews.tcl]
        set ::autosave::enabled 1
        ::editor::open [lindex $argv 0]
        ::editor::set [named WebPage start] title "Saved in place"
        set saved [expr {![catch {::editor::save} message]}]
        ::editor::set [named WebPage start] title "Autosaved elsewhere"
        set autosave [::autosave::write]
        puts [list $saved $message $autosave [::editor::statusText]]
        exit 0
    } $file] saved message autosave status
    list $saved [string match "*Saved in place*" [readFile $file]] [ownerOf $file] \
        [file attributes $file -permissions] [hidden $closed] \
        [expr {[file dirname $autosave] eq [file join $state wm-editor elsewhere]}] \
        [string match "*Autosaved elsewhere*" [readFile $autosave]] [ownerOf $autosave]
} -result {1 1 0 00666 m.tcl 1 1 12345}

# The state folder named through a link a third account planted in a
# shared folder: the save in place is refused with the reason, the file and
# that account's folder untouched, and nothing else is told of the record
# it could not take.
test away-2 {a save in place whose state folder lies behind another account's link in a shared folder is refused, saying why, and writes nothing} -constraints otherUser -setup {
    set closed [file join $dir closedToo]
    file mkdir $closed
    set file [file join $closed m.tcl]
    file copy $::model $file
    file attributes $file -permissions 0666
    set shared [file join $dir sharedState]
    file mkdir $shared
    file attributes $shared -permissions 01777
    exec setpriv --reuid=[expr {$stranger + 1}] --regid=[expr {$stranger + 1}] --clear-groups \
        sh -c {mkdir -m 777 "$1/theirs" && ln -s "$1/theirs" "$1/state"} - $shared
    set home [file join $dir strangerHome]
    file mkdir $home
    exec chown $stranger:$stranger $home
    set before [readFile $file]
} -body {
    lassign [strangerEditor [list XDG_STATE_HOME=$shared/state XDG_CONFIG_HOME=$home/config HOME=$home] {
        source [file join $::env(WM_TESTS) common exampleViews.tcl]
        ::editor::open [lindex $argv 0]
        ::editor::set [named WebPage start] title "Saved in place"
        set failed [catch {::editor::save} message]
        puts [list $failed $message [::editor::statusText]]
        exit 0
    } $file] failed message status
    list $failed [string match "*no autosave of the model can be kept while it is written in place*link another user (uid [expr {$stranger + 1}]) made in the shared folder*" $message] \
        [string match "*cannot remove*" $status] [expr {[readFile $file] eq $before}] [hidden $shared/theirs]
} -result {1 1 0 1 {}}

test changed-1 {a save over a file another editor changed since it was opened asks first; a script's save fails unless given -force} -setup {
    set file [editedCopy $::model changed]
} -body {
    # Another editor's save of the file: another model's text.
    set theirs [string map {guestbook theirbook} [readFile $file]]
    writeFile $file $theirs
    set failed [catch {::editor::save} message options]
    set out [list $failed $message [dict get $options -errorcode] [expr {[readFile $file] eq $theirs}]]
    # The menu asks: Cancel keeps theirs, Save over it writes ours.
    set asked [answering cancel { set saved [::editor::saveMenu] } discard]
    lappend out [llength $asked] $saved [expr {[readFile $file] eq $theirs}] $asked
    lappend out [llength [answering over { set saved [::editor::saveMenu] } discard]] $saved \
        [string match "*Unsaved title*" [readFile $file]]
    # Once saved, the file is ours again: no question.
    ::editor::set [named WebPage start] title "Next"
    lappend out [llength [answering {} { ::editor::saveMenu } discard]]
    writeFile $file $theirs
    ::editor::set [named WebPage start] title "Forced"
    ::editor::save -force
    lappend out [string match "*Forced*" [readFile $file]]
} -result [list 1 {guestbook.tcl changed on disk since it was opened. Save over it?} {WM MODELFILE CHANGED} 1 \
               1 0 1 {{guestbook.tcl changed on disk since it was opened. Save over it?}} 1 1 1 0 1]

# An autosave of the file as a killed editor leaves it (no lock held), of
# the model with the title given, made when given (seconds from now).
proc plantAutosave {file title when {word ""}} {
    if {$word eq ""} { set word [::wm::file::randomWord] }
    set autosave [file join [file dirname $file] [::autosave::stem $file].$word.autosave]
    writeFile $autosave [string map [list "title {Guest book}" [list title $title]] [readFile $::model]]
    file attributes $autosave -permissions 0600
    file mtime $autosave [expr {[clock seconds] + $when}]
    return $autosave
}

test offer-1 {every autosave of a killed editor whose model differs from the file is offered, newest first, though another editor saved the file since; a planted one of another owner, a link or one others may read never} -setup {
    set ::autosave::enabled 1
    set folder [file join $dir offer]
    file mkdir $folder
    set file [file join $folder m.tcl]
    file copy $::model $file
    set b [plantAutosave $file "B's work" -20]
    set a [plantAutosave $file "A's work" -30]
    set same [plantAutosave $file "Guest book" -10]
    file copy -force $file $same
    file attributes $same -permissions 0600
    # The file saved since, by another editor.
    file mtime $file [clock seconds]
    set readable [plantAutosave $file "readable" -5]
    file attributes $readable -permissions 0644
    set link [file join $folder [::autosave::stem $file].[::wm::file::randomWord].autosave]
    file link -symbolic $link $b
} -body {
    set asked [answering {discard restore} { ::editor::open $file } discard]
    set out [llength $asked]
    lappend out [lmap t $asked { string match "m.tcl has unsaved changes*" $t }] \
        [::wm::attr [named WebPage start] title] $::editor::modified \
        [file exists $b] [file exists $a] [file exists $same] [file exists $readable] \
        [string match "*Not touched beside m.tcl (not the user's own, or not as an editor leaves it): *[file tail $readable]*" [::editor::statusText]]
} -cleanup {
    ::autosave::remove $file
    set ::autosave::enabled 0
} -result {2 {1 1} {A's work} 1 0 0 0 1 1}

test offer-2 {a planted autosave of another owner, mode 0600, is never offered and named in the status line} -constraints root -setup {
    set ::autosave::enabled 1
    set folder [file join $dir planted]
    file mkdir $folder
    file attributes $folder -permissions 01777
    set file [file join $folder m.tcl]
    file copy $::model $file
    set planted [plantAutosave $file "a stranger's PHP" 100]
    exec chown $stranger $planted
} -body {
    set out [llength [answering {restore} { ::editor::open $file } discard]]
    lappend out [::wm::attr [named WebPage start] title] $::editor::modified [file exists $planted] \
        [string match "*(not the user's own, or not as an editor leaves it): [file tail $planted]" [::editor::statusText]]
} -cleanup {
    set ::autosave::enabled 0
} -result {0 {Guest book} 0 1 1}

test leftovers-1 {what kills left beside the file goes when it is the user's own and its editor gone (a save's temporary file where the file holds its bytes; one that holds what nothing else does stays, named); a planted temporary file of another owner stays and is named, and so does a file of the user's under a lock's name that holds bytes; one whose editor runs stays} -constraints root -setup {
    set ::autosave::enabled 1
    set folder [file join $dir leftovers]
    file mkdir $folder
    set file [file join $folder m.tcl]
    file copy $::model $file
    set saveStem [file join $folder .m.tcl]
    # A save's temporary file goes where the file holds its bytes (the
    # half a model written); one that holds what nothing else does (no
    # record was written) stays, and is named.
    set tmp $saveStem.[::wm::file::randomWord].tmp
    writeFile $tmp [string range [readFile $file] 0 99]
    set unheld $saveStem.[::wm::file::randomWord].tmp
    writeFile $unheld "half a model"
    set lock $saveStem.[::wm::file::randomWord].autosave.lock
    writeFile $lock ""
    set autosaveTmp [file join $folder ..m.tcl.[::wm::file::randomWord].autosave.[::wm::file::randomWord].tmp]
    writeFile $autosaveTmp "half an autosave"
    set planted $saveStem.[::wm::file::randomWord].tmp
    writeFile $planted "planted"
    exec chown $stranger $planted
    set running $saveStem.[::wm::file::randomWord].tmp
    writeFile $running "being written"
    set held [::wm::file::lock $running]
    set linked $saveStem.[::wm::file::randomWord].tmp
    file link -symbolic $linked $::example
    # A file of the user's under a lock's name: it holds bytes, which no
    # lock file of an editor's does.
    set notes $saveStem.[::wm::file::randomWord].autosave.lock
    writeFile $notes "my notes"
} -body {
    ::editor::open $file
    list [file exists $tmp] [file exists $lock] [file exists $autosaveTmp] [file exists $planted] \
        [file exists $running] [file type $linked] [file exists $::example] [file exists $notes] \
        [string match "*(not the user's own, or not as an editor leaves it): *[file tail $planted]*" [::editor::statusText]] \
        [string match "*(not the user's own, or not as an editor leaves it): *[file tail $notes]*" [::editor::statusText]] \
        [file exists $unheld] [string match "*did not end left what it wrote*[file tail $unheld]*" [::editor::statusText]]
} -cleanup {
    ::wm::file::unlock $held
    set ::autosave::enabled 0
} -result {0 0 0 1 1 link 1 1 1 1 1 1}

test stateless-1 {without a folder for the editor's state a new model is not autosaved, and the status line says so} -setup {
    set saved [array get ::env]
    unset -nocomplain ::env(XDG_STATE_HOME)
    set ::env(HOME) ""
    set ::autosave::enabled 1
    set ::autosave::toldOff 0
} -body {
    ::editor::new
    set zone [::c::getFirst [::wm::role [::c::getFirst [::wm::role $::vlAccess::rootNode webApp]] webZone]]
    ::editor::insert [::wm::role $zone webTargets] WebPage
    list [::autosave::write] [::editor::statusText]
} -cleanup {
    set ::autosave::enabled 0
    array set ::env $saved
} -result {{} {Autosave is off: no folder for the editor's state}}

test tilde-1 {a name beginning with "~" is an ordinary name: it opens (from the command line too), saves and autosaves beside itself} -setup {
    set ::autosave::enabled 1
    set project [file join $dir project]
    file mkdir $project
    file copy $::model $project/~draft.tcl
    set here [pwd]
    cd $project
} -body {
    set out {}
    set savedArguments $::wm::arguments
    set ::wm::arguments [list --open ~draft.tcl]
    ::scripts::showMainWindow
    set ::wm::arguments $savedArguments
    lappend out [expr {$::editor::file eq "[pwd]/~draft.tcl"}] [wm title .]
    ::editor::set [named WebPage start] title "Drafted"
    set autosave [::autosave::write]
    lappend out [file tail $autosave] [file dirname $autosave]
    ::editor::save
    lappend out [string match "*Drafted*" [readFile $project/~draft.tcl]] \
        [::editor::open ~draft.tcl] [hidden $project] [hidden $dir]
} -cleanup {
    cd $here
    set ::autosave::enabled 0
} -match glob -result [list 1 "*~draft.tcl*" ".~draft.tcl.$::autosave::editor.autosave" [file join $dir project] \
                           1 * ~draft.tcl *]

test latin1-1 {a name in another encoding than UTF-8 (an old archive's Latin-1) opens, from the command line too, saves and autosaves beside itself} -setup {
    set ::autosave::enabled 1
    set folder [file join $dir latin1]
    file mkdir $folder
    # The name's bytes made by the shell: "caf" and the Latin-1 byte of e acute.
    exec sh -c {cp "$1" "$2/caf$(printf '\351').tcl"} - $::model $folder
    set script [file join $dir argument.tcl]
    writeFile $script {puts [file exists [lindex $argv 0]]; exit 0}
} -body {
    set file [lindex [glob -directory $folder caf*] 0]
    ::editor::open $file
    ::editor::set [named WebPage start] title "Saved under its own bytes"
    ::editor::save
    ::editor::set [named WebPage start] title "Autosaved"
    set autosave [::autosave::write]
    # What the system holds: the names' bytes, octal.
    set names [exec sh -c {cd "$1" && ls -A | od -An -c | tr -s ' \n' ' '} - $folder]
    set out [list [string match "*Saved under*" [readFile $file]] [file exists $autosave] \
                 [string match "*. c a f 351 . t c l*" $names] [string match "*303*" $names]]
    ::autosave::remove $file
    lappend out [exec [info nameofexecutable] --trusted-script $script $file 2>@ stderr]
} -cleanup {
    set ::autosave::enabled 0
} -result {1 1 1 0 1}

# The upkeep of the editor's own files (an autosave and its lock removed, a
# lock moved, a record unmarked): a file gone already is what it wanted
# and a fault it names passes, unsaid; any other fault of the file module
# leaves the file as it is and is told in the messages pane and the status
# line, the work going on.
test upkeep-1 {the upkeep of the editor's own files tells a fault of the file module, not one it wanted, and goes on} -setup {
    set folder [file join $dir upkeep]
    file mkdir $folder/taken.autosave
    set lock [file join $folder lone.autosave.lock]
    ::wm::file::write $lock ""
    ::editor::showMessages {}
} -body {
    set out {}
    foreach {what command passes} [list \
        gone [list ::wm::file::remove [file join $folder none.autosave]] {} \
        folder [list ::wm::file::remove $folder/taken.autosave] {} \
        passed [list ::wm::file::remove $folder/taken.autosave] notRegular \
        done [list ::wm::file::remove $lock] {}] {
        lappend out $what [::editor::upkeep Autosave $command $passes] [llength [split [::editor::messagesText] \n]]
    }
    # The autosave released with its files: a folder in its place stays,
    # told; the release goes on to its lock.
    ::autosave::release $folder/taken.autosave forget
    lappend out [file isdirectory $folder/taken.autosave] [llength [split [::editor::messagesText] \n]] \
        [string match "Autosave: cannot remove *taken.autosave*" [::editor::statusText]]
} -cleanup {
    file delete -force $folder
    ::editor::showMessages {}
} -result {gone 0 0 folder 0 1 passed 0 1 done 1 1 1 2 1}

# A save ends by removing the autosave of the file it saved, once: one that
# can't be removed (a folder stands at its name) is told once a save, in
# the messages pane and on the status line beside the save's end, and the
# save is done.
test upkeep-2 {a save whose autosave can't be removed saves, and tells it once} -setup {
    set folder [file join $dir upkeepSave]
    file mkdir $folder
    set file [file join $folder guestbook.tcl]
    file copy $::model $file
    ::editor::open $file
    file mkdir [::autosave::fileOf $file]
    ::editor::showMessages {}
} -body {
    set out {}
    foreach title {first second} {
        ::editor::set [named WebPage start] title $title
        lappend out [expr {[::editor::save] eq $file}] $::editor::modified \
            [llength [lsearch -all [split [::editor::messagesText] \n] "Autosave: cannot remove *"]] \
            [string match "Saved guestbook.tcl; Autosave: cannot remove *" [::editor::statusText]]
    }
    set out
} -cleanup {
    file delete -force [::autosave::fileOf $file] $folder
    ::editor::new
    ::editor::showMessages {}
} -result {1 0 1 1 1 0 2 1}

cleanupTests
