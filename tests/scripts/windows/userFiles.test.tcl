# userFiles.test.tcl -- the files a shared folder or a received model may
# hand the editor: a device, a FIFO, a /proc file or a file of NUL bytes to
# open, a planted temporary-file link and a model file that is a link to
# save, another editor's autosave of the same file (one whose file another
# editor saved after its work began too), a killed editor's
# untitled autosave, and images that leave the model's folder or declare
# more pixels than a view draws. The editor lives through each, and the
# open model keeps its unsaved change.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) common exampleViews.tcl]
source [file join $::env(WM_TESTS) common scriptProbes.tcl]
source [file join $::env(WM_TESTS) common testPoints.tcl]

set dir [freshFolder userFiles]
set ::autosave::enabled 0

proc modelState {} { list [::modelFile::text $::vlAccess::rootNode] $::editor::file $::editor::modified }

test files-1 {a device, a FIFO, a /proc file and files of NUL bytes are refused at once, and the open model keeps its change} -setup {
    set file [editedCopy $::example open]
    set hostile [file join $dir hostile]
    file mkdir $hostile
    file link -symbolic [file join $hostile zero.tcl] /dev/zero
    exec mkfifo [file join $hostile fifo.tcl]
    file link -symbolic [file join $hostile proc.tcl] /proc/self/status
    writeFile [file join $hostile nul.tcl] [string repeat \0 200000]
    # Past the bound: a sparse file, no disk taken.
    set f [open [file join $hostile huge.tcl] wb]
    seek $f [expr {(wide($::modelFile::memoryLimit) << 20) / 4 + 1}]
    puts -nonewline $f x
    close $f
    set before [modelState]
} -body {
    set out {}
    foreach {name why} {
        zero.tcl  {it is no regular file (a character device)}
        fifo.tcl  {it is no regular file (a FIFO)}
        proc.tcl  {it is no regular file (a file of the system, as in /proc)}
        nul.tcl   {it is no text (it begins with a NUL byte)}
        huge.tcl  {the file is larger than a quarter of 1024 MB}
    } {
        set path [file join $hostile $name]
        set failed [catch {::editor::open $path} message]
        lappend out [list $name $failed [expr {$message eq "stopped loading \"$path\": $why" ? "" : $message}] \
                         [expr {[modelState] eq $before}]]
    }
    join $out \n
} -result [join {
    {zero.tcl 1 {} 1} {fifo.tcl 1 {} 1} {proc.tcl 1 {} 1} {nul.tcl 1 {} 1} {huge.tcl 1 {} 1}
} \n]

test files-2 {a planted temporary-file link redirects no save; a model file that is a link gets the change in the file it names} -setup {
    set file [editedCopy $::example save]
    set victim [file join $dir victim.txt]
    writeFile $victim "the user's own file\n"
    # The names a save beside the file used to write.
    file link -symbolic [file join [file dirname $file] .guestbook.tcl.[pid].tmp] $victim
    file link -symbolic [file join [file dirname $file] .guestbook.tcl.tmp] $victim
    set shared [file join $dir shared]
    file mkdir $shared
    file copy $::example [file join $shared guestbook.tcl]
    file mkdir [file join $dir linked]
    set link [file join $dir linked guestbook.tcl]
    file link -symbolic $link [file join $shared guestbook.tcl]
} -body {
    ::editor::save
    set out [list [readFile $victim] [file type $file] \
                 [string match "*Unsaved title*" [readFile $file]]]
    ::editor::open $link
    ::editor::set [named WebPage start] title "Through the link"
    ::editor::save
    lappend out [file type $link] $::editor::file \
        [string match "*Through the link*" [readFile [file join $shared guestbook.tcl]]] \
        [glob -nocomplain -tails -types f -directory $shared .*]
} -cleanup {
    ::editor::open $example
} -result [list "the user's own file\n" file 1 link [file join $dir linked guestbook.tcl] 1 {}]

