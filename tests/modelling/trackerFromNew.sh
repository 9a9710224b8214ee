#!/usr/bin/env bash
# trackerFromNew.sh -- the issue tracker built from File > New
# (trackerFromNew.test.tcl, inside the editor, whose calls' values were
# chosen in the menu's order) against a MariaDB of its own; its site served
# by php -S: issues are filed through the start page's form, each stored
# open with its title and priority in their columns (a refused one keeps
# what was typed); the start page lists the open issues, and each issue's
# page, opened from the list, takes a comment whose issue, author and text
# are stored each in the column its parameter names, and lists only its
# own comments.
#   trackerFromNew.sh <editor> <source folder>
# Exit status: 0 passed, 1 failed, 77 a needed program is missing.
set -u
EDITOR_BIN=$1
SRC=$2
# shellcheck source=siteVisit.sh
. "$SRC/tests/modelling/siteVisit.sh"
siteRunStart trackerFromNew || exit $?

# The site built, generated and served (siteVisit.sh), with the sessions
# "visitor" and "keeper" (the tracker guards nothing).
siteFromNew trackerFromNew TRACKER tracker keeper || exit 1
issues() { siteSql "SELECT CONCAT(title, '=', priority, '=', IF(isopen, 'open', 'closed')) FROM tracker.issue ORDER BY title" | tr '\n' ' '; }
comments() { siteSql "SELECT CONCAT(issue, '/', author, '/', body) FROM tracker.comment ORDER BY issue" | tr '\n' ' '; }

# Two issues through the form, each open; a refused one keeps what was
# typed.
visit visitor "start.php:title=Crash,priority=2" "start.php:title=Typo,priority=5" >"$TMP/file.txt"
[ "$(issues)" = "Crash=2=open Typo=5=open " ] || { cat "$TMP/file.txt" "$TMP/php.log"; echo "FAIL the issues stored: $(issues)"; exit 1; }
visit visitor "start.php:title=Slow,priority=high" >"$TMP/refused.txt"
[ "$(issues)" = "Crash=2=open Typo=5=open " ] && grep -q "^field title=Slow$" "$TMP/refused.txt" \
    && grep -q "^field priority=high$" "$TMP/refused.txt" && grep -q "Must be a whole number" "$TMP/refused.txt" \
    || { cat "$TMP/refused.txt"; echo "FAIL a refused issue: issues $(issues)"; exit 1; }
visit visitor start.php >"$TMP/start.txt"
grep -q Crash "$TMP/start.txt" && grep -q Typo "$TMP/start.txt" \
    || { cat "$TMP/start.txt"; echo "FAIL the start page lists the open issues"; exit 1; }
echo "ok   the start page's form files issues, each open, its title and priority in their columns; it lists them"

# A comment on each issue's page: its issue, author and text each in the
# column its parameter names, though its values were chosen author, body,
# issue.
pages=()
for triple in Crash=Ann=It.crashes Typo=Bob=A.typo; do
    IFS== read -r issue author body <<<"$triple"
    rowPage start.php "$issue" issue || exit 1
    visit visitor "$ROWPAGE:author=$author,body=$body" >"$TMP/comment.txt"
    grep -q "^30[0-9] " "$TMP/comment.txt" || { cat "$TMP/comment.txt" "$TMP/php.log"; echo "FAIL a comment on $issue"; exit 1; }
    pages+=("$ROWPAGE")
done
[ "$(comments)" = "Crash/Ann/It.crashes Typo/Bob/A.typo " ] \
    || { cat "$TMP/php.log"; echo "FAIL the comments stored: $(comments)"; exit 1; }
visit visitor "${pages[0]}" >"$TMP/crash.txt"
grep -q Ann "$TMP/crash.txt" && ! grep -q Bob "$TMP/crash.txt" \
    || { cat "$TMP/crash.txt"; echo "FAIL the issue's page lists: $(comments)"; exit 1; }
echo "ok   each issue's page stores a comment's issue, author and text in their columns and lists only its own"
if siteLogProblems "$TMP/php.log"; then echo "FAIL the server log holds warnings"; exit 1; fi
exit 0
