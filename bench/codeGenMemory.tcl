# codeGenMemory.tcl -- the resident size of the editor over many runs of the
# code generator on the test fixture, with the recording layer answering and
# every file written. Run inside the editor:
#     editor --trusted-script bench/codeGenMemory.tcl ?runs?
# It measures after ten warm-up runs and again after `runs` more (default
# 1000) and exits with status 1 when the size grew by more than 2 MB.
source [file join [file dirname [info script]] common.tcl]
source [file join $::env(WM_TESTS) codegen fixture.tcl]
useRecordingLayer

# One run; the log is emptied, the handles and properties the layer keeps
# stay (so every model object keeps its key, as in the editor).
proc run {root} {
    set ::rec::entries {}
    set ::rec::counts [dict create]
    ::c::startProcessor_codeGen $root
}

set runs [expr {[llength $argv] > 0 ? [lindex $argv 0] : 1000}]
set root [fixture]
set tmp [expr {[info exists ::env(TMPDIR)] ? $::env(TMPDIR) : "/tmp"}]
set ::rec::outputDirectory [file join $tmp codeGenMemory[pid]]
file mkdir $::rec::outputDirectory
for {set i 0} {$i < 10} {incr i} { run $root }
set before [::bench::residentKb]
for {set i 0} {$i < $runs} {incr i} { run $root }
set after [::bench::residentKb]
file delete -force $::rec::outputDirectory
set grown [expr {$after - $before}]
puts "code generator memory grew by $grown kB over $runs runs (from $before kB to $after kB; limit 2048 kB)"
exit [expr {$grown > 2048}]
