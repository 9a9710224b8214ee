# textFiles.tcl -- a file's bytes read and written whole, as the tests that
# save models or generate sites compare them, and a fresh folder for them.

# The bytes of the file, unchanged.
proc readFile {path} {
    set f [open $path rb]
    try { return [read $f] } finally { close $f }
}

# Writes the text to the file as it is (no line break added).
proc writeFile {path text} {
    set f [open $path wb]
    try { puts -nonewline $f $text } finally { close $f }
}

# A fresh, empty folder of the name (and the process number) under the
# tests' temporary directory; answers its path.
proc freshFolder {name} {
    set dir [file join [::tcltest::temporaryDirectory] $name-[pid]]
    file delete -force $dir
    file mkdir $dir
    return $dir
}
