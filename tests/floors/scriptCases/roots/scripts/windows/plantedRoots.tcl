# A window's procedures named in the model's root and in the global
# namespace, neither of them the windows' own.
proc ::wm::plantedRoot {} { return "" }
proc ::plantedGlobal {} { return "" }
