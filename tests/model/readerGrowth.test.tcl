# readerGrowth.test.tcl -- the opening of a saved model (read, not run)
# grows with the model and no faster: the work of reading a saved model of
# about 10,000 and of 40,000 elements.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) model growthModel.tcl]
source [file join $::env(WM_TESTS) common scriptProbes.tcl]

set dir [freshFolder readerGrowth]

test growth-reader "a saved model's reading grows linearly in its elements" -body {
    set counts {}
    foreach units {1670 6680} {
        set built [::modelFile::load [::growthModel::scriptFile $dir $units]]
        set file [::modelFile::save $built [file join $dir saved$units.tcl]]
        # The reader itself: a load also calls its watch, as often as the
        # time it takes allows.
        set text [::modelFile::readText $file]
        lappend counts [expr {$units * $::growthModel::each}] \
            [::growthModel::work { set read [::modelFile::native::read $text $file] }]
        # The model read is the one saved.
        if {[::modelFile::text $read] ne [::modelFile::text $built]} {
            error "the model read from $units units is not the one saved"
        }
    }
    ::growthModel::check "a saved model's reading" {*}$counts
} -result ""

file delete -force $dir
cleanupTests
