# A window asking the canvas layer by its own names, past the calls each
# layer answers; a comment naming ::canvasLayer::kept is no call, nor is a
# window's own procedure whose tail is a layer's root.
proc ::editor::plantedCount {c} { return [::canvasLayer::itemCount $c] }
proc ::editor::plantedKnows {c} { return [canvasLayer::kept knows $c] }
proc ::editor::plantedDialog {} { return $::dialogWindow::window }
proc ::editor::plantedAsked {c} { return [::layers::calls::itemCount $c] }
proc ::editor::plantedOwn {} { return [::viewWindows::dialogWindow] }
