# 50-kitchen.sh -- refused posts shown again on every form of a page, a
# guarded page's post lost at the log-in, the caller an action checks and reads, a post that reads
# only the post, a NUL in a field: on the booking site (30-booking.sh), the
# to-do example and the kitchen (tests/site/kitchen.tcl), served with
# site/try's log-in beside it.
# A part of siteRun.sh (see README.md): its helpers and database at hand.

# expiredPost URL COOKIE ORIGIN SITE FIELDS: a post of the fields (name=value&...)
# with a token of a session that has ended, from the page of ORIGIN
# (Sec-Fetch-Site SITE); prints the status and the Location, the page in
# $TMP/expired.html, the answer's headers in $TMP/expired.head.
expiredPost() {
    curl -s -D "$TMP/expired.head" -o "$TMP/expired.html" -b "$2" -H "Origin: $3" -H "Sec-Fetch-Site: $4" \
        --data "$5&Submit=Submit&wm_token=$(tokenOf ended)" "$1"
    echo "$(head -1 "$TMP/expired.head" | cut -d' ' -f2) $(sed -n 's/^[Ll]ocation: *//p' "$TMP/expired.head" | tr -d '\r')"
}

# --- an expired post keeps its text on every form of a page ------------------
# The room page's third form (after the frame's and the cell's), the twice
# page's second showing of the frame, and the to-do example's form below its
# list, whose links print the token first: each comes back with its text,
# nothing stored.
bookingSql "DELETE FROM booking.booking; DELETE FROM booking.note"
sql "INSERT INTO todo.task VALUES ('Water the plants', 0)"
EXPIRED=(
    "the room page's third form"          "$BURL2/room.php"  "$BKS=endedroom"
    "who=Late%20%3Ci%3Eguest%3C%2Fi%3E&rid=R2&day=2026-04-01&at=&wm_form=form2"  "value='Late &lt;i&gt;guest&lt;/i&gt;'"
    "the twice page's second showing"     "$BURL2/twice.php" "$BKS=endedtwice"
    "text=second%20showing&wm_form=globalForm1_2"                                 "value='second showing'"
    "the to-do example's form below its list" "$TURL/start.php" "$(siteSessionName "$TMP/todo-gen.log")=endedtodo"
    "title=Buy%20bread&wm_form=form1"                                             "value='Buy bread'"
)
for ((k = 0; k < ${#EXPIRED[@]}; k += 5)); do
    url=${EXPIRED[k+1]}
    origin=$(sed -E 's#^(http://[^/]+).*#\1#' <<<"$url")
    answer=$(expiredPost "$url" "${EXPIRED[k+2]}" "$origin" same-origin "${EXPIRED[k+3]}")
    [ "$answer" = "200 " ] && askedAgain "$TMP/expired.html" && grep -qF "${EXPIRED[k+4]}" "$TMP/expired.html" \
        && wellFormed "$TMP/expired.html" \
        && [ "$(bookingSql "SELECT COUNT(*) FROM booking.booking") $(bookingSql "SELECT COUNT(*) FROM booking.note")" = "0 0" ] \
        && [ "$(sql "SELECT COUNT(*) FROM todo.task WHERE title = 'Buy bread'")" = 0 ] \
        && pass "an expired post of ${EXPIRED[k]} comes back with its text, nothing stored" \
        || fail "an expired post of ${EXPIRED[k]}: $answer, $(grep -o "<p class='error'>[^<]*" "$TMP/expired.html")"
done
# Another tab of the ended session, sent after the first came back, is
# asked again too; from another origin nothing is shown.
cookie=$(sed -n "s/^[Ss]et-[Cc]ookie: \($(siteSessionName "$TMP/todo-gen.log")=[^;]*\).*/\1/p" "$TMP/expired.head" | tail -1)
answer=$(expiredPost "$TURL/start.php" "$cookie" "$TURL" same-origin "title=Second%20tab&wm_form=form1")
[ -n "$cookie" ] && [ "$answer" = "200 " ] && askedAgain "$TMP/expired.html" && grep -qF "value='Second tab'" "$TMP/expired.html" \
    && pass "an expired post of another tab of the ended session comes back with its text too" \
    || fail "the other tab's expired post ($cookie): $answer"
answer=$(expiredPost "$BURL2/room.php" "$BKS=endedforeign" "http://attacker.example" cross-site \
    "who=Forged&rid=R2&day=2026-04-01&at=&wm_form=form2")
[ "${answer% *}" = 403 ] && ! grep -q Forged "$TMP/expired.html" && [ "$(bookingSql "SELECT COUNT(*) FROM booking.booking")" = 0 ] \
    && pass "the same post from another origin is refused (403) with nothing shown" || fail "the foreign expired post: $answer"

# --- the kitchen: a guarded page, a link and a checked form on one action ----
KITCHEN="$TMP/kitchen"
sql "CREATE DATABASE kitchen; GRANT ALL ON kitchen.* TO 'guestbook'@'127.0.0.1'"
siteGenerate "$EDITOR_BIN" "$SRC/tests/site/kitchen.tcl" "$KITCHEN" "$TMP/kitchen-gen.log" kitchen 127.0.0.1 "$DBPORT" \
    guestbook 'pw"x' && siteInitTables "$KITCHEN" >"$TMP/kitchen-init.log" 2>&1 \
    || { cat "$TMP/kitchen-gen.log" "$TMP/kitchen-init.log"; fail "the kitchen did not generate"; exit 1; }
for f in "$KITCHEN"/*.php; do php -l "$f" >/dev/null 2>&1 || { php -l "$f"; fail "php -l kitchen/$(basename "$f")"; }; done
KURL="http://127.0.0.1:$(siteFreePort)"
siteStartTry "$KITCHEN" "${KURL##*:}" "$TMP/sessions" "$TMP/php-kitchen.log" "$TMP/kitchen-gen.log" \
    || { fail "the kitchen's php -S did not start"; exit 1; }
LOGS+=(php-kitchen php-todo)
KIS=$(siteSessionName "$TMP/kitchen-gen.log")
printf '%suser_nickname|s:3:"ann";Rollen_liste|s:4:"cook";wm_token_key|s:32:"%s";' "$(markOf "$TMP/kitchen-gen.log")" "$SECRET" \
    >"$TMP/sessions/sess_wmcook"
COOK="$KIS=wmcook"
COOKTOKEN=$(tokenOf wmcook)
sql "INSERT INTO kitchen.idea VALUES ('Pancakes', 'flour, eggs, milk'), ('Tea', 'boil water')"
kitchenCount() { sql "SELECT COUNT(*) FROM kitchen.$1${2:+ WHERE $2}"; }

# loginAfter JAR ORIGIN SITE FIELDS: a cook's post of the recipes page whose
# session has ended, then the log-in at site/try's page in the session the
# refusal gave; prints the post's status and Location. The cookies in JAR.
loginAfter() {
    rm -f "$1"
    local answer token
    answer=$(curl -s -D "$TMP/kept.head" -o /dev/null -c "$1" -b "$KIS=endedcook" -H "Origin: $2" -H "Sec-Fetch-Site: $3" \
        --data "$4&Submit=Submit&wm_token=$(tokenOf ended)" "$KURL/recipes.php")
    echo "$(head -1 "$TMP/kept.head" | cut -d' ' -f2) $(sed -n 's/^[Ll]ocation: *//p' "$TMP/kept.head" | tr -d '\r')"
    token=$(curl -s -b "$1" -c "$1" "$KURL/wm-try-login" | sed -n "s/.*name='token' value='\([^']*\)'.*/\1/p" | head -1)
    curl -s -o /dev/null -b "$1" -c "$1" --data-urlencode "token=$token" --data-urlencode user=ann \
        --data-urlencode "roles[]=cook" "$KURL/wm-try-login"
}
# The guarded page's post after the session ended, from its own page or
# another origin, of its form or the frame's: the log-in, and after it the
# page's forms are empty, nothing stored and nothing kept in the session.
LOST=(
    "the recipe form's post"                 "$KURL"                   same-origin
    "dish=Soup%20wmPostedMark&how=stir%20%26%20wait&wm_form=form1"
    "the same post from another origin"      "http://attacker.example" cross-site
    "dish=Soup%20wmPostedMark&how=stir%20%26%20wait&wm_form=form1"
    "the frame's form's post"                "$KURL"                   same-origin
    "stars=2&note=wmPostedMark%20note&wm_form=globalForm1"
)
for ((k = 0; k < ${#LOST[@]}; k += 4)); do
    answer=$(loginAfter "$TMP/jar-cook" "${LOST[k+1]}" "${LOST[k+2]}" "${LOST[k+3]}")
    curl -s -o "$TMP/lost-recipes.html" -b "$TMP/jar-cook" "$KURL/recipes.php"
    curl -s -o "$TMP/lost-start.html" -b "$TMP/jar-cook" "$KURL/start.php"
    [ "$answer" = "302 /login.php" ] && grep -q "name='dish'" "$TMP/lost-recipes.html" \
        && ! grep -q wmPostedMark "$TMP/lost-recipes.html" "$TMP/lost-start.html" \
        && ! askedAgain "$TMP/lost-recipes.html" && ! grep -q "value='2' checked='checked'" "$TMP/lost-recipes.html" \
        && [ "$(kitchenCount recipe) $(kitchenCount rating)" = "0 0" ] \
        && [ -z "$(grep -l wmPostedMark "$TMP"/sessions/sess_* 2>/dev/null)" ] \
        && pass "${LOST[k]} after the session ended gets the log-in; after it the page's forms are empty, nothing kept" \
        || fail "${LOST[k]} over the log-in: $answer; recipes $(kitchenCount recipe), ratings $(kitchenCount rating)"
done
# A form of the page sent after a log-in in another tab (the session's new
# id, so a new token) comes back with its text, and sent again it is stored.
COOKED="dish=Soup%20%3Cb%3Ehot%3C%2Fb%3E&how=stir%20%26%20wait&wm_form=form1"
st=$(curl -s -o "$TMP/kept1.html" -w '%{http_code}' -b "$TMP/jar-cook" -H "Origin: $KURL" \
    --data "$COOKED&Submit=Submit&wm_token=$(tokenOf endedcook)" "$KURL/recipes.php")
[ "$st" = 200 ] && askedAgain "$TMP/kept1.html" && wellFormed "$TMP/kept1.html" \
    && grep -qF "value='Soup &lt;b&gt;hot&lt;/b&gt;'" "$TMP/kept1.html" && grep -qF ">stir &amp; wait</textarea>" "$TMP/kept1.html" \
    && [ "$(kitchenCount recipe)" = 0 ] \
    && pass "a post of the session's token before the log-in comes back with its text in its own answer; nothing stored" \
    || fail "the post of the earlier token: $st; shown again $(askedAgain "$TMP/kept1.html" && echo yes || echo no), $(kitchenCount recipe) recipes"
token=$(sed -n "s/.*name='wm_token' value='\([^']*\)'.*/\1/p" "$TMP/kept1.html" | head -1)
st=$(curl -s -o /dev/null -w '%{http_code}' -b "$TMP/jar-cook" --data "$COOKED&Submit=Submit&wm_token=$token" "$KURL/recipes.php")
[ "$st" = 303 ] && [ "$(kitchenCount recipe "title = 'Soup <b>hot</b>' AND steps = 'stir & wait'")" = 1 ] \
    && pass "the form shown again, sent again, stores its recipe" || fail "the recipe sent again: $st"

# A list link to the action that the checked form also calls stores its
# row; a mark that names no caller of the action is refused (400) and
# stores nothing, as is a request that names none and brings no caller's
# field; a hand-made request with the link's mark and a field of the form
# gets the form's check.
COOKIE=$COOK fetch "$KURL/recipes.php" >"$TMP/kitchen-recipes.html"
adopt=$(grep -o "href='cook.php?title=Pancakes&amp;[^']*'" "$TMP/kitchen-recipes.html" | head -1 | sed "s/^href='//; s/'$//; s/&amp;/\&/g")
st=$(COOKIE=$COOK statusOf GET "$KURL/$adopt")
[ -n "$adopt" ] && [ "$st" = 303 ] && [ "$(kitchenCount recipe "title = 'Pancakes' AND steps = 'flour, eggs, milk'")" = 1 ] \
    && pass "an idea's link to the action the checked form also calls stores its row" \
    || fail "the idea's link \"$adopt\": $st, $(kitchenCount recipe "title = 'Pancakes'") stored"
before="$(kitchenCount recipe) $(kitchenCount rating)"
CALLERS=(
    "a mark that names no link of the action"           "rate.php?stars=2&note=x&wm_link=3"              400 "keinem Formular und keinem Link"
    "a mark that names no link of the form's action"    "cook.php?title=Tea&steps=x&wm_link=2"           400 "keinem Formular und keinem Link"
    "a request that names no caller and brings no field" "rate.php?wm_token=$COOKTOKEN&other=x"          400 "keinem Formular und keinem Link"
    "the link's mark with the form's empty dish posted"  "cook.php?wm_link=1 title=Tea&steps=x&dish="    400 "Fehler in Feld &#039;Dish&#039;: darf nicht leer sein"
    "no mark with the form's empty dish posted"          "cook.php? title=Tea&steps=x&dish="              400 "Fehler in Feld &#039;Dish&#039;: darf nicht leer sein"
    "a GET that brings only the form's fields"           "cook.php?dish=Tea&how=x"                        400 "keinem Formular und keinem Link"
)
# An address followed by a blank and fields is a post of the fields to it.
for ((k = 0; k < ${#CALLERS[@]}; k += 4)); do
    address=${CALLERS[k+1]%% *} posted=()
    [[ ${CALLERS[k+1]} == *" "* ]] && posted=("${CALLERS[k+1]#* }")
    [[ $address == *wm_token=* ]] || address="$address&wm_token=$COOKTOKEN"
    if [ ${#posted[@]} = 0 ]; then method=GET; else method=POST; fi
    st=$(COOKIE=$COOK statusOf $method "$KURL/$address" "${posted[@]}")
    COOKIE=$COOK fetch "$KURL/$address" "${posted[@]}" >"$TMP/callers.html"
    [ "$st" = "${CALLERS[k+2]}" ] && grep -q "${CALLERS[k+3]}" "$TMP/callers.html" && errorPage "$TMP/callers.html" \
        && [ "$(kitchenCount recipe) $(kitchenCount rating)" = "$before" ] \
        && pass "${CALLERS[k]}: refused ($st), nothing stored" \
        || fail "${CALLERS[k]}: $st, $(grep -o "<p class='error'>[^<]*" "$TMP/callers.html"); rows $(kitchenCount recipe) $(kitchenCount rating) (want $before)"
done

# A post reads only the post: the frame's form posts to the page's whole
# address, which a crafted link gave values for the radio group and the
# checkbox the browser leaves out; they reach no stored row.
COOKIE=$COOK fetch "$KURL/start.php?stars=3&fresh=yes" >"$TMP/kitchen-start.html"
[ "$(grep -o "<form [^>]*action=''" "$TMP/kitchen-start.html" | wc -l)" = 1 ] || fail "the frame's form does not post to the page's address"
st=$(curl -s -o /dev/null -w '%{http_code}' -b "$COOK" \
    --data "note=planted&wm_form=globalForm1&Submit=Submit&wm_token=$COOKTOKEN" "$KURL/start.php?stars=3&fresh=yes")
[ "$st" = 303 ] && [ "$(kitchenCount rating "note = 'planted'")" = 1 ] \
    && [ "$(kitchenCount rating "note = 'planted' AND (stars = '3' OR fresh = 'yes')")" = 0 ] \
    && pass "a value planted in the frame's address reaches no stored row" \
    || fail "the planted values: $st; stored $(sql "SELECT CONCAT_WS('|', stars, fresh, note) FROM kitchen.rating")"
# An address that names the frame's form, with or without the token, is a
# plain visit of the page: nothing filled in, nothing run.
for token in "" "$COOKTOKEN"; do
    st=$(curl -s -o "$TMP/kitchen-planted.html" -w '%{http_code}' ${token:+-b "$COOK"} \
        "$KURL/start.php?Submit=Submit&wm_form=globalForm1&note=PLANTED&stars=2&wm_token=$token")
    [ "$st" = 200 ] && grep -q "name='note'" "$TMP/kitchen-planted.html" && ! grep -q PLANTED "$TMP/kitchen-planted.html" \
        && ! askedAgain "$TMP/kitchen-planted.html" && [ "$(kitchenCount rating "note = 'PLANTED'")" = 0 ] \
        && pass "an address naming the frame's form${token:+ with the token} is a plain visit" \
        || fail "the address naming the frame's form${token:+ with the token}: $st, $(kitchenCount rating "note = 'PLANTED'") stored"
done
STEPS+=(cookie "$KURL" "$KIS" wmcook open "$KURL/start.php?stars=1&fresh=yes" type '[name="note"]' chromium
        click 'input[name="Submit"]' report)
expect "Chromium sends the frame's form from a crafted address and lands on the start page" "url=$KURL/start.php $clean"
runBrowser kitchen
[ "$(kitchenCount rating "note = 'chromium' AND (stars = '1' OR fresh = 'yes')")" = 0 ] \
    && [ "$(kitchenCount rating "note = 'chromium'")" = 1 ] \
    && pass "the browser's post of the frame's form stores none of the address's values" \
    || fail "the browser's post: $(sql "SELECT CONCAT_WS('|', stars, fresh, note) FROM kitchen.rating WHERE note = 'chromium'")"

# --- a NUL in any field is a 400 naming it, never a 500 -----------------------
NULS=(
    "a date"              "$BURL2/room.php"  "who=nul&rid=R1&day=2026-03-0%00&at=&wm_form=form2"  day
    "a time stamp"        "$BURL2/room.php"  "who=nul&rid=R1&day=&at=2026-03-01%2000:00:0%00&wm_form=form2"  at
    "a text"              "$BURL2/room.php"  "who=n%00l&rid=R1&day=&at=&wm_form=form2"  who
    "a page parameter"    "$BURL2/room.php?rid=R%001"  ""  rid
    "a link's parameter"  "$BURL2/cancel.php?name=n%00&day=&wm_link=1&wm_token=$BADMINTOKEN"  ""  name
    "a multi-select"      "$SURL/shop.php"   "name=nul&qty=1&price=1&tags%5B%5D=re%00d&wm_form=form1"  tags
)
for ((k = 0; k < ${#NULS[@]}; k += 4)); do
    url=${NULS[k+1]} data=${NULS[k+2]}
    # The booking site's admin, the shop's owner: each with the token of their session.
    if [[ $url == "$SURL"* ]]; then cookie=$OWNER token=$OWNERTOKEN; else cookie=$BADMIN token=$BADMINTOKEN; fi
    if [ -n "$data" ]; then
        st=$(curl -s -o "$TMP/nul.html" -w '%{http_code}' -b "$cookie" --data "$data&Submit=Submit&wm_token=$token" "$url")
    else
        st=$(curl -s -o "$TMP/nul.html" -w '%{http_code}' -b "$cookie" "$url")
    fi
    [ "$st" = 400 ] && grep -q "Der Wert im Feld &#039;${NULS[k+3]}&#039; enth.lt ein NUL-Zeichen" "$TMP/nul.html" \
        && wellFormed "$TMP/nul.html" && [ "$(bookingSql "SELECT COUNT(*) FROM booking.booking WHERE name LIKE 'n%'")" = 0 ] \
        && [ "$(sql "SELECT COUNT(*) FROM shop.item WHERE name = 'nul'")" = 0 ] \
        && pass "a NUL in ${NULS[k]} is refused (400) naming the field" \
        || fail "a NUL in ${NULS[k]}: $st, $(grep -o "<p class='error'>[^<]*" "$TMP/nul.html")"
done
! grep -q -E "ValueError|Uncaught" "$TMP/php-booking.log" "$TMP/php-shop.log" \
    && pass "no NUL left a PHP error in the server's log" || fail "a NUL left an error in the log: $(grep -m1 -h -E "ValueError|Uncaught" "$TMP/php-booking.log" "$TMP/php-shop.log")"
