# codeOutputWindow.tcl -- the code-output window: a toplevel that shows a
# generated text, filled line by line. The output templates make one with
#   xn::new CodeOutputWindow <title> <object> <list>
# and send each line as "<window> addline <line>". Its texts fit as
# textFit.tcl, loaded before it, fits them.

namespace eval ::xn {
    variable count 0
}

# xn::new --
#   Makes an object of a class of ours.
# Arguments: the class name, then the class's own arguments.
# Result: the new object's command name.
proc ::xn::new {class args} {
    if {![llength [info commands ::xn::${class}::new]]} {
        return -code error "xn::new: unknown class \"$class\""
    }
    return [::xn::${class}::new {*}$args]
}

namespace eval ::xn::CodeOutputWindow {
    # For each window command: its toplevel, the object and the list it
    # was made for.
    variable windows
}

# xn::CodeOutputWindow::new --
#   Opens a window titled title with an empty, scrolled text.
# Arguments: the title, the model object and the list the text is for.
# Result: the window's command; "<command> addline <line>" appends a line
# and answers the number of lines shown.
proc ::xn::CodeOutputWindow::new {title object list} {
    variable windows
    set n [incr ::xn::count]
    set w .codeOutput$n
    toplevel $w
    wm title $w [::textFit::fit $title]
    text $w.text -wrap none -width 100 -height 40 \
        -yscrollcommand [list $w.sy set] -xscrollcommand [list $w.sx set]
    scrollbar $w.sy -orient vertical -command [list $w.text yview]
    scrollbar $w.sx -orient horizontal -command [list $w.text xview]
    button $w.close -text Close -command [list destroy $w]
    grid $w.text $w.sy -sticky nsew
    grid $w.sx -sticky ew
    grid $w.close -columnspan 2
    grid rowconfigure $w 0 -weight 1
    grid columnconfigure $w 0 -weight 1
    set command ::xn::CodeOutputWindow::window$n
    interp alias {} $command {} ::xn::CodeOutputWindow::call $command
    set windows($command) [list $w $object $list]
    bind $w <Destroy> [list ::xn::CodeOutputWindow::forget $command $w %W]
    return $command
}

# xn::CodeOutputWindow::call --
#   The methods of a window command: addline <line>.
proc ::xn::CodeOutputWindow::call {command method args} {
    variable windows
    set w [lindex $windows($command) 0]
    switch -- $method {
        addline {
            if {[llength $args] != 1} {
                return -code error "wrong # args: should be \"$command addline line\""
            }
            $w.text insert end "[lindex $args 0]\n"
            return [expr {[lindex [split [$w.text index end-1c] .] 0] - 1}]
        }
        default {
            return -code error "$command: unknown method \"$method\""
        }
    }
}

# xn::CodeOutputWindow::forget --
#   Drops a window command when its toplevel is destroyed.
proc ::xn::CodeOutputWindow::forget {command w destroyed} {
    variable windows
    if {$destroyed ne $w} { return }
    unset -nocomplain windows($command)
    interp alias {} $command {}
}
