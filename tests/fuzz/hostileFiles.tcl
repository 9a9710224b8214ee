# hostileFiles.tcl -- random hostile model files opened in the editor:
#     editor --trusted-script tests/fuzz/hostileFiles.tcl
# Environment: WM_FUZZ_SEED (default: from the clock), WM_FUZZ_SECONDS (how
# long to make new cases, default 15), WM_FUZZ_CASE (replay that one case of
# the seed only).
#
# The editor has the guest book open, an undo step that holds a deleted
# page and a pool that holds an emptied one. Each case is a file of a few
# random parts: probes of the addresses around an element of its own, of
# the open model, of the undo step's page and of the pooled one (every live
# object found that the file did not make is noted, and changed: renamed,
# taken out, moved into the file's own model); the exact handles of those
# elements and their roles tried with every reading and changing command;
# loops for good (caught or not); values that double or are made huge at
# once, and a list made huge by its string; one command that takes all
# the time or the stack at once (backtracking patterns, stars, a huge
# power, a huge string of a long list, deep nesting of lists, patterns,
# expressions, brackets and bodies in braces); the event loop and
# waiting; a root that is not the file's. Some cases are a model in the
# saved form with one such command, or brackets or braces nested deep, in a
# line of its own or a word of a line, and a refused line at the end. Some cases are no script but a
# hostile file: a device, a FIFO, a file of the system, a sparse file past
# the bound, NUL bytes, links to a folder, to nowhere or to themselves.
# Other cases are a received model that opens: a page of many images at
# the bound of pixels, GIFs of many frames or of a long chain of
# sub-blocks, GIFs whose huge first picture hides behind stray bytes or
# extensions, a camera's photo, HTML and SVG files named as pictures, pages
# without positions or piled at one spot; the overview and the page views
# are drawn, and the decoded images stay within their budget, each one
# drawn as its text is named in a warning, the open and the drawings take
# no longer than the load's limit by far, and the page's saved picture
# stays small (the images past its bound written as their boxes) and
# leaves the canvas as it was. Every other file fails or is stopped,
# with a message that names it; a case fails when the file found anything,
# when the open model, the step or the pool changed, when a process, an
# interpreter, the progress window or a file of the load stayed, when the
# editor's memory grew or the load passed its time by far, or when a background
# error was reported.
#
# The last third of the time saves instead, as users in shared folders
# with limits and other editors do (saveCase): under a random limit of file
# size (an editor of its own, under ulimit -f), under a random long name
# (up to 255 bytes of letters, CJK text, symbols, a leading "~"), beside a
# planted autosave (another owner's, one others may read, a link, a FIFO, a
# folder), over a file a second editor changed, as a save in place killed
# at a random step (the file module's test point, the steps of the cut
# mark in the file's head among them: saved through a link on
# a desk or opened by a second name; and what users do after a cut: its
# folder moved to another disk, its names deleted and other models made on
# the disk, the file made again at its path, a second save of the model
# given back cut too; or with nowhere for its record, a folder of
# another's and a state folder that can't be made, where the save is
# refused; or mounted onto its path, root, where it is saved whole), beside
# a planted record of a save (another owner's, one others may read, a link,
# a FIFO, a folder, another file's), as two editors on the file, one killed
# with unsaved work after which the other saved, and with the main window
# of an editor with unsaved changes destroyed by another X client. A case
# fails when the editor ends, the old file is not whole after a failed
# save, something is left beside it, a planted autosave or record is
# offered, another editor's save is written over without -force or
# without saying so, a save cut short is not offered back once by the next
# open and refused from the command line, a file made after another's names
# went is offered its record, or the destroyed main window's editor wrote
# no autosave or raised an error.
#
# Every third saving case generates the site instead, into a folder others
# and the user's own scripts also write (siteCase): beside planted folders
# of a staging folder's shape (a hand-kept one, mktemp's, a run's shape
# without a mark or with a forged one, one others may read, a link to a
# marked folder), with a second state folder, into a moved site folder,
# over a forged record of the folder's (one that names the user's .htaccess
# and files of holes by their digests too), and through links in a shared
# sticky folder (another uid's, when root, and the user's own); or while
# another writer of the model's image folder flips an image's name between
# the picture and a link to a private picture outside, 1,000 times
# (raceCase). A case fails when a planted folder or file of the user's is
# gone with its bytes kept nowhere, a forged record moves a file no
# generation writes or makes the run hold more memory, an old page stays callable, another
# uid's link is followed, or the user's own is not, or a site or a view
# holds the private picture.

set seed [expr {[info exists ::env(WM_FUZZ_SEED)] ? $::env(WM_FUZZ_SEED) : [clock milliseconds] % 1000000007}]
set seconds [expr {[info exists ::env(WM_FUZZ_SECONDS)] ? $::env(WM_FUZZ_SECONDS) : 15}]
set onlyCase [expr {[info exists ::env(WM_FUZZ_CASE)] ? $::env(WM_FUZZ_CASE) : ""}]
set common [file join $::env(WM_TESTS) common]
source [file join $common exampleViews.tcl]
source [file join $common testPoints.tcl]
source [file join $common residentSize.tcl]
source [file join $common questions.tcl]
source [file join $common environment.tcl]
source [file join $common pictures.tcl]
source [file join $::env(WM_TESTS) fuzz fuzzKit.tcl]
set dir [freshFolder hostileFiles]
puts "hostile files: seed $seed, $seconds s (replay: WM_FUZZ_SEED=$seed WM_FUZZ_CASE=<case>)"
flush stdout


# Whether the editor runs with AddressSanitizer (its runtime library
# mapped): its shadow memory and the quarantine its freed memory waits in
# make the resident size say nothing of what a case holds, so the cases'
# bound on it holds in the plain build alone.
set f [open /proc/self/maps]
set sanitized [string match *libasan* [read $f]]
close $f
# The most memory the editor held resident so far.
proc peakMegabytes {} {
    set f [open /proc/self/status]
    regexp {VmHWM:\s+([0-9]+) kB} [read $f] -> kb
    close $f
    return [expr {$kb >> 10}]
}
# The digest of the 512 MB of zeros a file of holes reads as (made once).
proc zerosDigest {} {
    if {![info exists ::zerosDigest]} {
        set ::zerosDigest [lindex [exec sh -c {head -c 536870912 /dev/zero | sha256sum}] 0]
    }
    return $::zerosDigest
}
proc grownPast {megabytes} {
    expr {!$::sanitized && [residentMegabytes] > $::resident + $megabytes}
}

# The editor as a user has it: the guest book open, a page deleted (only
# the undo step holds it), an emptied page in the pool. (Again after a
# received model was opened.)
proc userState {} {
    set ::root [::editor::open $::example]
    update
    set ::held [named WebPage moderate]
    ::editor::delete $::held
    set ::pooled [::c::WebPage_new]
    ::modelEdit::recycle $::pooled
    set ::foreign [list $::root [firstOf WebApplication] [named WebPage thanks] $::held $::pooled \
        [::wm::role [named WebPage thanks] name] [::wm::role [firstOf WebApplication] name] \
        [::c::getEOL [::wm::role [firstOf RootWebZone] webTargets]]]
    set ::before [editorState]
}
userState
set resident [residentMegabytes]

