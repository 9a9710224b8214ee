# The map of the scripts' floors (MAINTAINING.md, "The scripts' floors"):
# which folder of scripts/ may call the procedures of which. The scripts'
# floors check (checkScriptFloors.tcl) enforces it.
#
# Rows of three, folder, floor, users.
#   folder  a folder below scripts/ ("." for the scripts beside the
#           editor); a file belongs to the row that names its folder
#   floor   a file may call the procedures of its own folder and those of
#           the folders on lower floors
#   users   the folders beside it, on its own floor, that may call its
#           procedures too
set scriptFloorMap {
    base              0  {}
    language          1  {}
    generator         2  {}
    layers/common     3  {layers/canvas layers/recording}
    layers/canvas     3  {}
    layers/recording  3  {}
    windows           4  {}
    .                 5  {}
}

# The reads of a variable of a higher floor that the check lets pass, in
# pairs: the variable's full name and the folders that may read it. The
# arguments the editor was started with (main.tcl's), which the core asks
# of the bottom floor's ::main::getParam, also where no main.tcl runs.
set variableReads {
    ::wm::arguments      {base}
}
