# A file of the edit path's floor that the map does not name for the raw
# edits.
proc ::modelEdit::plantedAtFront {role element} { ::c::insertBefore_internal [::c::getFirst $role] $element; return $element }
