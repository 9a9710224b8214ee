# 62-tryHosts.sh -- site/try's router answers only this machine's names: a
# request to the market (60-market.sh, served with the router) whose Host
# is another domain's, as a page of that domain sends it once its name
# points at 127.0.0.1, or that has no Host, gets 421 naming the host for
# every path (the tool's log-in, a page, a post, a static file), and
# nothing of the site runs; so does a request line of absolute form naming
# another host, whatever its Host; the loopback names, in any case and with
# or without the port, reach it, and the site's scripts meet no variable of
# the router.
# A part of siteRun.sh (see README.md): its helpers and database at hand.

MPORT=${MURL##*:}
watchesBefore=$(sql "SELECT COUNT(*) FROM market.watch")
# what, Host header (curl -H), method, path, post data
FOREIGN=(
    "the tool's log-in"          "Host: rebound.example:$MPORT" GET  /wm-try-login ""
    "the tool's log-in, posted"  "Host: rebound.example:$MPORT" POST /wm-try-login "user=x&roles%5B%5D=x&token=x"
    "a page"                     "Host: rebound.example:$MPORT" GET  /search.php?q=Sofa ""
    "a post to a page"           "Host: rebound.example:$MPORT" POST /search.php "q=Sofa&email=rebound@example.org&wm_form=form1&Submit=Submit&wm_token=$BUYERTOKEN"
    "a static file"              "Host: rebound.example:$MPORT" GET  /style.css ""
    "a name ending in a loopback name" "Host: evil127.0.0.1:$MPORT" GET /start.php ""
    "a loopback name with more after it" "Host: localhost.rebound.example" GET /start.php ""
    "no Host"                    "Host:"                        GET  /start.php ""
)
for ((k = 0; k < ${#FOREIGN[@]}; k += 5)); do
    data=${FOREIGN[k+4]}
    st=$(curl -s -o "$TMP/try-host.txt" -D "$TMP/try-host.head" -w '%{http_code}' -b "$BUYER" -H "${FOREIGN[k+1]}" \
        -H "Origin: http://rebound.example:$MPORT" ${data:+--data "$data"} -X "${FOREIGN[k+2]}" "$MURL${FOREIGN[k+3]}")
    host=${FOREIGN[k+1]#Host:}
    host=${host# }
    [ "$st" = 421 ] && grep -qF "not the host \"$host\"" "$TMP/try-host.txt" \
        && grep -qi '^Content-Type: text/plain' "$TMP/try-host.head" && ! grep -qi '^Set-Cookie' "$TMP/try-host.head" \
        && pass "site/try's router answers ${FOREIGN[k]} for another host with 421 naming it" \
        || fail "${FOREIGN[k]} for another host: $st, $(head -c 200 "$TMP/try-host.txt")"
done
# A request line of absolute form (as a proxy is sent one) names its host
# itself, which HTTP takes in place of Host's.
for target in "http://rebound.example:$MPORT/start.php" "http://rebound.example/wm-try-login" "*"; do
    host=${target#http://}
    host=${host%%/*}
    st=$(curl -s -o "$TMP/try-host.txt" -w '%{http_code}' -H "Host: 127.0.0.1:$MPORT" --request-target "$target" "$MURL/")
    [ "$st" = 421 ] && grep -qF "not the host \"$host\"" "$TMP/try-host.txt" \
        && pass "site/try's router answers the request line for $target, Host 127.0.0.1, with 421 naming its host" \
        || fail "the request line for $target: $st, $(head -c 200 "$TMP/try-host.txt")"
done
[ "$(sql "SELECT COUNT(*) FROM market.watch")" = "$watchesBefore" ] \
    && pass "nothing posted for another host was stored" || fail "a post for another host was stored"
LOOPBACK=("Host: 127.0.0.1:$MPORT" "Host: LOCALHOST:$MPORT" "Host: localhost" "Host: [::1]:$MPORT")
for header in "${LOOPBACK[@]}"; do
    st=$(curl -s -o "$TMP/try-host.txt" -w '%{http_code}' -H "$header" "$MURL/start.php")
    [ "$st" = 200 ] && grep -q "name='term'" "$TMP/try-host.txt" \
        && pass "site/try's router serves the site for $header" || fail "the site for $header: $st"
done
st=$(curl -s -o "$TMP/try-host.txt" -w '%{http_code}' --request-target "http://localhost:$MPORT/start.php" "$MURL/")
[ "$st" = 200 ] && grep -q "name='term'" "$TMP/try-host.txt" \
    && pass "site/try's router serves the site for a request line of absolute form naming localhost" \
    || fail "the request line of absolute form naming localhost: $st"
# The site's scripts run in the router's global scope: a script planted for
# the check finds no variable there but PHP's own.
printf '%s\n' '<?php' 'echo "[", implode(" ", array_diff(array_keys(get_defined_vars()),' \
    '    array("_GET", "_POST", "_COOKIE", "_FILES", "_SERVER", "_ENV", "_REQUEST", "argv", "argc"))), "]";' \
    >"$MARKET/routerScope.php"
seen=$(curl -s "$MURL/routerScope.php?x=1")
rm -f "$MARKET/routerScope.php"
[ "$seen" = "[]" ] && pass "the site's scripts meet no variable of site/try's router" \
    || fail "the site's scripts meet the router's variables: $seen"
