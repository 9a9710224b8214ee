# placementOpen.tcl -- File > Open of the guest book with pages appended
# without positions, as a model script that makes framed pages in a loop
# leaves them: the script (a copy of examples/guestbook.tcl and the loop)
# runs in the model-building process, then the overview's first drawing
# places the pages apart, a pile beside the example's placed pages. Prints
# per size the time of the whole open against the load's limit
# (::modelFile::timeLimit), the placement's passes and work a pass
# (::wm::placementWork), and whether the pages' positions are the ones kept
# below. Run inside the editor:
#     xvfb-run -a build/editor --trusted-script bench/placementOpen.tcl ?pages,...?
# (default 1000,2000,4000). `--digest` in front prints the positions'
# digests instead of comparing them. Exits 1 when an open failed or gave
# other positions than those kept.

source [file join [file dirname [info script]] common.tcl]

set printDigest [expr {[lindex $argv 0] eq "--digest"}]
if {$printDigest} { set argv [lrange $argv 1 end] }
set sizes [expr {[llength $argv] ? [split [lindex $argv 0] ,] : {1000 2000 4000}}]
foreach n $sizes {
    if {![string is digit -strict $n] || $n < 1 || $n > 100000} {
        puts stderr "placementOpen.tcl: a size is a count of pages from 1 to 100000, not \"$n\""
        exit 2
    }
}
# Whether an open failed or gave other positions than those kept.
set failed 0

# The positions the placement gave the root zone's targets (the example's
# and the pages, in their order, "name x y" a line) before its passes were
# made cheap for this case: the pages' count, the CRC-32 of those lines.
# Made once by the placement of that time, which took 1.2 / 8.2 / 91 s for
# the opens of these sizes (the last past the load's limit:
# WM_OPEN_SECONDS raised it).
set kept {
    1000 1f5ed8c3
    2000 599a7eb1
    4000 5147680c
}

# The model script: the guest book's copy, then n framed pages in its root
# zone, without positions.
proc ::bench::guestbookWithPages {folder n} {
    set file [file join $folder guestbook.tcl]
    file copy -force [file join $::env(WM_SOURCE) examples guestbook.tcl] $file
    set f [open $file a]
    puts $f "guestbook"
    puts $f [list for {set i 0} "\$i < $n" {incr i} {
        set page [::guestbook::add $::guestbook::e(zone) webTargets [::guestbook::new WebPage name page$i]]
        ::guestbook::add $page frame [::guestbook::new Frame]
    }]
    close $f
    return $file
}

# The root zone's targets and their positions, a line each.
proc ::bench::positions {} {
    set app [::c::getFirst [::wm::role $::vlAccess::rootNode webApp]]
    set zone [::c::getFirst [::wm::role $app webZone]]
    set lines {}
    foreach target [::generator::elements $zone webTargets] {
        lappend lines "[::wm::attr $target name] [::wm::attr $target position]"
    }
    return [join $lines \n]
}

# Measures the open of the guest book with n pages and prints its line.
proc ::bench::openOne {folder n} {
    set file [::bench::guestbookWithPages $folder $n]
    lassign [::wm::placementWork] work passes
    set started [clock microseconds]
    set failed [catch {::editor::open $file} message]
    set took [expr {([clock microseconds] - $started) / 1e6}]
    lassign [::wm::placementWork] workAfter passesAfter
    set passes [expr {$passesAfter - $passes}]
    set work [expr {$workAfter - $work}]
    if {$failed} {
        puts [format "%5d pages: not opened after %.2f s: %s" $n $took $message]
        set ::failed 1
        return
    }
    set digest [format %08x [zlib crc32 [::bench::positions]]]
    if {$::printDigest} {
        puts [format "%5d pages: %.2f s, positions' digest %s" $n $took $digest]
        return
    }
    set same [expr {![dict exists $::kept $n] ? "not kept" : [dict get $::kept $n] eq $digest ? "yes" : "NO"}]
    if {$same eq "NO"} { set ::failed 1 }
    puts [format "%5d pages: open %6.2f s (the load's limit %d s)  placement %9d passes, %5.1f work a pass  positions as kept: %s" \
              $n $took $::modelFile::timeLimit $passes [expr {double($work) / max($passes, 1)}] $same]
}

wm geometry . 1200x900+0+0
update
# The model scripts go into a folder of this run's own, made new by mktemp
# in the temporary folder, and removed however the run ends.
set folder [exec mktemp -d [file join [expr {[info exists ::env(TMPDIR)] ? $::env(TMPDIR) : "/tmp"}] placementOpen.XXXXXX]]
try {
    foreach n $sizes { ::bench::openOne $folder $n }
} finally {
    file delete -force $folder
}
exit $failed
