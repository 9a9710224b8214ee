# 30-booking.sh -- the meeting-room booking site (tests/site/booking.tcl):
# two copies of it on two databases and a third in a folder whose name a URL
# must encode, all under one php -S; the tables made where the server's
# time stamps default to rewriting themselves; two forms and a form and a
# list's link handing one action other fields; a booking refused on a
# room's page, which comes back on that room's page whatever room its
# select chose; a NULL date in a row link,
# a column of two action links, a too-large offset, the refused shapes, a
# global frame shown twice on one page.
# A part of siteRun.sh (see README.md): its helpers and database at hand.

HOSTS="$TMP/hosts"
BOOKING="$HOSTS/booking"
SECOND="$HOSTS/second"
ODD="$HOSTS/a b#c?d"
mkdir -p "$HOSTS"
sql "CREATE DATABASE booking; GRANT ALL ON booking.* TO 'guestbook'@'127.0.0.1';
     CREATE DATABASE booking2; GRANT ALL ON booking2.* TO 'guestbook'@'127.0.0.1'"
n=0
for at in "$BOOKING booking" "$SECOND booking2" "$ODD booking"; do
    site=${at% *} database=${at##* } n=$((n + 1))
    siteGenerate "$EDITOR_BIN" "$SRC/tests/site/booking.tcl" "$site" "$TMP/booking-gen-$n.log" \
        "$database" 127.0.0.1 "$DBPORT" guestbook 'pw"x' \
        || { cat "$TMP/booking-gen-$n.log"; fail "the booking site into $site"; }
done
for f in "$BOOKING"/*.php; do php -l "$f" >/dev/null 2>&1 || { php -l "$f"; fail "php -l booking/$(basename "$f")"; }; done

# The shapes the generator refuses: no file written, the element named.
for variant in size paren; do
    siteGenerate "$EDITOR_BIN" "$SRC/tests/site/booking.tcl" "$TMP/booking-$variant" "$TMP/booking-$variant.log" \
        booking 127.0.0.1 "$DBPORT" guestbook 'pw"x' "$variant"
    case $variant in
        size) want='the 3rd ListOutputElement of the Frame of WebPage "overview": its maxNumberOfElements is -1' ;;
        paren) want='StyleSheetPair "background" in CustomStyleSheetBlock "rooms": the value "url(x" leaves a "(" or a quote open' ;;
    esac
    [ -z "$(ls -A "$TMP/booking-$variant" 2>/dev/null)" ] && grep -qF "$want" "$TMP/booking-$variant.log" \
        && pass "the booking model's $variant shape is refused naming it, no file written" \
        || { cat "$TMP/booking-$variant.log"; fail "the booking model's $variant shape"; }
done

# The tables made where a bare time stamp would take the time of every
# insert and update (explicit_defaults_for_timestamp off, as on MariaDB
# before 10.10): the setting does that to a new connection's table.
sql "SET GLOBAL explicit_defaults_for_timestamp = 0"
sql "CREATE TABLE booking2.probe (a Int, b Timestamp)"
probe=$(sql "SHOW CREATE TABLE booking2.probe")
siteInitTables "$BOOKING" >"$TMP/booking-init.log" 2>&1 && siteInitTables "$SECOND" >>"$TMP/booking-init.log" 2>&1 \
    || { cat "$TMP/booking-init.log"; fail "the booking site's tables"; }
sql "SET GLOBAL explicit_defaults_for_timestamp = 1; DROP TABLE booking2.probe"
[[ ${probe,,} == *"on update current_timestamp"* ]] && [[ "$(sql "SHOW CREATE TABLE booking.booking")" != *"ON UPDATE"* ]] \
    && pass "with explicit_defaults_for_timestamp off a bare time stamp rewrites itself; the site's does not" \
    || fail "the time stamp's declaration: $(sql "SHOW CREATE TABLE booking.booking" | tr '\n' ' ')"
PNG="data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg=="
sql "INSERT INTO booking.room VALUES ('R1', '$PNG'), ('R2', '$PNG'), ('R3', '$PNG')"

HURL="http://127.0.0.1:$(siteFreePort)"
siteStartWeb "$HOSTS" "${HURL##*:}" "$TMP/sessions" "$TMP/php-booking.log" \
    || { fail "the booking sites' php -S did not start"; exit 1; }
LOGS+=(php-booking)
BURL2="$HURL/booking"
BKS=$(siteSessionName "$TMP/booking-gen-1.log")
SECS=$(siteSessionName "$TMP/booking-gen-2.log")
BOWNER="$BKS=wmowner"
printf '%suser_nickname|s:4:"desk";Rollen_liste|s:5:"admin";wm_token_key|s:32:"%s";' "$(markOf "$TMP/booking-gen-1.log")" "$SECRET" \
    >"$TMP/sessions/sess_wmbookadmin"
BADMIN="$BKS=wmbookadmin"
BADMINTOKEN=$(tokenOf wmbookadmin)
bookingSql() { sql "SET time_zone = '+00:00'; $1"; }

# Each site keeps its own session: its own cookie's name, for its own folder,
# and roles given for one site open nothing of the other, even under its
# cookie.
cookieLine=$(headersOf GET "$BURL2/room.php" | grep -i '^Set-Cookie:' | tr -d '\r')
[ -n "$BKS" ] && [ "$BKS" != "$SECS" ] && [[ $cookieLine == "Set-Cookie: $BKS="*"; path=/booking/;"* ]] \
    && pass "the booking site's cookie is its own ($BKS) for its own folder" || fail "the booking site's cookie: $cookieLine"
a=$(COOKIE=$BADMIN statusOf GET "$BURL2/desk.php")
b=$(COOKIE="$SECS=wmbookadmin" statusOf GET "$HURL/second/desk.php")
c=$(COOKIE="$BADMIN" statusOf GET "$HURL/second/desk.php")
[ "$a $b $c" = "200 302 302" ] && pass "a role given for one site under one php -S opens nothing of the other" \
    || fail "the roles of two sites on one server: $a $b $c"

# A redirect stays inside a folder whose name a URL must encode.
loc=$(redirectOf "$HURL/a%20b%23c%3Fd/desk.php")
[ "$loc" = "/a%20b%23c%3Fd/login.php" ] && [ "$(statusOf GET "$HURL$loc")" = 200 ] \
    && pass "a refusal in the folder \"a b#c?d\" redirects inside it" || fail "the refusal's address: $loc"

# A booking posted without a time stamp stores none; an update of another
# column keeps the time stamp as stored.
page=$(COOKIE=$BOWNER fetch "$BURL2/day.php")
form=$(sed -n "s/.*name='wm_form' value='\([^']*\)'.*/\1/p" <<<"$page" | head -1)
COOKIE=$BOWNER fetch "$BURL2/day.php" \
    "person=ann&room=R1&day=2026-03-02&wm_form=$form&Submit=Submit&wm_token=$(tokenOf wmowner)" >/dev/null
bookingSql "INSERT INTO booking.booking VALUES ('bob', 'R2', '2026-03-01', '2026-03-01 12:00:00', 0),
                                             ('nullday', 'R3', NULL, NULL, 0)"
COOKIE=$BADMIN fetch "$BURL2/desk.php" >"$TMP/booking-desk.html"
confirm=$(grep -o "href='confirm.php?name=bob&amp;[^']*'" "$TMP/booking-desk.html" | head -1 | sed "s/^href='//; s/'$//; s/&amp;/\&/g")
st=$(COOKIE=$BADMIN statusOf GET "$BURL2/$confirm")
[ "$(bookingSql "SELECT at IS NULL FROM booking.booking WHERE name = 'ann'")" = 1 ] \
    && [ "$st" = 303 ] && [ "$(bookingSql "SELECT CONCAT(confirmed + 0, ' ', at) FROM booking.booking WHERE name = 'bob'")" = "1 2026-03-01 12:00:00" ] \
    && pass "a booking without a time stamp stores NULL; confirming a booking keeps its time stamp" \
    || fail "the time stamps: ann $(bookingSql "SELECT IFNULL(at, 'NULL') FROM booking.booking WHERE name = 'ann'"), confirm $st, bob $(bookingSql "SELECT CONCAT(confirmed + 0, ' ', at) FROM booking.booking WHERE name = 'bob'")"

# The room page's form and the day page's hand their fields to one action
# under other names ("who" and "where", "person" and "room"): each post stores
# its own form's values.
formOf() {  # formOf PAGE FIELD: the wm_form of the page's form with the field
    xmllint --nonet --xpath "string(//*[local-name()='form'][.//*[@name='$2']]//*[@name='wm_form']/@value)" "$1" 2>/dev/null
}
COOKIE=$BOWNER fetch "$BURL2/room.php?rid=R1" >"$TMP/booking-book.html"
COOKIE=$BOWNER fetch "$BURL2/day.php" >"$TMP/booking-day.html"
roomForm=$(formOf "$TMP/booking-book.html" who) dayForm=$(formOf "$TMP/booking-day.html" person)
a=$(COOKIE=$BOWNER statusOf POST "$BURL2/room.php" \
    "who=gus&where=R2&day=2026-03-07&wm_form=$roomForm&Submit=Submit&wm_token=$(tokenOf wmowner)")
b=$(COOKIE=$BOWNER statusOf POST "$BURL2/day.php" \
    "person=hal&room=R3&day=2026-03-08&wm_form=$dayForm&Submit=Submit&wm_token=$(tokenOf wmowner)")
stored=$(bookingSql "SELECT CONCAT(name, ' ', room, ' ', day) FROM booking.booking WHERE day IN ('2026-03-07', '2026-03-08') ORDER BY day")
[ -n "$roomForm" ] && [ -n "$dayForm" ] && [ "$a $b" = "303 303" ] \
    && [ "$stored" = "gus R2 2026-03-07"$'\n'"hal R3 2026-03-08" ] \
    && pass "the room page's form and the day page's, handing one action other fields, each store their own values" \
    || fail "two forms to one action: $roomForm $a, $dayForm $b; stored \"$(tr '\n' ';' <<<"$stored")\""
# The room page's booking form hands the page's room on in its hidden row,
# beside its select of a room: a booking refused for its day comes back on
# the page of the room it was sent from, that room in every form's hidden
# row, whatever room the select chose.
COOKIE=$BOWNER fetch "$BURL2/room.php" \
    "rid=R1&who=ivy&where=R2&day=2026-02-30&wm_form=$roomForm&Submit=Submit&wm_token=$(tokenOf wmowner)" \
    >"$TMP/booking-refused-day.html"
grep -q "ist kein Datum" "$TMP/booking-refused-day.html" && grep -q "<td>ann</td>" "$TMP/booking-refused-day.html" \
    && ! grep -q "<td>\(bob\|gus\|hal\|ivy\)</td>" "$TMP/booking-refused-day.html" \
    && [ "$(grep -o "name='rid' value='R1'" "$TMP/booking-refused-day.html" | wc -l)" -ge 2 ] \
    && ! grep -q "name='rid' value='R[23]'" "$TMP/booking-refused-day.html" \
    && [ "$(bookingSql "SELECT COUNT(*) FROM booking.booking WHERE name = 'ivy'")" = 0 ] \
    && pass "a booking refused on room R1's page comes back on R1's page, R1 in its hidden rows, whatever room it chose" \
    || fail "the refused booking: hidden rooms \"$(grep -o "name='rid' value='[^']*'" "$TMP/booking-refused-day.html" | tr '\n' ' ')\", $(grep -o "<td>[a-z]*</td>" "$TMP/booking-refused-day.html" | tr '\n' ' ')"

