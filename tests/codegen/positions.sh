#!/usr/bin/env bash
# positions.sh -- the site of positions.tcl on a MariaDB of its own, served
# by php -S: each action checks the values it passes to its insert as the
# parameter at their position takes them (the values' formalParam unset,
# or naming the parameters at their places). A text for the whole-number
# year brings the form back with what was typed, naming the field the
# visitor filled, a title and a year the insert takes are stored, and a file handed to the position of the cover's parameter is
# stored in the cover's column. A call of more values than its function
# takes (extra.php: the insert's, and the title's condition) runs: PHP
# leaves the values past the parameters unused, and no ArgumentCountError
# ends the post.
#   positions.sh <editor> <source folder>
# Exit status: 0 passed, 1 failed, 77 a needed program is missing.
set -u
EDITOR_BIN=$1
SRC=$2
# shellcheck source=../modelling/siteVisit.sh
. "$SRC/tests/modelling/siteVisit.sh"
siteRunStart positions || exit $?
# shellcheck source=../common/harness.sh
. "$SRC/tests/common/harness.sh"

DBPORT=$(siteFreePort)
siteStartDatabase "$TMP/db" "$DBPORT" books books '' || { echo "FAIL MariaDB did not start"; exit 1; }
siteGenerate "$EDITOR_BIN" "$SRC/tests/codegen/positions.tcl" "$TMP/site" "$TMP/generate.log" \
    books 127.0.0.1 "$DBPORT" books '' || { cat "$TMP/generate.log"; echo "FAIL generating the site"; exit 1; }
siteServeFromNew "$TMP/site" keeper "$TMP/sessions" "$TMP/php.log" || exit 1
TOKEN=$(php -r 'echo hash_hmac("sha256", "visitor", $argv[1]);' "$KEY")
books() { siteSql "SELECT CONCAT(title, '=', IFNULL(year, '-'), '=', IF(cover IS NULL, '-', 'file')) FROM books.book ORDER BY title" | tr '\n' ' '; }

# post PAGE FIELD=VALUE...: the visitor's multipart post of the page's form
# (curl -F fields, a file as name=@path) to the page; prints the status, the
# answer in $TMP/answer.html.
post() {
    local page=$1; shift
    local fields=()
    for f in "$@"; do fields+=(-F "$f"); done
    curl -s -o "$TMP/answer.html" -w '%{http_code}' -b "$SESSION_NAME=visitor" -F wm_form=form1 \
        -F Submit=Submit -F "wm_token=$TOKEN" "${fields[@]}" "$URL/$page"
}

# The values' formalParam unset, then naming their places: the title is
# text, the year a whole number, as their positions say.
for page in unset named; do
    before=$(books)
    status=$(post "$page.php" "title=Dune $page" "year=nineteen")
    if [ "$status" = 200 ] && grep -q "Fehler in Feld 'year': ist keine ganze Zahl" "$TMP/answer.html" \
        && grep -qF "value='nineteen'" "$TMP/answer.html" && [ "$(books)" = "$before" ]; then
        pass "$page: a text for the whole-number year brings the form back naming the field year, nothing stored"
    else
        cat "$TMP/answer.html"; fail "$page: a text for the year: status $status, books $(books)"
    fi
    status=$(post "$page.php" "title=Emma $page" "year=1815")
    case $status in
        30[0-9]) [ "$(books)" = "$before" ] && { fail "$page: a good book was not stored"; continue; }
                 pass "$page: a title and a whole-number year are stored" ;;
        *) cat "$TMP/answer.html"; fail "$page: a good book: status $status" ;;
    esac
done
[ "$(books)" = "Emma named=1815=- Emma unset=1815=- " ] || fail "the books stored: $(books)"

# The file goes to the cover's parameter, at its position, and is stored
# in the cover's column (as the site stores a file: a data address of its
# bytes).
head -c 300 /dev/urandom >"$TMP/cover.bin"
status=$(post cover.php "title=Persuasion" "cover=@$TMP/cover.bin")
case $status in
    30[0-9]) [ "$(books)" = "Emma named=1815=- Emma unset=1815=- Persuasion=-=file " ] \
                 && [ "$(siteSql "SELECT SUBSTRING_INDEX(cover, ',', -1) FROM books.book WHERE title = 'Persuasion'")" \
                      = "$(base64 -w0 "$TMP/cover.bin")" ] \
                 && pass "the file handed to the cover's position is stored in the cover's column" \
                 || fail "the cover: books $(books)" ;;
    *) cat "$TMP/answer.html"; fail "the cover: status $status" ;;
esac

# extra.php: the insert of three values stores the title and the year; the
# condition of two values checks the title against its one parameter, 2.
before=$(books)
status=$(post extra.php "title=X" "year=1965")
if [ "$status" = 200 ] && grep -q "Name a title of 2 characters or more" "$TMP/answer.html" \
    && [ "$(books)" = "$before" ]; then
    pass "extra: the condition called with a value more than it takes checks the title"
else
    cat "$TMP/answer.html"; fail "extra: a title too short: status $status, books $(books)"
fi
status=$(post extra.php "title=Dune" "year=1965")
case $status in
    30[0-9]) [ "$(books)" = "Dune=1965=- $before" ] && pass "extra: the insert called with a value more than it takes stores the book" \
                 || fail "extra: books $(books)" ;;
    *) cat "$TMP/answer.html"; fail "extra: a good book: status $status" ;;
esac
if grep -q ArgumentCountError "$TMP/php.log" "$TMP/answer.html"; then fail "a call ended with ArgumentCountError"; fi

if siteLogProblems "$TMP/php.log"; then fail "the server log holds warnings"; fi
exit $FAILED
