# cutSaves.tcl -- saves in place cut short, for the tests of what the
# editor makes of the records they leave (textFiles.tcl is sourced first).

# Runs another editor that opens the file, changes the title of its first
# page to "Cut short" and is killed in its save in place between the write
# and the truncation (the file module's test point): its record, the model
# as it saved it, is left.
proc cutSave {file} {
    set script [file join [::tcltest::temporaryDirectory] cutSave-[pid].tcl]
    writeFile $script {
        source [file join $::env(WM_TESTS) common modelWalk.tcl]
        ::editor::open [lindex $argv 0]
        ::editor::set [lindex [elementsOf $::vlAccess::rootNode WebPage] 0] title "Cut short"
        ::wm::file::stopSaveAt written
        ::editor::save
        exit 0
    }
    catch {exec [info nameofexecutable] --trusted-script $script $file 2>@1}
    file delete $script
}

# The count of records of saves of the file cut short (their locks let go).
proc cutRecords {file} {
    set looked [::saveRecords::look $file]
    foreach entry [concat [dict get $looked cut] [dict get $looked unwritten]] {
        ::autosave::release [lindex $entry 0]
    }
    return [llength [dict get $looked cut]]
}
