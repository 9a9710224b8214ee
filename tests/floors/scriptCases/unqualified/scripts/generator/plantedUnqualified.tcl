# A procedure defined by its short name inside its namespace.
namespace eval ::wm::gen {
    proc plantedShort {} { return "" }
}
