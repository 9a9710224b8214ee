# siteFigures.tcl -- the bounds and counts the guides quote against the
# table of the editor's bounds (model/siteLimits.def). The guides write a
# bound of the table in binary units (KiB, MiB, GiB) and a count in pixels
# ("8192 pixels", "16 M pixels", "512 K pixels") or blocks; a figure that
# is no bound of the editor's (PHP's defaults, a server's, the size of a
# test's photos) is written in decimal units (KB, MB, GB) or in bytes. A
# bound that is no whole number of KiB (the site's upload bound) is written
# in bytes with thousands separated ("12,000,000 bytes"), which no other
# figure is.
# So every figure in binary units or in separated bytes is the bytes of a
# bound of the table,
# every one in pixels or blocks a count of it, and no figure in decimal
# units is a bound's bytes unless its sentence names the program whose
# figure it is (PHP, Apache, nginx): a bound typed in another unit, or
# left stale when its row changed, is refused. Rows share values (the
# kept bytes of one run and the images' of one generation are both 256
# MiB), so a figure is tied to its row by the guide's words around it (the
# ties below, the figure written "#"): a figure its row no longer holds is
# refused though another row holds it, and so are a figure no tie names and
# a tie no figure of the guides answers. A quote (`...`) is the editor's
# text as it stands and is not read.
#     tclsh siteFigures.tcl SOURCE_FOLDER [FILE ...]
# (with files, only those are read; else every Markdown file but the
# benches' notes, whose figures are measures, and this test's cases). Each fault is printed; the
# exit status is 1 when there is one.
set files [lassign $argv top]
source [file join $top tests common textFiles.tcl]
source [file join $top tests common filesUnder.tcl]

# The table's values: the bytes of each bound, and each count.
set bytesOf {}
set countOf {}
foreach {- kind name value} [regexp -all -inline -line \
        {^WM_SITE_(LIMIT|COUNT|BOUND)\((\w+), *(\d+)\)} \
        [readFile [file join $top model siteLimits.def]]] {
    dict lappend [expr {$kind eq "COUNT" ? "countOf" : "bytesOf"}] $value $name
}
if {[dict size $bytesOf] == 0 || [dict size $countOf] == 0} {
    puts "no row read from model/siteLimits.def"
    exit 1
}
if {![llength $files]} {
    foreach path [filesMatching $top {*.md}] {
        set relative [string range $path [string length $top/] end]
        if {[regexp {^(build[^/]*|\.git|bench|tests/docs/siteFiguresCases)/} $relative]} continue
        lappend files $path
    }
}

# Each row's figures in the guides, by their words: a pattern of the 60
# characters before each figure, "#" for the figure, and the 40 after it.
set ties {
    imageLimit {an image's is #|as a link, of at most #}
    imageRunLimit {generation copies take at most # in all}
    keptRunLimit {# for one run}
    keptSiteLimit {one site folder is bounded: #,}
    stateLimit {past # of records and kept files}
    imageSide {may declare at most # a side}
    imagePixels {a side and # in all, checked before Tk}
    imageBudget {decoded stay within # together}
    gifBlocks {at most # and stray bytes}
    pictureLimit {smallest first, up to # in all}
    screenshotPixels {would have more than #, at the highest}
    UPLOAD_BYTES {or the site's own \(#\)|no whole number of KiB \("#"\)}
    INLINE_PICTURE_BYTES {inlined up to #, in a list}
}
set answered {}

# The units and what each multiplies by; the binary ones are the table's.
set binary {KiB 1024 MiB 1048576 GiB 1073741824 bytes 1 {K pixels} 1024 {M pixels} 1048576
            pixels 1 blocks 1}

set faults 0
set quoted 0
foreach path $files {
    set relative [string range $path [string length $top/] end]
    # The text with its lines joined, so that a figure broken over two
    # lines is read whole.
    regsub -all {[ \t]*\n[ \t]*(>[ \t]?)?} [readFile $path] " " text
    regsub -all {`[^`]*`} $text "``" text
    foreach at [regexp -all -inline -indices \
            {(?:^|[^\w.,-])(?:\d{1,3}(?:,\d{3})+ bytes|\d+(?:\.\d+)? (?:(?:[KM] )?pixels|blocks|[KMG]i?B))\M} $text] {
        regexp {([\d,]+(?:\.\d+)?) (.*)} [string range $text {*}$at] - number unit
        set number [string map {, ""} $number]
        set sentence [string range $text [expr {max(0, [lindex $at 0] - 300)}] [lindex $at 0]]
        regsub {^.*[.;:] } $sentence "" sentence
        if {[dict exists $binary $unit]} {
            set value [expr {$number * [dict get $binary $unit]}]
            set table [expr {[regexp {B$|bytes} $unit] ? "bytesOf" : "countOf"}]
            if {$value != int($value) || ![dict exists [set $table] [expr {int($value)}]]} {
                puts "$relative: \"$number $unit\" is no [expr {$table eq "bytesOf" ? "bound" : "count"}]\
                    of model/siteLimits.def"
                incr faults
                continue
            }
            regexp -indices {\d} [string range $text {*}$at] digit
            set start [expr {[lindex $at 0] + [lindex $digit 0]}]
            set words "[string range $text [expr {max(0, $start - 60)}] [expr {$start - 1}]]#[string\
                range $text [expr {[lindex $at 1] + 1}] [expr {[lindex $at 1] + 40}]]"
            set rows {}
            dict for {row pattern} $ties {
                if {[regexp $pattern $words]} { lappend rows $row; dict set answered $row 1 }
            }
            if {[llength $rows] != 1} {
                puts "$relative: \"$number $unit\" is tied to [expr {[llength $rows] ? [join $rows /]\
                    : "no row"}] by its words (\"$words\"): give its row the words around it"
                incr faults
            } elseif {[set row [lindex $rows 0]] ni [dict get [set $table] [expr {int($value)}]]} {
                puts "$relative: \"$number $unit\" is $row's figure by its words, which\
                    model/siteLimits.def does not make it"
                incr faults
            } else {
                incr quoted
            }
        } else {
            set value [expr {$number * [dict get $binary [string index $unit 0]iB]}]
            if {$value == int($value) && [dict exists $bytesOf [expr {int($value)}]]
                    && ![regexp {\m(PHP|Apache|nginx)} $sentence]} {
                puts "$relative: \"$number $unit\" is model/siteLimits.def's\
                    [join [dict get $bytesOf [expr {int($value)}]] /]: write it in\
                    [string index $unit 0]iB"
                incr faults
            }
        }
    }
}
# Every tie answers a figure of the guides (when all are read).
if {[llength [lrange $argv 1 end]] == 0} {
    foreach row [dict keys $ties] {
        if {![dict exists $answered $row]} {
            puts "the tie of $row answers no figure of the guides: its words changed"
            incr faults
        }
    }
}
if {$quoted == 0 && $faults == 0} {
    puts "no figure of model/siteLimits.def found in the guides"
    exit 1
}
puts "$quoted figures of model/siteLimits.def quoted, $faults faults"
exit [expr {$faults > 0}]
