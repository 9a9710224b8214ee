# TreeBuilder::runDot inside the real editor: the scripts load it, it runs
# Graphviz dot on the given text and returns dot's plain output.
package require tcltest
namespace import ::tcltest::*

test runDot-1 {a small tree comes back in the plain format} -body {
    set plain [TreeBuilder::runDot "digraph G {\n edge \[dir=none\];\n\
        _a\[label=\"\" shape=box, width=2.0, height=1.0\]\n\
        _b\[label=\"\" shape=box, width=1.0, height=0.5\]\n_a -> _b\n}\n"]
    set lines [split [string trim $plain] \n]
    list [lindex $lines 0 0] [lrange [lindex $lines 1] 0 1] [lrange [lindex $lines 1] 4 5] \
        [lrange [lindex $lines 3] 0 2] [lindex $lines end]
} -result {graph {node _a} {2 1} {edge _a _b} stop}

test runDot-2 {the text is data: brackets and dollars are not evaluated} -setup {
    set ::touched 0
} -body {
    set plain [TreeBuilder::runDot {digraph G { "[set ::touched 1]$x" -> b }}]
    list $::touched [string match {*node "\[set ::touched 1\]$x"*} $plain]
} -result {0 1}

test runDot-3 {a text dot cannot read is an error} -body {
    TreeBuilder::runDot "digraph G \{ _x\{\[label=1\] \}"
} -returnCodes error -match glob -result {TreeBuilder::runDot: dot failed: *}

cleanupTests
