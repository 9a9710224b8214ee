#!/usr/bin/env bash
# todoFromNew.sh -- the to-do list built from File > New
# (todoFromNew.test.tcl, inside the editor) against a MariaDB of its own;
# its site served by php -S: a visitor adds two tasks through the form,
# sees them listed, follows "done" on one and "remove" on the other.
#   todoFromNew.sh <editor> <source folder>
# Exit status: 0 passed, 1 failed, 77 a needed program is missing.
set -u
EDITOR_BIN=$1
SRC=$2
# shellcheck source=../common/siteScratch.sh
. "$SRC/tests/common/siteScratch.sh"
siteRunStart todoFromNew || exit $?

DBPORT=$(siteFreePort)
siteStartDatabase "$TMP/db" "$DBPORT" todo todo '' || { echo "FAIL MariaDB did not start"; exit 1; }

display=()
[ -n "${DISPLAY:-}" ] || display=(xvfb-run -a -s "-screen 0 1300x1000x24")
if ! WM_SOURCE="$SRC" WM_TESTS="$SRC/tests" WM_TODO_DIR="$TMP/built" WM_TODO_DBPORT="$DBPORT" \
        timeout 240 "${display[@]}" "$EDITOR_BIN" --trusted-script "$SRC/tests/modelling/todoFromNew.test.tcl" >"$TMP/editor.log" 2>&1 \
        || ! grep -q "Failed	0" "$TMP/editor.log"; then
    cat "$TMP/editor.log"; echo "FAIL building the to-do list from File > New"; exit 1
fi
echo "ok   built from File > New and generated: $(cd "$TMP/built/site" && ls | tr '\n' ' ')"
siteInitTables "$TMP/built/site" >"$TMP/init.log" 2>&1 || { cat "$TMP/init.log"; echo "FAIL dbinit.php"; exit 1; }
WEBPORT=$(siteFreePort)
siteStartWeb "$TMP/built/site" "$WEBPORT" "$TMP/sessions" "$TMP/php.log" || { cat "$TMP/php.log"; echo "FAIL php -S"; exit 1; }
rows() { siteSql "SELECT title, done + 0 FROM todo.task ORDER BY title" | tr '\t\n' '= '; }

# A visitor: two tasks through the form, then the links of the listed
# rows as the start page shows them.
visit() {
    php -r '
        require $argv[2];
        $base = $argv[1];
        function form($page) { preg_match("/name=.wm_form. value=.([^\"'\'']*)/", $page, $m); return $m[1] ?? ""; }
        // The address of the link to the action on the row of the task.
        function rowLink($page, $action, $task) {
            foreach (preg_split("/<tr/i", $page) as $row)
                if (strpos($row, $task) !== false && preg_match("/href=.($action\\.php\\?[^\"'\'']*)/", $row, $m))
                    return html_entity_decode($m[1], ENT_QUOTES);
            return "";
        }
        foreach (array_slice($argv, 3) as $step) {
            list($s, $page) = get("$base/start.php");
            if ($step == "list") { echo strip_tags($page); continue; }
            list($verb, $task) = explode(":", $step, 2);
            if ($verb == "add") {
                $fields = array("title" => $task, "wm_form" => form($page),
                                "wm_token" => token($page, "wm_token"), "Submit" => "Submit");
                echo "add:", get("$base/start.php", $fields)[0], " ";
            } else {
                $url = rowLink($page, $verb, $task);
                echo "$verb:", $url === "" ? "no-link" : get("$base/$url")[0], " ";
            }
        }' "http://127.0.0.1:$WEBPORT" "$SRC/tests/site/visitor.php" "$@"
}
result=$(visit "add:Buy milk" "add:Water the plants")
[ "$(rows)" = "Buy milk=0 Water the plants=0 " ] \
    || { cat "$TMP/php.log"; echo "FAIL the form stored: $(rows) ($result)"; exit 1; }
echo "ok   the form stores two tasks, not done ($result)"
visit list >"$TMP/list.txt"
grep -q "Buy milk" "$TMP/list.txt" && grep -q "Water the plants" "$TMP/list.txt" \
    || { cat "$TMP/list.txt"; echo "FAIL the start page does not list the tasks"; exit 1; }
echo "ok   the start page lists both tasks"
result=$(visit "done:Buy milk")
[ "$(rows)" = "Buy milk=1 Water the plants=0 " ] || { cat "$TMP/php.log"; echo "FAIL done: $(rows) ($result)"; exit 1; }
echo "ok   \"done\" on a task sets its done column ($result)"
result=$(visit "remove:Water the plants")
[ "$(rows)" = "Buy milk=1 " ] || { cat "$TMP/php.log"; echo "FAIL remove: $(rows) ($result)"; exit 1; }
visit list >"$TMP/list.txt"
grep -q "Water the plants" "$TMP/list.txt" && { cat "$TMP/list.txt"; echo "FAIL the removed task is listed"; exit 1; }
echo "ok   \"remove\" on the other deletes it, and the list no longer shows it ($result)"
if siteLogProblems "$TMP/php.log"; then echo "FAIL the server log holds warnings"; exit 1; fi
exit 0
