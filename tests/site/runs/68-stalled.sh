# 68-stalled.sh -- a database that takes connections but answers nothing:
# the run's MariaDB stopped with SIGSTOP (as a full disk or a held lock
# leave it). The course site (66-courses.sh) under php -S, which serves one
# request at a time, answers a page with the error page (500) once the read
# timeout of its connect.php has passed, and its style sheet, asked while
# the page waits, right after it; with the database going on again the page
# answers as before. dbinit.php waits as long: from the command line it
# prints its messages and ends with status 1, and its web set-up answers
# (its style sheet asked meanwhile right after it), both from a copy of the
# site for a database the server does not hold, so that nothing could be
# dropped if the server answered.
# A part of siteRun.sh (see README.md): its helpers and database at hand.

for file in connect.php dbinit.php; do
    grep -q '^ *\$connectTimeout=5; \$readTimeout=30;$' "$COURSES/$file" \
        && pass "$file waits 5 seconds for the connection and 30 for each answer of the database" \
        || fail "$file's waits: $(grep -i timeout "$COURSES/$file")"
done
STALLED_SETUP="$TMP/stalled-setup"
cp -r "$COURSES" "$STALLED_SETUP"
sed -i 's/^\( *\)\$databaseName="courses";$/\1$databaseName="stallednone";/' "$STALLED_SETUP/dbinit.php"
SETUPURL="http://127.0.0.1:$(siteFreePort)"
WM_DBINIT_WEB=1 siteStartWeb "$STALLED_SETUP" "${SETUPURL##*:}" "$CSESSIONS" "$TMP/php-stalled-setup.log" \
    || fail "the stalled set-up's php -S did not start"
LOGS+=(php-stalled-setup)
DBPID=$(cat "$SITE_DB/db.pid")
[ "$(curl -s -o /dev/null -w '%{http_code}' "$CURL/course.php?cid=1")" = 200 ] || fail "the course's page before the stop"
kill -STOP "$DBPID"
curl -s -o "$TMP/stalled.html" -w '%{http_code} %{time_total}' --max-time 90 "$CURL/course.php?cid=1" \
    >"$TMP/stalled.status" &
stalledPage=$!
( cd "$STALLED_SETUP" && SECONDS=0 && timeout 90 php dbinit.php create >"$TMP/stalled-setup.out" 2>/dev/null;
  echo "$? $SECONDS" >"$TMP/stalled-setup.status" ) &
stalledSetup=$!
curl -s -o "$TMP/stalled-web.html" -w '%{http_code} %{time_total}' --max-time 90 -b "$STUDENT" -H "Origin: $SETUPURL" \
    --data "action=create&wm_token=$STUDENTTOKEN" "$SETUPURL/dbinit.php" >"$TMP/stalled-web.status" &
stalledWeb=$!
sleep 1
curl -s -o /dev/null -w '%{http_code} %{time_total}' --max-time 90 "$SETUPURL/style.css" >"$TMP/stalled-web-css.status" &
stalledWebCss=$!
css=$(curl -s -o /dev/null -w '%{http_code} %{time_total}' --max-time 90 "$CURL/style.css")
wait "$stalledPage" "$stalledSetup" "$stalledWeb" "$stalledWebCss"
kill -CONT "$DBPID"
read -r pageStatus pageTime <"$TMP/stalled.status"
cssStatus=${css% *} cssTime=${css#* }
[ "$pageStatus" = 500 ] && errorPage "$TMP/stalled.html" && grep -q "DB Verbindung fehlgeschlagen" "$TMP/stalled.html" \
    && [ "${pageTime%.*}" -ge 29 ] && [ "${pageTime%.*}" -lt 45 ] \
    && pass "with the database stopped the page answers the error page (500) after the read timeout (${pageTime}s)" \
    || fail "the page with the database stopped: $pageStatus after ${pageTime}s, $(grep -o "<p class='error'>[^<]*" "$TMP/stalled.html")"
[ "$cssStatus" = 200 ] && [ "${cssTime%.*}" -lt 45 ] \
    && pass "php -S answers the style sheet asked meanwhile right after the page (${cssTime}s)" \
    || fail "the style sheet while the database was stopped: $cssStatus after ${cssTime}s"
[ "$(curl -s -o /dev/null -w '%{http_code}' --max-time 30 "$CURL/course.php?cid=1")" = 200 ] \
    && pass "with the database going on again the page answers as before" || fail "the course's page after the stop"
read -r setupStatus setupTime <"$TMP/stalled-setup.status"
printf 'DB Verbindung fehlgeschlagen! Versuchen Sie es sp\303\244ter nochmal\nKein Zugriff auf die Datenbank.\n' \
    >"$TMP/stalled-setup.want"
[ "$setupStatus" = 1 ] && [ "$setupTime" -lt 45 ] && cmp -s "$TMP/stalled-setup.out" "$TMP/stalled-setup.want" \
    && pass "php dbinit.php create with the database stopped prints its messages and ends with status 1 (${setupTime}s)" \
    || fail "php dbinit.php create with the database stopped: status $setupStatus after ${setupTime}s, $(cat "$TMP/stalled-setup.out")"
read -r webStatus webTime <"$TMP/stalled-web.status"
read -r webCssStatus webCssTime <"$TMP/stalled-web-css.status"
[ "$webStatus" = 200 ] && [ "${webTime%.*}" -lt 45 ] && grep -q "^DB Verbindung fehlgeschlagen" "$TMP/stalled-web.html" \
    && [ "$webCssStatus" = 200 ] && [ "${webCssTime%.*}" -lt 45 ] \
    && pass "the web set-up with the database stopped answers its messages (${webTime}s), its style sheet right after (${webCssTime}s)" \
    || fail "the web set-up with the database stopped: $webStatus after ${webTime}s, the style sheet $webCssStatus after ${webCssTime}s"
