# 60-market.sh -- the classifieds market (tests/site/market.tcl) as its
# visitors use it, served with site/try's log-in beside it: a quick ad
# refused on a category's page keeps the page's category, in its hidden
# row and in the list below the form, though the action's own "name" is
# the seller's, whose check, reading the page's $name, ran on the page and
# not again in the action's scope, and its note, computed from the page's
# $name, is computed on the page and handed into the action's scope; the search page keeps its "q" when asked by its own name,
# takes the start page's field "term" only under that form's mark, checked
# as its own, and hands it on everywhere (also in Chromium), never from a
# post to that address (the alert, a global frame's form with a field
# "term" of its own); a file the
# ad's form did not send, or one too big, is named by its label; a request
# to the action of two forms that names neither is read as the one whose
# own fields it brings, never through the hidden row both share.
# A part of siteRun.sh (see README.md): its helpers and database at hand.

MARKET="$TMP/market"
sql "CREATE DATABASE market; GRANT ALL ON market.* TO 'guestbook'@'127.0.0.1'"
siteGenerate "$EDITOR_BIN" "$SRC/tests/site/market.tcl" "$MARKET" "$TMP/market-gen.log" market 127.0.0.1 \
    "$DBPORT" guestbook 'pw"x' && siteInitTables "$MARKET" >"$TMP/market-init.log" 2>&1 \
    || { cat "$TMP/market-gen.log" "$TMP/market-init.log"; fail "the market did not generate"; exit 1; }
for f in "$MARKET"/*.php; do php -l "$f" >/dev/null 2>&1 || { php -l "$f"; fail "php -l market/$(basename "$f")"; }; done
MURL="http://127.0.0.1:$(siteFreePort)"
MSESSIONS="$TMP/market-sessions"
siteStartTry "$MARKET" "${MURL##*:}" "$MSESSIONS" "$TMP/php-market.log" "$TMP/market-gen.log" \
    -d upload_max_filesize=64K || { fail "the market's php -S did not start"; exit 1; }
LOGS+=(php-market)
MKS=$(siteSessionName "$TMP/market-gen.log")
printf 'wm_token_key|s:32:"%s";' "$SECRET" >"$MSESSIONS/sess_wmbuyer"
BUYER="$MKS=wmbuyer"
BUYERTOKEN=$(tokenOf wmbuyer)
PNG=$(php -r 'echo base64_encode(base64_decode("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=="));')
sql "INSERT INTO market.ad (cat, name, title, photo) VALUES ('Moebel', 'Anna', 'Schrank', NULL), ('Moebel', 'Ben', 'Sofa', 'data:image/png;base64,$PNG'),
     ('Garten', 'Cem', 'Sofa', NULL)"
ads() { sql "SELECT CONCAT(cat, '|', name, '|', title) FROM market.ad WHERE title LIKE '$1' ORDER BY 1" | tr '\n' ' '; }
# mkPost PAGE FIELDS [curl options]: the buyer's post of the fields
# (name=value&...) from the site's own page, with the token; prints the
# status and the Location, the answer in $TMP/mk.html.
mkPost() {
    local page=$1 fields=$2
    shift 2
    curl -s -D "$TMP/mk.head" -o "$TMP/mk.html" -b "$BUYER" -H "Origin: $MURL" "$@" \
        --data "$fields&Submit=Submit&wm_token=$BUYERTOKEN" "$MURL/$page"
    echo "$(head -1 "$TMP/mk.head" | cut -d' ' -f2) $(sed -n 's/^[Ll]ocation: *//p' "$TMP/mk.head" | tr -d '\r')"
}
hiddenOf() {  # hiddenOf NAME: the value of the hidden row NAME in $TMP/mk.html
    sed -n "s/.*type='hidden' name='$1' value='\([^']*\)'.*/\1/p" "$TMP/mk.html" | tr '\n' ' '
}

# --- a refused quick ad keeps the page's category ---------------------------------
# The action's own "name" is the seller's; the seller's check reads the
# page's $name (the category), which the action's scope has not; a title too
# long for its column brings the category's page back: its hidden row and
# the list below the form hold the category, and the ad sent again with a
# shorter title lands in it.
LONGTITLE=$(printf 'Tisch%.0s' $(seq 60))
answer=$(mkPost rubrik.php "name=Moebel&seller=Erika&title=$LONGTITLE&wm_form=form1")
[ "$answer" = "200 " ] && grep -q "Fehler in Feld 'Titel': ist zu lang" "$TMP/mk.html" && [ "$(hiddenOf name)" = "Moebel " ] \
    && grep -q "<td>Schrank</td>" "$TMP/mk.html" && grep -q "value='Erika'" "$TMP/mk.html" && wellFormed "$TMP/mk.html" \
    && [ -z "$(ads 'Tisch%')" ] \
    && pass "a quick ad refused on the category's page keeps the category in its hidden row and its list" \
    || fail "the refused quick ad: $answer, hidden name \"$(hiddenOf name)\", $(grep -o "Fehler in Feld[^<]*" "$TMP/mk.html")"
