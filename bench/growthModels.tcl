# growthModels.tcl -- models of a wanted number of elements for the growth
# measure (bench/growth.tcl) and the model-file bench (bench/modelFile.tcl).
# Each builder answers {root element}: the model's root and the element
# whose view is measured. Needs bench/rootViewModel.tcl's helpers.
namespace eval ::bench {}

# Builds units with the script (which sees the unit's number in $i) until
# the model below the root holds about the wanted number of elements: the
# first unit is counted, the rest follow its size.
proc ::bench::grow {root wanted script} {
    set before [::bench::count $root]
    set i 1
    uplevel 1 [list set i $i]
    uplevel 1 $script
    set each [expr {max([::bench::count $root] - $before, 1)}]
    set units [expr {max(($wanted - $before) / $each, 1)}]
    for {set i 2} {$i <= $units} {incr i} {
        uplevel 1 [list set i $i]
        uplevel 1 $script
    }
}

# The overview's model: pages with a heading and a list reading a table,
# actions whose success page names a page, on a grid in the root zone
# wide enough that no two overlap (as the root view bench's model).
proc ::bench::overviewModel {wanted} {
    set root [::bench::newRoot]
    set zone [::bench::part $root webZone]
    set table [::bench::addNamed [::bench::part $root database] dataSources DataSourceDB items]
    ::bench::add [::bench::add $table columns DBColumn] type DBInteger
    ::bench::grow $root $wanted {
        set page [::bench::addNamed $zone webTargets WebPage page$i]
        ::bench::value $page position [list [expr {($i % 20) * 170}] [expr {($i / 20) * 240}]]
        set frame [::c::getFirst [::wm::role $page frame]]
        ::bench::value [::bench::add $frame components Heading] text "Heading $i"
        ::bench::value [::bench::add $frame components ListOutputElement] dataSource $table
        set action [::bench::addNamed $zone webTargets WebAction action$i]
        ::bench::value $action position [list [expr {($i % 20) * 170}] [expr {($i / 20) * 240 + 120}]]
        ::bench::value [::c::getFirst [::wm::role $action successpage]] targetpage $page
    }
    return [list $root $root]
}

# A page of headings and paragraphs (of one text fragment each).
proc ::bench::pageModel {wanted} {
    set root [::bench::newRoot]
    set page [::bench::addNamed [::bench::part $root webZone] webTargets WebPage page]
    set frame [::c::getFirst [::wm::role $page frame]]
    ::bench::grow $root $wanted {
        ::bench::components $frame 2
    }
    return [list $root $page]
}

# A database of tables of 20 columns each, on a grid.
proc ::bench::databaseModel {wanted} {
    set root [::bench::newRoot]
    set db [::bench::part $root database]
    ::bench::grow $root $wanted { ::bench::table $db $i 20 10 400 }
    return [list $root $db]
}

# A new model whose application, style sheet, meta information and
# database have names (the site's generation needs them).
proc ::bench::newRoot {} {
    set root [::wm::newElement Root]
    ::bench::value [::bench::app $root] name bench
    foreach part {styleSheet meta database} {
        ::bench::value [::bench::part $root $part] name bench
    }
    return $root
}

# Components of a page or frame: headings and paragraphs of one text
# fragment, n in all.
proc ::bench::components {frame n} {
    for {set i 0} {$i < $n} {incr i} {
        if {$i % 2} {
            set para [::bench::add $frame components Paragraph]
            ::bench::value [::bench::add $para fragments TextFragment] value "Paragraph $i"
        } else {
            set heading [::bench::add $frame components Heading]
            ::bench::value $heading text "Heading $i"
            ::bench::value $heading level [expr {1 + $i % 3}]
        }
    }
}
