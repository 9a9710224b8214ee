#!/usr/bin/env bash
# signUpFromNew.sh -- the club's sign-up site built from File > New
# (signUpFromNew.test.tcl, inside the editor) against a MariaDB of its own;
# its site served by php -S: a visitor adds three events through the start
# page's form (an empty title is refused); the guarded page refuses the
# visitor and lets an admin remove an event; the visitor opens each event's
# page from the list and signs up someone there (an empty name is refused);
# each event's page lists only its own sign-ups.
#   signUpFromNew.sh <editor> <source folder>
# Exit status: 0 passed, 1 failed, 77 a needed program is missing.
set -u
EDITOR_BIN=$1
SRC=$2
# shellcheck source=siteVisit.sh
. "$SRC/tests/modelling/siteVisit.sh"
siteRunStart signUpFromNew || exit $?

# The site built, generated and served (siteVisit.sh), with the sessions
# "visitor" and "admin"; visit SESSION STEP... takes the steps of a session.
siteFromNew signUpFromNew SIGNUP club admin || exit 1
rows() { siteSql "SELECT CONCAT(event, '=', name) FROM club.signup ORDER BY event, name" | tr '\n' ' '; }
events() { siteSql "SELECT title FROM club.event ORDER BY title" | tr '\n' ' '; }

# Three events through the form; one without a title is refused.
visit visitor "start.php:title=Picnic" "start.php:title=Quiz" "start.php:title=Old" >"$TMP/add.txt"
[ "$(events)" = "Old Picnic Quiz " ] || { cat "$TMP/add.txt" "$TMP/php.log"; echo "FAIL the form stored: $(events)"; exit 1; }
visit visitor "start.php:title=  " >"$TMP/empty.txt"
[ "$(events)" = "Old Picnic Quiz " ] && grep -q "This field is required" "$TMP/empty.txt" \
    || { cat "$TMP/empty.txt"; echo "FAIL an empty title: events $(events)"; exit 1; }
echo "ok   the start page's form adds events and refuses an empty title"

# The guarded zone: the visitor is sent away, the admin removes "Old".
visit visitor manage.php >"$TMP/refused.txt"
visit admin "link:manage.php:remove:Old" >"$TMP/remove.txt"
head -1 "$TMP/refused.txt" | grep -q "^30[0-9]" && [ "$(events)" = "Picnic Quiz " ] \
    || { cat "$TMP/refused.txt" "$TMP/remove.txt"; echo "FAIL the guarded zone: events $(events)"; exit 1; }
echo "ok   the guarded page refuses a visitor and lets an admin remove an event"

# Each event's page from its row of the list, and a sign-up there.
pages=()
for pair in Picnic=Ann Quiz=Bob; do
    event=${pair%=*} name=${pair#*=}
    rowPage start.php "$event" event || exit 1
    visit visitor "$ROWPAGE:name=$name" >"$TMP/sign.txt"
    grep -q "^30[0-9] " "$TMP/sign.txt" || { cat "$TMP/sign.txt" "$TMP/php.log"; echo "FAIL signing up $name for $event"; exit 1; }
    pages+=("$ROWPAGE")
done
[ "$(rows)" = "Picnic=Ann Quiz=Bob " ] || { cat "$TMP/php.log"; echo "FAIL the sign-ups stored: $(rows)"; exit 1; }
echo "ok   each event's page, opened from the list, takes a sign-up for its event"
visit visitor "${pages[0]}" >"$TMP/picnic.txt"
visit visitor "${pages[1]}" "${pages[1]}:name=" >"$TMP/quiz.txt"
grep -q Ann "$TMP/picnic.txt" && ! grep -q Bob "$TMP/picnic.txt" \
    && grep -q Bob "$TMP/quiz.txt" && ! grep -q Ann "$TMP/quiz.txt" && grep -q "This field is required" "$TMP/quiz.txt" \
    && [ "$(rows)" = "Picnic=Ann Quiz=Bob " ] \
    || { cat "$TMP/picnic.txt" "$TMP/quiz.txt"; echo "FAIL the events' pages list: $(rows)"; exit 1; }
echo "ok   each event's page lists only its own sign-ups, and refuses an empty name"

if siteLogProblems "$TMP/php.log"; then echo "FAIL the server log holds warnings"; exit 1; fi
exit 0