answer=$(mkPost rubrik.php "name=$(hiddenOf name | tr -d ' ')&seller=Erika&title=Tisch&wm_form=form1")
[ "$answer" = "303 /rubrik.php?name=Moebel" ] && [ "$(ads Tisch)" = "Moebel|Erika|Tisch " ] \
    && pass "the quick ad sent again is stored in the page's category under the seller's name" \
    || fail "the quick ad sent again: $answer, stored $(ads Tisch)"
# Its note, 'aus der Rubrik ' . $name, is computed on the page, from the
# page's $name, the category, not from the action's own (the seller's).
note=$(sql "SELECT note FROM market.ad WHERE title = 'Tisch'")
[ "$note" = "aus der Rubrik Moebel" ] \
    && pass "the quick ad's note computed from the page's parameter is computed on the page, in its scope" \
    || fail "the quick ad's note: \"$note\""

# --- the search page keeps its own parameter ----------------------------------------
# Asked by its own name (an address, the watch's success page) it lists the
# title's ads and hands "q" on; its watch is stored under it.
st=$(curl -s -o "$TMP/mk.html" -w '%{http_code}' "$MURL/search.php?q=Sofa")
[ "$st" = 200 ] && [ "$(hiddenOf q)" = "Sofa Sofa " ] && [ "$(grep -c "<td>Sofa</td>" "$TMP/mk.html")" = 2 ] \
    && grep -q "wm_picture=[^']*q=Sofa\|q=Sofa[^']*wm_picture=" "$TMP/mk.html" \
    && pass "search.php?q=Sofa lists the title's ads and hands q on in its form, the alert's and its pictures' addresses" \
    || fail "search.php?q=Sofa: $st, hidden q \"$(hiddenOf q)\", $(grep -c "<td>Sofa</td>" "$TMP/mk.html") rows"
q=$(hiddenOf q | cut -d' ' -f1)
answer=$(mkPost search.php "${q:+q=$q&}email=ann@example.org&wm_form=form1")
[ "$answer" = "303 /search.php?q=Sofa" ] && [ "$(sql "SELECT CONCAT(q, '|', email) FROM market.watch")" = "Sofa|ann@example.org" ] \
    && pass "the watch sent from search.php?q=Sofa is stored under its search" \
    || fail "the watch from search.php?q=Sofa: $answer, $(grep -o "Fehler in Feld[^<]*" "$TMP/mk.html")"
# The start page's search hands "q" from its field "term": its redirect
# carries the form's mark, under which alone the search page takes "term",
# checked as its own value, named by the field's label.
loc=$(curl -s -o /dev/null -w '%{redirect_url}' -b "$BUYER" \
    "$MURL/start.php?term=Sofa&wm_form=form1&Submit=Submit&wm_token=$BUYERTOKEN")
[ "$loc" = "$MURL/search.php?term=Sofa&wm_from=start.php%20form1" ] \
    && pass "the start page's search leads to the search page with the form's mark" || fail "the search's redirect: $loc"
st=$(curl -s -o "$TMP/mk.html" -w '%{http_code}' "$MURL/search.php?term=Sofa&wm_from=start.php%20form1")
[ "$st" = 200 ] && [ "$(hiddenOf q)" = "Sofa Sofa " ] && [ "$(grep -c "<td>Sofa</td>" "$TMP/mk.html")" = 2 ] \
    && grep -q "wm_picture=[^']*q=Sofa\|q=Sofa[^']*wm_picture=" "$TMP/mk.html" \
    && pass "the search page under the form's mark takes term as q, in its list, its form and its pictures' addresses" \
    || fail "the search page under the mark: $st, hidden q \"$(hiddenOf q)\""
st=$(curl -s -o "$TMP/mk.html" -w '%{http_code}' "$MURL/search.php?term=Sofa&q=Schrank")
[ "$st" = 200 ] && [ "$(hiddenOf q)" = "Schrank Schrank " ] && grep -q "<td>Schrank</td>" "$TMP/mk.html" \
    && pass "without the form's mark the search page reads q by its own name" \
    || fail "the search page without the mark: $st, hidden q \"$(hiddenOf q)\""
