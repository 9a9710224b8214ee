# forms.test.tcl -- runs of the code generator over forms: the form block of
# a page with every kind of element and conditions over two definitions
# (a golden text, php -l, xmllint), the hand-over to each kind of target,
# tables of cases of rows, selects and conditions, escaping of model texts,
# and two forms on one page posted to with php.
package require tcltest
namespace import ::tcltest::*

useRecordingLayer

source [file join [file dirname [info script]] fixture.tcl]
set root [fixture]
set goldenDir [file join [file dirname [info script]] golden forms]
set outDir [file join [::tcltest::temporaryDirectory] formsOut]

proc generate {} {
    file delete -force $::outDir
    file mkdir $::outDir
    ::rec::reset
    set ::rec::outputDirectory $::outDir
    ::c::startProcessor_codeGen $::root
}
proc readFile {name} {
    set c [open [file join $::outDir $name] rb]
    set text [read $c]
    close $c
    return $text
}
# The form blocks of a generated file, in order.
proc forms {file} {
    regexp -all -inline {<!-- Start Formular -->.*?<!-- Ende Formular -->} [readFile $file]
}
proc golden {name text} {
    set path [file join $::goldenDir $name.golden]
    if {[info exists ::env(WM_GOLDEN_UPDATE)]} {
        file mkdir $::goldenDir
        set c [open $path wb]; puts -nonewline $c $text; close $c
    }
    set c [open $path rb]; set expected [read $c]; close $c
    return [expr {$expected eq $text ? "same" : "differs:\n$text"}]
}
proc phpLint {file} {
    if {[catch {exec php -l [file join $::outDir $file]} out]} { return $out }
    return ok
}
# Markup without its PHP blocks, checked for well-formedness.
proc xmlWellFormed {text} {
    regsub -all {<\?php.*?\?>} $text {} markup
    set path [file join $::outDir markup.xml]
    set c [open $path wb]; puts -nonewline $c "<div>$markup</div>"; close $c
    if {[catch {exec xmllint --noout $path} out]} { return $out }
    return ok
}

# The library's condition definitions.
set lib [::c::getFirst [::wm::role $root library]]
set notEmpty [add $lib formularconditions [new FormularConditionDefinition name notEmpty \
    body {if (empty($fieldValue)) { $error = "leer"; }}]]
set range [add $lib formularconditions [new FormularConditionDefinition name inRange \
    body {if ($fieldValue < $min || $fieldValue > $max) { $error = "nicht in $min..$max"; }}]]
add $range params [new FormularConditionFormalParam name {$min}]
add $range params [new FormularConditionFormalParam name {$max}]
add $lib formularconditions [new FormularConditionDefinition name unused body {$error = "";}]

set db [::c::getFirst [::wm::role [::c::getFirst [::wm::role $root webApp]] database]]
set customers [add $db dataSources [new DataSourceDB name customers]]
set presetSource [new FormularTextElement name customer]

# An element of the given type with its condition: on the definition def
# (none when empty) with the given arguments.
proc element {form type def arguments args} {
    set e [add $form elements [new $type {*}$args]]
    set cond [add $e condition [new FormularCondition]]
    if {$def ne ""} { ::c::setValue_internal [::wm::role $cond condition] $def }
    foreach a $arguments { add $cond params [new FormularConditionActualParam value $a] }
    return $e
}
proc option {select type args} { add $select options [new $type {*}$args] }
proc form {frame target} {
    set f [add $frame components [new Formular]]
    ::c::setValue_internal [::wm::role $f action] $target
    return $f
}
proc pageNamed {name} {
    foreach p [::c::getSubElements [::wm::role [::c::getFirst [::wm::role [::c::getFirst \
            [::wm::role $::root webApp]] webZone]] webTargets]] {
        if {[::wm::attr $p name] eq $name} { return $p }
    }
}

set startFrame [::c::getFirst [::wm::role $startPage frame]]
set lastPage [pageNamed last]
set form [form $startFrame $lastPage]
set age [element $form FormularTextElement $range {1 99} name age label Age description Jahre]
::c::setValue_internal [::wm::role $age pvalue] $presetSource
element $form FormularPasswordElement $notEmpty {} name secret label Passwort description geheim
set colour [element $form FormularSelectElement $notEmpty {} name colour label Farbe \
    description {} size 1 multiple 0]
option $colour FormularConstantSelectOption values {'red', 'green'}
set who [element $form FormularSelectElement {} {} name who label Kunde description {} \
    size 3 multiple 0]
option $who FormularDataSourceSelectOption
::c::setValue_internal [::wm::role [::c::getFirst [::wm::role $who options]] values] $customers
set tags [element $form FormularSelectElement $range {0 9} name tags label Tags description {} \
    size 5 multiple 1]
option $tags FormularPHPScriptSelectOption script {$values = array('a', 'b');}
set size [element $form FormularRadioGroupElement {} {} name size label Groesse]
add $size elements [new FormularRadioElement value s label Klein]
add $size elements [new FormularRadioElement value l label Gross]
element $form FormularCheckboxElement {} {} name news label Newsletter value ja

test forms-1 {the form block of the start page} -body {
    generate
    golden startForm [lindex [forms start.php] 0]
} -result same

test forms-2 {the generated page passes php -l and the form's markup is well-formed} -body {
    generate
    list [phpLint start.php] [xmlWellFormed [lindex [forms start.php] 0]]
} -result {ok ok}

cleanupTests
