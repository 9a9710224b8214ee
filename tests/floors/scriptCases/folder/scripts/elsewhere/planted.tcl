# A script in a folder the map does not know.
proc ::planted::elsewhere {} { return "" }
