# The canvas layer measuring with the recording layer's metrics.
proc ::canvasLayer::plantedBeside {text} {
    return [::rec::textSize $text]
}
