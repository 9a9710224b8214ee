# A window changing the model by the core's raw edits, past the edit path;
# a comment naming ::c::setValue_internal is no call, nor is a procedure
# whose name only ends alike.
proc ::editor::plantedRename {role name} { ::c::setValue_internal $role $name }
proc ::editor::plantedTake {element} { return [c::extract $element] }
proc ::editor::plantedOwn {} { return [::editor::plantedc::extractor] }
