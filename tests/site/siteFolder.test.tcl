# siteFolder.test.tcl -- a site folder shared with the user's own files,
# other programs and other disks: a run stages its files on the site
# folder's device where no visitor can fetch them, removes only the files
# its own record names while they are what it wrote, names a file of the
# user's before it replaces it (its bytes kept in the state folder), and
# leaves nothing a later run does not remove when it is killed.
package require tcltest
namespace import ::tcltest::*

source [file join $::env(WM_TESTS) common guestbookSite.tcl]

set work [file join [temporaryDirectory] siteFolderTest-[pid]]
set out [file join $work site]
set model [file join [temporaryDirectory] siteFolderModel-[pid]]
file delete -force $model
file mkdir [file join $model images]
source [file join $::env(WM_TESTS) site siteFolderRun.tcl]
writeFile [file join $model images logo.gif] $gif

# A folder on another device than the scratch folder: /dev/shm is a tmpfs.
set other ""
if {[file isdirectory /dev/shm] && [file writable /dev/shm]} {
    file mkdir $work
    if {[deviceOf /dev/shm] != [deviceOf $work]} { set other [file join /dev/shm siteFolderTest-[pid]] }
}
testConstraint otherDevice [expr {$other ne ""}]
if {$other eq ""} { puts "siteFolder-1: skipped: no second device (/dev/shm is on the scratch folder's)" }
# A server of another user reading a staged file, as a web server would.
testConstraint otherUser [expr {[exec id -u] == 0 && [auto_execok setpriv] ne "" && [auto_execok php] ne ""}]
# A mount point in a namespace of our own.
set unshare [expr {[auto_execok unshare] ne "" && ![catch {exec unshare -rm true}]}]
testConstraint unshare $unshare
if {!$unshare} { puts "siteFolder-1.2: skipped: unshare -rm is not allowed here" }

