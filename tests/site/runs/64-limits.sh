# 64-limits.sh -- PHP's limits on a post are told by the request's
# figures: the market (60-market.sh) on a php -S of its own with small
# limits and an auto_prepend_file that raises a notice of its own before
# the site's gate, so that PHP's warning about the limit is not its last
# error (max_multipart_body_parts at PHP's own -1). A post past
# post_max_size gets the 413, one past max_input_vars
# (urlencoded and multipart), max_multipart_body_parts or max_file_uploads
# the 400, each the error page saying so and nothing stored, never a fresh
# form or a post taken in part; a post within them is taken. PHP keeps at
# most max_file_uploads files (here one) and drops, without a trace, every
# file field after the last it keeps, a field sent without a file too: the
# ad with its photo, as many files as the limit, is stored; its photo after
# another file, dropped, gets the 400; files PHP drops beside those the form
# reads leave its post whole.
# A part of siteRun.sh (see README.md): its helpers and database at hand.

# The server's log holds PHP's own warnings about each limit, which are
# the server's: it is not one of the run's LOGS.
printf '<?php @trigger_error("a notice of the file prepended to every request", E_USER_NOTICE);\n' \
    >"$TMP/limits-notice.php"
LIMURL="http://127.0.0.1:$(siteFreePort)"
siteStartWeb "$MARKET" "${LIMURL##*:}" "$MSESSIONS" "$TMP/php-limits.log" "" -d "auto_prepend_file=$TMP/limits-notice.php" \
    -d post_max_size=32K -d max_input_vars=20 -d max_file_uploads=1 || { fail "the market's php -S with small limits did not start"; exit 1; }
adsNow() { sql "SELECT COUNT(*) FROM market.ad"; }
before=$(adsNow)
# limited WHAT STATUS MESSAGE CURL-ARGS...: the buyer's post of the quick ad
# on the category's page (its fields last, so that a post taken in part
# would lose them) is refused with the status and the message.
limited() {
    local what=$1 status=$2 message=$3
    shift 3
    st=$(curl -s -o "$TMP/limits.html" -w '%{http_code}' -b "$BUYER" -H "Origin: $LIMURL" "$@" \
        "$LIMURL/rubrik.php?name=Moebel")
    [ "$st" = "$status" ] && errorPage "$TMP/limits.html" && grep -q "$message" "$TMP/limits.html" \
        && [ "$(adsNow)" = "$before" ] \
        && pass "$what is refused ($status) by the request's figures under a prepended notice, nothing stored" \
        || fail "$what: $st, $(grep -o "<p class='error'>[^<]*" "$TMP/limits.html"), $(adsNow) ads"
}
fields=(-F wm_form=form1 -F Submit=Submit -F "wm_token=$BUYERTOKEN" -F name=Moebel -F seller=Limit -F title=Limit)
head -c 40000 /dev/zero | tr '\0' a >"$TMP/limits-long.txt"
limited "a post past post_max_size" 413 "gr.*er, als der Server annimmt" -F "note=<$TMP/limits-long.txt" "${fields[@]}"
urlencoded="$(printf 'f%d=x&' $(seq 20))wm_form=form1&Submit=Submit&wm_token=$BUYERTOKEN&name=Moebel&seller=Limit&title=Limit"
limited "an urlencoded post past max_input_vars" 400 "mehr Felder, als der Server annimmt" --data "$urlencoded"
many=()
for k in $(seq 16); do many+=(-F "f$k=x"); done
limited "a multipart post past max_input_vars" 400 "mehr Felder, als der Server annimmt" "${many[@]}" "${fields[@]}"
# Seven values and ten file fields sent without a file before the form's
# six: past max_multipart_body_parts, which at PHP's -1 is max_input_vars
# and max_file_uploads together (21), within max_input_vars.
parts=()
for k in $(seq 7); do parts+=(-F "f$k=x"); done
for k in $(seq 10); do parts+=(-F "p$k=;filename="); done
limited "a multipart post past max_multipart_body_parts" 400 "mehr Felder, als der Server annimmt" "${parts[@]}" \
    "${fields[@]}"
printf '%s' "$PNG" | base64 -d >"$TMP/limits-dot.png"
# The ad of the start page with its photo, the files given before and after
# it: what it answers (its status, and the seller of the ad stored, if any).
photoAd() {
    local seller=$1
    shift
    st=$(curl -s -o "$TMP/limits.html" -w '%{http_code}' -b "$BUYER" -H "Origin: $LIMURL" -F wm_form=form2 \
        -F Submit=Submit -F "wm_token=$BUYERTOKEN" -F cat=Limit -F "seller=$seller" -F title=Photo "$@" "$LIMURL/start.php")
    echo "$st $(sql "SELECT CONCAT(name, ':', photo IS NOT NULL) FROM market.ad WHERE cat = 'Limit' AND name = '$seller'")"
}
photo=(-F "photo=@$TMP/limits-dot.png;type=image/png")
answer=$(photoAd One "${photo[@]}")
[ "$answer" = "303 One:1" ] && pass "the ad with its photo, as many files as max_file_uploads, is stored with it" \
    || fail "the ad with its photo at max_file_uploads: $answer, $(grep -o "<p class='error'>[^<]*" "$TMP/limits.html")"
answer=$(photoAd After -F "other=@$TMP/limits-dot.png" "${photo[@]}")
[ "$answer" = "400 " ] && errorPage "$TMP/limits.html" && grep -q "mehr Dateien, als der Server annimmt" "$TMP/limits.html" \
    && pass "the ad's photo sent after another file, past max_file_uploads, gets the 400, nothing stored" \
    || fail "the ad's photo past max_file_uploads: $answer, $(grep -o "<p class='error'>[^<]*" "$TMP/limits.html")"
answer=$(photoAd Before "${photo[@]}" -F "other=@$TMP/limits-dot.png" -F "empty=;filename=")
[ "$answer" = "303 Before:1" ] \
    && pass "the ad's photo sent before a file and a field without one that PHP drops is stored whole" \
    || fail "the ad's photo before the files PHP drops: $answer, $(grep -o "<p class='error'>[^<]*" "$TMP/limits.html")"
st=$(curl -s -o "$TMP/limits.html" -w '%{http_code}' -b "$BUYER" -H "Origin: $LIMURL" "${fields[@]}" \
    "$LIMURL/rubrik.php?name=Moebel")
[ "$st" = 303 ] && [ "$(ads Limit)" = "Moebel|Limit|Limit " ] \
    && pass "the quick ad within the limits is stored under the prepended notice" || fail "the quick ad within the limits: $st"