# The desk's header has a cell over each of its rows' cells: the column of
# two links shows both.
xp() { xmllint --nonet --xpath "$1" "$TMP/booking-desk.html" 2>/dev/null; }
heads=$(xp "count(//*[local-name()='table'][.//*[local-name()='a'][starts-with(@href, 'cancel.php')]]//*[local-name()='th'])")
cells=$(xp "count((//*[local-name()='table'][.//*[local-name()='a'][starts-with(@href, 'cancel.php')]]//*[local-name()='tr'][*[local-name()='td']])[1]/*[local-name()='td'])")
[ -n "$heads" ] && [ "$heads" = "$cells" ] && [ "$heads" = 7 ] \
    && pass "the desk's header has a cell over each of a row's $cells cells" || fail "the desk's header: $heads heads over $cells cells"

# A NULL day makes a link that works: the row goes, and the log stays clean.
cancel=$(grep -o "href='cancel.php?name=nullday&amp;day=&amp;[^']*'" "$TMP/booking-desk.html" | head -1 | sed "s/^href='//; s/'$//; s/&amp;/\&/g")
st=$(COOKIE=$BADMIN statusOf GET "$BURL2/$cancel")
[ -n "$cancel" ] && [ "$st" = 303 ] && [ "$(bookingSql "SELECT COUNT(*) FROM booking.booking WHERE name = 'nullday'")" = 0 ] \
    && ! grep -q "Passing null" "$TMP/php-booking.log" \
    && pass "the cancel link of a booking without a day sends it empty and removes the booking" \
    || fail "the cancel link of a NULL day: \"$cancel\" answered $st; $(grep -m1 'Passing null' "$TMP/php-booking.log")"

