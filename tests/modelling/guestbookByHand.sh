#!/usr/bin/env bash
# guestbookByHand.sh -- the guest book built by mouse and keyboard events
# (guestbookByHand.test.tcl, inside the editor) against a MariaDB of its
# own; its site served by php -S: a visitor signs through the start page's
# form, and the start page then lists the entry.
#   guestbookByHand.sh <editor> <source folder>
# Exit status: 0 passed, 1 failed, 77 a needed program is missing.
set -u
EDITOR_BIN=$1
SRC=$2
# shellcheck source=../common/siteScratch.sh
. "$SRC/tests/common/siteScratch.sh"
siteRunStart byHand || exit $?

DBPORT=$(siteFreePort)
siteStartDatabase "$TMP/db" "$DBPORT" guestbook guestbook 'pw"x' || { echo "FAIL MariaDB did not start"; exit 1; }

display=()
[ -n "${DISPLAY:-}" ] || display=(xvfb-run -a -s "-screen 0 1300x1000x24")
if ! WM_SOURCE="$SRC" WM_TESTS="$SRC/tests" WM_BYHAND_DIR="$TMP/built" WM_BYHAND_DBPORT="$DBPORT" \
        timeout 240 "${display[@]}" "$EDITOR_BIN" --trusted-script "$SRC/tests/modelling/guestbookByHand.test.tcl" >"$TMP/editor.log" 2>&1; then
    cat "$TMP/editor.log"; echo "FAIL building the guest book by hand"; exit 1
fi
echo "ok   built by hand, saved and generated: $(cd "$TMP/built/site" && ls | tr '\n' ' ')"
siteInitTables "$TMP/built/site" >"$TMP/init.log" 2>&1 || { cat "$TMP/init.log"; echo "FAIL dbinit.php"; exit 1; }

# A visitor's session holding the key of the site's token, which is made
# from the session id and the key.
KEY=00112233445566778899aabbccddeeff
TOKEN=$(php -r 'echo hash_hmac("sha256", "visitor", $argv[1]);' "$KEY")
mkdir -p "$TMP/sessions"
printf 'wm_token_key|s:32:"%s";' "$KEY" >"$TMP/sessions/sess_visitor"
export SESSION_NAME
SESSION_NAME=$(siteSessionName "$TMP/editor.log")
WEBPORT=$(siteFreePort)
siteStartWeb "$TMP/built/site" "$WEBPORT" "$TMP/sessions" "$TMP/php.log" || { cat "$TMP/php.log"; echo "FAIL php -S"; exit 1; }

# request URL [form fields as name=value ...]: the page's body (a POST with
# fields), the redirects not followed.
request() {
    php -r '$url = $argv[1]; $fields = array();
            foreach (array_slice($argv, 2) as $f) { $p = strpos($f, "="); $fields[substr($f, 0, $p)] = substr($f, $p + 1); }
            $http = array("ignore_errors" => true, "follow_location" => 0, "timeout" => 10,
                          "header" => "Cookie: " . getenv("SESSION_NAME") . "=visitor\r\n");
            if ($fields) { $http["method"] = "POST"; $http["content"] = http_build_query($fields);
                           $http["header"] .= "Content-Type: application/x-www-form-urlencoded\r\n"; }
            echo @file_get_contents($url, false, stream_context_create(array("http" => $http)));' "$@"
}
URL="http://127.0.0.1:$WEBPORT"
request "$URL/start.php" >"$TMP/start.html"
FORM=$(sed -n "s/.*name=['\"]wm_form['\"] value=['\"]\([^'\"]*\)['\"].*/\1/p" "$TMP/start.html" | head -1)
[ -n "$FORM" ] || { cat "$TMP/start.html"; echo "FAIL the start page shows no form"; exit 1; }
request "$URL/start.php" "author=Ann by hand" "message=Hello from a model made in the editor" \
    "wm_form=$FORM" "Submit=Submit" "wm_token=$TOKEN" >"$TMP/post.html"
ROWS=$(siteSql "SELECT COUNT(*) FROM guestbook.entry WHERE author = 'Ann by hand' AND message = 'Hello from a model made in the editor'")
[ "$ROWS" = 1 ] || { cat "$TMP/post.html" "$TMP/php.log"; echo "FAIL the form stored $ROWS rows"; exit 1; }
echo "ok   the form stores the entry"
request "$URL/start.php" >"$TMP/list.html"
grep -q "Ann by hand" "$TMP/list.html" && grep -q "Hello from a model made in the editor" "$TMP/list.html" \
    || { cat "$TMP/list.html"; echo "FAIL the start page does not list the entry"; exit 1; }
echo "ok   the start page lists the entry"
if siteLogProblems "$TMP/php.log"; then echo "FAIL the server log holds warnings"; exit 1; fi
exit 0