testConstraint ghostscript [expr {[auto_execok gs] ne ""}]
test files-2.1 {Save picture follows no planted link: the PostScript and the PNG go through the file module, Ghostscript works in a private folder of the editor's own} -constraints ghostscript -setup {
    set pictures [file join $dir pictures]
    file mkdir $pictures
    set victim [file join $dir pictureVictim.txt]
    writeFile $victim "the user's own file\n"
    # The names a picture's temporary PostScript used to take beside it,
    # and the temporary name of the PostScript itself.
    file link -symbolic [file join $pictures .overview.png[pid].ps] $victim
    file link -symbolic [file join $pictures .overview.ps.[pid].tmp] $victim
    # A link where the PNG goes is replaced, never written through.
    file link -symbolic [file join $pictures overview.png] $victim
    set ownTmp [file join $dir tmp]
    file mkdir $ownTmp
    set savedTmp [array get ::env TMPDIR]
    set ::env(TMPDIR) $ownTmp
} -body {
    set ps [::editor::screenshot [file join $pictures overview.ps]]
    set png [::editor::screenshot [file join $pictures overview.png]]
    list [readFile $victim] [string match %!PS* [readFile $ps]] [file type $ps] \
        [expr {[file size $png] > 1000}] [file type $png] \
        [glob -nocomplain -directory $ownTmp *]
} -cleanup {
    unset ::env(TMPDIR)
    array set ::env $savedTmp
    file delete -force $pictures $ownTmp
} -result [list "the user's own file\n" 1 file 1 file {}]

# The width and height of a PNG file (its IHDR).
proc pngSize {file} {
    set f [open $file rb]
    set head [read $f 24]
    close $f
    binary scan $head @16IuIu width height
    return [list $width $height]
}
# The processes the editor started that are there still.
proc childProcesses {} {
    set out {}
    foreach task [glob -nocomplain -directory /proc/[pid]/task *] {
        lappend out {*}[readFile [file join $task children]]
    }
    return $out
}

test files-2.2 {a PNG picture of a wide overview has no more pixels than the bound, at the resolution said; Cancel under the progress window ends Ghostscript and writes nothing} -constraints ghostscript -setup {
    set pictures [file join $dir widePictures]
    file mkdir $pictures
    set ownTmp [file join $dir tmp]
    file mkdir $ownTmp
    set savedTmp [array get ::env TMPDIR]
    set ::env(TMPDIR) $ownTmp
    set limit $::generator::screenshotPixels
    ::editor::open $::example
    ::editor::set [firstOf WebPage] position {20000 12000}
    update
} -body {
    set out {}
    set resolution ""
    set png [::editor::screenshot [file join $pictures wide.png] "" resolution]
    lassign [pngSize $png] width height
    lappend out [expr {$width * $height <= $limit}] [expr {$width > 1000 && $height > 600}] \
        [expr {$resolution < 96}]
    # At 96 dpi it would have been more than that: a picture of the same
    # points at the resolution said has its pixels.
    lappend out [expr {abs($width * 96.0 / $resolution - 19336) < 400}]
    # Cancelled: the process ends at once, and nothing stays.
    set ::generator::screenshotPixels [expr {1 << 30}]
    after 300 { if {[winfo exists .loading]} { .loading.cancel invoke } }
    set started [clock milliseconds]
    lappend out [::editor::screenshot [file join $pictures cancelled.png]]
    lappend out [expr {[clock milliseconds] - $started < 10000}] [childProcesses] \
        [glob -nocomplain -tails -directory $pictures *] [glob -nocomplain -directory $ownTmp *] \
        [winfo exists .loading]
} -cleanup {
    set ::generator::screenshotPixels $limit
    unset ::env(TMPDIR)
    array set ::env $savedTmp
    file delete -force $pictures $ownTmp
} -result {1 1 1 1 {} 1 {} wide.png {} 0}

# An editor process: opens the file (or, for "", a new model with a page
# added), changes it, waits for its autosave and runs on until it is
# killed. Answers {pid autosave}.
proc editorWithWork {file} {
    set script [file join $::dir child.tcl]
    writeFile $script {
        set ::autosave::enabled 1
        set ::autosave::interval 200
        set file [lindex $argv 0]
        if {$file eq ""} {
            ::editor::new
        } else {
            ::editor::open $file
        }
        set zone [::c::getFirst [::wm::role [::c::getFirst [::wm::role $::vlAccess::rootNode webApp]] webZone]]
        ::editor::insert [::wm::role $zone webTargets] WebPage
        update
        while {![file exists [::autosave::of $::editor::file]]} { after 50; update }
        vwait forever
    }
    set before [expr {$file eq "" ? [untitled] : [::autosave::allOf $file]}]
    set pid [exec [info nameofexecutable] --trusted-script $script $file >@ stdout 2>@ stderr &]
    for {set i 0} {$i < 600} {incr i} {
        set now [expr {$file eq "" ? [untitled] : [::autosave::allOf $file]}]
        set new [lindex [lmap a $now { if {$a in $before} continue; set a }] 0]
        if {$new ne ""} { return [list $pid $new] }
        after 100
    }
    error "the editor wrote no autosave"
}
proc untitled {} { glob -nocomplain -directory [::autosave::stateFolder] untitled-*.tcl.autosave }
proc killed {child} {
    lassign $child pid autosave
    exec kill -KILL $pid
    for {set i 0} {$i < 100 && [::autosave::alive $autosave]} {incr i} { after 50 }
}
# Runs the script, counting the questions asked (each answered Discard).
proc asking {script} {
    set ::asked 0
    set failsafe [after 1500 {if {[winfo exists .ask]} { incr ::asked; .ask.buttons.discard invoke }}]
    uplevel 1 $script
    after cancel $failsafe
    return $::asked
}

