# The files the generator writes under a name of its own and the names the
# model may not give a page for them (the SiteFile rows of
# model/nameForms.def) are one list: each "NAME.php" the code of codegen/
# or of runtime/ names (the site run's parts among them: siteRun.h, which
# names the folder's lock, siteRun.cpp, siteRecords.cpp, siteLock.cpp; its
# comments taken out: the writers, writeGeneratedFile and the names they
# are handed) is a row, and each row is a file the code names.
# What differs is printed; the exit status is 1 when anything does.
#     tclsh siteFileNames.tcl SOURCE_FOLDER
lassign $argv source

source [file join $source tests common textFiles.tcl]

set rows [lsort -unique [lmap {- name} [regexp -all -inline {\nWM_RESERVED_NAME\(SiteFile, *(\w+)\)} \
                                           [readFile [file join $source model nameForms.def]]] {set name}]]
set written {}
foreach path [lsort [concat [glob -directory [file join $source codegen] *.cpp] \
                           [glob -directory [file join $source runtime] *.cpp *.h]]] {
    set text [readFile $path]
    regsub -all {/\*.*?\*/} $text {} text
    regsub -all -line {(^|[^:"])//.*$} $text {\1} text
    foreach {- name} [regexp -all -inline {"(\w+)\.php"} $text] {
        dict lappend written $name [file tail $path]
    }
}

set faults 0
if {![llength $rows]} {
    puts "no SiteFile row read from model/nameForms.def"
    incr faults
}
foreach name $rows {
    if {![dict exists $written $name]} {
        puts "$name.php is a SiteFile row of model/nameForms.def that no code of codegen/ or of runtime/ writes"
        incr faults
    }
}
dict for {name files} $written {
    if {$name ni $rows} {
        puts "$name.php, which [join [lsort -unique $files] {, }] writes, is no SiteFile row of model/nameForms.def"
        incr faults
    }
}
exit [expr {min($faults, 1)}]
