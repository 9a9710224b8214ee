# pageVariables.test.tcl -- the variables every generated file of the test
# sites uses at its top level (pageVariables.php reads them from the PHP's
# tokens): each is one of the site's own in the wm_ namespace, or one of
# the names the generator keeps for PHP and for the site's own code in the
# scope the file runs in (model/nameForms.def), or, where the model's names
# stand (a page's or an action's scope), a name of the model (a name its
# elements hold, or a variable of the PHP code the model holds itself). So a
# model name never becomes a variable the site's own code sets, and a name
# the generator keeps is kept in the scope that prints it: the set-up's
# (dbinit.php and the files it includes) or a page's (every other file:
# the pages, the actions they include, and what both include).
package require tcltest
namespace import ::tcltest::*

source [file join $::env(WM_TESTS) common guestbookSite.tcl]
foreach model {gallery shop club names files library booking photos courses} {
    source [file join $::env(WM_TESTS) site $model.tcl]
}
set work [file join [temporaryDirectory] pageVariablesTest]
set out [file join $work site]

# The names the generator keeps in each scope: PHP's in both, the page's
# and the set-up's each in its own; and the starts of the site's own.
set keptNames [dict create page {} setUp {}]
set keptStarts {}
set table [open [file join $::env(WM_SOURCE) model nameForms.def]]
foreach {- list name} [regexp -all -inline {WM_RESERVED_NAME\((\w+), (\w+)\)} [read $table]] {
    switch -- $list {
        PhpVariable { dict lappend keptNames page $name; dict lappend keptNames setUp $name }
        PageVariable { dict lappend keptNames page $name }
        SetUpVariable { dict lappend keptNames setUp $name }
        SitePrefix { lappend keptStarts $name }
    }
}
close $table

# The scopes a generated file runs in: the set-up's for dbinit.php and the
# files it includes, a page's for every other file (and for those the
# set-up includes too where another file includes them).
proc scopesOf {folder} {
    set included {}
    foreach file [glob -directory $folder -tails *.php] {
        set f [open [file join $folder $file]]
        set text [read $f]
        close $f
        dict set included $file [regexp -all -inline -- \
            {(?:require_once __DIR__ \. '/|[Ii]nclude\(['"])([^'"]+)} $text]
    }
    set scopes {}
    dict for {file names} $included {
        set scope [expr {$file eq "dbinit.php" ? "setUp" : "page"}]
        dict lappend scopes $file $scope
        foreach {- name} $names { dict lappend scopes $name $scope }
    }
    return $scopes
}

# The model's names: every text of its elements that could be a variable's
# name, and the variables of the PHP code it holds.
proc modelNames {root} {
    set names {}
    foreach element [elementsBelow $root] {
        foreach role [::c::getSubElements $element] {
            if {[::c::isAggregate $role] || [::c::getTypeName $role] ne "VLString"} continue
            set text [::wm::attr $element [::c::getRole $role]]
            if {[regexp {^[A-Za-z_][A-Za-z0-9_]*$} $text]} { dict set names $text 1 }
        }
        foreach entry $::metamodel::codeRoles {
            lassign $entry type role
            if {![::c::isSubtypeOf [::c::getTypeId $element] [::c::${type}_type]]} continue
            foreach {- name} [regexp -all -inline {\$([A-Za-z_][A-Za-z0-9_]*)} [::wm::attr $element $role]] {
                dict set names $name 1
            }
        }
    }
    return $names
}

# The variables of the site's files that are none of those in a scope the
# file runs in, each with the files that use it.
proc strangers {root} {
    freshOutput
    ::c::startProcessor_codeGen $root
    set names [modelNames $root]
    set scopes [scopesOf $::out]
    set found {}
    foreach file [lsort [glob -directory $::out *.php]] {
        foreach variable [exec php [file join $::env(WM_TESTS) site pageVariables.php] $file] {
            set kept 0
            foreach start $::keptStarts {
                if {[string match $start* $variable]} { set kept 1 }
            }
            foreach scope [lsort -unique [dict get $scopes [file tail $file]]] {
                if {$kept || $variable in [dict get $::keptNames $scope]} continue
                if {$scope eq "page" && [dict exists $names $variable]} continue
                dict lappend found $variable "[file tail $file] ($scope)"
            }
        }
    }
    return $found
}

test pageVariables-1 {every top-level variable of the test sites is the wm_ namespace's, a name kept in its file's scope or, in a page's, the model's} -body {
    set models [list guestbook [guestbook] \
                    todo [::modelFile::load [file join $::env(WM_SOURCE) examples todo.tcl]]]
    foreach model {gallery shop club names files library booking photos courses} {
        lappend models $model [$model]
    }
    set report {}
    foreach {model root} $models {
        set ::vlAccess::rootNode $root
        set found [strangers $root]
        if {[dict size $found]} { lappend report "$model: $found" }
    }
    join $report \n
} -cleanup {
    file delete -force $work
} -result {}

# The collector itself: a variable of a function's body or head is no
# page's; one a function takes in with "global", or names in $GLOBALS, is.
test pageVariables-2 {the collector tells page scope from a function's} -body {
    file mkdir $work
    set file [file join $work page.php]
    set f [open $file w]
    puts $f {<?php
$page = 1;
function f($param) { $local = 2; global $taken; $GLOBALS['named'] = 3; return function ($inner) use ($local) { return $inner; }; }
if (!function_exists('g')) { function g() { $alsoLocal = "{$page}"; } }
echo "$page {$shown}";
$after = 4;
?>}
    close $f
    exec php [file join $::env(WM_TESTS) site pageVariables.php] $file
} -cleanup {
    file delete -force $work
} -result [join {after named page shown taken} \n]

cleanupTests
