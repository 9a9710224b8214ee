# openGrowth.test.tcl -- opening a model again and again keeps nothing of
# the models it replaced: the bytes the allocator has handed out
# (::wm::bytesInUse) rise by no more than a few bytes an open over rounds of
# opens (the least rise of the rounds), at two sizes of the model.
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

# The rise of the bytes in use an open, over `n` opens, measured `times`
# times in a row; answers the rises. What each open keeps is in every one of
# them; a pool's high-water mark is not: Tcl's allocator takes its memory
# from the C library about 16 KB at a time and keeps it, and on a busy
# machine an open now and then meets more pending events than before and
# takes one more block, once.
proc rises {file n times} {
    set out {}
    set before [::wm::bytesInUse]
    for {set i 0} {$i < $times} {incr i} {
        set after [opens $file $n]
        lappend out [expr {($after - $before) / $n}]
        set before $after
    }
    return $out
}

test growth-open {the bytes in use do not grow with the number of opens of a model, at two sizes} -body {
    set out {}
    foreach units {50 200} {
        set file [::growthModel::scriptFile $dir $units]
        set elements [expr {$units * $::growthModel::each}]
        # What stays once (the pools of Tcl and of the allocator, the
        # spares the definition table keeps for the next model) is there
        # after the first opens; then four rounds of 8, the least rise of
        # them counted.
        opens $file 40
        set n 8
        set rises [rises $file $n 4]
        # A model's worth of what each open kept (about twelve bytes an
        # element when the keys' properties stayed) is well over four.
        if {[tcl::mathfunc::min {*}$rises] > 4 * $elements} {
            lappend out "$units units ($elements elements): $rises bytes an open over\
                rounds of $n opens"
        }
    }
    set out
} -result {}

file delete -force $dir
cleanupTests
