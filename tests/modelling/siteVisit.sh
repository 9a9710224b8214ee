# siteVisit.sh -- sourced by the site runs of the models built from File >
# New (with SRC and EDITOR_BIN set): a run's start (siteRunStart, of
# tests/common/siteScratch.sh), the
# model built and its site served (siteFromNew), a visitor's session on it
# (visit) and the page a row's link opens (rowPage). Sourced by a part of
# the site run too, it keeps the helpers of siteServer.sh it finds.
# shellcheck source=../common/siteScratch.sh
. "$SRC/tests/common/siteScratch.sh"

# siteFromNew TEST PREFIX NAME ROLE: a MariaDB of its own with the database
# and user NAME; tests/modelling/TEST.test.tcl run in the editor, the
# folder and the port given in WM_<PREFIX>_DIR and WM_<PREFIX>_DBPORT; the
# tables made; the site served by php -S at $URL with two sessions, each
# with the key $KEY of its token (made from the session id and the key):
# "visitor", nobody logged in, and ROLE, logged in with that role.
siteFromNew() {
    local test=$1 prefix=$2 name=$3 role=$4
    DBPORT=$(siteFreePort)
    siteStartDatabase "$TMP/db" "$DBPORT" "$name" "$name" '' || { echo "FAIL MariaDB did not start"; return 1; }
    local display=()
    [ -n "${DISPLAY:-}" ] || display=(xvfb-run -a -s "-screen 0 1300x1000x24")
    if ! env WM_SOURCE="$SRC" WM_TESTS="$SRC/tests" "WM_${prefix}_DIR=$TMP/built" "WM_${prefix}_DBPORT=$DBPORT" \
            timeout 240 "${display[@]}" "$EDITOR_BIN" --trusted-script "$SRC/tests/modelling/$test.test.tcl" >"$TMP/editor.log" 2>&1 \
            || ! grep -q "Failed	0" "$TMP/editor.log"; then
        cat "$TMP/editor.log"; echo "FAIL building the site of $test"; return 1
    fi
    echo "ok   built from File > New and generated: $(cd "$TMP/built/site" && ls | tr '\n' ' ')"
    siteServeFromNew "$TMP/built/site" "$role" "$TMP/sessions" "$TMP/php.log" "$TMP/editor.log"
}

# siteServeFromNew SITE ROLE SESSIONS LOG SAID: the tables of the site in
# SITE made; the site served by php -S at $URL, its log LOG, with the
# sessions "visitor" and ROLE in the folder SESSIONS (each with the key $KEY
# of its token), the site's cookie as its generation's output SAID names it.
siteServeFromNew() {
    local site=$1 role=$2 sessions=$3 log=$4 said=$5
    siteInitTables "$site" >"$log.init" 2>&1 || { cat "$log.init"; echo "FAIL dbinit.php"; return 1; }
    KEY=00112233445566778899aabbccddeeff
    mkdir -p "$sessions"
    printf 'wm_token_key|s:32:"%s";' "$KEY" >"$sessions/sess_visitor"
    # The site's own cookie, and its mark beside the role.
    export SESSION_NAME
    SESSION_NAME=$(siteSessionName "$said")
    printf 'wm_token_key|s:32:"%s";wm_site|s:%d:"%s";user_nickname|s:3:"Eve";Rollen_liste|s:%d:"%s";' "$KEY" \
        "${#SESSION_NAME}" "$SESSION_NAME" "${#role}" "$role" >"$sessions/sess_$role"
    WEBPORT=$(siteFreePort)
    siteStartWeb "$site" "$WEBPORT" "$sessions" "$log" || { cat "$log"; echo "FAIL php -S"; return 1; }
    URL="http://127.0.0.1:$WEBPORT"
}

# The steps of a session, each PAGE (a GET) or PAGE:field=value,... (the
# page's form posted back to it with the fields, its form key and token), or
# link:PAGE:ACTION:ROW (the link to the action on the row that shows ROW,
# followed). Prints, per step, the status, the redirect's address and the
# page's text (after a post, the text fields' values too, each "field
# NAME=VALUE"), then "--".
visit() {
    php -r '
        $base = $argv[1]; $session = $argv[2];
        $token = hash_hmac("sha256", $session, $argv[3]);
        function request($url, $session, $post = null) {
            $o = array("ignore_errors" => true, "follow_location" => 0, "timeout" => 10,
                       "header" => "Cookie: " . getenv("SESSION_NAME") . "=$session\r\n");
            if ($post !== null) { $o["method"] = "POST"; $o["content"] = http_build_query($post);
                                  $o["header"] .= "Content-Type: application/x-www-form-urlencoded\r\n"; }
            $body = (string)@file_get_contents($url, false, stream_context_create(array("http" => $o)));
            $where = "";
            foreach ($http_response_header as $l) if (preg_match("/^Location: *(.*)$/i", trim($l), $m)) $where = $m[1];
            return array(explode(" ", $http_response_header[0])[1], $body, $where);
        }
        foreach (array_slice($argv, 4) as $step) {
            $parts = explode(":", $step, 4);
            if ($parts[0] == "link") {
                list($s, $page) = request("$base/$parts[1]", $session);
                $url = "";
                foreach (preg_split("/<tr/i", $page) as $row)
                    if (strpos($row, $parts[3]) !== false && preg_match("/href=.($parts[2]\\.php\\?[^\"\x27]*)/", $row, $m))
                        $url = html_entity_decode($m[1], ENT_QUOTES);
                if ($url === "") { echo "no-link\n--\n"; continue; }
                list($s, $body, $where) = request("$base/$url", $session);
                echo "$s $where\n--\n";
                continue;
            }
            list($page, $fields) = array_pad(explode(":", $step, 2), 2, null);
            list($s, $body) = request("$base/$page", $session);
            if ($fields !== null) {
                preg_match("/name=.wm_form. value=.([^\"\x27]*)/", $body, $m);
                $post = array("wm_form" => $m[1] ?? "", "wm_token" => $token, "Submit" => "Submit");
                foreach (explode(",", $fields) as $f) { list($k, $v) = explode("=", $f, 2); $post[$k] = $v; }
                list($s, $body, $where) = request("$base/$page", $session, $post);
                echo "$s $where\n", strip_tags($body), "\n";
                if (preg_match_all("/<input [^>]*type=.text. name=.([^\"\x27]*). value=.([^\"\x27]*)/", $body, $m, PREG_SET_ORDER))
                    foreach ($m as $f) echo "field $f[1]=", html_entity_decode($f[2], ENT_QUOTES), "\n";
            } else {
                echo "$s\n", strip_tags($body), "\n";
            }
            echo "--\n";
        }' "$URL" "$1" "$KEY" "${@:2}"
}

# rowPage LIST ROW TARGET: ROWPAGE set to the address (below $URL) that the
# "open" link on the row of the page LIST showing ROW leads a visitor to;
# fails unless it is TARGET.php with TARGET=ROW in it.
rowPage() {
    visit visitor "link:$1:open:$2" >"$TMP/open.txt"
    ROWPAGE=$(sed -n "s#^30[0-9] \(.*$3\.php.*\)#\1#p" "$TMP/open.txt" | head -1)
    ROWPAGE=${ROWPAGE#"$URL"}
    ROWPAGE=${ROWPAGE#/}
    case $ROWPAGE in
        *"$3=$2"*) ;;
        *) cat "$TMP/open.txt"; echo "FAIL the link of $2 leads to \"$ROWPAGE\", not its page"; return 1 ;;
    esac
}
