# values.tcl -- a value as the model stores it: two values that are the same
# to the core, the points a holder stores, and the model's coordinates.

namespace eval ::wm {}
namespace eval ::edit {}

# Two values a view writes back itself (a position a drag or the placement
# stores, a size, the bends of a line) are the same when their texts are,
# or when both are lists of as many words, each pair equal as text or as
# numbers ("10 20" and "10.0 20"): writing back where a box stands is no
# change. What a user types or a script sets is compared as text, any
# character a difference: the core stores the text it is given. The words
# are read from copies: the values themselves keep their plain texts (the
# model and the undo history hold them; a text of a thousand words read as
# a list would cost many times its bytes).
proc ::wm::sameValue {a b} {
    if {$a eq $b} { return 1 }
    set copy {}; append copy $a; set a $copy
    set copy {}; append copy $b; set b $copy
    if {[catch {llength $a} na] || [catch {llength $b} nb] || $na != $nb || $na < 1} {
        return 0
    }
    foreach x $a y $b {
        if {$x eq $y} continue
        if {![string is double -strict $x] || ![string is double -strict $y] || $x != $y} {
            return 0
        }
    }
    return 1
}

proc ::wm::storedPoints {holder} {
    set points [::c::getValue $holder]
    if {[catch {llength $points}]} { set points {} }
    return $points
}

# A coordinate of the model as the views and the placement take it: a word
# that is no number, and NaN, read as 0; the others are truncated toward
# zero and brought within +-modelCoordinateLimit (the infinities and
# numbers beyond it are the nearest limit).
set ::wm::modelCoordinateLimit 1000000
proc ::wm::modelCoordinate {word} {
    if {[catch {expr {double($word)}} d]} { return 0 }
    set limit $::wm::modelCoordinateLimit
    if {$d >= $limit} { return $limit }
    if {$d <= -$limit} { return [expr {-$limit}] }
    return [expr {int($d)}]
}

# The point {x y} of a model value (a position, a size), both coordinates
# read as modelCoordinate reads them; missing ones are 0.
proc ::wm::modelPoint {value} {
    if {[catch {lrange $value 0 1} words]} { set words {} }
    lassign $words x y
    return [list [::wm::modelCoordinate $x] [::wm::modelCoordinate $y]]
}