test files-3 {two editors on one file: neither offers, takes nor removes the other's autosave while it runs; once it is killed it is offered} -setup {
    set file [file join $dir two guestbook.tcl]
    file mkdir [file dirname $file]
    file copy -force $example $file
    set ::autosave::enabled 1
} -body {
    set other [editorWithWork $file]
    set out [asking { ::editor::open $file }]
    ::editor::set [named WebPage start] title "Mine"
    set ::autosave::interval 100
    ::autosave::write
    ::editor::save
    set autosave [lindex $other 1]
    lappend out [file exists $autosave] [file attributes $autosave -permissions]
    # Its later work, newer than the save; then it is killed.
    file mtime $autosave [expr {[clock seconds] + 5}]
    lappend out [asking { ::editor::open $file }]
    killed $other
    lappend out [asking { ::editor::open $file }] [::autosave::allOf $file]
} -cleanup {
    set ::autosave::enabled 0
    catch {exec kill -KILL [lindex $other 0]}
    ::editor::open $example
} -result {0 1 00600 0 1 {}}

test files-5 {two editors on one file, one killed with unsaved work after the other saved: the next open says the file was saved after that work began, and a save of the work restored asks before it replaces that save} -setup {
    set file [file join $dir twoSaves guestbook.tcl]
    file mkdir [file dirname $file]
    file copy -force $example $file
    set ::autosave::enabled 1
} -body {
    set other [editorWithWork $file]
    # Its editor runs: nothing is asked.
    set out [asking { ::editor::open $file }]
    set pages [llength [elementsOf $::vlAccess::rootNode WebPage]]
    ::editor::set [named WebPage thanks] title "B's save"
    ::editor::save
    killed $other
    set ::asked {}
    set pressing [after 300 {
        lappend ::asked [string map {\n " "} [.ask.message cget -text]]
        .ask.buttons.restore invoke
    }]
    ::editor::open $file
    after cancel $pressing
    lappend out [llength $::asked] \
        [string match "guestbook.tcl has unsaved changes from ????-??-?? ??:??:?? that were not saved *.\
                       guestbook.tcl was saved at ????-??-?? ??:??:??, after this work began: restoring it\
                       replaces that save. Restore them?" [lindex $::asked 0]] \
        [expr {[llength [elementsOf $::vlAccess::rootNode WebPage]] - $pages}] \
        [::wm::attr [named WebPage thanks] title]
    lappend out [catch {::editor::save} message] [string match "*changed on disk*" $message] \
        [string match "*B's save*" [readFile $file]]
} -cleanup {
    catch {::editor::save -force}
    set ::autosave::enabled 0
    catch {exec kill -KILL [lindex $other 0]}
    ::editor::open $example
} -result {0 1 1 1 {Thank you} 1 1 1}

test files-4 {a new model's autosave is the editor's own, not its process id's: a running editor's is neither offered nor removed, a killed one's is offered after another's File > New; private} -setup {
    set state [file join $dir state]
    set oldState [array get ::env XDG_STATE_HOME]
    set ::env(XDG_STATE_HOME) $state
    set ::autosave::enabled 1
} -body {
    set running [editorWithWork ""]
    set dead [editorWithWork ""]
    killed $dead
    set out [list [regexp {untitled-[0-9a-f]{16}\.tcl\.autosave} [file tail [lindex $dead 1]]] \
                 [string match *[lindex $dead 0]* [file tail [lindex $dead 1]]] \
                 [expr {[file attributes [file join $state wm-editor] -permissions] & 0777}] \
                 [file attributes [lindex $dead 1] -permissions]]
    ::editor::new
    lappend out [file exists [lindex $dead 1]] [file exists [lindex $running 1]]
    after 300 {.ask.buttons.restore invoke}
    lappend out [expr {[::autosave::offerNew] eq $::vlAccess::rootNode}] $::editor::modified \
        [file exists [lindex $running 1]]
    # The running one stays its editor's: nothing more is offered.
    lappend out [asking { ::autosave::offerNew }] [file exists [lindex $running 1]]
} -cleanup {
    set ::autosave::enabled 0
    catch {exec kill -KILL [lindex $running 0]}
    catch {exec kill -KILL [lindex $dead 0]}
    unset ::env(XDG_STATE_HOME)
    array set ::env $oldState
    ::editor::open $example
} -result {1 0 448 00600 1 1 1 1 1 0 1}

