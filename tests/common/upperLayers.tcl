# upperLayers.tcl -- the namespaces of the layers above the edit path
# (scripts/base/editPath.tcl): the language's scopes, the views and their
# windows, the properties pane, the insertion marks, the canvas and
# recording layers and the editor window's helpers. The edit path names
# none of them; it tells and asks them through ::modelEdit::listen and
# ::modelEdit::hook.
set ::upperLayers {language viewWindows insertMarks properties canvasLayer dialogWindow
    vlDraw textFit autosave userMessages siteFolders pictogram xn rec}
