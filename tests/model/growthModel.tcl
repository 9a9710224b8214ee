# growthModel.tcl -- the model of the model-file growth tests: a model
# script of a number of units (a page with a heading and a list that reads a
# table, and an action whose success page names the page: six elements and
# two references each), and the work a script does counted both ways.
source [file join $::env(WM_TESTS) common growth.tcl]
source [file join $::env(WM_TESTS) common textFiles.tcl]

namespace eval ::growthModel {
    variable each 6  ;# elements a unit adds
}

# The text of a model script (not in the saved form: it loops) that builds
# the units.
proc ::growthModel::script {units} {
    return [string map [list @UNITS@ $units] {# A model of @UNITS@ pages, built in a loop.
set root [model::new Root]
set app [model::add $root webApp WebApplication name growth]
set zone [model::add $app webZone RootWebZone]
model::add $app navigationBar NavigationBar
model::add $app styleSheet StyleSheet name growth
model::add $app meta MetaInformation name growth
set db [model::add $app database DataBase name growth]
set table [model::add $db dataSources DataSourceDB name items]
model::add [model::add $table columns DBColumn] type DBInteger
for {set i 1} {$i <= @UNITS@} {incr i} {
    set x [expr {($i % 20) * 170}]
    set y [expr {($i / 20) * 240}]
    set page [model::add $zone webTargets WebPage name page$i position [list $x $y]]
    set frame [model::add $page frame Frame]
    model::add $frame components Heading text "Heading $i"
    model::ref [model::add $frame components ListOutputElement] dataSource $table
    set action [model::add $zone webTargets WebAction name action$i position [list $x [incr y 120]]]
    model::ref [model::add $action successpage ActionHandler] targetpage $page
}
set ::vlAccess::rootNode $root
}]
}

# Writes the script of the units into the folder; answers the file.
proc ::growthModel::scriptFile {dir units} {
    set file [file join $dir pages$units.tcl]
    writeFile $file [::growthModel::script $units]
    return $file
}

# Runs the script in the caller's frame; answers the Tcl commands it ran and
# the steps the model took, {commands steps}.
proc ::growthModel::work {script} {
    set steps [::model::steps]
    set commands [info cmdcount]
    uplevel 1 $script
    return [list [expr {[info cmdcount] - $commands}] [expr {[::model::steps] - $steps}]]
}

# Checks both counts of the work at two sizes (in elements) against the
# linear bound (::growth::check, which names both counts when one is over).
proc ::growthModel::check {name smallSize small bigSize big} {
    foreach what {"Tcl commands" "model steps"} a $small b $big {
        ::growth::check "$name ($what)" $smallSize $a $bigSize $b
    }
    return ""
}