test files-4b {a new model's autosave whose name is swapped for a link after its check restores what its check read, never the file the link names; a newer one that can't be read whole (sparse, past the bound) is passed over and named; what killed editors left there goes} -setup {
    set state [file join $dir swappedState]
    set oldState [array get ::env XDG_STATE_HOME]
    set ::env(XDG_STATE_HOME) $state
    set ::autosave::enabled 1
    set folder [::wm::file::stateFolder]
    ::wm::file::privateFolder $folder
    set autosave [file join $folder untitled-0123456789abcdef.tcl.autosave]
    set planted [file join $dir planted.tcl]
    ::editor::open $example
    ::editor::set [named WebPage start] title "Autosaved"
    ::modelFile::save $::vlAccess::rootNode $autosave autosave "" ""
    ::editor::set [named WebPage start] title "Planted"
    ::modelFile::save $::vlAccess::rootNode $planted model planted.tcl ""
    set huge [file join $folder untitled-fedcba9876543210.tcl.autosave]
    set f [open $huge w 0600]
    seek $f [::autosave::limit]
    puts -nonewline $f x
    close $f
    file mtime $huge [expr {[clock seconds] + 60}]
    # A killed editor's temporary file of a write and a lock whose autosave
    # is gone.
    set left [list [file join $folder .untitled-00000000000000aa.tcl.autosave.00000000000000bb.tmp] \
                  [file join $folder untitled-00000000000000cc.tcl.autosave.lock]]
    foreach leftover $left { close [open $leftover w 0600] }
    ::editor::new
    set said {}
    set saying {apply {{command args} { lappend ::said [lindex $command 1] }}}
    trace add execution ::editor::status enter $saying
    set swap [list apply {{autosave planted args} {
        file rename $autosave $autosave.moved
        file link -symbolic $autosave $planted
    }} $autosave $planted]
} -body {
    trace add execution ::editor::load enter $swap
    after 300 {.ask.buttons.restore invoke}
    set restored [::autosave::offerNew]
    list [expr {$restored ne ""}] [::wm::attr [named WebPage start] title] \
        [lsearch -inline -glob $said "*not offered*"] [lmap leftover $left {file exists $leftover}]
} -cleanup {
    trace remove execution ::editor::load enter $swap
    trace remove execution ::editor::status enter $saying
    set ::autosave::enabled 0
    unset ::env(XDG_STATE_HOME)
    array set ::env $oldState
    ::editor::open $example
} -result {1 Autosaved {Autosaves of new models not offered, as they could not be read whole: untitled-fedcba9876543210.tcl.autosave} {0 0}}

