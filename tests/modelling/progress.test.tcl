# The progress window of a wait for something outside the editor
# (::editor::waitFor): the editor's events are handled while it waits,
# Cancel, Escape and the close box end the wait, an error of the step ends
# it with that error, a wait inside a wait is refused, and the window and
# its grab are gone after each.
source [file join $::env(WM_TESTS) modelling fixture.tcl]

::editor::open $example
update

# A step done once `ms` milliseconds passed, counting its calls.
proc doneAfter {ms elapsed} {
    incr ::calls
    return [expr {$elapsed >= $ms}]
}
proc afterWait {} { list [winfo exists .loading] [grab current] }

test progress-1 {a wait handles the after scripts queued when it began, shows the window, and ends done} -body {
    set ::calls 0
    set ::ran {}
    after 50 { lappend ::ran [winfo exists .loading] }
    set how [::editor::waitFor "Waiting" "Waiting for a test" {doneAfter 300}]
    list $how $::ran [expr {$::calls > 2}] {*}[afterWait]
} -result {done 1 1 0 {}}

test progress-2 {a step done at once shows nothing and waits for nothing} -body {
    set ::calls 0
    after 0 { set ::ranBefore 1 }
    set ::ranBefore 0
    list [::editor::waitFor "Waiting" "Waiting" {doneAfter 0}] $::calls $::ranBefore {*}[afterWait]
} -cleanup { update } -result {done 1 0 0 {}}

test progress-3 {Cancel, Escape and the close box end the wait: cancelled, the step not called again} -body {
    set out {}
    foreach how {
        {.loading.cancel invoke}
        {event generate .loading <Escape>}
        {uplevel #0 [wm protocol .loading WM_DELETE_WINDOW]}
    } {
        set ::calls 0
        after 200 [list apply {{how} {
            if {[winfo exists .loading]} { focus -force .loading; update; eval $how }
        }} $how]
        set ended [::editor::waitFor "Waiting" "Waiting" {doneAfter 100000}]
        set calls $::calls
        after 300 { set ::later 1 }
        vwait ::later
        lappend out [list $ended [expr {$::calls == $calls}] {*}[afterWait]]
    }
    join $out \n
} -result [join [lrepeat 3 {cancelled 1 0 {}}] \n]

test progress-4 {an error of the step ends the wait with it; a wait inside a wait is refused} -body {
    proc failing {elapsed} { if {$elapsed > 100} { error "gone away" } ; return 0 }
    set first [list [catch {::editor::waitFor "Waiting" "Waiting" failing} message] $message {*}[afterWait]]
    set ::inner ""
    after 100 {
        set ::inner [list [catch {::editor::waitFor "Inner" "Inner" {doneAfter 100000}} message] $message \
                         $::errorCode]
    }
    set outer [::editor::waitFor "Waiting" "Waiting" {doneAfter 400}]
    list $first $::inner $outer {*}[afterWait]
} -result {{1 {gone away} 0 {}} {1 {the editor is already waiting for something} {WM EDITOR WAITING}} done 0 {}}

cleanupTests
