# 68-stalled.sh -- a database that takes connections but answers nothing:
# the run's MariaDB stopped with SIGSTOP (as a full disk or a held lock
# leave it). The course site (66-courses.sh) under php -S, which serves one
# request at a time, answers a page with the error page (500) once the read
# timeout of its connect.php has passed, and its style sheet, asked while
# the page waits, right after it; with the database going on again the page
# answers as before.
# A part of siteRun.sh (see README.md): its helpers and database at hand.

grep -q '^ *\$connectTimeout=5; \$readTimeout=30;$' "$COURSES/connect.php" \
    && pass "connect.php waits 5 seconds for the connection and 30 for each answer of the database" \
    || fail "connect.php's waits: $(grep -i timeout "$COURSES/connect.php")"
DBPID=$(cat "$SITE_DB/db.pid")
[ "$(curl -s -o /dev/null -w '%{http_code}' "$CURL/course.php?cid=1")" = 200 ] || fail "the course's page before the stop"
kill -STOP "$DBPID"
curl -s -o "$TMP/stalled.html" -w '%{http_code} %{time_total}' --max-time 90 "$CURL/course.php?cid=1" \
    >"$TMP/stalled.status" &
stalledPage=$!
sleep 1
css=$(curl -s -o /dev/null -w '%{http_code} %{time_total}' --max-time 90 "$CURL/style.css")
wait "$stalledPage"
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
