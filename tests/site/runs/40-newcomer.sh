# 40-newcomer.sh -- a part of the site run: the meeting-room booking site a
# newcomer builds from File > New (tests/modelling/roomsFromNew.test.tcl,
# inside the editor) on the run's database, served by php -S: rooms are
# added through the start page's form, a refused one (seats that are no
# whole number, no name) comes back with what was typed; each room's page,
# opened from the list, books it and lists only its own bookings; the desk,
# whose zone names no error page, answers a visitor with the error page
# and 403 in place, and for a keeper its "confirm" link confirms the
# booking of its row (the room and the day both) and its "cancel" link
# cancels it; the navigation bar leads a keeper to the desk and the style
# sheet colours the start page's heading.

# shellcheck source=../../modelling/siteVisit.sh
. "$SRC/tests/modelling/siteVisit.sh"

newcomerRooms() {
    local URL KEY WEBPORT ROWPAGE built="$TMP/rooms" out="$TMP/rooms-out"
    mkdir -p "$out"
    sql "CREATE DATABASE rooms; CREATE USER 'rooms'@'127.0.0.1' IDENTIFIED BY '';
         GRANT ALL ON rooms.* TO 'rooms'@'127.0.0.1'"
    local display=()
    [ -n "${DISPLAY:-}" ] || display=(xvfb-run -a -s "-screen 0 1300x1000x24")
    if ! env "WM_ROOMS_DIR=$built" "WM_ROOMS_DBPORT=$DBPORT" timeout 240 "${display[@]}" "$EDITOR_BIN" \
            --trusted-script "$SRC/tests/modelling/roomsFromNew.test.tcl" >"$out/editor.log" 2>&1 \
            || ! grep -q "Failed	0" "$out/editor.log"; then
        cat "$out/editor.log"; fail "the booking site from File > New"; return
    fi
    siteServeFromNew "$built/site" keeper "$TMP/rooms-sessions" "$TMP/php-rooms.log" "$out/editor.log" >"$out/serve.log" \
        || { cat "$out/serve.log"; fail "the booking site's tables or server"; return; }
    LOGS+=(php-rooms)
    pass "the booking site built from File > New and generated, its tables made"
    rooms() { sql "SELECT CONCAT(name, '=', seats) FROM rooms.room ORDER BY name" | tr '\n' ' '; }
    bookings() {
        sql "SELECT CONCAT(room, '/', day, '/', person, '=', IFNULL(confirmed, '-')) FROM rooms.booking
             ORDER BY room, day, person" | tr '\n' ' '
    }

    # Two rooms through the form; a refused one keeps what was typed.
    visit visitor "start.php:name=Blue,seats=8" "start.php:name=Red,seats=4" >"$out/add.txt"
    visit visitor "start.php:name=Green <1>,seats=4x" "start.php:name=,seats=6" >"$out/refused.txt"
    [ "$(rooms)" = "Blue=8 Red=4 " ] \
        && grep -q "^field name=Green <1>$" "$out/refused.txt" && grep -q "^field seats=4x$" "$out/refused.txt" \
        && grep -q "Must be a whole number" "$out/refused.txt" \
        && grep -q "^field name=$" "$out/refused.txt" && grep -q "^field seats=6$" "$out/refused.txt" \
        && grep -q "A value is required" "$out/refused.txt" \
        && pass "the booking site's form adds rooms; a refused one keeps what was typed" \
        || { cat "$out/add.txt" "$out/refused.txt"; fail "the booking site's form: rooms $(rooms)"; }

    # Each room's page from its row of the list, and its bookings there.
    local pages=() pair room day who
    for pair in Blue=Monday=Ann Blue=Tuesday=Bob Red=Monday=Cid; do
        IFS== read -r room day who <<<"$pair"
        rowPage start.php "$room" room || { fail "the link to the room $room"; return; }
        visit visitor "$ROWPAGE:day=$day,person=$who" >"$out/book.txt"
        grep -q "^30[0-9] " "$out/book.txt" || { cat "$out/book.txt"; fail "booking $room for $who"; return; }
        pages+=("$ROWPAGE")
    done
    visit visitor "${pages[0]}" >"$out/blue.txt"
    visit visitor "${pages[2]}" >"$out/red.txt"
    [ "$(bookings)" = "Blue/Monday/Ann=- Blue/Tuesday/Bob=- Red/Monday/Cid=- " ] \
        && grep -q Ann "$out/blue.txt" && grep -q Bob "$out/blue.txt" && ! grep -q Cid "$out/blue.txt" \
        && grep -q Cid "$out/red.txt" && ! grep -q Ann "$out/red.txt" \
        && pass "each room's page, opened from the list, books it and lists only its own bookings" \
        || { cat "$out/blue.txt" "$out/red.txt"; fail "the rooms' pages: bookings $(bookings)"; }

    # The desk names no error page: a visitor gets the error page with 403
    # in place. For the keeper, "confirm" on the rows of Bob and of Cid
    # confirms those two alone (Ann's booking shares its room with one, its
    # day with the other), and "cancel" on Ann's row cancels hers alone.
    visit visitor bookings.php >"$out/away.txt"
    visit keeper "link:bookings.php:confirm:Bob" "link:bookings.php:confirm:Cid" >"$out/confirm.txt"
    head -1 "$out/away.txt" | grep -qx 403 && grep -q Fehler "$out/away.txt" \
        && [ "$(bookings)" = "Blue/Monday/Ann=- Blue/Tuesday/Bob=yes Red/Monday/Cid=yes " ] \
        && pass "the desk answers a visitor with 403 in place; its confirm link confirms the booking of its row" \
        || { cat "$out/away.txt" "$out/confirm.txt"; fail "the desk's confirm link: $(bookings)"; }
    visit keeper "link:bookings.php:cancel:Ann" >"$out/cancel.txt"
    [ "$(bookings)" = "Blue/Tuesday/Bob=yes Red/Monday/Cid=yes " ] \
        && pass "the desk's cancel link cancels the booking of its row" \
        || { cat "$out/cancel.txt"; fail "the desk's cancel link: $(bookings)"; }

    # The navigation bar leads a keeper from the start page to the desk;
    # the style sheet colours the start page's heading.
    php -r 'echo @file_get_contents($argv[1], false, stream_context_create(array("http" =>
                 array("header" => "Cookie: " . getenv("SESSION_NAME") . "=keeper\r\n"))));' "$URL/start.php" >"$out/start.html"
    grep -q "href=.bookings\.php" "$out/start.html" && grep -q "<h1 class='wall'" "$out/start.html" \
        && grep -q "color:#004080" "$built/site/style.css" \
        && pass "the booking site's navigation bar leads a keeper to the desk; its style sheet colours the heading" \
        || { cat "$out/start.html"; fail "the booking site's navigation bar or style sheet"; }
}
newcomerRooms
unset -f newcomerRooms rooms bookings
