# The code-output window inside the real editor: made by xn::new, filled by
# addline, gone with its toplevel.
package require tcltest
namespace import ::tcltest::*

test codeWindow-1 {lines arrive in order, empty ones too, as data} -body {
    set win [xn::new CodeOutputWindow "Generated code" 0x0 {a b}]
    set counts {}
    foreach line {{<?php} {} {echo "$x [y]";} {?>}} { lappend counts [$win addline $line] }
    set top [lindex $::xn::CodeOutputWindow::windows($win) 0]
    list $counts [wm title $top] [$top.text get 1.0 end-1c]
} -result [list {1 2 3 4} {Generated code} "<?php\n\necho \"\$x \[y\]\";\n?>\n"]

test codeWindow-2 {a destroyed window's command is gone} -body {
    set win [xn::new CodeOutputWindow T 0x0 {}]
    destroy [lindex $::xn::CodeOutputWindow::windows($win) 0]
    list [llength [info commands $win]] [catch {$win addline x}]
} -result {0 1}

test codeWindow-3 {an unknown class is an error} -body {
    xn::new NoSuchWindow
} -returnCodes error -result {xn::new: unknown class "NoSuchWindow"}

cleanupTests
