# childGrowth.test.tcl -- a model file that is a script, built by the
# model-building process, grows with the model it builds and no faster: the
# work of a script of about 10,000 and of 40,000 elements, both the
# building process's own (its procedure, run here to count it: the process
# reports no counts) and the editor's, which reads what the process wrote.
package require tcltest 2
namespace import ::tcltest::*
source [file join $::env(WM_TESTS) model growthModel.tcl]

set dir [freshFolder childGrowth]

test growth-child "a model script's building grows linearly in its elements" -body {
    set built {}
    set read {}
    foreach units {1670 6680} {
        set file [::growthModel::scriptFile $dir $units]
        set elements [expr {$units * $::growthModel::each}]
        set bytes [::modelFile::readBytes $file]
        lappend built $elements [::growthModel::work { set text [::modelFile::build $file $bytes] }]
        # The editor's part: the process runs, and its model is read (the
        # waits are left out of the count: their number is the process's
        # time).
        set steps [::model::steps]
        set root [::modelFile::load $file]
        lappend read $elements [list 1 [expr {[::model::steps] - $steps}]]
        if {[::modelFile::text $root [file tail $file]] ne $text} {
            error "the model built apart from $units units is not the script's"
        }
    }
    ::growthModel::check "a model script's building" {*}$built
    ::growthModel::check "a model script's building apart" {*}$read
} -result ""

file delete -force $dir
cleanupTests
