# viewGrowth.tcl -- how the time of a view grows with its parts: the
# database view on 1,000, 2,000 and 4,000 tables and the form-condition
# dialog on 1,250, 2,500 and 5,000 parameters, each under the recording
# layer and the canvas layer. The time per part should stay about flat
# (the growth exponent near 1). Run inside the editor under a display:
#     xvfb-run -a build/editor --trusted-script bench/viewGrowth.tcl ?scale?
# (scale multiplies the sizes, default 1; 0.25 for a quick look). The
# times are the process's processor time (user and system, from
# /proc/self/stat), which a machine shared with other work changes little.
# The canvas layer's dialog line also gives the time of a page scrolled
# (the mean of 50 pages down the rows): flat, whatever the rows.

set scale [expr {[llength $argv] > 0 ? [lindex $argv 0] : 1}]
source [file join [file dirname [info script]] common.tcl]
source [file join $::env(WM_TESTS) common scriptProbes.tcl]
source [file join [file dirname [info script]] rootViewModel.tcl]

proc ::bench::time {processor element} {
    ::canvasLayer::clear
    if {[llength [info commands ::dialogWindow::clear]]} { ::dialogWindow::clear }
    ::canvasLayer::clearMeasureCache
    set t [::bench::cpu]
    ::c::startProcessor_$processor $element
    update idletasks
    return [expr {[::bench::cpu] - $t}]
}

# The mean time of a page of the dialog scrolled, in microseconds.
proc ::bench::scroll {pages} {
    ::dialogWindow::yview moveto 0
    update idletasks
    set t [::bench::cpu]
    for {set i 0} {$i < $pages} {incr i} {
        ::dialogWindow::yview scroll 1 pages
        update idletasks
    }
    return [expr {double([::bench::cpu] - $t) / $pages}]
}

::editor::window
foreach layer {recording canvas} {
    ::scripts::loadLayer $layer
    if {$layer eq "canvas"} { set ::vlDraw::canvas .view.canvas }
    foreach {processor builder sizes} {
        dataBaseView {::bench::tables %d 5 40 200} {1000 2000 4000}
        fcDlg {::bench::parameters %d} {1250 2500 5000}
    } {
        set line "$processor, $layer layer:"
        set previous {}
        foreach n $sizes {
            set n [expr {max(1, int($n * $scale))}]
            set element [{*}[format $builder $n]]
            set us [::bench::time $processor $element]
            set scrolled ""
            if {$processor eq "fcDlg" && $layer eq "canvas"} {
                set scrolled [format ", a page scrolled %.1f ms" [expr {[::bench::scroll 50] / 1e3}]]
            }
            append line [format " %d parts %.2f s (%.1f us/part%s)" $n [expr {$us / 1e6}] \
                [expr {double($us) / $n}] $scrolled]
            if {$previous ne ""} {
                lassign $previous n0 us0
                append line [format " exponent %.2f;" [expr {log(double($us) / $us0) / log(double($n) / $n0)}]]
            } else {
                append line ";"
            }
            set previous [list $n $us]
        }
        puts $line
        flush stdout
    }
}
exit 0
