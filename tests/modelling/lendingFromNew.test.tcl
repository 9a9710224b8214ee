# A neighbourhood library's lending site built from File > New through the
# procedures the editor's menus, marks and pane call (fromNew.tcl): two
# tables (books, loans); a start page listing the books with a form whose
# title is required and whose year must be a whole number, both conditions
# chosen from those the new model brings; a page per book that lists only
# its own loans and lends the book; a desk guarded for the role
# "librarian" that lists the loans, each with a "returned" link handing
# two columns to its action, and the books, each with a link that removes
# it; a navigation bar; a style sheet with a colour. Then generated.
#
# WM_LENDING_DIR names the folder for the site (default: a temporary one),
# WM_LENDING_DBPORT the database's port; tests/modelling/lendingFromNew.sh
# runs the site on a real database.
source [file join $::env(WM_TESTS) modelling fromNew.tcl]

set dir [file join [temporaryDirectory] lendingFromNew-[pid]]
if {[info exists ::env(WM_LENDING_DIR)]} { set dir $::env(WM_LENDING_DIR) }
file mkdir $dir
set site [file join $dir site]

wm geometry . 1200x900+0+0
::editor::window
update

test lendingFromNew-1 {the lending site from File > New through the editor's procedures} -body {
    set root [::editor::new]
    update
    set app [rows [firstIn $root webApp] name lending]
    set zone [firstIn $app webZone]
    set db [rows [firstIn $app database] name lending userName lending hostName 127.0.0.1 port 3306 \
                dataBaseType mysql]
    set librarian [rows [addByMenu [roleOf $app roles] WebRole] name librarian]

    # The tables; the operations that add a book, lend one, mark a loan
    # returned (of the book and the borrower given) and remove a book; the
    # filter of one book's loans.
    set book [rows [addByMenu [roleOf $db dataSources] DataSourceDB] name book]
    set title [rows [addByMenu [roleOf $book columns] DBColumn] name title]
    set year [rows [addByMenu [roleOf $book columns] DBColumn] name year type DBInteger]
    set loan [rows [addByMenu [roleOf $db dataSources] DataSourceDB] name loan]
    set of [rows [addByMenu [roleOf $loan columns] DBColumn] name book]
    set borrower [rows [addByMenu [roleOf $loan columns] DBColumn] name borrower]
    set returned [rows [addByMenu [roleOf $loan columns] DBColumn] name returned]
    set operations [roleOf $db dataSourceModifications]
    set addBook [insert $operations addBook $book [list $title $year]]
    set lendBook [insert $operations lendBook $loan [list $of $borrower]]
    set markReturned [rows [addByMenu $operations DataSourceUpdate] name markReturned targetDataSource $loan]
    lassign [parameters $markReturned formalParams DataSourceFormalParam {book borrower}] p q
    set mark [rows [addByMenu [roleOf $markReturned values] DataSourceValue] column $returned]
    rows [expression $mark expression ConstantExpression] value yes
    allOf $markReturned [list $of $p $borrower $q]
    set removeBook [rows [addByMenu $operations DataSourceDelete] name removeBook targetDataSource $book]
    columnIs $removeBook $title [parameters $removeBook formalParams DataSourceFormalParam title]
    set loansOf [rows [addByMenu [roleOf $db dataSources] DataSourceProjectionFilter] name loansOf \
                     sourceDataSource $loan]
    set which [parameters $loansOf formalParameters DataSourceFormalParam book]
    columnIs $loansOf $of $which condition

    # The start page, a book's page and the actions between them.
    set start [rows [addByMenu [roleOf $zone webTargets] WebPage {position {40 40}}] name start title "Our books"]
    set page [rows [addByMenu [roleOf $zone webTargets] WebPage {position {40 240}}] name book title "A book"]
    set bookParam [parameters $page formalParameter WebNodeFormalParam book]
    set add [action $zone add {300 40} {title year} $addBook $start]
    set open [action $zone open {300 140} book "" $page $bookParam 0]
    set lend [action $zone lend {300 240} {book borrower} $lendBook $page $bookParam 0]

    set components [roleOf [firstIn $start frame] components]
    set heading [rows [addByMenu $components Heading] text "Our books" level 1]
    link [rows [addByMenu $components ListOutputElement] dataSource $book] $open $title
    form $components $add [list title title [condition required] year year [condition wholeNumber]]

    set components [roleOf [firstIn $page frame] components]
    rows [addByMenu $components Heading] text "Lent to" level 1
    set list [rows [addByMenu $components ListOutputElement] dataSource $loansOf]
    set param [rows [addByMenu [roleOf $list dataSourceActualParams] DataSourceActualParam] formalParam $which]
    rows [expression $param expressions WebNodeVariableExpression] content $bookParam
    form $components $lend [list borrower borrower [condition required]] book $bookParam

    # The desk, guarded for librarians: the loans, each with "returned",
    # and the books, each with "remove".
    set desk [rows [addByMenu [roleOf $zone webTargets] SubWebZone {position {40 440}}] name desk errorLink $start]
    rows [addByMenu [roleOf $desk roles] WebRoleRef] role $librarian
    set loans [rows [addByMenu [roleOf $desk webTargets] WebPage] name loans title "Loans"]
    set giveBack [action $desk returned {200 20} {book borrower} $markReturned $loans]
    set remove [action $desk remove {200 120} title $removeBook $loans]
    set components [roleOf [firstIn $loans frame] components]
    link [rows [addByMenu $components ListOutputElement] dataSource $loan] $giveBack [list $of $borrower]
    link [rows [addByMenu $components ListOutputElement] dataSource $book] $remove $title
    foreach target [list $start $loans] {
        rows [addByMenu [roleOf [firstIn $app navigationBar] elements] NavigationBarElement] target $target
    }

    # The style sheet: the headings of the block "shelf" in a colour.
    set block [rows [addByMenu [roleOf [firstIn $app styleSheet] custom] CustomStyleSheetBlock] name shelf]
    set pair [rows [addByMenu [roleOf $block pairs] StyleSheetPair] attribute color]
    rows [expression $pair value ColorValue] color #8b0000
    rows $heading styleSheetBlock $block

    ::editor::save [file join $dir lending.tcl]
    list [lsort [lmap e [concat [elementsOf $root WebPage] [elementsOf $root WebAction]] { ::wm::attr $e name }]] \
        [lmap f [::wm::elements [roleOf [firstOf Formular] elements]] {
            ::wm::attr [::c::getValue [roleOf [firstIn $f condition] condition]] name
        }]
} -result {{add book lend loans open remove returned start} {required wholeNumber}}

test lendingFromNew-2 {the model generates its pages and actions without an error} -body {
    generated $site WM_LENDING_DBPORT
} -result {{} {add.php book.php connect.php dbinit.php globals.php lend.php loans.php mysqlCompat.php navigationbar.php open.php remove.php returned.php site.dat.php siteHelpers.php start.php}}

if {![info exists ::env(WM_LENDING_DIR)]} { file delete -force $dir }
cleanupTests