# The desk's links and its form share the cancel action, the form handing
# "who" and "when" to what the links send as "name" and "day": a link removes
# its row, the form's post the row its fields name, and nothing else goes.
bookingSql "INSERT INTO booking.booking VALUES ('eve', 'R1', '2026-03-05', NULL, 0), ('fay', 'R2', '2026-03-06', NULL, 0)"
COOKIE=$BADMIN fetch "$BURL2/desk.php" >"$TMP/booking-desk.html"
before=$(bookingSql "SELECT COUNT(*) FROM booking.booking")
cancel=$(grep -o "href='cancel.php?name=eve&amp;day=2026-03-05&amp;[^']*'" "$TMP/booking-desk.html" | head -1 | sed "s/^href='//; s/'$//; s/&amp;/\&/g")
a=$(COOKIE=$BADMIN statusOf GET "$BURL2/$cancel")
eve=$(bookingSql "SELECT COUNT(*) FROM booking.booking WHERE name = 'eve'")
deskForm=$(formOf "$TMP/booking-desk.html" who)
b=$(COOKIE=$BADMIN statusOf POST "$BURL2/desk.php" "who=fay&when=2026-03-06&wm_form=$deskForm&Submit=Submit&wm_token=$BADMINTOKEN")
fay=$(bookingSql "SELECT COUNT(*) FROM booking.booking WHERE name = 'fay'")
after=$(bookingSql "SELECT COUNT(*) FROM booking.booking")
[ -n "$cancel" ] && [ -n "$deskForm" ] && [ "$a $b" = "303 303" ] && [ "$eve $fay" = "0 0" ] && [ "$after" = $((before - 2)) ] \
    && pass "the desk's cancel link and its form, one action with other fields, each remove their own row" \
    || fail "the cancel link \"$cancel\" ($a) left $eve rows of eve; the form $deskForm ($b) $fay of fay; $before rows -> $after"

