# openGrowth.test.tcl -- opening a model again and again keeps nothing of
# the models it replaced: the bytes the allocator has handed out
# (::wm::bytesInUse) after N and after 2N more opens are the same but for a
# few bytes an open, at two sizes of the model.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) model growthModel.tcl]

set dir [freshFolder openGrowth]
wm geometry . 1000x700+0+0

# Opens the file `count` times, each open drawing the model; answers the
# bytes in use after.
proc opens {file count} {
    for {set i 0} {$i < $count} {incr i} {
        ::editor::open $file
        update
    }
    return [::wm::bytesInUse]
}

test growth-open {the bytes in use do not grow with the number of opens of a model, at two sizes} -body {
    set out {}
    foreach units {50 200} {
        set file [::growthModel::scriptFile $dir $units]
        set elements [expr {$units * $::growthModel::each}]
        # What stays once (the pools of Tcl and of the allocator, the
        # spares the definition table keeps for the next model) is there
        # after the first opens; then N and 2N.
        opens $file 40
        set n 8
        set afterN [opens $file $n]
        set after2N [opens $file $n]
        # A model's worth of what each open kept (about twelve bytes an
        # element when the keys' properties stayed) is well over four.
        set perOpen [expr {($after2N - $afterN) / $n}]
        if {$perOpen > 4 * $elements} {
            lappend out "$units units ($elements elements): $afterN bytes after $n opens,\
                $after2N after [expr {2 * $n}], $perOpen an open"
        }
    }
    set out
} -result {}

file delete -force $dir
cleanupTests
