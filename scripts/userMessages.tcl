# userMessages.tcl -- the texts the user reads of an error of the core: the
# messages pane, the status lines and the message boxes show them, while
# the commands themselves fail with the core's own error result.

namespace eval ::userMessages {
    # What the command frame puts before an operation's error.
    variable framePrefix "Error during function execution: "
}

# The user's text of an error: without the command frame's prefix, and a
# missing required element named with its role after the core's text
# ("Required subelement is missing: guestbook (WebApplication): its
# required navigationBar is empty"). Call it right after the failed run:
# the next processor start forgets the empty role.
proc ::userMessages::text {message} {
    variable framePrefix
    set text [string map [list $framePrefix ""] $message]
    set missing "Required subelement is missing"
    if {[string first $missing $text] >= 0
            && [llength [info commands ::wm::names::missingRequired]]
            && ![catch {::wm::names::missingRequired} where] && $where ne ""} {
        set at [string first $missing $text]
        set end [expr {$at + [string length $missing]}]
        set text [string replace $text $at [expr {$end - 1}] "$missing: $where"]
    }
    return $text
}

# The messages, warnings and errors of the last generator run as lines of
# the messages pane, {tag text} each: the tag is "", warning or error, the
# text says the level and names the element ("warning: guestbook.start: ...").
proc ::userMessages::generatorLines {} {
    set levels {0 {} 1 warning 2 error}
    set lines {}
    foreach m $::vlMessage::messages {
        lassign $m element level text
        set tag ""
        if {[dict exists $levels $level]} { set tag [dict get $levels $level] }
        set prefix [expr {$tag eq "" ? "" : "$tag: "}]
        if {$element ne "" && $element ne "0x0"} {
            append prefix [::vlDraw::getFullName $element] ": "
        }
        lappend lines [list $tag $prefix$text]
    }
    return $lines
}