# An offset beyond the limit's parameter is refused naming the field sent.
COOKIE="" fetch "$BURL2/overview.php?offset=99999999999" >"$TMP/booking-offset.html"
[ "$(statusOf GET "$BURL2/overview.php?offset=99999999999")" = 400 ] && grep -q "Feld &#039;offset&#039;" "$TMP/booking-offset.html" \
    && ! grep -q "first" "$TMP/booking-offset.html" \
    && pass "a too-large offset is refused (400) naming offset" || fail "the too-large offset: $(grep -o "<p class='error'>[^<]*" "$TMP/booking-offset.html")"

# A select filled from the rooms, and the list of the bookings joined with
# their rooms (both have a column "name"), load no stored picture: the
# database sends less than one picture over the page's request.
bookingSql "DELETE FROM booking.booking;
            INSERT INTO booking.room VALUES ('Big', CONCAT('data:image/png;base64,', REPEAT('A', 2000000)));
            INSERT INTO booking.booking VALUES ('cy', 'Big', '2026-03-03', NULL, 0), ('di', 'Big', '2026-03-04', NULL, 0)"
bytesSent() { sql "SHOW GLOBAL STATUS LIKE 'Bytes_sent'" | cut -f2; }
for page in "room.php?rid=R1" overview.php; do
    before=$(bytesSent)
    st=$(statusOf GET "$BURL2/$page")
    sent=$(( $(bytesSent) - before ))
    [ "$st" = 200 ] && [ "$sent" -lt 2000000 ] \
        && pass "$page loads no stored picture from the database ($sent bytes sent)" \
        || fail "$page: $st, the database sent $sent bytes"
done

# The room page's three forms, two with a field "text": no id occurs twice,
# each label names a field of its own form, and a click on each label in
# Chromium focuses that field.
COOKIE=$BOWNER fetch "$BURL2/room.php?rid=R1" >"$TMP/booking-room.html"
rx() { xmllint --nonet --xpath "$1" "$TMP/booking-room.html" 2>/dev/null; }
ids=$(rx "count(//*[@id])")
twice=$(rx "count(//*[@id][@id = preceding::*/@id or @id = ancestor::*/@id])")
labels=$(rx "count(//*[local-name()='label'])")
own=$(rx "count(//*[local-name()='label'][@for = ancestor::*[local-name()='form'][1]//*[local-name()='input' or local-name()='textarea']/@id])")
[ "$twice" = 0 ] && [ "$ids" -ge 5 ] && [ "$labels" -ge 5 ] && [ "$own" = "$labels" ] \
    && pass "the room page's $ids ids are each once; each of its $labels labels names a field of its own form" \
    || fail "the room page's ids: $ids ids, $twice twice; $own of $labels labels name their own form's field"
for id in globalForm1-text form1-text; do
    STEPS+=(cookie "$HURL" "$BKS" wmowner open "$BURL2/room.php?rid=R1" press "label[for=\"$id\"]" count "[id=\"$id\"]:focus")
    expect "Chromium focuses the field $id by its label" "count=1"
