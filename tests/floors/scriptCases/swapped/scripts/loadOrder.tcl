# A load order that names the generator's floor before the language's,
# below it in the map.
namespace eval ::wm {
    variable loadOrder {
        base {access.tcl values.tcl attributes.tcl editPath.tcl modelFile.tcl}
        generator {outputDirectory.tcl statements.tcl questions.tcl siteFolders.tcl}
        language {scopes.tcl}
    }
}
