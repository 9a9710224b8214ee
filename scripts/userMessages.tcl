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

# The user's text of the error of a generator run, as text above says
# (without the words the core puts before an error of our scripts), after
# the full name of the element the run failed at (as the warnings name
# theirs: "guestbook.StyleSheet: Style sheet ...") when it noted one. Call
# it right after the failed run.
proc ::userMessages::generatorError {message} {
    set text [::userMessages::text $message]
    set script "Error while executing command: "
    if {[string first $script $text] == 0} { set text [string range $text [string length $script] end] }
    if {[string first "Required subelement is missing" $text] >= 0} { return $text }
    if {[llength [info commands ::wm::names::failedElement]]
            && ![catch {::wm::names::failedElement} where] && $where ne ""} {
        return "$where: $text"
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
        if {![::wm::isNull $element]} {
            append prefix [::vlDraw::getFullName $element] ": "
        }
        lappend lines [list $tag $prefix$text]
    }
    return $lines
}
