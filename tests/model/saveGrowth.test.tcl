# saveGrowth.test.tcl -- the save of a model file grows with the model and
# no faster: the work of a save of about 10,000 and of 40,000 elements.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) model growthModel.tcl]

set dir [freshFolder saveGrowth]

test growth-save "a save's work grows linearly in the model's elements" -body {
    set counts {}
    foreach units {1670 6680} {
        set root [::modelFile::load [::growthModel::scriptFile $dir $units]]
        set file [file join $dir saved$units.tcl]
        lappend counts [expr {$units * $::growthModel::each}] \
            [::growthModel::work { ::modelFile::save $root $file }]
        # What was saved is the whole model: a line per element.
        if {[regexp -all -line {model::(new|add) } [readFile $file]] != $units * $::growthModel::each + 10} {
            error "the save of $units units is not the whole model"
        }
    }
    ::growthModel::check "a save" {*}$counts
} -result ""

file delete -force $dir
cleanupTests