LONGTERM=$(printf 'Sofa%.0s' $(seq 75))
TERMS=(
    "a term of 300 characters" "$LONGTERM"  "ist zu lang: h.chstens 255 Zeichen"
    "a term of invalid UTF-8"  "Sofa%C3"    "ist kein g.ltiger UTF-8-Text"
)
for ((k = 0; k < ${#TERMS[@]}; k += 3)); do
    st=$(curl -s -o "$TMP/mk.html" -w '%{http_code}' "$MURL/search.php?term=${TERMS[k+1]}&wm_from=start.php%20form1")
    [ "$st" = 400 ] && errorPage "$TMP/mk.html" && grep -q "Feld &#039;Suchbegriff&#039; ${TERMS[k+2]}" "$TMP/mk.html" \
        && pass "${TERMS[k]} under the form's mark is the error page (400) naming the field by its label" \
        || fail "${TERMS[k]}: $st, $(grep -o "<p class='error'>[^<]*" "$TMP/mk.html")"
done
# The alert, a global frame's form on the search page, posts to the page's
# whole address, the start form's mark in it, and hands the page's q on in
# its hidden row; its own field "term" has the start form's field's name.
# Refused for want of its e-mail, the page comes back with the search the
# visitor made, not the alert's term, in its list and its forms' hidden rows;
# sent in full, the watch over the alert's term is stored.
alert() {  # alert TO: the alert's post of "Schrank" from the search for Sofa under the mark
    curl -s -D "$TMP/mk.head" -o "$TMP/mk.html" -w '%{http_code}' -b "$BUYER" -H "Origin: $MURL" \
        --data "q=Sofa&term=Schrank&to=$1&wm_form=globalForm1&Submit=Submit&wm_token=$BUYERTOKEN" \
        "$MURL/search.php?term=Sofa&wm_from=start.php%20form1"
}
st=$(alert "")
[ "$st" = 200 ] && grep -q "Fehler in Feld 'E-Mail': darf nicht leer sein" "$TMP/mk.html" && [ "$(hiddenOf q)" = "Sofa Sofa " ] \
    && [ "$(grep -c "<td>Sofa</td>" "$TMP/mk.html")" = 2 ] && ! grep -q "<td>Schrank</td>" "$TMP/mk.html" \
    && grep -q "value='Schrank'" "$TMP/mk.html" \
    && pass "the alert refused on the search page reached under the start form's mark keeps the search, not its own term" \
    || fail "the refused alert: $st, hidden q \"$(hiddenOf q)\", $(grep -o "Fehler in Feld[^<]*" "$TMP/mk.html")"
st=$(alert alert@example.org)
[ "$st" = 303 ] && grep -qi "^Location: /search.php?q=Schrank" "$TMP/mk.head" \
    && [ "$(sql "SELECT COUNT(*) FROM market.watch WHERE q = 'Schrank' AND email = 'alert@example.org'")" = 1 ] \
    && pass "the alert sent in full stores the watch over its own term" || fail "the alert sent in full: $st"
# In Chromium: the search typed on the start page, then the watch sent from
# the search page, which lands on the search again.
STEPS+=(cookie "$MURL" "$MKS" wmbuyer open "$MURL/start.php" type '[name="term"]' "Sofa"
        click 'form:nth-of-type(1) input[name="Submit"]' report count 'input[name="q"][value="Sofa"]' count 'td'
        type '[name="email"]' "wmPostedMark@example.org" click 'input[name="Submit"]' report
        count 'input[name="q"][value="Sofa"]' type '[name="email"]' "wmPostedMark2@example.org"
        click 'input[name="Submit"]' report)
expect "Chromium's search lands on the search page with the form's mark" \
    "url=$MURL/search.php?term=Sofa&wm_from=start.php%20form1 $clean"
expect "the search page hands the term on as q, in its form and the alert's" "count=2"
expect "the search page lists the title's ads" "count=[1-9]*"
expect "Chromium's watch lands on the search again" "url=$MURL/search.php?q=Sofa $clean"
expect "the search again hands q on" "count=2"
expect "Chromium's second watch, from the search reached by its own name, lands there again" \
    "url=$MURL/search.php?q=Sofa $clean"
runBrowser market
watches=$(sql "SELECT CONCAT(q, '|', email) FROM market.watch WHERE email LIKE 'wm%' ORDER BY 1" | tr '\n' ' ')
[ "$watches" = "Sofa|wmPostedMark2@example.org Sofa|wmPostedMark@example.org " ] \
    && pass "Chromium's watches are stored under their search" || fail "Chromium's watches: $watches"

# --- a file not sent, or too big, is named by its label -------------------------------
# The ad's form on the start page (form2): no photo, and no title, comes
# back naming both by their labels; a photo over upload_max_filesize is the
# error page naming the field by its label.
head -c 100000 /dev/zero >"$TMP/market-big.bin"
printf '%s' "$PNG" | base64 -d >"$TMP/market-dot.png"
placed() {  # placed CURL-FIELDS...: the status of the buyer's ad form, its answer in $TMP/mk.html
    curl -s -o "$TMP/mk.html" -w '%{http_code}' -b "$BUYER" -H "Origin: $MURL" -F wm_form=form2 -F Submit=Submit \
        -F "wm_token=$BUYERTOKEN" -F cat=Moebel -F seller=Dora "$@" "$MURL/start.php"
}
st=$(placed -F title= -F "photo=;filename=")
[ "$st" = 200 ] && grep -q "Fehler in Feld 'Foto': es wurde keine Datei gesendet" "$TMP/mk.html" \
    && grep -q "Fehler in Feld 'Titel': darf nicht leer sein" "$TMP/mk.html" && ! grep -q "Feld 'photo'" "$TMP/mk.html" \
    && grep -q "value='Dora'" "$TMP/mk.html" && [ -z "$(ads 'Lampe%')" ] \
    && pass "an ad sent without its photo comes back naming Foto and Titel by their labels" \
    || fail "the ad without its photo: $st, $(grep -o "Fehler in Feld[^<]*" "$TMP/mk.html" | tr '\n' ' ')"
st=$(placed -F title=Lampe -F "photo=@$TMP/market-big.bin;type=image/png")
[ "$st" = 400 ] && grep -q "Feld &#039;Foto&#039; wurde nicht gespeichert: die Datei ist zu gro" "$TMP/mk.html" \
    && [ -z "$(ads 'Lampe%')" ] && pass "a photo too big is the error page (400) naming Foto" \
    || fail "the photo too big: $st, $(grep -o "<p class='error'>[^<]*" "$TMP/mk.html")"
st=$(placed -F title=Lampe -F "photo=@$TMP/market-dot.png;type=image/png")
[ "$st" = 303 ] && [ "$(ads Lampe)" = "Moebel|Dora|Lampe " ] && pass "the ad with its photo is stored" \
    || fail "the ad with its photo: $st, stored $(ads Lampe)"

# --- a request that names no caller, read by its own fields ---------------------------
# Both forms of the ad's page hand the ad on in a hidden row "aid": sent to
# the action directly, the offer's fields are read as the offer's (its
# sender from "from"), never as the message's, whose checks name its
# "Nachricht"; the message's fields as the message's; the shared row alone
# as no caller's.
messages() { sql "SELECT CONCAT(aid, '|', body, '|', sender, '|', kind, '|', offer) FROM market.message ORDER BY 1" | tr '\n' ' '; }
DIRECT=(
    "the offer's fields"   "aid=1&offer=50%20Euro&from=Max"    303 "1||Max||50 Euro "
    "the message's fields" "aid=2&body=Hallo&sender=Eva"       303 "1||Max||50 Euro 2|Hallo|Eva|| "
    "the shared row alone" "aid=3"                             400 "1||Max||50 Euro 2|Hallo|Eva|| "
)
for ((k = 0; k < ${#DIRECT[@]}; k += 4)); do
    st=$(curl -s -o "$TMP/mk.html" -w '%{http_code}' -b "$BUYER" --data "${DIRECT[k+1]}" \
        "$MURL/sendMessage.php?wm_token=$BUYERTOKEN")
    [ "$st" = "${DIRECT[k+2]}" ] && [ "$(messages)" = "${DIRECT[k+3]}" ] && ! grep -q "Nachricht" "$TMP/mk.html" \
        && { [ "$st" = 303 ] || grep -q "stammt von keinem Formular" "$TMP/mk.html"; } \
        && pass "a request to the action with ${DIRECT[k]} is read as its own caller's" \
        || fail "the action with ${DIRECT[k]}: $st, $(grep -o "<p class='error'>[^<]*" "$TMP/mk.html"), stored $(messages)"
done
