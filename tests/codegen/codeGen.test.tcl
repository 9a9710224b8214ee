# codeGen.test.tcl -- runs of the code generator inside the real editor, on a
# small model built through the ::c commands, with the recording layer
# answering the generator's questions: the one output-directory question
# between the passes, the files and their order, globals.php, runs without
# an output directory, failing script calls and misfitting subtrees.
package require tcltest
namespace import ::tcltest::*

useRecordingLayer

source [file join $::env(WM_TESTS) codegen fixture.tcl]
set root [fixture]

set outDir [file join [::tcltest::temporaryDirectory] codeGenOut]
proc generate {{directory ""}} {
    file delete -force $::outDir
    file mkdir $::outDir
    ::rec::reset
    set ::rec::outputDirectory $directory
    ::c::startProcessor_codeGen $::root
}
proc files {} { lsort [glob -nocomplain -tails -directory $::outDir *] }
proc contents {} {
    set out {}
    foreach f [files] {
        set c [open [file join $::outDir $f] rb]
        lappend out $f [read $c]
        close $c
    }
    return $out
}
set allFiles {GlobalFrame.php connect.php globals.php inner.php last.php navigationbar.php site.dat.php siteHelpers.php start.php style.css}

test codeGen-1 {one output-directory question, after every first-pass call and before the second pass} -body {
    generate $outDir
    set log [::rec::log]
    set names [lmap e $log {lindex $e 0}]
    set at [lsearch -exact $names outputDirectory::getOutputDirectory]
    list [llength [lsearch -all -exact $names outputDirectory::getOutputDirectory]] \
        [lsort -unique [lrange $names 0 $at-1]] [lindex $names $at+1] [files]
} -result [list 1 {vlProperty::get vlProperty::set} c::evalSimplePathExpression $allFiles]

# (after the lines that answer a direct request of the file)
test codeGen-2 {globals.php holds the roles, each quoted, in the order of the model} -body {
    generate $outDir
    set text [dict get [contents] globals.php]
    string range $text [string last "<?php\n" $text] end
} -result "<?php\n\$WebRolle_Array = Array('admin', 'guest');\n?>\n"

test codeGen-3 {a second run writes the same bytes} -body {
    generate $outDir
    set first [contents]
    generate $outDir
    expr {[contents] eq $first}
} -result 1

test codeGen-4 {an empty output directory: no file, one question, the second pass still asks} -body {
    generate ""
    set names [lmap e [::rec::log] {lindex $e 0}]
    list [files] [llength [lsearch -all -exact $names outputDirectory::getOutputDirectory]] \
        [llength [lsearch -all -exact $names getErrorLink]]
} -result {{} 1 3}

# A failing call ends the command with the script's error and leaves no file
# of the run, however many it had written (the last three fail after the
# navigation bar, the style sheet, the meta information, the global frame
# and one, two or three pages).
set failures {
    outputDirectory::getOutputDirectory 1 {}
    getStyleSheetBlock 1 {}
    getErrorLink 1 {}
    getErrorLink 2 {}
    getErrorLink 3 {}
}
set n 0
foreach {proc call written} $failures {
    test codeGen-5.[incr n] "call $call of $proc fails" -body {
        file delete -force $::outDir
        file mkdir $::outDir
        ::rec::reset
        set ::rec::outputDirectory $::outDir
        ::rec::failOn $proc $call "no answer"
        list [catch {::c::startProcessor_codeGen $::root} msg] $msg [files]
    } -result [list 1 "Error during function execution: Error while executing command: no answer" \
                   $written]
}

test codeGen-6 {the run after a failed one writes every file} -body {
    ::rec::reset
    ::rec::failOn getErrorLink 2 "no answer"
    set ::rec::outputDirectory $::outDir
    catch {::c::startProcessor_codeGen $::root}
    generate $outDir
    files
} -result $allFiles

# A page's name must make a file of its own: the run ends before any file.
set n 0
foreach {name message} {
    globals {Web page "globals": its file globals.php is one that the code generator writes itself}
    mysqlcompat {Web page "mysqlcompat": its file mysqlcompat.php is one that the code generator writes itself}
    siteHelpers {Web page "siteHelpers": its file siteHelpers.php is one that the code generator writes itself}
    SITEHELPERS {Web page "SITEHELPERS": its file SITEHELPERS.php is one that the code generator writes itself}
    \u017fiteHelpers "Web page \"\u017fiteHelpers\": its file \u017fiteHelpers.php is one that the code generator writes itself"
    a/b {Web page "a/b": the name can not be a file name (it is empty, "." or "..", or holds "/", "\" or a control character)}
    .. {Web page "..": the name can not be a file name (it is empty, "." or "..", or holds "/", "\" or a control character)}
} {
    test codeGen-7.[incr n] "a page named $name" -body {
        ::c::setValue_internal [::wm::role $::startPage name] $name
        set result [list [catch {generate $::outDir} msg] $msg [files]]
        ::c::setValue_internal [::wm::role $::startPage name] start
        set result
    } -result [list 1 "Error during function execution: $message" {}]
}

test codeGen-8 {a model without a web application is the command's error, and the editor goes on} -body {
    set failed [list [catch {::c::startProcessor_codeGen [::c::Root_new]} msg] $msg]
    generate $outDir
    list {*}$failed [files]
} -result [list 1 "Error during function execution: Required subelement is missing" $allFiles]

test codeGen-9 {a frame reference includes the global frame's file; one to a page's frame is a comment and a warning} -body {
    set frame [::c::getFirst [::wm::role $::startPage frame]]
    set toGlobal [add $frame components [::c::FrameRef_new]]
    ::c::setValue_internal [::wm::role $toGlobal frame] $::globalFrame
    set toPage [add $frame components [::c::FrameRef_new]]
    ::c::setValue_internal [::wm::role $toPage frame] $frame
    generate $outDir
    set page [dict get [contents] start.php]
    set result [list [string match "*<?php include __DIR__ . '/GlobalFrame.php';?>*" $page] \
        [string match "*<?php /\* FrameRef failed! \*/ ?>*" $page] \
        [lmap m $::vlMessage::messages {lindex $m 1}]]
    ::c::extract $toGlobal
    ::c::extract $toPage
    set result
} -result {1 1 1}

test codeGen-10 {a role name with a quote ends the run before any file; a word is one PHP literal} -body {
    ::c::setValue_internal [::wm::role $::adminRole name] "O'Brien \\"
    set failed [catch {generate $outDir} msg]
    set written [glob -nocomplain -directory $outDir *]
    ::c::setValue_internal [::wm::role $::adminRole name] admin
    generate $outDir
    list $failed $msg $written [lsearch -inline [split [dict get [contents] globals.php] \n] {$WebRolle_Array*}]
} -result [list 1 {Error during function execution: Web role "O'Brien \": the name can not be a role name (it is empty, or holds a blank, a control character, a quote, "\" or "$")} {} {$WebRolle_Array = Array('admin', 'guest');}]

test codeGen-11 {an output directory that cannot hold files is the command's error; the next run works} -body {
    generate $outDir
    set blocked [file join $outDir globals.php]
    ::rec::reset
    set ::rec::outputDirectory $blocked
    set failed [catch {::c::startProcessor_codeGen $::root} msg]
    generate $outDir
    list $failed [string match "*the output folder \"$blocked\" can not be made: *" $msg] [files]
} -result [list 1 1 $allFiles]

file delete -force $outDir
cleanupTests
