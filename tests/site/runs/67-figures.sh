# 67-figures.sh -- the settings the site compares a request with are read
# as PHP reads them: the course site (66-courses.sh) under php -S with a
# php.ini of the run's own for each way of writing a figure that a reading
# of leading digits and one letter gets wrong. PHP takes "64KB" as 64 bytes,
# "1.5M" as 1 MiB, "0x10000" as 64 KiB, "010M" (octal) as 8 MiB and
# max_input_vars "1K" as 1024: a post PHP dropped is refused by its length
# (413, nothing stored), never shown as a plain page, and one PHP took is
# taken, never refused. The counts max_file_uploads and
# max_multipart_body_parts PHP reads as plain numbers ("1K" is 1): the
# market's ad (60-market.sh) with its photo, told by those. A limit of 0 is
# PHP's "none" for the values and parts, its "no limit" for the size.
# A part of siteRun.sh (see README.md): its helpers and database at hand.

# The server's log holds PHP's own warnings about the figures it reads in
# part and the posts it drops, which are the server's: not one of the LOGS.
# figurePost URL PADDING NAME: the student's enrolment by the name on
# course 1's page with a field of PADDING bytes besides; its status, and
# whether it was stored.
figurePost() {
    local url=$1 bytes=$2 name=$3
    { printf 'cid=1&student=%s&wm_form=form2&Submit=Submit&wm_token=%s&pad=' "$name" "$STUDENTTOKEN"
      head -c "$bytes" /dev/zero | tr '\0' p; } >"$TMP/figure-body.txt"
    st=$(curl -s -o "$TMP/figure.html" -w '%{http_code}' -b "$STUDENT" -H "Origin: $url" \
        -H 'Content-Type: application/x-www-form-urlencoded' --data-binary "@$TMP/figure-body.txt" "$url/course.php?cid=1")
    echo "$st $(sql "SELECT COUNT(*) FROM courses.enrolment WHERE student = '$name'")"
}
# The setting, its value, the padding of each post and what each answers:
# 413 and nothing stored past the figure PHP applied, 303 and stored within.
FIGURES=(
    post_max_size  64KB     "0 413 0"
    post_max_size  1.5M     "100000 303 1  1200000 413 0"
    post_max_size  0x10000  "100000 413 0  30000 303 1"
    post_max_size  010M     "9000000 413 0  100000 303 1"
)
for ((k = 0; k < ${#FIGURES[@]}; k += 3)); do
    setting=${FIGURES[k]} value=${FIGURES[k+1]}
    # PHP shows no message of its own, as the guide says every server must.
    printf '%s = %s\ndisplay_startup_errors = Off\n' "$setting" "$value" >"$TMP/figures-$k.ini"
    url="http://127.0.0.1:$(siteFreePort)"
    siteStartWeb "$COURSES" "${url##*:}" "$CSESSIONS" "$TMP/php-figures-$k.log" "" -c "$TMP/figures-$k.ini" \
        || { fail "php -S with $setting = $value did not start"; continue; }
    # shellcheck disable=SC2086
    set -- ${FIGURES[k+2]}
    while [ $# -ge 3 ]; do
        got=$(figurePost "$url" "$1" "figure$k-$1")
        [ "$got" = "$2 $3" ] && { [ "$2" != 413 ] || grep -q "gr.*er, als der Server annimmt" "$TMP/figure.html"; } \
            && pass "with $setting = $value in php.ini a post of $1 bytes more answers $2, $([ "$3" = 1 ] && echo stored || echo nothing stored)" \
            || fail "with $setting = $value a post of $1 bytes more: $got (want $2 $3), $(grep -o "<p class='error'>[^<]*" "$TMP/figure.html")"
        shift 3
    done
done
# max_input_vars 1K is 1024 values: a page's parameter and a post's fields
# are far within it.
printf 'max_input_vars = 1K\ndisplay_startup_errors = Off\n' >"$TMP/figures-vars.ini"
url="http://127.0.0.1:$(siteFreePort)"
if siteStartWeb "$COURSES" "${url##*:}" "$CSESSIONS" "$TMP/php-figures-vars.log" "" -c "$TMP/figures-vars.ini"; then
    page=$(curl -s -o /dev/null -w '%{http_code}' "$url/course.php?cid=1")
    got=$(figurePost "$url" 10 figureVars)
    [ "$page $got" = "200 303 1" ] \
        && pass "with max_input_vars = 1K in php.ini a page with its parameter and a post are answered, the post stored" \
        || fail "with max_input_vars = 1K: the page $page, the post $got, $(grep -o "<p class='error'>[^<]*" "$TMP/figure.html")"
else
    fail "php -S with max_input_vars = 1K did not start"
fi
# max_file_uploads and max_multipart_body_parts PHP reads as plain numbers
# (C's strtol: "1K" is 1): the market's ad (60-market.sh) with its photo on
# a php -S whose php.ini writes them so. With one file taken, the ad's photo
# after another file, which PHP drops, gets the 400 that says so (never the
# word that no file was sent), and the ad with its photo alone is stored;
# with one part taken, PHP drops every multipart post, which gets the 400,
# never a plain page.
countAd() {  # countAd URL SELLER [curl options]: the status, and the ad stored
    local url=$1 seller=$2
    shift 2
    st=$(curl -s -o "$TMP/figure.html" -w '%{http_code}' -b "$BUYER" -H "Origin: $url" -F wm_form=form2 \
        -F Submit=Submit -F "wm_token=$BUYERTOKEN" -F cat=Count -F "seller=$seller" -F title=Photo "$@" \
        -F "photo=@$TMP/figures-dot.png;type=image/png" "$url/start.php")
    echo "$st $(sql "SELECT CONCAT(name, ':', photo IS NOT NULL) FROM market.ad WHERE cat = 'Count' AND name = '$seller'")"
}
printf '%s' "$PNG" | base64 -d >"$TMP/figures-dot.png"
COUNTS=(
    # the setting, the seller, a file before the photo, the answer, the words of the error page
    max_file_uploads         One   ""  "303 One:1" ""
    max_file_uploads         After yes "400 "      "mehr Dateien, als der Server annimmt"
    max_multipart_body_parts Parts ""  "400 "      "mehr Felder, als der Server annimmt"
)
for ((k = 0; k < ${#COUNTS[@]}; k += 5)); do
    setting=${COUNTS[k]}
    printf '%s = 1K\ndisplay_startup_errors = Off\n' "$setting" >"$TMP/figures-count-$k.ini"
    url="http://127.0.0.1:$(siteFreePort)"
    siteStartWeb "$MARKET" "${url##*:}" "$MSESSIONS" "$TMP/php-figures-count-$k.log" "" -c "$TMP/figures-count-$k.ini" \
        || { fail "php -S with $setting = 1K did not start"; continue; }
    got=$(countAd "$url" "${COUNTS[k+1]}" ${COUNTS[k+2]:+-F "other=@$TMP/figures-dot.png"})
    [ "$got" = "${COUNTS[k+3]}" ] && { [ -z "${COUNTS[k+4]}" ] || grep -q "${COUNTS[k+4]}" "$TMP/figure.html"; } \
        && pass "with $setting = 1K (one, to PHP) the ad ${COUNTS[k+2]:+after another file }answers ${COUNTS[k+3]% *}" \
        || fail "with $setting = 1K the ad ${COUNTS[k+2]:+after another file }: $got (want ${COUNTS[k+3]}), $(grep -o "<p class='error'>[^<]*\|Fehler in Feld[^<]*" "$TMP/figure.html")"
done
# A limit of 0 is PHP's "none" for the values and parts: with max_input_vars
# 0 it keeps no value of the address or the post, and the course's page with
# its parameter and the enrolment get the 400 that says so, never a plain
# page, while the start page, asked with no value, is answered; with
# max_multipart_body_parts 0 it keeps no part of a multipart post, and the
# market's ad gets the 400, while the urlencoded enrolment is stored.
ZEROES=(
    # the setting, the site, its sessions, the request (a path, or "post"/"ad"), the answer
    max_input_vars           "$COURSES" "$CSESSIONS" course.php?cid=1 400
    max_input_vars           "$COURSES" "$CSESSIONS" start.php        200
    max_input_vars           "$COURSES" "$CSESSIONS" post             "400 0"
    max_multipart_body_parts "$MARKET"  "$MSESSIONS" ad               "400 "
    max_multipart_body_parts "$COURSES" "$CSESSIONS" post             "303 1"
)
for ((k = 0; k < ${#ZEROES[@]}; k += 5)); do
    setting=${ZEROES[k]} ask=${ZEROES[k+3]}
    printf '%s = 0\ndisplay_startup_errors = Off\n' "$setting" >"$TMP/figures-zero-$k.ini"
    url="http://127.0.0.1:$(siteFreePort)"
    siteStartWeb "${ZEROES[k+1]}" "${url##*:}" "${ZEROES[k+2]}" "$TMP/php-figures-zero-$k.log" "" -c "$TMP/figures-zero-$k.ini" \
        || { fail "php -S with $setting = 0 did not start"; continue; }
    case $ask in
        post) got=$(figurePost "$url" 10 "figureZero$k") ;;
        ad) got=$(countAd "$url" "Zero$k") ;;
        *) got=$(curl -s -o "$TMP/figure.html" -w '%{http_code}' "$url/$ask") ;;
    esac
    [ "$got" = "${ZEROES[k+4]}" ] && { [ "${got%% *}" != 400 ] || grep -q "mehr Felder, als der Server annimmt" "$TMP/figure.html"; } \
        && pass "with $setting = 0 (none, to PHP) $ask answers ${ZEROES[k+4]}" \
        || fail "with $setting = 0 $ask: $got (want ${ZEROES[k+4]}), $(grep -o "<p class='error'>[^<]*" "$TMP/figure.html")"
done
