# A script of the edit path's floor that no order names and no file sources.
proc ::modelEdit::plantedUnloaded {} { return "" }