done
runBrowser booking

# The top frame's form hands on the room page's parameter, which came by a
# post: its refused post shows the page of the same room.
COOKIE=$BOWNER fetch "$BURL2/room.php" "rid=Big" >"$TMP/booking-posted.html"
kept=$(xmllint --nonet --xpath "string(//*[local-name()='form'][.//*[@name='wm_form'][@value='globalForm1']]//*[@name='rid']/@value)" \
    "$TMP/booking-posted.html" 2>/dev/null)
COOKIE=$BOWNER fetch "$BURL2/room.php" \
    "rid=$kept&text=&wm_form=globalForm1&Submit=Submit&wm_token=$(tokenOf wmowner)" >"$TMP/booking-refused.html"
[ "$kept" = Big ] && grep -q "darf nicht leer sein" "$TMP/booking-refused.html" && grep -q "<td>cy</td>" "$TMP/booking-refused.html" \
    && [ "$(bookingSql "SELECT COUNT(*) FROM booking.note")" = 0 ] \
    && pass "the frame's form keeps the page's parameter: its refused post shows the same room's bookings" \
    || fail "the frame's form and the page's parameter: kept \"$kept\"; $(grep -c '<td>cy</td>' "$TMP/booking-refused.html") rows of the room"

# The twice page shows the top frame twice: each showing has a form and a
# list of its own names. A refused post of one showing shows its errors once,
# in that showing; a paging link of one showing's list moves that list only.
COOKIE=$BOWNER fetch "$BURL2/twice.php" >"$TMP/booking-twice.html"
tx() { xmllint --nonet --xpath "$1" "$2" 2>/dev/null; }
showing() { echo "//*[local-name()='div'][@class='FIXME']/*[local-name()='div'][$1]"; }
shownForm() { tx "string($(showing "$1")//*[@name='wm_form']/@value)" "$TMP/booking-twice.html"; }
forms="$(shownForm 1) $(shownForm 2)"
twice=$(tx "count(//*[@id][@id = preceding::*/@id or @id = ancestor::*/@id])" "$TMP/booking-twice.html")
[ "$(tx "count(//*[@name='wm_form'])" "$TMP/booking-twice.html")" = 2 ] && [ "$(shownForm 1)" != "$(shownForm 2)" ] \
    && [ -n "$(shownForm 2)" ] && [ "$twice" = 0 ] \
    && pass "the frame shown twice has a form of its own name in each showing ($forms), and no id twice" \
    || fail "the frame shown twice: the forms \"$forms\", $twice ids twice"
for k in 1 2; do
    form=$(shownForm $k)
    COOKIE=$BOWNER fetch "$BURL2/twice.php" "text=&wm_form=$form&Submit=Submit&wm_token=$(tokenOf wmowner)" \
        >"$TMP/booking-twice-refused.html"
    all=$(grep -o "darf nicht leer sein" "$TMP/booking-twice-refused.html" | wc -l)
    own=$(tx "count($(showing $k)//*[local-name()='td'][contains(., 'darf nicht leer sein')])" "$TMP/booking-twice-refused.html")
    [ "$all" = 1 ] && [ "$own" = 1 ] && [ "$(bookingSql "SELECT COUNT(*) FROM booking.note")" = 0 ] \
        && pass "a refused post of the frame's showing $k shows its error once, in that showing" \
        || fail "the refused post of showing $k ($form): the error $all times, $own in its showing"
done
firstRow() { tx "string(($(showing "$1")//*[local-name()='table'][*[local-name()='th']]/*[local-name()='tr'])[1]/*[local-name()='td'][1])" "$2"; }
next=$(tx "string($(showing 2)//*[local-name()='div'][@class='listNavigation']/*[local-name()='a'][. = 'Weiter']/@href)" "$TMP/booking-twice.html")
COOKIE=$BOWNER fetch "$BURL2/twice.php$next" >"$TMP/booking-twice-paged.html"
rows="$(firstRow 1 "$TMP/booking-twice.html") $(firstRow 2 "$TMP/booking-twice.html") -> $(firstRow 1 "$TMP/booking-twice-paged.html") $(firstRow 2 "$TMP/booking-twice-paged.html")"
[ -n "$next" ] && [ "$rows" = "R1 R1 -> R1 R2" ] \
    && pass "the paging link of the frame's second showing moves its list only ($rows)" \
    || fail "the paging link \"$next\" of the second showing: the showings' first rows $rows"
