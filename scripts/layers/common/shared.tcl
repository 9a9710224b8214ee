# shared.tcl -- what the canvas layer and the recording layer share: the
# answers to the core's calls that do not depend on the layer, from the
# floors below (the model's reading, the code generator's half) and from
# this folder (the property store, fonts and settings, the text flow,
# messages, the keyboard focus and dialogs, the drawing callbacks, the
# code-output window, the tree layout, the calls each layer answers its
# own way). Each layer sources it first, so sourcing it again (another
# layer loads) restores every shared definition.
#
# Every text that comes from the model is handled as data: nothing here
# runs eval, subst, expr or uplevel on it. Commands are always built as
# lists. What the editor answers with commands of its own from the start
# (the property store's reads and writes, the element names, the tree
# paths) has no procedure here: a comment says where it is.

# The scripts' folder is main.tcl's; a program or a test that sources a
# layer without main.tcl finds it two folders above this file.
if {![info exists ::wm::scriptDir]} {
    namespace eval ::wm {}
    set ::wm::scriptDir [file dirname [file dirname [file dirname [file normalize [info script]]]]]
}

foreach file {
    layers/common/store.tcl
    base/access.tcl
    layers/common/flow.tcl
    layers/common/messages.tcl
    layers/common/focus.tcl
    layers/common/callbacks.tcl
    base/values.tcl
    generator/outputDirectory.tcl
    layers/common/codeOutputWindow.tcl
    layers/common/treeBuilder.tcl
    layers/common/answers.tcl
    base/attributes.tcl
    generator/statements.tcl
    generator/questions.tcl
    layers/common/stubs.tcl
} {
    source [file join $::wm::scriptDir {*}[split $file /]]
}
unset file
