# A window dropping errors: two bare catches say nothing of why; the
# others say why, keep what they caught, or are a condition.
proc ::editor::plantedCatches {w} {
    catch {destroy $w}
    if {[winfo exists $w]} { catch {grab release $w} }
    # (A window gone takes no grab.)
    catch {grab $w}
    catch {grab $w} ;# (not mapped yet)
    catch {grab $w} message
    if {[catch {grab $w}]} { return }
    return [catch {grab $w}]
}