# Image files for image fragments, with the model in images/ beside them
# (its image folder the model's own): a small GIF,
# bombs that declare 16000 x 16000 pixels in 35 bytes (its screen, an image
# block of a small screen, a PNG header), files that leave the folder and a
# link that leads nowhere.
proc gifBomb {screen block} {
    set bytes GIF89a[binary format ss {*}$screen]\0\0\0
    append bytes \x21\xfe\x03abc\0
    append bytes \x2c[binary format ssss 0 0 {*}$block]\0\x02\x01\0\0\x3b
}
set images {
    ok.gif       {}
    bomb.gif     {it declares 16000 x 16000 pixels, more than the views draw}
    block.gif    {it declares 16000 x 16000 pixels, more than the views draw}
    bomb.png     {it declares 16000 x 16000 pixels, more than the views draw}
    text.gif     {it is named as a GIF image, which its bytes are not}
    fifo.gif     {it is no regular file (a FIFO)}
    link.gif     {it lies outside the model's folder}
    ../out.gif   {it lies outside the model's folder}
    OUTSIDE      {it lies outside the model's folder}
    loop.gif     {Too many levels of symbolic links}
    missing.gif  {}
}
test files-5 {an image is read only from the model's folder, a regular file whose header declares no more pixels than a view draws; any other is drawn as missing with a warning naming its element} -setup {
    set model [file join $dir images guestbook.tcl]
    file mkdir [file join $dir images]
    file copy $example $model
    image create photo small -width 4 -height 3
    small put blue -to 0 0 4 3
    small write [file join $dir images ok.gif] -format gif
    small write [file join $dir out.gif] -format gif
    image delete small
    writeFile [file join $dir images bomb.gif] [gifBomb {16000 16000} {16000 16000}]
    writeFile [file join $dir images block.gif] [gifBomb {10 10} {16000 16000}]
    writeFile [file join $dir images bomb.png] \
        "\x89PNG\r\n\x1a\n[binary format Ia4II 13 IHDR 16000 16000]\x08\x06\0\0\0"
    writeFile [file join $dir images text.gif] "no image\n"
    exec mkfifo [file join $dir images fifo.gif]
    file link -symbolic [file join $dir images link.gif] [file join $dir out.gif]
    # A link to itself: no path resolves, and none is outside.
    exec ln -s loop.gif [file join $dir images loop.gif]
    ::editor::open $model
    # The images lie beside the model: its image folder is its own.
    ::c::setValue_internal [::wm::role [named WebApplication guestbook] imagePath] ""
    set page [named WebPage start]
    set frame [::c::getFirst [::wm::role $page frame]]
    set fragments {}
    foreach {name why} $images {
        if {$name eq "OUTSIDE"} { set name [file join $dir out.gif] }
        set paragraph [::model::add $frame components Paragraph]
        lappend fragments [::model::add $paragraph fragments ImageFragment imageName $name]
    }
} -body {
    ::editor::showMessages {}
    set out {}
    foreach fragment $fragments {why} [dict values $images] {
        set image [::getImageId $fragment]
        set drawn [expr {$image eq "img::missing" ? "missing" : "[image width $image]x[image height $image]"}]
        lappend out [list [::wm::attr $fragment imageName] $drawn]
    }
    # The page view draws them all; the warnings name each element once.
    set view [::editor::openView $page]
    update
    set warnings [split [::editor::messagesText] \n]
    set expected {}
    foreach fragment $fragments {why} [dict values $images] {
        if {$why ne ""} {
            lappend expected "warning: [::wm::names::label $fragment]: the image \"[::wm::attr $fragment imageName]\" is drawn as its text: $why"
        }
    }
    list [join $out \n] [expr {$warnings eq $expected ? "" : [join $warnings \n]}] \
        [dict get [::viewWindows::windowInfo $view] error]
} -cleanup {
    destroy $view
    ::editor::open $example
} -result [list [join [list {ok.gif 4x3} {bomb.gif missing} {block.gif missing} {bomb.png missing} \
                           {text.gif missing} {fifo.gif missing} {link.gif missing} {../out.gif missing} \
                           [list [file join $dir out.gif] missing] {loop.gif missing} {missing.gif missing}] \n] {} {}]

test files-6 {the scripts' folder commands go through the file module: a folder made with those above it, a folder removed only while empty and never through a link, a folder's names, the start of a file past any bound, whether a file may be written, the config folder as the module decides it} -setup {
    set here [file join $dir commands]
    set savedConfig [array get ::env XDG_CONFIG_HOME]
} -body {
    ::wm::file::makeFolder [file join $here a b]
    ::wm::file::makeFolder [file join $here a b]
    ::wm::file::write [file join $here a file] [string repeat x 100000]
    file link -symbolic [file join $here link] [file join $here a b]
    set out [list [lsort [::wm::file::names [file join $here a]]] \
                 [string length [::wm::file::read [file join $here a file] 10 start]] \
                 [catch {::wm::file::read [file join $here a file] 10}] \
                 [catch {::wm::file::removeFolder [file join $here link]}] \
                 [catch {::wm::file::removeFolder [file join $here a]}] \
                 [::wm::file::writable [file join $here a file]] \
                 [::wm::file::writable [file join $here a none]]]
    ::wm::file::removeFolder [file join $here a b]
    set ::env(XDG_CONFIG_HOME) [file join $here config]
    lappend out [file isdirectory [file join $here a b]] [file type [file join $here link]] \
        [expr {[::wm::file::configFolder] eq [file join $here config wm-editor]}]
    set ::env(XDG_CONFIG_HOME) relative
    lappend out [expr {[::wm::file::configFolder] eq [file join $::env(HOME) .config wm-editor]}]
} -cleanup {
    unset -nocomplain ::env(XDG_CONFIG_HOME)
    array set ::env $savedConfig
    file delete -force $here
} -result {{b file} 10 1 1 1 1 0 0 link 1 1}

test files-6b {the state folder as the module decides it, for the editor and for site/try's generation asking for the user's: XDG_STATE_HOME only when absolute, else under HOME only when absolute} -setup {
    set saved [array get ::env]
} -body {
    set out {}
    foreach {state home} {/s /h  {} /h  rel /h  ./rel /h  /s rel  {} rel  rel {}  - /h  - rel} {
        if {$state eq "-"} { unset -nocomplain ::env(XDG_STATE_HOME) } else { set ::env(XDG_STATE_HOME) $state }
        set ::env(HOME) $home
        set folder [::wm::file::stateFolder]
        lappend out [expr {$state eq "-" || [::wm::file::stateFolder $state] eq $folder ? $folder : "differs"}]
    }
    set out
} -cleanup {
    unset -nocomplain ::env(XDG_STATE_HOME)
    array set ::env $saved
} -result {/s/wm-editor /h/.local/state/wm-editor /h/.local/state/wm-editor /h/.local/state/wm-editor /s/wm-editor {} {} /h/.local/state/wm-editor {}}

# The editor's name of a model file (::modelFile::normalize, which the
# autosaves' names depend on) is Tcl's file normalize's: links on the way
# resolved, "." and ".." taken, the last part kept, the parts after a
# missing one as they stand; only a chain of links before a ".." is taken
# to its end, as the system takes it (file normalize reads one link of it).
test normalize-1 {the name of a model file is the one Tcl's file normalize gives: links on the way resolved, the last part kept as it stands} -setup {
    set here [file join $dir normalize]
    file mkdir [file join $here a b] [file join $here c] [file join $here "\u00fc \u00df"]
    writeFile [file join $here a b f] ""
    foreach {link target} [list lb a/b la [file join $here a] dangling nowhere a/up ../c chain lb \
                               uml "\u00fc \u00df"] {
        exec ln -s $target [file join $here $link]
    }
    set working [pwd]
    cd $here
} -body {
    set out {}
    foreach path [list a/b/f lb/f la/b/f la/../c/x dangling/x ./a/./b a/b/.. a/b/. lb/.. lb/../.. \
                      $here//a///b missing/../a x/y/../../z a/up/q a/up/../b a/b/f/g lb la lb/ \
                      chain/f uml/f "\u00fc \u00df/x" ~draft.tcl / /. .. [file join $here lb f]] {
        set normalized [::modelFile::normalize $path]
        if {$normalized ne [file normalize [::modelFile::plain $path]]} { lappend out [list $path $normalized] }
    }
    lappend out [::modelFile::normalize chain/../x]
} -cleanup {
    cd $working
    file delete -force $here
} -result [list [file join [file normalize [file join $dir normalize a]] x]]

# A sparse file past 2 GiB (no disk taken): each read that answers bytes
# refuses a limit past the most a Tcl value holds (2147483647) rather than
# cutting it there, the start of a file among them; the digest takes any
# 64-bit limit. A larger memory limit of the load still opens a model (its
# reads ask no more than a value holds), and names that bound for a file
# past it.
test files-6c {a limit past 2147483647 is refused by every read that answers bytes, never cut to it; the digest takes any 64-bit limit; a load's larger memory limit still reads} -setup {
    set here [file join $dir sparse]
    file mkdir $here
    set big [file join $here big.tcl]
    set f [open $big wb]
    seek $f 2147483648
    puts -nonewline $f x
    close $f
    file attributes $big -permissions 0600
    set small [file join $here guestbook.tcl]
    file copy $::example $small
    set savedLimit $::modelFile::memoryLimit
} -body {
    set over 2147483648
    set out {}
    foreach command [list [list ::wm::file::read $big $over start] [list ::wm::file::read $small $over start] \
                         [list ::wm::file::read $small $over] [list ::wm::file::read $small $over text] \
                         [list ::wm::file::readInside $here guestbook.tcl $over] \
                         [list ::wm::file::readAutosave $big $over]] {
        lappend out [list [lrange $command 0 0] [catch $command message options] $message \
                         [dict get $options -errorcode]]
    }
    # The bound itself is a limit, and the size said refuses a file past it.
    lappend out [expr {[string length [::wm::file::read $small 2147483647 start]] == [file size $small]}] \
        [catch {::wm::file::read $big 2147483647} message] $message \
        [string length [::wm::file::read $big 16 start]]
    # The digest: past the bound, and refused only by the size.
    lassign [::wm::file::digest $big [expr {$over + 1}]] size digest
    lappend out $size [regexp {^[0-9a-f]{64}$} $digest] [catch {::wm::file::digest $big $over} message] $message
    # A load of 16 GB: its reads ask no more than a value holds.
    set ::modelFile::memoryLimit 16384
    lappend out [::modelFile::readLimit] [catch {::editor::open $small}] \
        [catch {::editor::open $big} message] $message
    join $out \n
} -cleanup {
    set ::modelFile::memoryLimit $savedLimit
    file delete -force $here
} -result [join [list \
    {::wm::file::read 1 {a limit of the bytes a read answers is at most 2147483647, the most a Tcl value holds} {WM FILE tooLarge}} \
    {::wm::file::read 1 {a limit of the bytes a read answers is at most 2147483647, the most a Tcl value holds} {WM FILE tooLarge}} \
    {::wm::file::read 1 {a limit of the bytes a read answers is at most 2147483647, the most a Tcl value holds} {WM FILE tooLarge}} \
    {::wm::file::read 1 {a limit of the bytes a read answers is at most 2147483647, the most a Tcl value holds} {WM FILE tooLarge}} \
    {::wm::file::readInside 1 {a limit of the bytes a read answers is at most 2147483647, the most a Tcl value holds} {WM FILE tooLarge}} \
    {::wm::file::readAutosave 1 {a limit of the bytes a read answers is at most 2147483647, the most a Tcl value holds} {WM FILE tooLarge}} \
    1 1 "cannot read \"$dir/sparse/big.tcl\": it is larger than 2147483647 bytes" 16 \
    2147483649 1 1 "cannot read \"$dir/sparse/big.tcl\": it is larger than 2147483648 bytes" \
    2147483647 0 1 "stopped loading \"$dir/sparse/big.tcl\": the file is larger than 2147483647 bytes, the most a read takes"] \n]

# A folder of the model's among the count of other names (half of them
# hidden ones, none the editor's), the example copied into it as guestbook.tcl;
# answers the file.
proc crowdedCopy {name count} {
    set folder [file join $::dir $name]
    file mkdir $folder
    for {set i 0} {$i < $count} {incr i} {
        close [open [file join $folder [expr {$i % 2 ? "item-$i.dat" : ".cache-$i"}]] w]
    }
    set file [file join $folder guestbook.tcl]
    file copy -force $::example $file
    return $file
}
# The open model's unsaved work on the file, left as an editor that ended
# leaves its autosave (under another editor's word, no lock held).
proc endedEditorsWork {file title} {
    ::editor::set [named WebPage start] title $title
    ::autosave::write
    ::autosave::keep [::autosave::fileOf $file]
}
# The editor's own names beside the file now.
proc ownBeside {file} {
    set folder [file dirname $file]
    lsort [dict get [::wm::file::ownNames [list $folder]] $folder]
}

test files-8 {beside 10,000 other names an open reads the folder once for all it looks for: a record of a save that ended goes without a word, killed editors' leftovers go, an old copy is named, an ended editor's autosave is offered} -constraints testPoints -setup {
    set ::autosave::enabled 1
    set file [crowdedCopy crowded 10000]
    ::editor::open $file
    endedEditorsWork $file "Kept work"
    # A save whose record stayed once the file held its bytes.
    ::editor::set [named WebPage start] title "Saved"
    ::wm::file::stopSaveAt truncated 0 abandon
    catch {::editor::save}
    ::wm::file::stopSaveAt none
    set word 0123456789abcdef
    foreach left [list .guestbook.tcl.$word.tmp .guestbook.tcl.fedcba9876543210.autosave.lock .guestbook.tcl.$word.old] {
        close [open [file join [file dirname $file] $left] w]
    }
    writeFile [file join [file dirname $file] .guestbook.tcl.$word.old] "# an old copy\n\n"
    set beside [ownBeside $file]
} -body {
    set pressing [after 300 { if {[winfo exists .ask]} { .ask.buttons.restore invoke } }]
    lassign [::wm::file::listings] folders entries
    ::editor::open $file
    lassign [::wm::file::listings] foldersNow entriesNow
    after cancel $pressing
    list [llength $beside] [expr {$entriesNow - $entries < 2 * 10000}] \
        [::wm::file::read [file join [file dirname $file] .guestbook.tcl.$word.old] 100] \
        [::wm::attr [named WebPage start] title] [::editor::statusText] \
        [expr {[ownBeside $file] eq [lsort [list .guestbook.tcl.$word.old [file tail [::autosave::fileOf $file]] \
                                                 [file tail [::autosave::fileOf $file]].lock]]}]
} -cleanup {
    ::autosave::remove $file
    ::editor::open $::example
    set ::autosave::enabled 0
    file delete -force [file dirname $file]
} -result [list 7 1 "# an old copy\n\n" "Kept work" \
               "Copies of guestbook.tcl an earlier editor kept before its saves, left as they are (the model in each\
                begins after its first empty line): [file join $dir crowded .guestbook.tcl.0123456789abcdef.old]" 1]

test files-8b {beside 20,000 other names the look of an open and of a save shows the progress window past a moment, and its Cancel ends them there: nothing asked, taken or written} -setup {
    set ::autosave::enabled 1
    set file [crowdedCopy cancelled 20000]
    ::editor::open $file
    set bytes [::wm::file::read $file 1000000]
    endedEditorsWork $file "Kept work"
    set kept [lindex [::autosave::allOf $file] 0]
    ::editor::set [named WebPage start] title "Not saved"
    set root $::vlAccess::rootNode
    set after $::editor::loadingAfter
    set ::editor::loadingAfter 0
    # Cancel once the window shows (the listing's first watch makes it).
    proc cancelShown {args} { if {[winfo exists .loading]} { .loading.cancel invoke } }
    trace add execution ::editor::lookWatch leave cancelShown
    set ::asked 0
    trace add execution ::editor::ask enter {apply {args { incr ::asked }}}
    # (What is written is the cancelled save's and open's alone: the
    # autosave's timer waits.)
    after cancel $::autosave::timer
} -body {
    set out [list [::editor::saveMenu] [::editor::statusText] [expr {[::wm::file::read $file 1000000] eq $bytes}] \
                 $::editor::modified [file exists [::autosave::fileOf $file]] \
                 [file exists [::autosave::fileOf $file].lock]]
    lappend out [catch {::editor::save} message options] $message [dict get $options -errorcode]
    lappend out [catch {::editor::open $file} message options] $message [dict get $options -errorcode] \
        [::editor::statusText] [expr {$::vlAccess::rootNode eq $root}] [::wm::attr [named WebPage start] title] \
        $::asked [dict exists $::autosave::held $kept] [winfo exists .loading] [grab current]
    # The next open asks of the work the cancelled one left.
    trace remove execution ::editor::lookWatch leave cancelShown
    trace remove execution ::editor::ask enter {apply {args { incr ::asked }}}
    set ::editor::loadingAfter $after
    lappend out [asking { ::editor::open $file }]
} -cleanup {
    trace remove execution ::editor::lookWatch leave cancelShown
    trace remove execution ::editor::ask enter {apply {args { incr ::asked }}}
    set ::editor::loadingAfter $after
    ::autosave::schedule
    ::editor::open $::example
    set ::autosave::enabled 0
    file delete -force [file dirname $file]
} -result [list 0 "Not saved: the save of guestbook.tcl was cancelled before anything was written" 1 1 0 0 \
               1 "the save of guestbook.tcl was cancelled before anything was written" {WM MODELFILE CANCELLED} \
               1 "stopped loading \"[file join $dir cancelled guestbook.tcl]\": it was cancelled" {WM MODELFILE STOPPED cancel} \
               "Cannot open guestbook.tcl: stopped loading \"[file join $dir cancelled guestbook.tcl]\": it was cancelled" \
               1 "Not saved" 0 0 0 {} 1]

testConstraint root [expr {[exec id -u] == 0}]
test files-7 {a folder is removed only as one of the user's own: another account's empty folder, reached through a link in a folder of the user's or named plainly, stays} -constraints root -setup {
    set here [file join $dir theirs]
    file mkdir [file join $here shared x] [file join $here mine]
    file attributes [file join $here shared] -owner 4321 -permissions 0777
    file attributes [file join $here shared x] -owner 4321
    file link -symbolic [file join $here mine link] [file join $here shared]
} -body {
    list [catch {::wm::file::removeFolder [file join $here mine link x]} message options] \
        [dict get $options -errorcode] \
        [catch {::wm::file::removeFolder [file join $here shared x]}] \
        [file isdirectory [file join $here shared x]]
} -cleanup {
    file delete -force $here
} -result {1 {WM FILE foreign} 1 1}

file delete -force $dir
cleanupTests
