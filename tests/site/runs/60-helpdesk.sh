# 60-helpdesk.sh -- the help desk (tests/site/helpdesk.tcl) as its visitors
# and agents use it, served with site/try's log-in beside it: a post whose
# token does not run it comes back in its own answer and is kept nowhere,
# a guarded page's post after the session ended is lost at the log-in, a
# post form is sent by a POST alone, the ticket's page reached without its
# number shows and its forms bring a comment back rather than store it
# under no ticket, a refusal names the field of the form that sent it, and
# a value too long for its column brings the form back.
# A part of siteRun.sh (see README.md): its helpers and database at hand.

HELPDESK="$TMP/helpdesk"
sql "CREATE DATABASE helpdesk; GRANT ALL ON helpdesk.* TO 'guestbook'@'127.0.0.1'"
siteGenerate "$EDITOR_BIN" "$SRC/tests/site/helpdesk.tcl" "$HELPDESK" "$TMP/helpdesk-gen.log" helpdesk 127.0.0.1 \
    "$DBPORT" guestbook 'pw"x' && siteInitTables "$HELPDESK" >"$TMP/helpdesk-init.log" 2>&1 \
    || { cat "$TMP/helpdesk-gen.log" "$TMP/helpdesk-init.log"; fail "the help desk did not generate"; exit 1; }
for f in "$HELPDESK"/*.php; do php -l "$f" >/dev/null 2>&1 || { php -l "$f"; fail "php -l helpdesk/$(basename "$f")"; }; done
HDURL="http://127.0.0.1:$(siteFreePort)"
HDSESSIONS="$TMP/helpdesk-sessions"
siteStartTry "$HELPDESK" "${HDURL##*:}" "$HDSESSIONS" "$TMP/php-helpdesk.log" "$TMP/helpdesk-gen.log" \
    || { fail "the help desk's php -S did not start"; exit 1; }
LOGS+=(php-helpdesk)
HDS=$(siteSessionName "$TMP/helpdesk-gen.log")
printf '%suser_nickname|s:3:"ann";Rollen_liste|s:5:"agent";wm_token_key|s:32:"%s";' "$(markOf "$TMP/helpdesk-gen.log")" "$SECRET" \
    >"$HDSESSIONS/sess_wmagent"
AGENT="$HDS=wmagent"
AGENTTOKEN=$(tokenOf wmagent)
sql "INSERT INTO helpdesk.ticket VALUES (1, 'Printer'), (2, 'Mail')"
comments() { sql "SELECT CONCAT(ticket, '=', text) FROM helpdesk.comment ORDER BY ticket, text" | tr '\n' ' '; }
reports() { sql "SELECT COUNT(*) FROM helpdesk.report"; }
# Every value the visitors type here holds this mark, which no session file
# may hold after the part (the site writes no field of a post into one).
HDMARK=wmPostedMark
# hdPost COOKIE URL FIELDS [ORIGIN SITE]: a post of the fields (name=value&...)
# as the site's own page sends it (or from ORIGIN, Sec-Fetch-Site SITE);
# prints the status and the Location, the answer in $TMP/hd.html.
hdPost() {
    curl -s -D "$TMP/hd.head" -o "$TMP/hd.html" -b "$1" -H "Origin: ${4:-$HDURL}" -H "Sec-Fetch-Site: ${5:-same-origin}" \
        --data "$3" "$2"
    echo "$(head -1 "$TMP/hd.head" | cut -d' ' -f2) $(sed -n 's/^[Ll]ocation: *//p' "$TMP/hd.head" | tr -d '\r')"
}

