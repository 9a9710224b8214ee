# fixture.tcl -- a small model for runs of the code generator, built through
# the ::c commands: [fixture] answers its root; and what the code
# generator's tests share: a run into a fresh folder, golden and file helpers.
source [file join $::env(WM_TESTS) common smallModels.tcl]
source [file join $::env(WM_TESTS) common textFiles.tcl]

proc page {zone name title} {
    set p [add $zone webTargets [new WebPage name $name title $title]]
    add $p frame [new Frame]
    return $p
}

# The fixture: an application with two roles, a global frame, a navigation
# bar with one entry, meta information with one tag, and a root zone holding
# the page start, a sub-zone with the page inner, and the page last.
proc fixture {} {
    set root [::c::Root_new]
    set app [add $root webApp [new WebApplication name shop imagePath img]]
    set zone [add $app webZone [new RootWebZone]]
    set bar [add $app navigationBar [new NavigationBar alignment left]]
    add $app styleSheet [new StyleSheet name style]
    set meta [add $app meta [new MetaInformation name site]]
    add $meta elements [new MetaInformationElement property keywords value web]
    add $app database [new DataBase name db]
    set ::globalFrame [add $app frames [new GlobalFrame name top]]
    set ::adminRole [add $app roles [new WebRole name admin]]
    add $app roles [new WebRole name guest]
    set start [page $zone start Start]
    set ::startPage $start
    set sub [add $zone webTargets [new SubWebZone name area]]
    page $sub inner Inner
    page $zone last Last
    set entry [add $bar elements [new NavigationBarElement]]
    ::c::setValue_internal [::wm::role $entry target] $start
    add $root library [new Library name lib]
    return $root
}

# The golden text of a generated file under $::goldenDir, the folder of the
# test file's goldens; WM_GOLDEN_UPDATE=1 rewrites it.
proc golden {name text} {
    set path [file join $::goldenDir $name]
    if {[info exists ::env(WM_GOLDEN_UPDATE)] && $::env(WM_GOLDEN_UPDATE) eq "1"} {
        file mkdir $::goldenDir
        writeFile $path $text
        return ""
    }
    if {[readFile $path] eq $text} { return "" }
    return "differs from $name:\n$text"
}
# A run of the code generator over $::root into a fresh $::outDir, the
# recording layer reset and answering as $::runAnswers (pairs of procedure
# and answer) asks, when a test file sets it.
proc generate {} {
    file delete -force $::outDir
    file mkdir $::outDir
    ::rec::reset
    if {[info exists ::runAnswers]} {
        foreach {name answer} $::runAnswers { ::rec::answer $name $answer }
    }
    set ::rec::outputDirectory $::outDir
    ::c::startProcessor_codeGen $::root
}
# The text between the page's frame division and the end of the body.
proc content {page} {
    set text [readFile [file join $::outDir $page]]
    set from [string first "<div class='FIXME' >" $text]
    set to [string first "<!-- Ausgeben des OutputBuffers -->" $text]
    string range $text $from [expr {$to - 1}]
}
