#!/usr/bin/env bash
# lendingFromNew.sh -- the lending site built from File > New
# (lendingFromNew.test.tcl, inside the editor) against a MariaDB of its own;
# its site served by php -S: books are added through the start page's form,
# and a refused one (a year that is no whole number, no title) comes back
# with what was typed; each book's page, opened from the list, lends it and
# lists only its own loans; the desk refuses a visitor, and for a librarian
# its "returned" link marks the loan of its row (the book and the borrower
# both) and its remove link removes the book; the navigation bar leads a
# librarian to the desk and the style sheet colours the start page's heading.
#   lendingFromNew.sh <editor> <source folder>
# Exit status: 0 passed, 1 failed, 77 a needed program is missing.
set -u
EDITOR_BIN=$1
SRC=$2
# shellcheck source=siteVisit.sh
. "$SRC/tests/modelling/siteVisit.sh"
siteRunStart lendingFromNew || exit $?

# The site built, generated and served (siteVisit.sh), with the sessions
# "visitor" and "librarian"; visit SESSION STEP... takes the steps of a
# session.
siteFromNew lendingFromNew LENDING lending librarian || exit 1
books() { siteSql "SELECT CONCAT(title, '=', year) FROM lending.book ORDER BY title" | tr '\n' ' '; }
loans() {
    siteSql "SELECT CONCAT(book, '/', borrower, '=', IFNULL(returned, '-')) FROM lending.loan ORDER BY book, borrower" \
        | tr '\n' ' '
}

# Two books through the form; a refused one keeps what was typed.
visit visitor "start.php:title=Dune,year=1965" "start.php:title=Emma,year=1815" >"$TMP/add.txt"
[ "$(books)" = "Dune=1965 Emma=1815 " ] || { cat "$TMP/add.txt" "$TMP/php.log"; echo "FAIL the form stored: $(books)"; exit 1; }
visit visitor "start.php:title=Ulysses <1>,year=19x2" "start.php:title=,year=1922" >"$TMP/refused.txt"
[ "$(books)" = "Dune=1965 Emma=1815 " ] \
    && grep -q "^field title=Ulysses <1>$" "$TMP/refused.txt" && grep -q "^field year=19x2$" "$TMP/refused.txt" \
    && grep -q "Must be a whole number" "$TMP/refused.txt" \
    && grep -q "^field title=$" "$TMP/refused.txt" && grep -q "^field year=1922$" "$TMP/refused.txt" \
    && grep -q "A value is required" "$TMP/refused.txt" \
    || { cat "$TMP/refused.txt"; echo "FAIL a refused book: books $(books)"; exit 1; }
echo "ok   the start page's form adds books; a refused one keeps what was typed"

# Each book's page from its row of the list, and its loans there.
pages=()
for pair in Dune=Ann Dune=Bob Emma=Ann; do
    book=${pair%=*} name=${pair#*=}
    rowPage start.php "$book" book || exit 1
    visit visitor "$ROWPAGE:borrower=$name" >"$TMP/lend.txt"
    grep -q "^30[0-9] " "$TMP/lend.txt" || { cat "$TMP/lend.txt" "$TMP/php.log"; echo "FAIL lending $book to $name"; exit 1; }
    pages+=("$ROWPAGE")
done
[ "$(loans)" = "Dune/Ann=- Dune/Bob=- Emma/Ann=- " ] || { cat "$TMP/php.log"; echo "FAIL the loans stored: $(loans)"; exit 1; }
visit visitor "${pages[0]}" >"$TMP/dune.txt"
visit visitor "${pages[2]}" >"$TMP/emma.txt"
grep -q Ann "$TMP/dune.txt" && grep -q Bob "$TMP/dune.txt" && ! grep -q Emma "$TMP/dune.txt" \
    && grep -q Ann "$TMP/emma.txt" && ! grep -q Bob "$TMP/emma.txt" && ! grep -q Dune "$TMP/emma.txt" \
    || { cat "$TMP/dune.txt" "$TMP/emma.txt"; echo "FAIL the books' pages list: $(loans)"; exit 1; }
echo "ok   each book's page, opened from the list, lends it and lists only its own loans"

# The desk: a visitor is sent away; for the librarian, "returned" on the
# rows of Bob's loan and of Emma's marks those two loans alone (Ann's loan
# of Dune shares her name with one, its book with the other), and "remove"
# removes a book.
visit visitor loans.php >"$TMP/away.txt"
visit librarian "link:loans.php:returned:Bob" "link:loans.php:returned:Emma" >"$TMP/returned.txt"
head -1 "$TMP/away.txt" | grep -q "^30[0-9]" && [ "$(loans)" = "Dune/Ann=- Dune/Bob=yes Emma/Ann=yes " ] \
    || { cat "$TMP/away.txt" "$TMP/returned.txt" "$TMP/php.log"; echo "FAIL the desk's returned link: $(loans)"; exit 1; }
visit librarian "link:loans.php:remove:Emma" >"$TMP/remove.txt"
[ "$(books)" = "Dune=1965 " ] || { cat "$TMP/remove.txt" "$TMP/php.log"; echo "FAIL the desk's remove link: $(books)"; exit 1; }
echo "ok   the desk refuses a visitor; its returned link marks the loan of its row, its remove link removes a book"

# The navigation bar leads a librarian from the start page to the desk;
# the style sheet colours the start page's heading.
php -r 'echo @file_get_contents($argv[1], false, stream_context_create(array("http" =>
             array("header" => "Cookie: " . getenv("SESSION_NAME") . "=librarian\r\n"))));' "$URL/start.php" >"$TMP/start.html"
grep -q "href=.loans\.php" "$TMP/start.html" && grep -q "<h1 class='shelf'" "$TMP/start.html" \
    && grep -q "color:#8b0000" "$TMP/built/site/style.css" \
    || { cat "$TMP/start.html" "$TMP/built/site/style.css"; echo "FAIL the navigation bar or the style sheet"; exit 1; }
echo "ok   the navigation bar leads a librarian to the desk; the style sheet colours the heading"
if siteLogProblems "$TMP/php.log"; then echo "FAIL the server log holds warnings"; exit 1; fi
exit 0
