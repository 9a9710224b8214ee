# A window asking the canvas layer by its own names, past the calls each
# layer answers; a comment naming ::canvasLayer::kept is no call.
proc ::editor::plantedCount {c} { return [::canvasLayer::itemCount $c] }
proc ::editor::plantedKnows {c} { return [canvasLayer::kept knows $c] }
proc ::editor::plantedAsked {c} { return [::layers::calls::itemCount $c] }