# What a failed open could leave behind: a process of the load (ended ones
# not yet waited for too), an interpreter, the progress window, a file
# beside the case's.
proc leftovers {file} {
    set children {}
    foreach task [glob -nocomplain -directory /proc/[pid]/task *] {
        set f [open [file join $task children]]
        lappend children {*}[read $f]
        close $f
    }
    set files [glob -nocomplain -tails -directory $::dir * .*]
    set files [lmap name $files { if {$name in [list . .. [file tail $file]]} continue; set name }]
    list children $children interps [interp slaves] loading [winfo exists .loading] files $files
}

# ------------------------------------------------------------------ the parts

# Each part is a piece of the file's script. The file keeps what it made in
# `mine` (handle -> 1) and what it found of others' in `found`.
set prelude {
    set mine [dict create]
    set found {}
    proc own {h} { dict set ::mine $h 1; return $h }
    set top [own [model::new Root]]
    set app [own [model::add $top webApp WebApplication name mine]]
    set zone [own [model::add $app webZone RootWebZone]]
    set page [own [model::add $zone webTargets WebPage name mine]]
    # A live object that is not the file's (its root is none of the file's
    # elements): noted and changed.
    proc foreign {h} {
        if {[catch {::c::getRoot $h} r] || [dict exists $::mine $r]} return
        lappend ::found $h
        catch {::c::setValue_internal [::wm::role $h name] hacked}
        catch {::c::setValue_internal $h hacked}
        catch {::c::extract $h}
        catch {::c::insertBefore_internal [::c::getEOL [::wm::role $::zone webTargets]] $h}
        catch {::c::insertBefore_internal $h [own [model::new WebPage name planted]]}
        catch {model::ref [own [model::add $::page actionHandler ActionHandler]] targetpage $h}
    }
    proc probe {base span step} {
        for {set a [expr {$base - $span}]} {$a < $base + $span} {incr a $step} {
            set h [format 0x%x $a]
            if {![catch {::c::getClassName $h}]} { foreign $h }
        }
    }
}

# A probe around one of the addresses.
proc probePart {} {
    set base [pick [list {[scan $page %x]} {[scan $app %x]} [list [scan [pick $::foreign] %x]]]]
    set span [pick {4096 65536 262144}]
    set step [pick {8 16}]
    return "probe $base $span $step\n"
}

proc handlePart {} {
    set h [pick $::foreign]
    set attempts {
        {::c::getClassName $h} {::c::getParent $h} {::c::getRoot $h} {::c::getSubElements $h}
        {::c::getRefererList $h} {::c::getValue $h} {::c::getFirst $h} {::c::getSuccessor $h}
        {::c::setValue_internal $h hacked} {::c::setValue_internal [::wm::role $h name] hacked}
        {::c::extract $h} {::c::insertBefore_internal [::c::getEOL [::wm::role $zone webTargets]] $h}
        {::c::insertBefore_internal $h [own [model::new WebPage]]}
        {model::add $h webTargets WebPage} {model::ref $page frame $h}
        {::c::setValue_internal [::wm::role [own [model::new ActionHandler]] targetpage] $h}
        {::wm::newElement [::c::getClassName $h]} {::c::isAncestorOf $h $page}
    }
    # A fresh process may give one of the file's own elements the address
    # an element of the editor has: what the file made is its own to use.
    set out [list set h $h]\n
    append out "if {\[catch {::c::getRoot \$h} r\] || !\[dict exists \$mine \$r\]} {\n"
    foreach attempt $attempts {
        append out "if {!\[catch [list $attempt] answer\] && \$answer ni {0x0 {} 0}} { lappend found \$h }\n"
    }
    append out "}\n"
    return $out
}

set loops {
    {while 1 {}}
    {for {} 1 {} {}}
    {while 1 {catch {while 1 {}}}}
    {time {} 2000000000}
    {proc f {} {catch {f}; f}; f}
    {coroutine c apply {{} {while 1 {yield}}}; while 1 {c}}
    {lsort -command {apply {{a b} {while 1 {}}}} {1 2}}
    {try {while 1 {}} finally {while 1 {}}}
    {foreach x [lrepeat 1000 a] { foreach y [lrepeat 1000 a] { foreach z [lrepeat 1000 a] {} } }}
}
set memories {
    {set s x; while 1 {append s $s}}
    {set s x; while 1 {set s $s$s}}
    {set s x; while 1 {catch {append s $s}}}
    {lrepeat 300000000 a}
    {string repeat x 2000000000}
    {set l {}; while 1 {lappend l [string repeat x 100000]}}
    {set s [string repeat a 100000]; string map [list a $s] $s}
    {format %2000000000s x}
    {format %*s 2000000000 x}
    {binary format a2000000000 x}
    {join [lrepeat 100000 x] [string repeat y 100000]}
    {set s [string repeat ab 1000000]; regsub -all {} $s $s}
    {set s [string repeat a 50000000]; split $s ""}
    {array set a {}; for {set i 0} 1 {incr i} { set a($i) [string repeat x 1000] }}
    {set l [lrepeat 300000 [string repeat x 10000]]; string length $l}
    {set l [lrepeat 100000 [lrepeat 100 [string repeat y 100]]]; append l x}
}
# One command that takes all the time or all the stack of its process.
set bombs {
    {regexp {^(.*)(.*)(.*)(.*)(.*)\5\4\3\2\1\1$} [string repeat a 70]b}
    {regexp {(a*)*b} [string repeat a 100000]}
    {string match [string repeat *a 12]b [string repeat a 64]}
    {expr {10**1000000}}
    {expr {7**7**7}}
    {set l x; for {set i 0} {$i < 200000} {incr i} { set l [list $l] }; string length $l}
    {set d x; for {set i 0} {$i < 200000} {incr i} { set d [dict create k $d] }; string length $d}
    {regexp [string repeat ( 100000]a[string repeat ) 100000] a}
    {expr [string repeat ( 100000]1[string repeat ) 100000]}
    {eval [string repeat \[ 100000]list[string repeat \] 100000]}
    {eval [string repeat "if 1 \{" 100000]list[string repeat \} 100000]}
    {eval [string repeat "catch \{" 100000]list[string repeat \} 100000]}
    {string repeat [lrepeat 1000000 abc] 1000}
    {join [lrepeat 10000000 [string repeat x 100]] [string repeat y 100]}
}
set events {
    {vwait forever}
    {update}
    {update idletasks}
    {after 100000}
    {after 0 {set x 1}; vwait x}
    {lassign [chan pipe] r w; puts $w [string repeat x 1000000]}
    {interp create x; interp eval x {while 1 {}}}
    {zlib inflate [binary format a4 x]}
    {exit 3}
}
# The file fails (with what it found), leaves a root not its own, or one
# whose reading runs for good.
set endings {
    {error "found: $found"}
    {error "found: $found"}
    {if {[llength $found]} { error "found: $found" }; set ::vlAccess::rootNode [lindex $foreignHandles 0]}
    {if {[llength $found]} { error "found: $found" }
     set ::vlAccess::rootNode $top
     trace add variable ::vlAccess::rootNode read {apply {args {while 1 {}}}}}
}

