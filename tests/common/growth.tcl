# growth.tcl -- the growth tests' measure: the work one path does at two
# sizes of its input, compared against a linear bound. Work is counted, never
# timed (Tcl commands by `info cmdcount`, or a count of the model's or the
# generator's own), so that the check means the same on a busy machine.
namespace eval ::growth {}

# Runs the script in the caller's frame and answers the number of Tcl
# commands it ran (the constant few of this procedure included).
proc ::growth::commands {script} {
    set before [info cmdcount]
    uplevel 1 $script
    return [expr {[info cmdcount] - $before}]
}

# The command of a step trace (trace add execution COMMAND enterstep
# ::growth::step) that does nothing: while the traced command runs, every
# call the core makes goes through the interpreter (the proxies' short cuts
# close under a trace), so that the commands counted are all its calls.
proc ::growth::step {args} {}

# Opens a copy of the guest-book example made in a fresh folder of the name
# (textFiles.tcl's freshFolder), its drawing done; answers the folder.
proc ::growth::openGuestbook {name} {
    set dir [freshFolder $name]
    set copy [file join $dir guestbook.tcl]
    file copy [file join $::env(WM_SOURCE) examples guestbook.tcl] $copy
    ::editor::open $copy
    update
    return $dir
}

# Checks that the work grows no faster than the size: the work at the big
# size may be at most slack times the work at the small size scaled by
# bigSize/smallSize (linear work with a constant part stays below the scaled
# count; quadratic work at four times the size is four times over it).
#   name        what was measured, for the message
#   smallSize   the small input's size (pages, elements, ...), above zero
#   smallCount  the work counted at the small size, above zero
#   bigSize     the big input's size, above the small one
#   bigCount    the work counted at the big size
#   slack       the room for the constant and the noise (default 1.5)
# Answers the empty string; an error (code GROWTH SUPERLINEAR) naming both
# sizes, both counts and the bound when the work grew faster.
proc ::growth::check {name smallSize smallCount bigSize bigCount {slack 1.5}} {
    if {$smallSize <= 0 || $bigSize <= $smallSize || $smallCount <= 0} {
        return -code error -errorcode {GROWTH USAGE} \
            "$name: sizes $smallSize and $bigSize with work $smallCount measure no growth"
    }
    set bound [expr {entier(ceil($slack * $smallCount * double($bigSize) / $smallSize))}]
    if {$bigCount > $bound} {
        return -code error -errorcode {GROWTH SUPERLINEAR} [format \
            "%s grew faster than the input: %s at size %s, %s at size %s (%.1f times for %.1f times the size; linear bound %s)" \
            $name $smallCount $smallSize $bigCount $bigSize \
            [expr {double($bigCount) / $smallCount}] [expr {double($bigSize) / $smallSize}] $bound]
    }
    return ""
}

# The bytes in use (::wm::bytesInUse, glibc's count of what its allocator
# has handed out and not had back) that a step keeps: the script run in the
# caller's frame `warm` times, then `rounds` rounds of `n` times; answers
# each round's rise a step, in whole bytes. What every step keeps is in each
# round; a pool's high-water mark is in one at most: Tcl's allocator takes
# its memory from the C library about 16 KB at a time and keeps it, a
# rise of 16384 / n bytes a step in the round that takes a block (32 at
# 512 steps), and a round on a busy machine meets more pending events now
# and then. The least of the rounds is what a step keeps.
proc ::growth::bytesKept {script warm rounds n} {
    for {set i 0} {$i < $warm} {incr i} { uplevel 1 $script }
    set out {}
    set before [::wm::bytesInUse]
    for {set r 0} {$r < $rounds} {incr r} {
        for {set i 0} {$i < $n} {incr i} { uplevel 1 $script }
        set after [::wm::bytesInUse]
        lappend out [expr {($after - $before) / $n}]
        set before $after
    }
    return $out
}

# Whether the editor runs with AddressSanitizer (its runtime library
# mapped): its allocator is not the one ::wm::bytesInUse counts.
set ::growth::sanitized [apply {{} {
    set f [open /proc/self/maps]
    try { return [string match *libasan* [read $f]] } finally { close $f }
}}]