test siteFolder-1 {a link to a folder on another device takes the whole site, staged beside it on its device where no other user reads it} -constraints otherDevice -body {
    file delete -force $work $other
    file mkdir $work [file join $other site]
    file link -symbolic $out [file join $other site]
    set ::root [guestbook]
    picture logo.gif
    set ::seen {}
    duringRun {
        set staged $::staged
        set ::seen [list [expr {[deviceOf $staged] == [deviceOf [file join $::other site]]}] \
                        [string equal [file dirname $staged] $::other] [modeOf $staged] \
                        [file exists [file join $staged connect.php]]]
        if {[testConstraint otherUser]} {
            lappend ::seen [exec setpriv --reuid=65534 --regid=65534 --clear-groups php -r \
                {echo @file_get_contents($argv[1]) === false ? "refused" : "read";} \
                [file join $staged connect.php]]
        }
        # The site's own server, asked for the staged file by the paths
        # that lead to it from the site's root (and for a page of the site
        # as it stands, which it serves).
        if {$::server ne ""} {
            foreach path [list "/../[file tail $staged]/connect.php" "/%2e%2e/[file tail $staged]/connect.php" \
                              /here.php] {
                lappend ::seen [exec php -r {
                    $c = stream_context_create(array("http" => array("ignore_errors" => true)));
                    @file_get_contents($argv[1], false, $c);
                    echo explode(" ", $http_response_header[0] ?? "x none")[1];
                } http://127.0.0.1:$::port$path]
            }
        }
    }
    # php -S over the site folder, when there is php.
    writeFile [file join $out here.php] "<?php echo 'here';"
    set ::server ""
    if {[auto_execok php] ne ""} {
        set probe [socket -server {} -myaddr 127.0.0.1 0]
        set ::port [lindex [fconfigure $probe -sockname] 2]
        close $probe
        set ::server [open |[list php -S 127.0.0.1:$::port -t $out 2>@1] r]
        for {set i 0} {$i < 100 && [catch {close [socket 127.0.0.1 $::port]}]} {incr i} { after 50 }
    }
    run $out
    plainRun
    list $::seen [whole $out] [file type $out] [files $other] [lines error]
} -cleanup {
    plainRun
    if {$::server ne ""} { exec kill [pid $::server]; catch {close $::server} }
    file delete -force $other
} -result [list [list 1 1 700 1 {*}[expr {[testConstraint otherUser] ? "refused" : ""}] \
                    {*}[expr {[auto_execok php] ne "" ? {404 404 200} : ""}]] 1 link site {}]

test siteFolder-1.1 {a folder inside the site folder a generation stages in is private and of a random name} -constraints unshare -body {
    # In a namespace of its own the site folder is a mount point: its
    # parent is on another device.
    file delete -force $work
    file mkdir $out
    set script [file join $work child.tcl]
    writeFile $script {
        source [file join $::env(WM_TESTS) common guestbookSite.tcl]
        lassign $::argv out model
        source [file join $::env(WM_TESTS) site siteFolderRun.tcl]
        set ::root [guestbook]
        picture logo.gif
        set ::seen {}
        duringRun {
            set staged $::staged
            set ::seen [list [file dirname $staged] [regexp {^\.wm-run-[0-9a-f]{16}$} [file tail $staged]] \
                            [modeOf $staged]]
        }
        run $out
        puts [list $::seen [whole $out] [files $out]]
        exit 0
    }
    set answer [exec unshare -rm sh -c {mount -t tmpfs none "$1" && exec "$2" --trusted-script "$3" "$1" "$4"} \
                    sh $out [info nameofexecutable] $script $model 2>@ stderr]
    lassign [lindex [split [string trim $answer] \n] end] seen whole names
    list [expr {[lindex $seen 0] eq [file normalize $out]}] [lrange $seen 1 end] $whole \
        [lsearch -all -inline $names .wm-*]
} -result {1 {1 700} 1 .wm-site-files.php}

test siteFolder-2 {a forged list with correct digests of the user's files, and a record not the user's own, keep them} -body {
    file delete -force $work
    file mkdir $out
    set ::root [guestbook]
    run $out
    set forged "<?php http_response_code(404); __halt_compiler();\n"
    foreach name {notes.txt index.html favicon.ico} {
        writeFile [file join $out $name] "the user's $name"
        set digest [lindex [exec sha256sum [file join $out $name]] 0]
        append forged "$digest [file size [file join $out $name]] $name\n"
    }
    writeFile [file join $out .wm-generated-files.php] $forged
    run $out
    # A record of another user's (or one others may write) in the state
    # folder is trusted with nothing either.
    set record [lindex [lmap f [glob -directory [file join [::wm::file::stateFolder] sites] *] {
        if {[lindex [split [readFile $f] \n] 1] ne [file normalize $out]} continue; set f
    }] 0]
    writeFile $record "wm-site-record 1\n[file normalize $out]\n$forged"
    file attributes $record -permissions 0620
    run $out
    list [lmap name {notes.txt index.html favicon.ico} { readFile [file join $out $name] }] \
        [llength [lines warning]] [string match "*not this user's own: the files it names stay*notes.txt*" \
                                       [lindex [lines warning] 0]] [lines {}]
} -result {{{the user's notes.txt} {the user's index.html} {the user's favicon.ico}} 1 1 {}}

test siteFolder-3 {a file another program saves during a run is none of the run's, and the next run keeps it; an image the model no longer names is none a record vouches for, and stays} -body {
    file delete -force $work
    file mkdir $out
    set ::root [guestbook]
    set paragraph [picture logo.gif]
    duringRun {
        # Saved as programs save: a new file renamed over the name.
        writeFile [file join $::out .notes.txt.new] "saved meanwhile"
        file rename -force [file join $::out .notes.txt.new] [file join $::out notes.txt]
    }
    run $out
    plainRun
    ::c::extract $paragraph
    run $out
    list [readFile [file join $out notes.txt]] [file exists [file join $out logo.gif]] [lines {}]
} -cleanup {
    plainRun
} -result {{saved meanwhile} 1 {}}

test siteFolder-4 {a site generated into its image folder keeps the user's images} -body {
    set ::root [guestbook]
    setValue $::guestbook::e(app) imagePath .
    set folder [file join $model imagesHere]
    file delete -force $folder
    file mkdir $folder
    writeFile [file join $folder logo.gif] $gif
    set kept $::model
    set ::model $folder
    try {
        set paragraph [picture logo.gif]
        run $folder
        set first [list [file exists [file join $folder start.php]] [lines warning]]
        ::c::extract $paragraph
        run $folder
    } finally {
        set ::model $kept
    }
    list $first [expr {[readFile [file join $folder logo.gif]] eq $gif}] [lines {}] [lines warning]
} -result {{1 {}} 1 {} {}}

test siteFolder-5 {the user's own file in the site folder is named before it is replaced, and its bytes are kept} -body {
    file delete -force $work
    file mkdir $out
    set ::root [guestbook]
    writeFile [file join $out connect.php] "the user's own"
    run $out
    set warning [lindex [lines warning] 0]
    regexp {kept in (.*)$} $warning -> kept
    # A file the run wrote and nobody changed is replaced without a word.
    run $out
    list [string match "the file connect.php of the output folder is none a generation wrote: it is replaced*" \
              [string range $warning [string length "warning: "] end]] \
        [readFile $kept] [string match [file join [::wm::file::stateFolder] replaced *] $kept] \
        [modeOf $kept] [lines warning]
} -result {1 {the user's own} 1 600 {}}

test siteFolder-5.1 {a site folder named below a plain file is refused naming that file as a file, which stays as it was} -body {
    file delete -force $work
    file mkdir $work
    writeFile [file join $work afile] "the user's own"
    set ::root [guestbook]
    set failed [catch {run [file join $work afile site]} message]
    list $failed [expr {[string first "\"[file join $work afile]\" is a file, no folder" $message] >= 0}] \
        [readFile [file join $work afile]] [files $work]
} -result {1 1 {the user's own} afile}

test siteFolder-6 {a run killed while staging leaves nothing the next run does not remove; while one lives, another into its folder does not begin} -body {
    file delete -force $work
    file mkdir $out
    set script [file join $work child.tcl]
    writeFile $script {
        source [file join $::env(WM_TESTS) common guestbookSite.tcl]
        lassign $::argv out model
        source [file join $::env(WM_TESTS) site siteFolderRun.tcl]
        set ::root [guestbook]
        picture logo.gif
        duringRun { puts "staged $::staged"; flush stdout; after 600000 }
        run $out
    }
    set child [open |[list [info nameofexecutable] --trusted-script $script $out $model 2>@ stderr] r]
    set line ""
    while {![string match "staged *" $line] && [gets $child line] >= 0} {}
    set staged [string range $line 7 end]
    # While its editor lives, a run into its folder is refused and leaves
    # its folder alone.
    set ::root [guestbook]
    set refused [catch {run $out} message]
    set alive [list $refused [string match "*is being written by another generation of this folder*" $message] \
                   [file isdirectory $staged] [lines {}]]
    exec kill -KILL [pid $child]
    catch {close $child}
    run $out
    set word [lindex [split [file tail $staged] -] end]
    list $alive [file exists $staged] \
        [expr {[lines {}] eq [list "Removed the staging folder $staged, which a generation that ended early left"]}] \
        [lsearch -all -inline [files [file dirname $out]] .site.new-*] \
        [file exists [file join [::wm::file::stateFolder] runs $word.lock]] [file exists [file join $out siteLock.php]]
} -result {{1 1 1 {}} 0 1 {} 0 0}

test siteFolder-7 {two editors with state folders of their own generating 1,500 pages and the guest book into one folder at once end with one whole site, or one says it failed} -body {
    file delete -force $work
    file mkdir $out
    set script [file join $work child.tcl]
    writeFile $script {
        source [file join $::env(WM_TESTS) common guestbookSite.tcl]
        lassign $::argv out model pages go
        source [file join $::env(WM_TESTS) site siteFolderRun.tcl]
        set ::root [guestbook]
        picture logo.gif
        set zone [::c::getFirst [::wm::role $::guestbook::e(app) webZone]]
        for {set i 0} {$i < $pages} {incr i} {
            set page [::guestbook::add $zone webTargets [::guestbook::new WebPage name page$i title "Page $i"]]
            ::guestbook::add $page frame [::guestbook::new Frame]
        }
        # The guest book's run starts when it is told to.
        while {$go ne "" && ![file exists $go]} { after 5 }
        if {[catch {run $out} message]} {
            puts "failed: $message"
        } else {
            puts done
        }
        exit 0
    }
    set rounds {}
    foreach round {1 2 3} {
        set go [file join $work go$round]
        set children {}
        foreach pages {1500 0} {
            set ::env(XDG_STATE_HOME) [file join $work state-$pages]
            lappend children $pages [open |[list [info nameofexecutable] --trusted-script $script $out $model $pages \
                                                 [expr {$pages ? "" : $go}] 2>@1] r]
        }
        unset ::env(XDG_STATE_HOME)
        # The guest book's run is let go once the large run has staged its
        # pages, at about the time that one moves them in.
        for {set i 0} {$i < 6000} {incr i} {
            set staged [glob -nocomplain -directory $work -type d .site.new-*]
            if {[llength $staged] == 1
                    && [llength [glob -nocomplain -directory [lindex $staged 0] *]] >= 1500 - 100 * $round} break
            after 10
        }
        writeFile $go ""
        set said {}
        foreach {pages child} $children {
            set text [string trim [read $child]]
            catch {close $child}
            # (A sanitizer's report may follow.)
            dict set said $pages [lindex [lsearch -all -inline -regexp [split $text \n] {^(done$|failed: )}] end]
        }
        set names [files $out]
        set bigPages [llength [lsearch -all -regexp $names {^page[0-9]+\.php$}]]
        # One whole site: every page of one model and none of the other's;
        # a run that did not say done said why.
        set whole [expr {[whole $out] && $bigPages in {0 1500}}]
        set sayings [lsort -unique [lmap {pages line} $said { regsub {^failed: .*} $line failed }]]
        lappend rounds [list $whole [expr {$sayings in {done {done failed}}}] \
                            [expr {[llength [lsearch -all -glob $names .site.new-*]] + [llength [glob -nocomplain -directory $work .site.new-*]]}]]
    }
    set rounds
} -result {{1 1 0} {1 1 0} {1 1 0}}

file delete -force $work $model
cleanupTests