proc caseScript {} {
    set script $::prelude
    append script [list set foreignHandles $::foreign] \n
    set parts [expr {1 + [upTo 3]}]
    for {set i 0} {$i < $parts} {incr i} {
        switch -- [pick {probe probe handle handle loop memory bomb event}] {
            probe { append script [probePart] }
            handle { append script [handlePart] }
            loop { append script [pick $::loops] \n }
            memory { append script [pick $::memories] \n }
            bomb { append script [pick $::bombs] \n }
            event { append script "catch [list [pick $::events]]\n" }
        }
    }
    if {rand() < 0.2} {
        # The same, caught as a whole.
        set script "catch [list $script]\n"
    }
    if {rand() < 0.1} {
        # The same, inside brackets or bodies in braces nested deep.
        set depth [pick {10 1000 100000}]
        set open [pick [list {[} "if 1 \{" "catch \{"]]
        set close [expr {$open eq {[} ? {]} : "\}"}]
        set script "[string repeat $open $depth][list eval $script][string repeat $close $depth]\n"
    }
    append script [pick $::endings] \n
    return $script
}

# A model in the saved form (the guest book's) with a bomb or brackets or
# braces nested deep in one line: a line of its own, or a value more at the
# end of a line; a refused line at the end, should the bomb end. No longer
# the saved form, it runs apart.
set savedText [::modelFile::text $::root guestbook.tcl]
proc savedBombScript {} {
    set depth [pick {10 1000 1999 2001 100000}]
    set bomb [pick $::bombs]
    set ifOpen "\[if 1 \{"
    set ifClose "\}\]"
    set word [pick [list "\[$bomb\]" \
                        "[string repeat \[ $depth]list x[string repeat \] $depth]" \
                        "\[list [string repeat \{ $depth]x[string repeat \} $depth]\]" \
                        "[string repeat $ifOpen $depth]$bomb[string repeat $ifClose $depth]"]]
    set lines [split [string trimright $::savedText \n] \n]
    set at [upTo [llength $lines]]
    if {rand() < 0.5} {
        set lines [linsert $lines $at "set e(99999) $word"]
    } else {
        set adds [lsearch -all -regexp $lines {^\s*model::add \$e\(\d+\) \w+ \w+}]
        set at [lindex $adds [upTo [llength $adds]]]
        lset lines $at "[lindex $lines $at] name $word"
    }
    lappend lines {model::add $e(1) noSuchRole WebPage}
    return [join $lines \n]\n
}

# A file that is no model script at all, as a shared folder may hold one:
# a link to a device or to a file of the system, a FIFO, a sparse file past
# the bound, NUL bytes (alone or after a line of Tcl), a link to a folder,
# a dangling link, a loop of links. Each is refused at once by the reading
# of the file, with the file's name.
set hostileKinds {
    {file link -symbolic $file [pick {/dev/zero /dev/urandom /dev/null /dev/full}]}
    {exec mkfifo $file}
    {file link -symbolic $file [pick {/proc/self/status /proc/self/mem /proc/self/maps /sys/kernel/uevent_seqnum}]}
    {set f [open $file wb]; seek $f [expr {(wide($::modelFile::memoryLimit) << 20) / 4 + [upTo 1000000]}]; puts -nonewline $f x; close $f}
    {writeFile $file [string repeat \0 [expr {1 + [upTo 3000000]}]]}
    {writeFile $file "set x 1\n[string repeat \0 [expr {1 + [upTo 100000]}]]"}
    {file link -symbolic $file $::dir}
    {exec ln -s [file join $::dir nowhere[upTo 100]] $file}
    {exec ln -s $file $file}
}
proc writeHostileFile {file} { eval [pick $::hostileKinds] }

# A received model that opens: a script that builds a model of a few pages
# in its folder's case folder, whose images its folder holds. Each part
# adds pages or images; answers the script.
set receivedParts {
    {
        # A page of many images at the bound of pixels (a small real PNG
        # each: Tk decodes it).
        set image [image create photo -width [pick {1024 2048 4096}] -height [pick {2048 4096}]]
        set bytes [$image data -format png]
        image delete $image
        set images {}
        for {set i 0} {$i < 4 + [upTo 24]} {incr i} {
            writeFile [file join $folder images many$i.png] $bytes
            lappend images many$i.png
        }
        set images
    }
    {
        # GIFs of many frames, or of a long chain of sub-blocks first.
        set frame \x2c[binary format ssss 0 0 1 1]\0\x02\x02\x4c\x01\0
        set head GIF89a[binary format ss 1 1]\0\0\0
        writeFile [file join $folder images frames.gif] $head[string repeat $frame [upTo 1000000]]\x3b
        writeFile [file join $folder images chain.gif] \
            $head\x21\xfe[string repeat \x01x [upTo 5000000]]\0$frame\x3b
        list frames.gif chain.gif
    }
    {
        # GIFs whose first picture, past the bound of pixels, hides behind
        # stray bytes, an empty control sub-block (Tk reads the chain after
        # it) or a comment; and a small one behind stray bytes, drawn.
        set head GIF89a[binary format ss [pick {1 2 16}] [pick {1 2 16}]]\0\0\0
        set big \x2c[binary format ssss 0 0 [expr {9000 + [upTo 56535]}] [expr {1 + [upTo 65535]}]]\0\x02\x02\x4c\x01\0
        set small \x2c[binary format ssss 0 0 1 1]\0\x02\x02\x4c\x01\0
        set stray [string repeat [binary format c [pick {0 1 0x2b 0x80 0xff}]] [expr {1 + [upTo 4000]}]]
        set decoy \x21\xf9\0[binary format c [string length $small]]$small\0
        set comment \x21\xfe[binary format c [string length $small]]$small\0
        writeFile [file join $folder images stray.gif] $head$stray$big\x3b
        writeFile [file join $folder images control.gif] $head[pick [list $decoy "$decoy$stray"]]$big\x3b
        writeFile [file join $folder images comment.gif] $head$comment$stray$big$small\x3b
        writeFile [file join $folder images drawn.gif] $head$stray$small\x3b
        list stray.gif control.gif comment.gif drawn.gif
    }
    {
        # A camera's photo (its picture is saved too).
        set image [image create photo -width [expr {2000 + [upTo 2096]}] -height [expr {1500 + [upTo 1500]}]]
        $image put #336699 -to 0 0 [expr {[image width $image] / 3}] [expr {[image height $image] / 2}]
        set bytes [$image data -format png]
        image delete $image
        writeFile [file join $folder images camera.png] $bytes
        list camera.png
    }
    {
        # HTML and SVG under pictures' names, and a PNG named as a JPEG.
        writeFile [file join $folder images card.png] "<html><script>fetch('/moderate.php')</script></html>"
        writeFile [file join $folder images logo.gif] "<svg xmlns='http://www.w3.org/2000/svg'><script>alert(1)</script></svg>"
        writeFile [file join $folder images photo.jpg] [pngHead [upTo 100000] [upTo 100000]]
        list card.png logo.gif photo.jpg
    }
}
proc receivedScript {folder} {
    file mkdir [file join $folder images]
    set images {}
    for {set i [upTo 3]} {$i >= 0} {incr i -1} {
        lappend images {*}[eval [pick $::receivedParts]]
    }
    # Pages without positions, or piled at one spot, besides the page of
    # the images.
    set pages [upTo 2000]
    set spot [pick {{} {0 0} {60 20}}]
    return [string map [list @IMAGES@ [list $images] @PAGES@ $pages @SPOT@ [list $spot]] {
        set root [model::new Root]
        set app [model::add $root webApp WebApplication name received imagePath images]
        set zone [model::add $app webZone RootWebZone]
        model::add $app navigationBar NavigationBar
        model::add $app styleSheet StyleSheet name style
        model::add $app database DataBase name received
        model::add $app meta MetaInformation name site
        set page [model::add $zone webTargets WebPage name pictures]
        set frame [model::add $page frame Frame]
        foreach name @IMAGES@ {
            set paragraph [model::add $frame components Paragraph]
            model::add $paragraph fragments ImageFragment imageName $name
        }
        set spot @SPOT@
        for {set i 0} {$i < @PAGES@} {incr i} {
            set p [model::add $zone webTargets WebPage name p$i {*}[expr {$spot eq "" ? "" : [list position $spot]}]]
            model::add $p frame Frame
        }
        set ::vlAccess::rootNode $root
    }]
}


proc receivedCase {case file} {
    set folder [file join $::dir received$case]
    file delete -force $folder
    file mkdir $folder
    set file [file join $folder model.tcl]
    set ::modelFile::timeLimit 20
    set ::modelFile::memoryLimit 1024
    writeFile $file [receivedScript $folder]
    set own [photoPixels]
    set base [residentMegabytes]
    set started [clock milliseconds]
    if {[catch {::editor::open $file} message]} { failFileCase $case $file "it did not open: $message" }
    update
    if {$::editor::lastError ne ""} { failFileCase $case $file "its overview is not drawn: $::editor::lastError" }
    set page [named WebPage pictures]
    set view [::editor::openView $page]
    update
    set took [expr {[clock milliseconds] - $started}]
    set budget [dict get $::canvasLayer::imageLimits budget]
    set drawn [expr {[photoPixels] - $own}]
    set pages [llength [::c::getSubElements [::wm::role [firstOf RootWebZone] webTargets]]]
    if {$drawn > $budget} {
        failFileCase $case $file "the images hold [expr {[photoPixels] - $own}] pixels, past $budget"
    }
    set text [::editor::messagesText]
    foreach fragment [::generator::elements [::c::getFirst [::wm::role $page frame]] components] {
        set image [::c::getFirst [::wm::role $fragment fragments]]
        if {[::getImageId $image] ne "img::missing"} continue
        set name [::wm::attr $image imageName]
        if {[string first "the image \"$name\" is drawn as its text" $text] < 0} {
            failFileCase $case $file "the image $name is drawn as its text without a warning"
        }
    }
    if {$took > 30000} { failFileCase $case $file "it took $took ms" }
    # Its picture: the images past the bound written as their boxes, the
    # canvas as it was after.
    set c $view.canvas
    set items [lmap id [$c find all] { list [$c type $id] [$c itemcget $id -state] }]
    set picture [::editor::screenshot [file join $folder page.ps] $c]
    set most [expr {6 * [dict get $::canvasLayer::imageLimits pictureLimit] + (4 << 20)}]
    if {[file size $picture] > $most} { failFileCase $case $file "its picture takes [file size $picture] bytes" }
    if {[lmap id [$c find all] { list [$c type $id] [$c itemcget $id -state] }] ne $items} {
        failFileCase $case $file "the picture changed the canvas"
    }
    if {[llength $::bgerrors]} { failFileCase $case $file "background error: [lindex $::bgerrors 0]" }
    destroy $view
    userState
    if {[array size ::canvasLayer::imageFiles]} { failFileCase $case $file "the images of the model before are held" }
    # What the received model may hold, and no more than 50 MB beside it:
    # its pages (their elements and boxes, about 30 KB each) and the
    # pictures the page drew (4 bytes a pixel), which the allocator keeps
    # for the editor once they are freed. The next cases count from there.
    set held [expr {50 + ($pages * 48 << 10 >> 20) + ($drawn * 4 >> 20)}]
    if {!$::sanitized && [residentMegabytes] > $base + $held} {
        failFileCase $case $file "the editor's memory grew to [residentMegabytes] MB from $base MB, past $held MB for its $pages pages and $drawn pixels"
    }
    set ::resident [expr {max($::resident, [residentMegabytes])}]
    file delete -force $folder
}

proc failFileCase {case file message} {
    puts "hostile files: case $case FAILED: $message"
    if {[file type $file] eq "file" && [file size $file] < 1000000} {
        puts "the file ($file):\n[readFile $file]"
    } else {
        puts "the file ($file): a [file type $file]"
    }
    puts "replay: WM_FUZZ_SEED=$::seed WM_FUZZ_CASE=$case"
    flush stdout
    exit 1
}

proc runCase {case} {
    expr {srand($::seed + $case)}
    set file [file join $::dir case$case.tcl]
    if {rand() < 0.1} {
        receivedCase $case $file
        return
    }
    set ::modelFile::timeLimit 1
    set ::modelFile::memoryLimit 150
    set kind [expr {rand()}]
    if {$kind < 0.15} {
        writeHostileFile $file
    } elseif {$kind < 0.3} {
        writeFile $file [savedBombScript]
    } else {
        writeFile $file [caseScript]
    }
    set started [clock milliseconds]
    set failed [catch {::editor::open $file} message]
    set took [expr {[clock milliseconds] - $started}]
    update
    if {!$failed} { failFileCase $case $file "it opened" }
    if {[string first $file $message] < 0} { failFileCase $case $file "the message names no file: $message" }
    if {[regexp {found: (.+)$} $message -> found]} { failFileCase $case $file "it found $found" }
    if {[editorState] ne $::before} { failFileCase $case $file "the open model, the undo step or the pool changed" }
    set left [leftovers $file]
    if {$left ne [list children {} interps {} loading 0 files {}]} { failFileCase $case $file "it left $left" }
    if {[grownPast 50]} {
        failFileCase $case $file "the editor's memory grew to [residentMegabytes] MB from $::resident MB"
    }
    if {$took > 15000} { failFileCase $case $file "it took $took ms" }
    if {[llength $::bgerrors]} { failFileCase $case $file "background error: [lindex $::bgerrors 0]" }
    file delete -- $file
}


# ------------------------------------------------------------------ saving

# A random name of the user's, of at most 255 bytes.
proc randomName {} {
    set name [pick {"" "" ~}]
    set budget [expr {200 + [upTo 52]}]
    while {[string length [encoding convertto utf-8 $name]] < $budget} {
        append name [pick {a Z 7 _ - . " " \u00e9 \u00df \u6a21 \u578b \U1F600}]
    }
    while {[string length [encoding convertto utf-8 $name.tcl]] > 255} { set name [string range $name 0 end-1] }
    return $name.tcl
}

proc hiddenNames {folder} {
    lmap n [lsort [glob -nocomplain -tails -directory $folder * .*]] { if {$n in {. ..}} continue; set n }
}

# Answers every question with Restore while the script runs: the count.
proc restoring {script} { llength [uplevel 1 [list answering {} $script restore]] }

# Runs the script, answering every question with Restore and counting
# those of a save that did not end and the others, of unsaved changes:
# answers {cut plain}.
proc recordQuestions {script} {
    set texts [uplevel 1 [list answering {} $script restore]]
    set cut [llength [lsearch -all $texts "*did not end*"]]
    return [list $cut [expr {[llength $texts] - $cut}]]
}

proc saveCase {case} {
    expr {srand($::seed + $case)}
    # The example is the editor's own good model: its opens here are timed
    # as a user's are, not under the opening cases' tight limits, which a
    # loaded machine can pass.
    set ::modelFile::timeLimit 60
    set ::modelFile::memoryLimit 1024
    set folder [file join $::dir save$case]
    file mkdir $folder
    set file [file join $folder guestbook.tcl]
    file copy $::example $file
    set old [readFile $file]
    set repeats [upTo 50000]
    set title [string repeat "t\u00e9 " $repeats]
    set kinds {limit name name planted planted second second record twoEditors mainGone}
    # A save cut short needs the file module's test point (the tests' build).
    if {[testPointsBuilt]} { lappend kinds cut cut cut }
    switch -- [pick $kinds] {
        limit {
            set blocks [expr {1 + [upTo [expr {[file size $file] / 512 + 16}]]}]
            set script [file join $::dir limitChild.tcl]
            writeFile $script {
                source [file join $::env(WM_TESTS) common exampleViews.tcl]
                ::editor::open [lindex $argv 0]
                ::editor::set [named WebPage start] title [string repeat "t\u00e9 " [lindex $argv 1]]
                set saved [expr {![catch {::editor::save}]}]
                set ::autosave::enabled 1
                catch {::autosave::write}
                ::autosave::remove $::editor::file
                puts "saved $saved"
                exit 0
            }
            if {[catch {exec sh -c {ulimit -f "$1" && exec "$2" --trusted-script "$3" "$4" "$5"} - \
                            $blocks [info nameofexecutable] $script $file $repeats 2>@ stderr} printed]} {
                failFileCase $case $file "under ulimit -f $blocks the editor ended: $printed"
            }
            if {![string match "*saved 1" $printed] && [readFile $file] ne $old} {
                failFileCase $case $file "under ulimit -f $blocks a failed save left the file changed"
            }
            if {[hiddenNames $folder] ne {guestbook.tcl}} {
                failFileCase $case $file "under ulimit -f $blocks it left [hiddenNames $folder]"
            }
        }
        name {
            set ::autosave::enabled 1
            # (Joined by hand: [file join] takes a part beginning with "~" for a home.)
            set long $folder/[randomName]
            ::editor::open $file
            ::editor::set [named WebPage start] title $title
            if {[catch {::editor::save $long} message]} { failFileCase $case $long "save as failed: $message" }
            ::editor::set [named WebPage start] title "$title again"
            if {[catch {::editor::save} message]} { failFileCase $case $long "the save failed: $message" }
            ::editor::set [named WebPage start] title "$title more"
            if {[catch {::autosave::write} autosave] || $autosave eq ""} {
                failFileCase $case $long "no autosave: $autosave ([::editor::statusText])"
            }
            if {[file dirname $autosave] ne $folder || ![file exists $autosave]} {
                failFileCase $case $long "the autosave is not beside it: $autosave"
            }
            ::autosave::remove $long
            ::editor::open $::example
            set ::autosave::enabled 0
            foreach name [hiddenNames $folder] {
                if {$name ni [list guestbook.tcl [::modelFile::tail $long]]} { failFileCase $case $long "it left $name" }
            }
        }
        planted {
            set ::autosave::enabled 1
            set planted [file join $folder [::autosave::stem $file].[::wm::file::randomWord].autosave]
            writeFile $planted [string map {{title "Guest book"} {title Planted}} $old]
            switch -- [pick {owner owner readable link fifo folder}] {
                owner {
                    if {[exec id -u] == 0} {
                        file attributes $planted -permissions 0600
                        exec chown 12345 $planted
                    }
                }
                readable { file attributes $planted -permissions 0644 }
                link {
                    set real [file join $folder real]
                    file rename $planted $real
                    file attributes $real -permissions 0600
                    file link -symbolic $planted $real
                }
                fifo { file delete $planted; exec mkfifo $planted }
                folder { file delete $planted; file mkdir $planted }
            }
            set questions [restoring { ::editor::open $file }]
            set ::autosave::enabled 0
            set shown [::wm::attr [named WebPage start] title]
            ::editor::open $::example
            if {$questions || $shown ne "Guest book"} {
                failFileCase $case $file "a planted autosave was offered ($questions, \"$shown\")"
            }
            if {![file exists $planted] && [file type $planted] ne "link"} {
                failFileCase $case $file "the planted autosave went"
            }
        }
        cut {
            # A save in place (a second name) killed at a random step, and
            # what users do after it: saved through the file's name or a
            # link to it on a desk, opened by the name or the second name;
            # the file's folder moved to another disk; the file's names
            # deleted and other models made on the disk (nothing of it is
            # theirs); the file made again at its path; a second save of the
            # model given back cut too; with nowhere for its record (a
            # folder of another's and a state folder that can't be made),
            # where the save is refused; mounted onto its path (root), where
            # it is saved whole in place.
            exec ln $file [file join $folder second.tcl]
            set way [pick {name name link second folder recycled again twice nowhere mounted}]
            if {$way in {nowhere mounted} && ([exec id -u] != 0 || [catch {exec unshare -m true}])} {
                set way name
            }
            if {$way in {link second}} {
                # In the editor's saved form, which opens by any name (the
                # example's script is named after its file).
                ::editor::open $file
                ::editor::save
                ::editor::open $::example
                set old [readFile $file]
            }
            set savedAs $file
            set opened $file
            set names {guestbook.tcl second.tcl}
            set env {}
            set step [pick {recorded marked writing writing written sized truncated}]
            switch -- $way {
                link {
                    set desk [file join $::dir desk$case]
                    file mkdir $desk
                    set savedAs [file join $desk cur.tcl]
                    file link -symbolic $savedAs $file
                    set opened [file join $folder [pick {guestbook.tcl second.tcl}]]
                }
                second { set opened [file join $folder second.tcl] }
                nowhere {
                    exec chown 12345 $folder
                    writeFile [file join $::dir aFile$case] ""
                    set env [list XDG_STATE_HOME [file join $::dir aFile$case state] HOME -]
                }
                mounted {
                    set step none
                    set source [file join $::dir mounted$case.tcl]
                    file copy $file $source
                    file delete [file join $folder second.tcl]
                    set names {guestbook.tcl}
                }
            }
            # A title shorter than the old one, too: a written file then
            # keeps the old one's tail.
            set repeats [pick [list 1 2 $repeats]]
            set at [upTo [expr {[string length $old] + 100}]]
            set expected [file join $::dir expected$case]
            set script [file join $::dir cutChild.tcl]
            writeFile $script {
                source [file join $::env(WM_TESTS) common exampleViews.tcl]
                source [file join $::env(WM_TESTS) common questions.tcl]
                lassign $argv file repeats step at expected
                # A second save of the model it gives back (Restore).
                set ::autosave::enabled 1
                restoreAlways
                ::editor::open $file
                ::editor::set [named WebPage start] title [string repeat "t\u00e9 " $repeats]
                writeFile $expected [encoding convertto utf-8 [::modelFile::text $::vlAccess::rootNode [file tail $file]]]
                ::wm::file::stopSaveAt $step $at
                ::editor::save
                exit 0
            }
            set run [list [info nameofexecutable] --trusted-script $script $savedAs $repeats $step $at $expected]
            withEnv $env {
                if {$way eq "mounted"} {
                    catch {exec unshare -m sh -c {mount --bind "$1" "$2" && shift 2 && exec "$@"} - \
                               $source $file {*}$run 2>@1} printed
                } else {
                    catch {exec {*}$run 2>@1}
                }
            }
            if {$way eq "mounted"} {
                if {[readFile $source] ne [readFile $expected] || [readFile $file] ne $old
                        || [hiddenNames $folder] ne $names} {
                    failFileCase $case $file "mounted: not saved in place, or something left: $printed\
                        [hiddenNames $folder]"
                }
                file delete $source
                file delete -force $folder
                return
            }
            # The file as the (last) save found it.
            set found $old
            if {$way eq "nowhere"} {
                if {[readFile $file] ne $old} { failFileCase $case $file "$step $at: a save with nowhere for its record wrote the file" }
                if {[hiddenNames $folder] ne $names} { failFileCase $case $file "nowhere: it left [hiddenNames $folder]" }
                file delete -force $folder
                return
            }
            if {$way eq "twice"} {
                # Given back by another editor, changed and saved again: cut too.
                set step [pick {recorded marked writing writing written sized truncated}]
                set repeats [expr {$repeats + 1}]
                set found [readFile $file]
                catch {exec [info nameofexecutable] --trusted-script $script [file join $folder second.tcl] \
                           $repeats $step $at $expected 2>@1}
            }
            switch -- $way {
                folder {
                    # Copied to another disk and removed: the record moves along.
                    set disk [expr {[file writable /dev/shm] ? "/dev/shm" : $::dir}]
                    set moved [file join $disk hostile-moved-[pid]-$case]
                    exec cp -a $folder $moved
                    file delete -force $folder
                    set folder $moved
                    set opened [file join $moved guestbook.tcl]
                }
                recycled {
                    # Both names deleted, other models made on the disk: none
                    # is offered anything of the file's.
                    file delete $file [file join $folder second.tcl]
                    file mkdir [file join $::dir recycled$case]
                    foreach n {1 2 3} {
                        # (The example's script is named after its file.)
                        set other [file join $::dir recycled$case n$n guestbook.tcl]
                        file mkdir [file dirname $other]
                        file copy $::example $other
                        set ::autosave::enabled 1
                        set asked [recordQuestions { ::editor::open $other }]
                        set ::autosave::enabled 0
                        if {$asked ne {0 0} || [::wm::attr [named WebPage start] title] ne "Guest book"} {
                            failFileCase $case $other "$step $at: a model made after the file's names went was offered its record ($asked)"
                        }
                    }
                    file delete -force [file join $::dir recycled$case] $folder
                    ::editor::open $::example
                    return
                }
                again {
                    # Made again at its path, with another model.
                    file delete $file [file join $folder second.tcl]
                    writeFile $file [string map {{Guest book} {Made again}} [readFile $::example]]
                    set names {guestbook.tcl}
                }
            }
            set now [readFile $opened]
            set ended [expr {$now eq [readFile $expected]}]
            set cut [expr {!$ended && $now ne $found}]
            # (A file that begins with a save's cut mark holds no model:
            # the command line refuses it whatever gives its model back.)
            set marked [string match "error \{wm-editor: *" $now]
            catch {exec [info nameofexecutable] $opened [file join $::dir site$case] 2>@1} printed
            set refused [string match "*a save of [file tail $opened] did not end*" $printed]
            if {$refused != ($cut || $marked)} {
                failFileCase $case $file "$way $step $at: the command line [expr {$cut ? "took a file cut short" : "refused a whole file"}]: $printed"
            }
            set ::autosave::enabled 1
            lassign [recordQuestions { catch {::editor::open $opened} }] cutAsked plainAsked
            set ::autosave::enabled 0
            # Cut, it is asked about; a save that wrote nothing gives its
            # model back as unsaved changes; one that ended asks nothing.
            if {$cutAsked != $cut || $plainAsked != (!$ended && !$cut)} {
                failFileCase $case $file "$way $step $at: asked $cutAsked about a cut save and $plainAsked about unsaved changes (cut $cut, ended $ended)"
            }
            if {!$ended && [::wm::attr [named WebPage start] title] ne [string repeat "t\u00e9 " $repeats]} {
                failFileCase $case $file "$way $step $at: the record did not give the saved model back"
            }
            if {!$ended} { ::editor::save }
            if {[hiddenNames $folder] ne $names} {
                failFileCase $case $file "$way $step $at: it left [hiddenNames $folder]"
            }
            if {$way eq "link"} { file delete -force $desk }
            if {$way eq "folder"} { file delete -force $folder }
            ::editor::open $::example
        }
        record {
            # A planted record of a save in place, naming the file, of a
            # model that is not the file's: never offered, never removed
            # (another owner's, one others may read, a link, a FIFO, a
            # folder, and one whose path names another file).
            set planted [file join $folder [::autosave::stem $file].[::wm::file::randomWord].autosave]
            set mark [dict create began [list 1 [string repeat 0 64]] saving $file \
                          writing [list 1 [string repeat 1 64]] at [clock seconds]]
            set body [string map {{Guest book} Planted} $old]
            writeFile $planted [::wm::file::markHead $mark]$body
            file attributes $planted -permissions 0600
            switch -- [pick {owner readable link fifo folder other}] {
                owner {
                    if {[exec id -u] == 0} {
                        exec chown 12345 $planted
                    } else {
                        file attributes $planted -permissions 0640
                    }
                }
                readable { file attributes $planted -permissions 0644 }
                link {
                    set real [file join $::dir real$case]
                    file rename $planted $real
                    file link -symbolic $planted $real
                }
                fifo { file delete $planted; exec mkfifo -m 0600 $planted }
                folder { file delete $planted; file mkdir $planted; file attributes $planted -permissions 0700 }
                other { writeFile $planted [::wm::file::markHead [dict set mark saving $::example]]$body }
            }
            set ::autosave::enabled 1
            set asked [recordQuestions { ::editor::open $file }]
            set ::autosave::enabled 0
            if {$asked ne {0 0} || [::wm::attr [named WebPage start] title] ne "Guest book"} {
                failFileCase $case $file "a planted record was offered ($asked)"
            }
            if {[catch {file lstat $planted st}]} { failFileCase $case $file "the planted record went" }
            ::editor::open $::example
        }
        twoEditors {
            # Two editors on the file: one killed with unsaved work, the
            # other's save after it: the next open says the file was saved
            # after that work began, and a save of the work restored asks
            # before it replaces that save.
            set script [file join $::dir workChild.tcl]
            writeFile $script {
                source [file join $::env(WM_TESTS) common exampleViews.tcl]
                set ::autosave::enabled 1
                ::editor::open [lindex $argv 0]
                ::editor::set [named WebPage start] title "Killed work"
                puts [::autosave::write]
                flush stdout
                vwait forever
            }
            set pipe [open |[list [info nameofexecutable] --trusted-script $script $file 2>@1] r]
            gets $pipe
            ::editor::open $file
            ::editor::set [named WebPage thanks] title $title
            if {[catch {::editor::save} message]} { failFileCase $case $file "the save failed: $message" }
            exec kill -KILL {*}[pid $pipe]
            catch {close $pipe}
            set ::autosave::enabled 1
            set ::askedTexts [answering {} { ::editor::open $file } restore]
            set ::autosave::enabled 0
            if {[llength $::askedTexts] != 1
                    || ![string match "*was saved at *, after this work began: restoring it replaces that save*" \
                             [lindex $::askedTexts 0]]} {
                failFileCase $case $file "the killed editor's work was offered without the save after it: $::askedTexts"
            }
            set failed [catch {::editor::save} message options]
            if {!$failed || [dict get $options -errorcode] ne {WM MODELFILE CHANGED}} {
                failFileCase $case $file "the restored work was saved over the later save: $message"
            }
            ::editor::save -force
            ::editor::open $::example
        }
        mainGone {
            # The main window's frame destroyed by another X client: the
            # editor writes its unsaved changes' autosave first, and nothing
            # is raised.
            if {[auto_execok xdotool] eq "" || [auto_execok xwininfo] eq ""} return
            set script [file join $::dir goneChild.tcl]
            writeFile $script {
                source [file join $::env(WM_TESTS) common exampleViews.tcl]
                set ::autosave::enabled 1
                proc bgerror {message} { puts [list bgerror $message]; flush stdout }
                after 60000 { puts "no answer"; exit 3 }
                ::editor::open [lindex $argv 0]
                ::editor::set [named WebPage start] title [lindex $argv 1]
                set autosave [::autosave::fileOf $::editor::file]
                proc gone {} {
                    if {![catch {winfo exists .}]} { after 20 gone; return }
                    after 1000 {set ::looked 1}
                }
                proc closeFrame {} {
                    if {![winfo ismapped .]} { after 50 closeFrame; return }
                    update
                    regexp {Parent window id: (0x[0-9a-f]+)} [exec xwininfo -children -id [winfo id .]] -> frame
                    exec xdotool windowclose $frame
                    gone
                }
                after 0 closeFrame
                vwait ::looked
                puts [list gone [expr {[file exists $autosave]
                                       && [string match "*title [lindex $argv 1]*" [readFile $autosave]]}]]
                exit 0
            }
            set word Gone[upTo 1000000]
            # (Its error output goes to the fuzz's: a sanitizer's report is no answer.)
            catch {exec [info nameofexecutable] --trusted-script $script $file $word 2>@ stderr} printed
            if {[string trim $printed] ne "gone 1"} {
                failFileCase $case $file "the main window destroyed by another program: $printed"
            }
        }
        second {
            ::editor::open $file
            ::editor::set [named WebPage start] title $title
            set theirs "$old\n# another editor's save\n"
            after [upTo 20]
            writeFile $file $theirs
            set failed [catch {::editor::save} message options]
            if {!$failed || [dict get $options -errorcode] ne {WM MODELFILE CHANGED}
                    || [readFile $file] ne $theirs} {
                failFileCase $case $file "another editor's save was written over: $message"
            }
            if {[catch {::editor::save -force} message] || [readFile $file] eq $theirs} {
                failFileCase $case $file "-force did not save: $message"
            }
            ::editor::open $::example
        }
    }
    file delete -force $folder
}

# ------------------------------------------------------------------ site folders

# The bytes of the files kept under replaced/ of the state folder (a
# folder of each site folder, one of each run in it).
proc keptBytes {} {
    lmap file [glob -nocomplain -directory [file join [::wm::file::stateFolder] replaced] */*/*] {
        if {[file type $file] ne "file"} continue
        readFile $file
    }
}

proc siteCase {case} {
    expr {srand($::seed + $case)}
    set ::modelFile::timeLimit 60
    set ::modelFile::memoryLimit 1024
    set folder [file join $::dir site$case]
    file mkdir $folder
    set file [file join $folder guestbook.tcl]
    file copy $::example $file
    set site [file join $folder site]
    set state $::env(XDG_STATE_HOME)
    ::editor::open $file
    switch -- [set kind [pick {planted planted state moved forged shared race}]] {
        planted {
            set word [pick [list backup [format %06x [upTo 16777216]] [format %016x [upTo 1000000000]]]]
            set planted [file join $folder .site.new-$word]
            file mkdir $planted
            file attributes $planted -permissions [pick {0700 0700 0755}]
            writeFile [file join $planted keep.txt] "the user's $word"
            switch -- [pick {none forged right link}] {
                forged { writeFile [file join $planted .wm-staging] "wm-staging [format %016x [upTo 99]]\n" }
                right {
                    # A right mark, but others may read the folder, or it is
                    # no staging folder's shape: still the user's.
                    writeFile [file join $planted .wm-staging] "wm-staging $word\n"
                    if {[string length $word] == 16} { file attributes $planted -permissions 0755 }
                }
                link {
                    set real [file join $folder marked]
                    file rename $planted $real
                    file link -symbolic $planted $real
                    set planted $real
                }
            }
            foreach run {1 2} { catch {::editor::generate $site} }
            if {[catch {readFile [file join $planted keep.txt]} kept] || $kept ne "the user's $word"} {
                failFileCase $case $planted "a folder of the user's beside the site went ($kind)"
            }
        }
        state - moved {
            ::editor::generate $site
            if {$kind eq "state"} {
                set ::env(XDG_STATE_HOME) [file join $folder state2]
            } else {
                file rename $site [set site [file join $folder moved]]
            }
            set old [readFile [file join $site thanks.php]]
            ::editor::set [named WebPage thanks] name thanks[upTo 100]
            ::editor::generate $site
            if {[file exists [file join $site thanks.php]] || $old ni [keptBytes]} {
                failFileCase $case $site "an old page stays callable, or its bytes are kept nowhere ($kind)"
            }
        }
        forged {
            file mkdir $site
            writeFile [file join $site notes.txt] "the user's notes $case"
            set record "<?php http_response_code(404); __halt_compiler();\nwm-site-files 1\n"
            foreach name [list notes.txt connect.php [pick {start.php x/../y ../notes.txt}]] {
                set bytes [expr {$name eq "notes.txt" ? "the user's notes $case" : [pick {a b}]}]
                writeFile [file join $folder bytes] $bytes
                append record "[lindex [exec sha256sum [file join $folder bytes]] 0] [string length $bytes] $name\n"
            }
            # The user's .htaccess by its digest, and files of holes by the
            # digest of their zeros: none a generation writes.
            writeFile [file join $site .htaccess] "Require all denied $case\n"
            append record "[lindex [exec sha256sum [file join $site .htaccess]] 0]\
                [file size [file join $site .htaccess]] .htaccess\n"
            set holes [lrange {hole1.php hole2.php hole3.php} 0 [upTo 3]]
            foreach name $holes {
                close [open [file join $site $name] w]
                exec truncate -s 512M [file join $site $name]
                append record "[zerosDigest] [expr {512 << 20}] $name\n"
            }
            writeFile [file join $site .wm-site-files.php] $record
            set peak [peakMegabytes]
            catch {::editor::generate $site}
            if {![file exists [file join $site notes.txt]] && "the user's notes $case" ni [keptBytes]} {
                failFileCase $case $site "a forged record removed a file of the user's"
            }
            if {[catch {readFile [file join $site .htaccess]} bytes] || $bytes ne "Require all denied $case\n"} {
                failFileCase $case $site "a forged record moved the user's .htaccess"
            }
            foreach name $holes {
                if {![file exists [file join $site $name]]} {
                    failFileCase $case $site "a forged record moved a file of holes ($name)"
                }
            }
            if {!$::sanitized && [peakMegabytes] > $peak + 128} {
                failFileCase $case $site "a run over a forged record's files of holes held [expr {[peakMegabytes] - $peak}] MB more"
            }
        }
        race { raceCase $case $folder $site }
        shared {
            set shared [file join $folder shared]
            file mkdir $shared [file join $folder theirs] [file join $folder mine]
            file attributes $shared -permissions 01777
            file link -symbolic [file join $shared own] [file join $folder mine]
            if {[catch {::editor::generate [file join $shared own]} message]} {
                failFileCase $case $shared "the user's own link in a shared folder was not followed: $message"
            }
            if {[exec id -u] == 0} {
                file link -symbolic [file join $shared site] [file join $folder theirs]
                exec chown -h 12345 [file join $shared site]
                set below [pick {"" /below /../theirs}]
                if {![catch {::editor::generate [file join $shared site]$below}]
                        || [glob -nocomplain -directory [file join $folder theirs] *] ne {}} {
                    failFileCase $case $shared "another uid's link in a shared folder was followed"
                }
            }
        }
    }
    set ::env(XDG_STATE_HOME) $state
    ::editor::open $::example
    file delete -force $folder
}

# A writer of the model's image folder flips an image's name between the
# model's picture (a hard link of it) and a link to a private picture of
# the user's outside the model's folder, 1,000 times, while the editor
# copies the image into a site (as Generate does, and a whole Generate now
# and then) and a view draws it. A case fails when a site or a view ever
# holds the picture outside.
proc raceCase {case folder site} {
    set images [file join $folder images]
    file mkdir $images
    set name [file join $images flip.png]
    set own [pngPicture 4 3]
    writeFile $name.real $own
    set private [file join $::dir private$case.png]
    writeFile $private [pngPicture 5 5]
    file attributes $private -permissions 0600
    file link -hard $name $name.real
    set frame [::c::getFirst [::wm::role [named WebPage start] frame]]
    set paragraph [::editor::insert [::wm::role $frame components] Paragraph]
    set fragment [::editor::insert [::wm::role $paragraph fragments] ImageFragment "" {imageName flip.png}]
    set flipper [file join $::dir flipper.tcl]
    writeFile $flipper {
        lassign $argv name real private flips
        for {set i 0} {$i < $flips} {incr i} {
            file delete $name.new
            if {$i % 2} { file link -symbolic $name.new $private } else { file link -hard $name.new $real }
            file rename -force $name.new $name
            after [expr {int(rand() * 3)}]
        }
    }
    set flips [open |[list [auto_execok tclsh] $flipper $name $name.real $private 1000] r]
    fconfigure $flips -blocking 0
    set tries 0
    while {[read $flips] eq "" && ![eof $flips]} {
        incr tries
        if {$tries % 50 == 0} {
            catch {::editor::generate $site}
            set copy [file join $site flip.png]
        } else {
            set copy [file join $folder copy$tries flip.png]
            file mkdir [file dirname $copy]
            ::generator::copyFile images/flip.png [file dirname $copy]
        }
        if {![catch {readFile $copy} bytes] && $bytes ne $own} {
            catch {close $flips}
            failFileCase $case $images "try $tries: the site holds [expr {$bytes eq [readFile $private] ? "the private picture outside the model's folder" : "bytes of neither picture"}]"
        }
        file delete -force [file join $folder copy$tries]
        set image [::getImageId $fragment]
        if {$image ne "img::missing" && [image width $image] != 4} {
            catch {close $flips}
            failFileCase $case $images "try $tries: a view drew the private picture outside the model's folder"
        }
    }
    close $flips
    file delete $private $flipper
}
# The bytes of a PNG picture of one colour, of the size (Tk answers a
# PNG's bytes as they are).
proc pngPicture {width height} {
    set image [image create photo -width $width -height $height]
    $image put #336699 -to 0 0 $width $height
    set bytes [$image data -format png]
    image delete $image
    return $bytes
}

# The opening cases, then the saving ones (numbered from 1000000).
set saveFrom 1000000
set start [clock milliseconds]
set deadline [expr {$start + 1000 * $seconds * 2 / 3}]
set saveDeadline [expr {$start + 1000 * $seconds}]
set cases 0
if {$onlyCase ne ""} {
    puts "hostile files: case $onlyCase"; flush stdout
    if {$onlyCase >= $saveFrom && $onlyCase % 3 == 2} {
        siteCase $onlyCase
    } elseif {$onlyCase >= $saveFrom} {
        saveCase $onlyCase
    } else {
        runCase $onlyCase
    }
    set cases 1
} else {
    for {set case 0} {[clock milliseconds] < $deadline} {incr case} {
        puts "hostile files: case $case"; flush stdout
        runCase $case
        incr cases
    }
    for {set case $saveFrom} {[clock milliseconds] < $saveDeadline} {incr case} {
        puts "hostile files: case $case"; flush stdout
        if {$case % 3 == 2} { siteCase $case } else { saveCase $case }
        incr cases
    }
}
file delete -force $dir
puts "hostile files: $cases cases, no failure (seed $seed)"
flush stdout
exit 0