# --- a post its token does not run comes back in its own answer ------------------
# Of another session (a log-in in another tab gave a new id), of an ended
# session, of none: each shows the form with what was sent, its hidden
# number the one sent, and runs nothing; from another origin it is 403 with
# nothing shown.
STALE=(
    "a token of the session before a log-in" "$AGENT"            "$(tokenOf wmearlier)"
    "a token of a session that ended"        "$HDS=wmendedagent" "$(tokenOf wmendedagent)"
    "no token"                               "$AGENT"            ""
)
for ((k = 0; k < ${#STALE[@]}; k += 3)); do
    answer=$(hdPost "${STALE[k+1]}" "$HDURL/ticket.php" \
        "body=$HDMARK%20%3Cb%3Estale%3C%2Fb%3E&tid=2&wm_form=form1&Submit=Submit&wm_token=${STALE[k+2]}")
    if [ "${STALE[k+1]}" = "$AGENT" ]; then want="200 "; else want="302 /login.php"; fi
    if [ "$want" = "200 " ]; then
        [ "$answer" = "$want" ] && askedAgain "$TMP/hd.html" && wellFormed "$TMP/hd.html" \
            && grep -qF ">$HDMARK &lt;b&gt;stale&lt;/b&gt;</textarea>" "$TMP/hd.html" \
            && [ "$(grep -c "name='tid' value='2'" "$TMP/hd.html")" = 2 ] && [ -z "$(comments)" ] \
            && pass "a post with ${STALE[k]} comes back in its own answer with its text and ticket, nothing stored" \
            || fail "a post with ${STALE[k]}: $answer, $(grep -o "<p class='error'>[^<]*" "$TMP/hd.html"), comments $(comments)"
    else
        # The guarded page's refusal of a session that ended: the log-in, the post lost.
        [ "$answer" = "$want" ] && [ -z "$(comments)" ] \
            && pass "a post to the guarded page with ${STALE[k]} is sent to the log-in, nothing stored" \
            || fail "a post with ${STALE[k]}: $answer, comments $(comments)"
    fi
done
answer=$(hdPost "$AGENT" "$HDURL/ticket.php" "body=$HDMARK%20foreign&tid=2&wm_form=form1&Submit=Submit&wm_token=" \
    "http://attacker.example" cross-site)
[ "${answer% *}" = 403 ] && ! grep -q "foreign" "$TMP/hd.html" && [ -z "$(comments)" ] \
    && pass "the same post from another origin is refused (403) with nothing shown" || fail "the foreign post: $answer"

# --- the guarded page's post after the session ended is lost at the log-in -------
# Sent from ticket 1's page after the session ended: the log-in redirect;
# after the log-in (site/try's, a new session id) no ticket's page shows it.
rm -f "$TMP/jar-agent"
answer=$(curl -s -D "$TMP/hd.head" -o /dev/null -c "$TMP/jar-agent" -b "$HDS=wmendedlogin" -H "Origin: $HDURL" \
    -H "Sec-Fetch-Site: same-origin" --data "body=$HDMARK%20lost&tid=1&wm_form=form1&Submit=Submit&wm_token=$(tokenOf wmendedlogin)" \
    "$HDURL/ticket.php"; head -1 "$TMP/hd.head" | cut -d' ' -f2; sed -n 's/^[Ll]ocation: *//p' "$TMP/hd.head" | tr -d '\r')
token=$(curl -s -b "$TMP/jar-agent" -c "$TMP/jar-agent" "$HDURL/wm-try-login" | sed -n "s/.*name='token' value='\([^']*\)'.*/\1/p" | head -1)
curl -s -o /dev/null -b "$TMP/jar-agent" -c "$TMP/jar-agent" --data-urlencode "token=$token" --data-urlencode user=bob \
    --data-urlencode "roles[]=agent" "$HDURL/wm-try-login"
curl -s -o "$TMP/hd-after1.html" -b "$TMP/jar-agent" "$HDURL/ticket.php?tid=1"
curl -s -o "$TMP/hd-after2.html" -b "$TMP/jar-agent" "$HDURL/ticket.php?tid=2"
[ "$(echo $answer)" = "302 /login.php" ] && grep -q "name='body'" "$TMP/hd-after1.html" \
    && ! grep -q "lost" "$TMP/hd-after1.html" "$TMP/hd-after2.html" \
    && ! askedAgain "$TMP/hd-after1.html" && ! askedAgain "$TMP/hd-after2.html" && [ -z "$(comments)" ] \
    && pass "the guarded page's post after the session ended gets the log-in; after it each ticket's form is empty" \
    || fail "the post over the log-in: $(echo $answer); shown again $(grep -c lost "$TMP/hd-after1.html" "$TMP/hd-after2.html" | tr '\n' ' ')"

# --- a post form is sent by a POST alone ---------------------------------------
# An address naming the start page's form, with or without a token, is a
# plain visit: nothing filled in, nothing stored, no message.
PLANTED=(
    "a visitor without a session" "" ""
    "the agent with the token"    "$AGENT" "$AGENTTOKEN"
)
for ((k = 0; k < ${#PLANTED[@]}; k += 3)); do
    curl -s -o "$TMP/hd-planted.html" -w '%{http_code}' ${PLANTED[k+1]:+-b "${PLANTED[k+1]}"} \
        "$HDURL/start.php?Submit=Submit&wm_form=form1&title=$HDMARK&email=x&problem=PLANTED&wm_token=${PLANTED[k+2]}" \
        >"$TMP/hd-planted.status"
    [ "$(cat "$TMP/hd-planted.status")" = 200 ] && grep -q "name='title'" "$TMP/hd-planted.html" \
        && ! grep -q -e "$HDMARK" -e PLANTED "$TMP/hd-planted.html" && ! askedAgain "$TMP/hd-planted.html" \
        && [ "$(reports)" = 0 ] \
        && pass "an address naming the post form, for ${PLANTED[k]}, is a plain visit of the page" \
        || fail "the planted address for ${PLANTED[k]}: $(cat "$TMP/hd-planted.status"), $(reports) reports"
done

# --- the ticket's page without its number ------------------------------------------
# It shows, its forms carry no number; a comment sent from it comes back
# with its text and a message naming the number, stored under no ticket.
NONUMBER=("ticket.php" "ticket.php?tid=")
for page in "${NONUMBER[@]}"; do
    st=$(curl -s -o "$TMP/hd-bare.html" -w '%{http_code}' -b "$AGENT" "$HDURL/$page")
    [ "$st" = 200 ] && grep -q "name='body'" "$TMP/hd-bare.html" && ! grep -q "name='tid'" "$TMP/hd-bare.html" \
        && wellFormed "$TMP/hd-bare.html" \
        && pass "$page shows its forms without a hidden number" || fail "$page: $st"
done
answer=$(hdPost "$AGENT" "$HDURL/ticket.php" "body=$HDMARK%20numberless&wm_form=form1&Submit=Submit&wm_token=$AGENTTOKEN")
[ "$answer" = "200 " ] && grep -q "Fehler in Feld 'tid': fehlt" "$TMP/hd.html" \
    && grep -qF ">$HDMARK numberless</textarea>" "$TMP/hd.html" && [ -z "$(comments)" ] \
    && pass "a comment sent from the page without its number comes back naming tid, nothing stored" \
    || fail "the numberless comment: $answer, $(grep -o "Fehler in Feld[^<]*" "$TMP/hd.html"), comments $(comments)"

# In Chromium: the first comment is stored and the success page is the
# ticket's page without its number; the second comes back with its text.
STEPS+=(cookie "$HDURL" "$HDS" wmagent open "$HDURL/ticket.php?tid=1" type '[name="body"]' "$HDMARK first"
        click 'input[name="Submit"]' report type '[name="body"]' "$HDMARK second" click 'input[name="Submit"]' report
        text 'textarea[name="body"]' count 'input[name="tid"]')
expect "Chromium's first comment lands on the ticket's page without its number" "url=$HDURL/ticket.php $clean"
expect "Chromium's second comment comes back on that page" "url=$HDURL/ticket.php $clean"
expect "the second comment's text is kept" "text=$HDMARK second"
expect "the page carries no number" "count=0"
runBrowser helpdesk
[ "$(comments)" = "1=$HDMARK first " ] && [ "$(sql "SELECT COUNT(*) FROM helpdesk.comment WHERE ticket = 0")" = 0 ] \
    && pass "the help desk's comments: the first under its ticket, none under ticket 0" \
    || fail "the help desk's comments: $(comments)"

# --- a refusal names the field of the form that sent it ------------------------
# A text too long for its column, sent from either form of the one action:
# the form again, the text kept, the message naming that form's field.
LONG=$(printf "$HDMARK%.0s" $(seq 30))
NAMED=(
    "the comment form" form1 body Comment textarea
    "the note form"    form2 note Note    input
)
for ((k = 0; k < ${#NAMED[@]}; k += 5)); do
    answer=$(hdPost "$AGENT" "$HDURL/ticket.php" "${NAMED[k+2]}=$LONG&tid=1&wm_form=${NAMED[k+1]}&Submit=Submit&wm_token=$AGENTTOKEN")
    [ "$answer" = "200 " ] && grep -q "Fehler in Feld '${NAMED[k+3]}': ist zu lang: h.chstens 255 Zeichen" "$TMP/hd.html" \
        && ! grep -q "body, note\|note, body" "$TMP/hd.html" && grep -qF "$LONG" "$TMP/hd.html" \
        && [ "$(comments)" = "1=$HDMARK first " ] \
        && pass "a long text of ${NAMED[k]} comes back named ${NAMED[k+3]}, nothing stored" \
        || fail "the long text of ${NAMED[k]}: $answer, $(grep -o "Fehler in Feld[^<]*" "$TMP/hd.html"), comments $(comments)"
done
# Not through the form's page (the action asked directly) it is the error page.
st=$(curl -s -o "$TMP/hd-direct.html" -w '%{http_code}' -b "$AGENT" --data "body=$LONG&tid=1" \
    "$HDURL/addComment.php?wm_token=$AGENTTOKEN")
[ "$st" = 400 ] && errorPage "$TMP/hd-direct.html" && [ "$(comments)" = "1=$HDMARK first " ] \
    && pass "the same text sent to the action directly is the error page (400)" || fail "the direct long text: $st"

# --- a value too long for its column brings the form back ---------------------------
# A visitor's problem of a real report's length, typed in Chromium: the
# form again with the title, e-mail and problem kept.
PROBLEM="$HDMARK$(printf ' The printer on the second floor prints every page twice.%.0s' $(seq 6))"
STEPS+=(open "$HDURL/start.php" type '[name="title"]' "$HDMARK printer" type '[name="email"]' "ann@example.org"
        type '[name="problem"]' "$PROBLEM" click 'input[name="Submit"]' report text 'textarea[name="problem"]'
        count "input[name=\"title\"][value=\"$HDMARK printer\"]" count 'input[name="email"][value="ann@example.org"]')
expect "Chromium's long problem comes back on the start page" "url=$HDURL/start.php $clean"
expect "the problem typed is kept" "text=$PROBLEM"
expect "the title typed is kept" "count=1"
expect "the e-mail typed is kept" "count=1"
runBrowser helpdesk-report
[ "${#PROBLEM}" -gt 300 ] && [ "$(reports)" = 0 ] && pass "the long problem stored no report" || fail "the long problem: $(reports) reports"

# --- what the part left in the sessions -----------------------------------------
held=$(grep -rl "$HDMARK" "$HDSESSIONS" 2>/dev/null)
[ -z "$held" ] && pass "no session file of the help desk holds a value posted to its forms" \
    || fail "session files holding a posted value: $held"
