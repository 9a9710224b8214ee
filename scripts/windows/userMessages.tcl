# userMessages.tcl -- the texts the user reads of an error of the core: the
# messages pane, the status lines and the message boxes show them, while
# the commands themselves fail with the core's own error result. The core's
# errors are told by their error codes, {WM CORE word ...}: the word of the
# error's kind, then those of its cause while that is one of the core's too
# (FUNCTION: an operation of the command frame failed, SCRIPT: a script the
# core ran failed, MISSING: a required subelement is missing), the texts
# by word in ::c::coreErrors.

namespace eval ::userMessages {}

# The words of the core's error kinds the options' error code names, the
# error's own first; none for another error.
proc ::userMessages::kinds {options} {
    if {![dict exists $options -errorcode]} { return {} }
    set code [dict get $options -errorcode]
    if {[lrange $code 0 1] ne {WM CORE}} { return {} }
    return [lrange $code 2 end]
}

# The message without the texts the core put before its cause for the kinds
# in drop (the kinds named by the options, outer first: each is followed by
# its cause's text where the text is the core's own).
proc ::userMessages::without {message options drop} {
    set kept ""
    foreach kind [::userMessages::kinds $options] {
        if {![info exists ::c::coreErrors] || ![dict exists $::c::coreErrors $kind]
                || $kind eq "MISSING"} break
        set words [dict get $::c::coreErrors $kind]
        if {[string first $words $message] != 0} break
        set message [string range $message [string length $words] end]
        if {$kind ni $drop} { append kept $words }
    }
    return $kept$message
}

# The user's text of an error (options: those caught with it): without the
# command frame's words, and a missing required element named with its
# role after the core's text (subelementMissing: "Required subelement is missing: guestbook
# (WebApplication): its required navigationBar is empty"). Call it right
# after the failed run: the next processor start forgets the empty role.
proc ::userMessages::text {message options} {
    set text [::userMessages::without $message $options FUNCTION]
    if {"MISSING" in [::userMessages::kinds $options]} {
        set where [::wm::names::missingRequired]
        if {$where ne ""} { append text ": $where" }
    }
    return $text
}

# The element as messages name it (::wm::names::label: `WebPage "start"`,
# `the 2nd DataSourceDelete of WebAction "remove"`), "" for none.
proc ::userMessages::label {element} {
    if {[::wm::isNull $element]} { return "" }
    return [::wm::names::label $element]
}

# The element the last failed run is about: the one it noted it failed at,
# else the one whose required role it found empty; "" for none. Call it
# right after the failed run.
proc ::userMessages::failedAt {} {
    return [::wm::names::failedAt]
}

# The user's text of the error of a generator run, as text above says
# (without the words the core puts before an error of our scripts), after
# the label of the element the run failed at (as the warnings name theirs:
# "the RootWebZone: ...") when it noted one and the text does not name it
# already (by its label, or by its name in quotes, empty or not, as the
# checks of names do: "Web page \"start\"", "Style sheet \"\"").
# Call it right after the failed run.
proc ::userMessages::generatorError {message options} {
    set text [::userMessages::text $message $options]
    # The first of the script's words the text kept goes too.
    set kinds [::userMessages::kinds $options]
    set first [lsearch -exact -not $kinds FUNCTION]
    if {[lindex $kinds $first] eq "SCRIPT"} {
        set text [::userMessages::without $text [list -errorcode [list WM CORE SCRIPT]] SCRIPT]
    }
    if {"MISSING" in $kinds} { return $text }
    set element [::userMessages::failedAt]
    set where [::userMessages::label $element]
    if {$where eq "" || [string first $where $text] >= 0} { return $text }
    if {![::wm::isNull [::wm::role $element name]]
            && [string first "\"[::wm::attr $element name]\"" $text] >= 0} { return $text }
    return "$where: $text"
}

# The lines of the messages pane that tell the error of a generator run,
# {error text element} each, the element the one the line is about ("" for
# none): one per element the run's error names one by one
# (::wm::names::failedParts), else one of its whole text (generatorError).
# Call it right after the failed run.
proc ::userMessages::generatorErrorLines {message options} {
    set lines {}
    foreach part [::wm::names::failedParts] {
        lassign $part element text
        lappend lines [list error "error: $text" $element]
    }
    if {[llength $lines] == 0} {
        set lines [list [list error "error: [::userMessages::generatorError $message $options]" \
                             [::userMessages::failedAt]]]
    }
    return $lines
}

# The messages, warnings and errors of the last generator run as lines of
# the messages pane, {tag text element} each: the tag is "", warning or
# error, the text says the level and names the element ("warning: WebPage
# \"start\": ..."), the element is the one the message is about ("" for none).
proc ::userMessages::generatorLines {} {
    set levels {0 {} 1 warning 2 error}
    set lines {}
    foreach m $::vlMessage::messages {
        lassign $m element level text
        set tag ""
        if {[dict exists $levels $level]} { set tag [dict get $levels $level] }
        set prefix [expr {$tag eq "" ? "" : "$tag: "}]
        set where [::userMessages::label $element]
        if {$where eq ""} { set element "" } else { append prefix $where ": " }
        lappend lines [list $tag $prefix$text $element]
    }
    return $lines
}
