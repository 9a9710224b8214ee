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

# The namespace roots of each folder's procedures, in pairs: the folder and
# its roots. A procedure's root is the first part of its full name (wm of
# ::wm::attr; "::" stands for the global namespace, ::getSQLQuery), and a
# folder defines only procedures of its own roots, so that a name says
# where to look; each root is one folder's. A namespace the editor's C++
# makes its commands in (::wm::file, ::c, ::codeGen) is no folder's
# concern: the check reads the scripts' procedures alone.
set scriptRoots {
    base              {wm modelEdit modelFile model metamodel main vlAccess c}
    language          {language}
    generator         {generator siteFolders outputDirectory ::}
    layers/common     {layers vlDraw vlProperty vlMessage font log edit xn TreeBuilder textFit}
    layers/canvas     {canvasLayer dialogWindow pictogram}
    layers/recording  {rec}
    windows           {editor viewWindows properties insertMarks canvasPress autosave saveRecords beside
                       userMessages}
    .                 {scripts}
}

# The procedures kept under a name whose root is another folder's, in rows
# of three: the name (or every procedure of a namespace, ::ns::*), the
# folder that defines it, and why the name stays. A row that names no
# procedure of its folder, or one of the folder's own roots, fails the
# check.
set keptNames {
    ::editor::new             base  "the script API the user's guide lists"
    ::editor::insertableTypes base  "the script API"
    ::editor::insert          base  "the script API"
    ::editor::delete          base  "the script API"
    ::editor::set             base  "the script API"
    ::editor::undo            base  "the script API"
    ::editor::redo            base  "the script API"
    ::vlDraw::getNamespace    base  "the core calls it (tcl/tclProc.def)"
    ::getAttributeList        base  "the core calls it (tcl/tclProc.def)"
    ::getImageId              layers/common "the core calls it; each layer answers it (answers.tcl)"
    ::SpecialDialogView       layers/common "the core calls it; each layer answers it (answers.tcl)"
    ::copyFile                layers/common "the core calls it; each layer answers it (answers.tcl)"
    ::outputDirectory::getOutputDirectory layers/common
        "the core calls it; each layer answers it (answers.tcl)"
    ::useRecordingLayer       .     "the tests' command that loads the recording layer (RECORDING.md)"
    ::useCanvasLayer          .     "the tests' command that loads the canvas layer again (RECORDING.md)"
}

# The reads of a variable of a higher floor that the check lets pass, in
# pairs: the variable's full name and the folders that may read it. The
# arguments the editor was started with (main.tcl's), which the core asks
# of the bottom floor's ::main::getParam, also where no main.tcl runs.
set variableReads {
    ::wm::arguments      {base}
}

# The core's raw edits of a model, which the undo steps see only where the
# edit path makes them, and the files that alone may name them: the steps
# (steps.tcl, each change noted), and the files that build an element, or
# a new model, before it is part of the open one (access.tcl,
# newElements.tcl, checks.tcl, api.tcl). Anywhere else a change goes
# through the edit path (::modelEdit::insertElement, extractElement,
# moveElement, setValue).
set rawEdits {::c::insertBefore_internal ::c::setValue_internal ::c::extract}
set rawEditFiles {
    scripts/base/access.tcl scripts/base/api.tcl scripts/base/checks.tcl
    scripts/base/newElements.tcl scripts/base/steps.tcl
}

# The namespaces a folder names nowhere in its code, in pairs: the folder
# and the namespace. The windows reach a layer only through the calls each
# layer answers (::layers::calls, layers/common/answers.tcl), never by the
# canvas layer's own names (its drawing's, its dialog window's), so that
# they work over either layer.
set unnamed {
    windows ::canvasLayer
    windows ::dialogWindow
}
