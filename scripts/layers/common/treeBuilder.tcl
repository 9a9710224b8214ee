# treeBuilder.tcl -- TreeBuilder::runDot lays out a graph with Graphviz dot.
#
# The core's tree layout hands the whole graph as DOT text and reads back
# dot's plain output format. The text goes to dot on its standard input; dot
# is started with an argument list, so nothing in the text is ever evaluated.

namespace eval ::TreeBuilder {
    # The layout program; found on the search path on first use.
    variable dotProgram ""
}

proc ::TreeBuilder::runDot {dotText} {
    variable dotProgram
    if {$dotProgram eq ""} {
        set found [auto_execok dot]
        if {$found eq ""} {
            error "TreeBuilder::runDot: the layout program dot (Graphviz) was not found"
        }
        set dotProgram [lindex $found 0]
    }
    # Warnings that dot writes to its error stream are not failures; a
    # non-zero exit status is.
    if {[catch {exec -ignorestderr -- $dotProgram -Tplain << $dotText} plain]} {
        error "TreeBuilder::runDot: dot failed: $plain"
    }
    return $plain
}
