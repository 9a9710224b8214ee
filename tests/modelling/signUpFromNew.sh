#!/usr/bin/env bash
# signUpFromNew.sh -- the club's sign-up site built from File > New
# (signUpFromNew.test.tcl, inside the editor) against a MariaDB of its own;
# its site served by php -S: a visitor adds three events through the start
# page's form (an empty title is refused); the guarded page refuses the
# visitor and lets an admin remove an event; the visitor opens each event's
# page from the list and signs up someone there (an empty name is refused);
# each event's page lists only its own sign-ups.
#   signUpFromNew.sh <editor> <source folder>
# Exit status: 0 passed, 1 failed, 77 a needed program is missing.
set -u
EDITOR_BIN=$1
SRC=$2
TMP=$(mktemp -d "${TMPDIR:-/tmp}/signUpFromNew.XXXXXX")
# shellcheck source=../../site/siteServer.sh
. "$SRC/site/siteServer.sh"
trap 'siteStopAll; rm -rf "$TMP"' EXIT
trap 'exit 1' INT TERM
siteFindPrograms || { echo "skip: no $SITE_MISSING program"; exit 77; }

DBPORT=$(siteFreePort)
siteStartDatabase "$TMP/db" "$DBPORT" club club '' || { echo "FAIL MariaDB did not start"; exit 1; }

display=()
[ -n "${DISPLAY:-}" ] || display=(xvfb-run -a -s "-screen 0 1300x1000x24")
if ! WM_SOURCE="$SRC" WM_TESTS="$SRC/tests" WM_SIGNUP_DIR="$TMP/built" WM_SIGNUP_DBPORT="$DBPORT" \
        timeout 240 "${display[@]}" "$EDITOR_BIN" "$SRC/tests/modelling/signUpFromNew.test.tcl" >"$TMP/editor.log" 2>&1 \
        || ! grep -q "Failed	0" "$TMP/editor.log"; then
    cat "$TMP/editor.log"; echo "FAIL building the sign-up site from File > New"; exit 1
fi
echo "ok   built from File > New and generated: $(cd "$TMP/built/site" && ls | tr '\n' ' ')"
siteInitTables "$TMP/built/site" >"$TMP/init.log" 2>&1 || { cat "$TMP/init.log"; echo "FAIL dbinit.php"; exit 1; }

# Two sessions made beforehand, each with the key of its token (the token is
# made from the session id and the key): a visitor's, and an admin's.
KEY=00112233445566778899aabbccddeeff
mkdir -p "$TMP/sessions"
printf 'wm_token_key|s:32:"%s";' "$KEY" >"$TMP/sessions/sess_visitor"
printf 'wm_token_key|s:32:"%s";user_nickname|s:3:"Eve";Rollen_liste|s:5:"admin";' "$KEY" >"$TMP/sessions/sess_admin"
WEBPORT=$(siteFreePort)
siteStartWeb "$TMP/built/site" "$WEBPORT" "$TMP/sessions" "$TMP/php.log" || { cat "$TMP/php.log"; echo "FAIL php -S"; exit 1; }
URL="http://127.0.0.1:$WEBPORT"
rows() { siteSql "SELECT CONCAT(event, '=', name) FROM club.signup ORDER BY event, name" | tr '\n' ' '; }
events() { siteSql "SELECT title FROM club.event ORDER BY title" | tr '\n' ' '; }

# The steps of a session, each PAGE (a GET) or PAGE:field=value,... (the
# page's form posted back to it with the fields, its form key and token), or
# link:PAGE:ACTION:ROW (the link to the action on the row that shows ROW,
# followed). Prints, per step, the status, the redirect's address and the
# page's text, then "--".
visit() {
    php -r '
        $base = $argv[1]; $session = $argv[2];
        $token = hash_hmac("sha256", $session, $argv[3]);
        function request($url, $session, $post = null) {
            $o = array("ignore_errors" => true, "follow_location" => 0, "timeout" => 10,
                       "header" => "Cookie: PHPSESSID=$session\r\n");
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
            } else {
                echo "$s\n", strip_tags($body), "\n";
            }
            echo "--\n";
        }' "$URL" "$1" "$KEY" "${@:2}"
}

# Three events through the form; one without a title is refused.
visit visitor "start.php:title=Picnic" "start.php:title=Quiz" "start.php:title=Old" >"$TMP/add.txt"
[ "$(events)" = "Old Picnic Quiz " ] || { cat "$TMP/add.txt" "$TMP/php.log"; echo "FAIL the form stored: $(events)"; exit 1; }
visit visitor "start.php:title=  " >"$TMP/empty.txt"
[ "$(events)" = "Old Picnic Quiz " ] && grep -q "This field is required" "$TMP/empty.txt" \
    || { cat "$TMP/empty.txt"; echo "FAIL an empty title: events $(events)"; exit 1; }
echo "ok   the start page's form adds events and refuses an empty title"

# The guarded zone: the visitor is sent away, the admin removes "Old".
visit visitor manage.php >"$TMP/refused.txt"
visit admin "link:manage.php:remove:Old" >"$TMP/remove.txt"
head -1 "$TMP/refused.txt" | grep -q "^30[0-9]" && [ "$(events)" = "Picnic Quiz " ] \
    || { cat "$TMP/refused.txt" "$TMP/remove.txt"; echo "FAIL the guarded zone: events $(events)"; exit 1; }
echo "ok   the guarded page refuses a visitor and lets an admin remove an event"

# Each event's page from its row of the list, and a sign-up there.
pages=()
for pair in Picnic=Ann Quiz=Bob; do
    event=${pair%=*} name=${pair#*=}
    visit visitor "link:start.php:open:$event" >"$TMP/open.txt"
    page=$(sed -n "s#^30[0-9] \(.*event\.php.*\)#\1#p" "$TMP/open.txt" | head -1)
    page=${page#"$URL"}
    page=${page#/}
    case $page in
        *"event=$event"*) ;;
        *) cat "$TMP/open.txt"; echo "FAIL the link of $event leads to \"$page\", not its page"; exit 1 ;;
    esac
    visit visitor "$page:name=$name" >"$TMP/sign.txt"
    grep -q "^30[0-9] " "$TMP/sign.txt" || { cat "$TMP/sign.txt" "$TMP/php.log"; echo "FAIL signing up $name for $event"; exit 1; }
    pages+=("$page")
done
[ "$(rows)" = "Picnic=Ann Quiz=Bob " ] || { cat "$TMP/php.log"; echo "FAIL the sign-ups stored: $(rows)"; exit 1; }
echo "ok   each event's page, opened from the list, takes a sign-up for its event"
visit visitor "${pages[0]}" >"$TMP/picnic.txt"
visit visitor "${pages[1]}" "${pages[1]}:name=" >"$TMP/quiz.txt"
grep -q Ann "$TMP/picnic.txt" && ! grep -q Bob "$TMP/picnic.txt" \
    && grep -q Bob "$TMP/quiz.txt" && ! grep -q Ann "$TMP/quiz.txt" && grep -q "This field is required" "$TMP/quiz.txt" \
    && [ "$(rows)" = "Picnic=Ann Quiz=Bob " ] \
    || { cat "$TMP/picnic.txt" "$TMP/quiz.txt"; echo "FAIL the events' pages list: $(rows)"; exit 1; }
echo "ok   each event's page lists only its own sign-ups, and refuses an empty name"

if siteLogProblems "$TMP/php.log"; then echo "FAIL the server log holds warnings"; exit 1; fi
exit 0
