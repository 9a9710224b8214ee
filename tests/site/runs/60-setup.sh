# 60-setup.sh -- a part of the site run: the guest book's set-up
# (dbinit.php) where it fails. From the command line, with no server on its
# port, with a database its user may not select and with one where it may
# make no table, "php dbinit.php create" prints each of its messages on a
# line of its own and ends with status 1, so that a deployment script stops
# there, as it does for a command it does not know; from the web (turned
# on, with the owner's token) the same failure answers with the page's text
# as it always read, the messages run together.

# setupSite NAME PORT DATABASE: the guest book generated into $TMP/setup-NAME
# for the database on 127.0.0.1:PORT.
setupSite() {
    ( cd "$TMP" && timeout 60 "$EDITOR_BIN" --trusted-script "$SRC/examples/guestbook.tcl" "$TMP/setup-$1" "$3" \
        127.0.0.1 "$2" guestbook 'pw"x' ) >"$TMP/setup-$1-gen.log" 2>&1 \
        || { cat "$TMP/setup-$1-gen.log"; fail "the guest book for the set-up $1"; }
}
sql "CREATE DATABASE setupro; GRANT SELECT ON setupro.* TO 'guestbook'@'127.0.0.1'"
NOSERVER=$(siteFreePort)
# name, port, database, the lines the set-up prints
SETUP_FAILS=(
    noserver "$NOSERVER" guestbook "DB Verbindung fehlgeschlagen! Versuchen Sie es sp$(printf '\303\244')ter nochmal|Kein Zugriff auf die Datenbank."
    nodatabase "$DBPORT" setupnone "Kein Zugriff auf die Datenbank."
    notables "$DBPORT" setupro "Konnte Datenbank Schema nicht erstellen, bitte $(printf '\303\274')berpr$(printf '\303\274')fen Sie Ihre Angaben."
)
for ((k = 0; k < ${#SETUP_FAILS[@]}; k += 4)); do
    name=${SETUP_FAILS[k]}
    setupSite "$name" "${SETUP_FAILS[k+1]}" "${SETUP_FAILS[k+2]}"
    ( cd "$TMP/setup-$name" && php dbinit.php create ) >"$TMP/setup-$name.out" 2>"$TMP/setup-$name.err"
    status=$?
    tr '|' '\n' <<<"${SETUP_FAILS[k+3]}" >"$TMP/setup-$name.want"
    [ "$status" = 1 ] && cmp -s "$TMP/setup-$name.out" "$TMP/setup-$name.want" && [ -s "$TMP/setup-$name.err" ] \
        && pass "php dbinit.php create ($name) prints each message on a line of its own and ends with status 1" \
        || { cat "$TMP/setup-$name.out" "$TMP/setup-$name.err"; fail "php dbinit.php create ($name): status $status"; }
done
# A command the set-up does not know (none, a misspelt one, "tables" with a
# name) runs nothing: it prints how it is called and ends with status 1, so
# that a deployment script's typing error stops it too.
for command in "" creat "tables report"; do
    ( cd "$TMP/setup-noserver" && php dbinit.php $command ) >"$TMP/setup-usage.out" 2>&1
    status=$?
    [ "$status" = 1 ] && [ "$(cat "$TMP/setup-usage.out")" = "php dbinit.php create [TABLE ...]" ] \
        && pass "php dbinit.php ${command:-without a command} prints its usage and ends with status 1" \
        || { cat "$TMP/setup-usage.out"; fail "php dbinit.php ${command:-without a command}: status $status"; }
done
[ "$(sql "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = 'setupro'")" = 0 ] \
    && pass "the set-up that may make no table made none" || fail "the set-up made a table in setupro"

# From the web, the set-up with no server answers as it always read.
SETUPURL="http://127.0.0.1:$(siteFreePort)"
WM_DBINIT_WEB=1 siteStartWeb "$TMP/setup-noserver" "${SETUPURL##*:}" "$TMP/sessions" "$TMP/php-setup.log" \
    || fail "the set-up's php -S did not start"
LOGS+=(php-setup)
COOKIE="$(siteSessionName "$TMP/setup-noserver-gen.log")=wmowner" fetch "$SETUPURL/dbinit.php" \
    "action=create&wm_token=$OWNERTOKEN" >"$TMP/setup-web.html"
[ "$(cat "$TMP/setup-web.html")" = "DB Verbindung fehlgeschlagen! Versuchen Sie es sp$(printf '\303\244')ter nochmalKein Zugriff auf die Datenbank." ] \
    && pass "the web set-up with no server answers with the messages as they always read" \
    || { head -c 600 "$TMP/setup-web.html"; fail "the web set-up with no server"; }
