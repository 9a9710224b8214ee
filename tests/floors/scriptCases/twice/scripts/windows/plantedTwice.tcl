# A window's own idea of the null handle, over the model's.
proc ::wm::isNull {handle} { expr {$handle eq "0x0"} }
