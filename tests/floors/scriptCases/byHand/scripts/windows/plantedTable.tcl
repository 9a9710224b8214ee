# A window's own table of the references a double click follows.
namespace eval ::viewWindows {
    variable plantedFollowed {
        ListOutputElement dataSource
    }
}
