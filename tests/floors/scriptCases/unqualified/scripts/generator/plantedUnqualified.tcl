# A procedure defined by its short name inside its namespace.
namespace eval ::generator {
    proc plantedShort {} { return "" }
}
