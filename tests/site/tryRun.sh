#!/usr/bin/env bash
# tryRun.sh -- site/try run without a terminal: started on the example model
# into a temporary folder, it prints the site's address; the site answers,
# the tool's login page gives a session the role that opens the guarded
# page; then SIGINT (Ctrl+C) stops the web server and the database. Then
# the same on the example as the editor saves it, with database, user and
# the web server's and the database's ports named by options (a port that is none or is in use
# refused); and a saved model without its navigation bar fails,
# naming the element and the empty role. A model with images beside it
# shows them (a missing one as its text, with a warning); site/try started
# by a script, where it begins with SIGINT ignored, stops everything on a
# SIGINT, a SIGTERM or a SIGKILL sent to it alone, and run again into its
# kept folder removes what the last run wrote and this one does not; a model
# whose image lies outside its image folder fails and leaves no part of a
# site. Run again into a kept folder, it keeps the rows of every table whose
# CREATE TABLE text is the same, makes a changed or new one, leaves one the
# model no longer has, and says so in one line; a column named "a;b" is
# made and stores and lists a row. A try into a folder it throws away
# leaves no record in the user's state folder. A model from File > New,
# with the library's conditions, is served without a question; one with a
# condition changed is asked about.
#   tryRun.sh <editor> <source folder>
# Exit status: 0 passed, 1 failed, 77 a needed program is missing.
set -u
EDITOR_BIN=$1
SRC=$2
TMP=$(mktemp -d "${TMPDIR:-/tmp}/tryRun.XXXXXX")
# The editor's state and settings folders (the records of the generated
# files, the output folders it remembers) are the run's own.
export XDG_STATE_HOME="$TMP/state" XDG_CONFIG_HOME="$TMP/config"
# shellcheck source=../common/harness.sh
. "$SRC/tests/common/harness.sh"
TRY_PID=""
. "$SRC/site/siteServer.sh"
cleanup() {
    [ -n "$TRY_PID" ] && kill "$TRY_PID" 2>/dev/null && wait "$TRY_PID" 2>/dev/null
    rm -rf "$TMP"
}
trap cleanup EXIT
siteFindPrograms || { echo "skip: no $SITE_MISSING program"; exit 77; }

# Job control: the background job gets SIGINT as a terminal would send it.
set -m
# startTry OUT ARGS...: site/try started in the background, its output into
# OUT, until it printed the addresses.
startTry() {
    local out=$1
    shift
    WM_EDITOR=$EDITOR_BIN "$SRC/site/try" "$@" >"$out" 2>&1 &
    TRY_PID=$!
    siteWaitFor 1200 grep -q "log in with a role" "$out" || { cat "$out"; fail "site/try printed no address"; exit 1; }
}
# stopTry: SIGINT (Ctrl+C), and site/try ends with status 0.
stopTry() {
    kill -INT "$TRY_PID"
    for _ in $(seq 150); do kill -0 "$TRY_PID" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$TRY_PID" 2>/dev/null; then
        fail "site/try still runs after SIGINT"
    else
        wait "$TRY_PID"; status=$?
        TRY_PID=""
        [ "$status" = 0 ] && pass "site/try ends on SIGINT with status 0" || fail "site/try ended with status $status"
    fi
}
startTry "$TMP/try.out" --run-model-php "$SRC/examples/guestbook.tcl" "$TMP/try"
SITE_URL=$(sed -n 's/^try: the site is at //p' "$TMP/try.out")
LOGIN_URL=$(sed -n 's/^try: log in with a role for trying at //p' "$TMP/try.out")
[ "$SITE_URL" = "${LOGIN_URL%/wm-try-login}/start.php" ] && pass "site/try prints the site's address and its login page" \
    || fail "site/try printed \"$SITE_URL\" and \"$LOGIN_URL\""
BASE=${LOGIN_URL%/wm-try-login}
DBPORT=$(sed -n 's/^try: MariaDB in .* on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$TMP/try.out")
DBPID=$(cat "$TMP/try/db/db.pid" 2>/dev/null)

# The site answers, its tables are made; the tool's login page logs in with
# the role and the guarded page opens; the login page is no file of the site.
result=$(php -r '
    require $argv[2];
    $base = $argv[1];
    list($s, $start) = get("$base/start.php");
    echo $s == 200 && strpos($start, "Our guest book") !== false ? "start " : "start-$s ";
    list($s, $moderate) = get("$base/moderate.php");
    echo $s == 302 ? "refused " : "refused-$s ";
    list($s, $login) = get("$base/wm-try-login");
    list($s, $done) = get("$base/wm-try-login", array("token" => token($login, "token"), "user" => "tester", "roles" => array("admin")));
    echo strpos($done, "Logged in as tester") !== false ? "login " : "login-$s ";
    list($s, $moderate) = get("$base/moderate.php");
    echo $s == 200 && strpos($moderate, "Moderation") !== false ? "admitted" : "admitted-$s";
' "$BASE" "$SRC/tests/site/visitor.php")
[ "$result" = "start refused login admitted" ] && pass "the site answers; the tool's login gives the role that opens the guarded page" \
    || fail "the tried site: $result"
[ ! -e "$TMP/try/site/wm-try-login" ] && ! grep -rq "wm-try" "$TMP/try/site" \
    && pass "the login page is not part of the generated site" || fail "the generated site holds the tool's login"
[ -n "$DBPID" ] && kill -0 "$DBPID" 2>/dev/null && pass "the database runs from the folder" || fail "no database process"

# stopped WHAT: the web server at BASE and the database on DBPORT (DBPID)
# no longer run, within a few seconds.
stopped() {
    local web=1 db=1
    for _ in $(seq 100); do
        php -r 'exit(@fsockopen("127.0.0.1", (int)parse_url($argv[1], PHP_URL_PORT), $e, $s, 1) ? 1 : 0);' "$BASE" \
            && web=0
        php -r 'exit(@fsockopen("127.0.0.1", (int)$argv[1], $e, $s, 1) ? 1 : 0);' "$DBPORT" \
            && ! kill -0 "$DBPID" 2>/dev/null && db=0
        [ $web$db = 00 ] && break
        sleep 0.1
    done
    [ $web = 0 ] && pass "$1: the web server stopped" || fail "$1: the web server still answers"
    [ $db = 0 ] && pass "$1: the database stopped" || fail "$1: the database still runs"
}
# Ctrl+C: everything stops.
stopTry
stopped "Ctrl+C"

# The example as the editor saves it, and once more without its navigation bar.
cat >"$TMP/save.tcl" <<'TCL'
lassign $argv source saved broken
::editor::open $source
::editor::save $saved
set app [::c::getFirst [::wm::role $::vlAccess::rootNode webApp]]
::c::extract [::c::getFirst [::wm::role $app navigationBar]]
::editor::save $broken
TCL
display=()
[ -n "${DISPLAY:-}" ] || display=(xvfb-run -a -s "-screen 0 1280x1024x24")
"${display[@]}" "$EDITOR_BIN" --trusted-script "$TMP/save.tcl" "$SRC/examples/guestbook.tcl" "$TMP/saved.tcl" "$TMP/broken.tcl" \
    >"$TMP/save.out" 2>&1 && grep -q "model::new Root" "$TMP/saved.tcl" || { cat "$TMP/save.out"; fail "the editor saved no model"; }

WEBPORT=$(siteFreePort)
GIVEN_DBPORT=$(siteFreePort)
startTry "$TMP/saved.out" --run-model-php --database guests --user keeper --port "$WEBPORT" --db-port "$GIVEN_DBPORT" \
    "$TMP/saved.tcl" "$TMP/saved"
SITE_URL=$(sed -n 's/^try: the site is at //p' "$TMP/saved.out")
LOGIN_URL=$(sed -n 's/^try: log in with a role for trying at //p' "$TMP/saved.out")
BASE=${LOGIN_URL%/wm-try-login}
[ "$SITE_URL" = "$BASE/start.php" ] && pass "site/try on a saved model prints the start page's address" \
    || fail "site/try on a saved model printed \"$SITE_URL\""
[ "$BASE" = "http://127.0.0.1:$WEBPORT" ] && pass "--port gives the web server's port" || fail "--port $WEBPORT gave $BASE"
grep -q "^try: MariaDB in .* on 127\.0\.0\.1:$GIVEN_DBPORT\$" "$TMP/saved.out" \
    && grep -q "port=\"$GIVEN_DBPORT\"" "$TMP/saved/site/connect.php" \
    && pass "--db-port gives the database's port, which the site connects to" \
    || { grep '^try: MariaDB' "$TMP/saved.out"; fail "--db-port $GIVEN_DBPORT was not the database's port"; }
# A port that is no number, and one another server holds (the running
# try's database), are refused.
WM_EDITOR=$EDITOR_BIN "$SRC/site/try" --port 70000 "$TMP/saved.tcl" >"$TMP/port.out" 2>&1
status=$?
SAVED_DBPORT=$(sed -n 's/^try: MariaDB in .* on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$TMP/saved.out")
RECORDS_BEFORE=$(ls -A "$XDG_STATE_HOME/wm-editor/sites" 2>/dev/null | sort)
WM_EDITOR=$EDITOR_BIN timeout 200 "$SRC/site/try" --run-model-php --port "$SAVED_DBPORT" "$TMP/saved.tcl" >"$TMP/busy.out" 2>&1
busy=$?
# That try generated into a folder of its own that it threw away: the
# user's state folder holds no record of it.
RECORDS_AFTER=$(ls -A "$XDG_STATE_HOME/wm-editor/sites" 2>/dev/null | sort)
grep -q "^try: generating saved.tcl into " "$TMP/busy.out" && [ "$RECORDS_BEFORE" = "$RECORDS_AFTER" ] \
    && pass "a try into a folder it throws away leaves no record in the user's state folder" \
    || { cat "$TMP/busy.out"; fail "a try into a temporary folder left a record in the user's state folder"; }
WM_EDITOR=$EDITOR_BIN "$SRC/site/try" --db-port 0 "$TMP/saved.tcl" >"$TMP/dbport.out" 2>&1
dbStatus=$?
WM_EDITOR=$EDITOR_BIN timeout 200 "$SRC/site/try" --db-port "$WEBPORT" "$TMP/saved.tcl" >"$TMP/dbbusy.out" 2>&1
dbBusy=$?
[ "$status" = 2 ] && grep -q '"70000" is no port' "$TMP/port.out" \
    && [ "$busy" = 1 ] && grep -q "the port $SAVED_DBPORT is in use" "$TMP/busy.out" \
    && [ "$dbStatus" = 2 ] && grep -q '"0" is no port' "$TMP/dbport.out" \
    && [ "$dbBusy" = 1 ] && grep -q "the port $WEBPORT is in use" "$TMP/dbbusy.out" \
    && pass "a port (the site's or the database's) that is no port, or is in use, is refused" \
    || { cat "$TMP/port.out" "$TMP/busy.out" "$TMP/dbport.out" "$TMP/dbbusy.out"
         fail "--port 70000 (status $status), --port in use (status $busy), --db-port 0 (status $dbStatus), --db-port in use (status $dbBusy)"; }
# A folder that can't be made (below a file), and an option given after the
# model where the folder goes: refused before anything is generated, never a
# try in the file system's root in the folder's place.
: >"$TMP/plainFile"
WM_EDITOR=/bin/false "$SRC/site/try" --run-model-php "$TMP/saved.tcl" "$TMP/plainFile/sub" >"$TMP/nofolder.out" 2>&1 </dev/null
noFolder=$?
WM_EDITOR=/bin/false "$SRC/site/try" "$TMP/saved.tcl" --run-model-php >"$TMP/lateflag.out" 2>&1 </dev/null
lateFlag=$?
[ "$noFolder" = 2 ] && grep -q "can't be made or entered" "$TMP/nofolder.out" && [ "$lateFlag" = 2 ] \
    && grep -q '^usage: site/try' "$TMP/lateflag.out" && ! grep -q '^try: generating' "$TMP/nofolder.out" "$TMP/lateflag.out" \
    && pass "a folder that can't be made, or an option after the model, is refused before anything is generated" \
    || { cat "$TMP/nofolder.out" "$TMP/lateflag.out"; fail "a folder that can't be made (status $noFolder), an option after the model (status $lateFlag)"; }
result=$(php -r '$b = @file_get_contents($argv[1]); echo strpos((string)$b, "Our guest book") !== false ? "start" : "no-start";' "$SITE_URL")
[ "$result" = start ] && pass "the saved model's site answers its start page" || fail "the saved model's start page: $result"
grep -qw guests "$TMP/saved/site/connect.php" 2>/dev/null && grep -qw keeper "$TMP/saved/site/connect.php" \
    && pass "the site uses the database and user of the options" || fail "connect.php names another database or user"
stopTry

WM_EDITOR=$EDITOR_BIN timeout 200 "$SRC/site/try" "$TMP/broken.tcl" "$TMP/broken" >"$TMP/broken.out" 2>&1
status=$?
[ "$status" = 1 ] && grep -q "Required subelement is missing: guestbook (WebApplication): its required navigationBar is empty" "$TMP/broken.out" \
    && ! grep -q "Error during function execution" "$TMP/broken.out" \
    && pass "a model that fails to generate prints the generator's message, naming element and role" \
    || { cat "$TMP/broken.out"; fail "site/try on a model without navigation bar (status $status)"; }

# A model with images in the image folder beside it (the image path counts
# from the model file's folder, wherever site/try is started): the page shows
# the image, and a missing one as its text, with a warning naming it.
mkdir -p "$TMP/model/images"
php -r 'echo base64_decode("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==");' \
    >"$TMP/model/images/logo.png"
printf 'secret' >"$TMP/model/secret.png"
# pictureModel FILE IMAGE [ACTION]: the smallest site with a page showing
# logo.png, IMAGE and their texts, and the action ACTION if one is named.
pictureModel() {
    local action=""
    [ -z "${3:-}" ] || action="set e7 [model::add \$e3 webTargets WebAction name $3]
    model::ref [model::add \$e7 successpage ActionHandler] targetpage \$e4"
    cat >"$1" <<TCL
set e1 [model::new Root]
  set e2 [model::add \$e1 webApp WebApplication name pictures imagePath images]
    set e3 [model::add \$e2 webZone RootWebZone]
      set e4 [model::add \$e3 webTargets WebPage name start title Pictures]
        set e5 [model::add \$e4 frame Frame]
          set e6 [model::add \$e5 components Paragraph]
            model::add \$e6 fragments ImageFragment imageName logo.png width 1 height 1 text Logo
            model::add \$e6 fragments ImageFragment imageName $2 width 1 height 1 text {No picture}
    model::add \$e2 navigationBar NavigationBar alignment left
    model::add \$e2 styleSheet StyleSheet name style
    model::add \$e2 meta MetaInformation name site
    model::add \$e2 database DataBase name pictures
$action
set ::vlAccess::rootNode \$e1
TCL
}
pictureModel "$TMP/model/pictures.tcl" gone.png
pictureModel "$TMP/model/pictures-old.tcl" gone.png old
pictureModel "$TMP/model/outside.tcl" ../secret.png
# Started by this script without job control, as a service or another
# script would start it: site/try begins with SIGINT ignored.
startAlone() {
    set +m
    startTry "$@"
    set -m
    BASE=$(sed -n 's/^try: log in with a role for trying at //p' "$1")
    BASE=${BASE%/wm-try-login}
    DBPORT=$(sed -n 's/^try: MariaDB in .* on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$1")
    DBPID=$(cat "$TMP/pictures/db/db.pid" 2>/dev/null)
}
# The first try has an action "old"; the ones after it have none.
startAlone "$TMP/pictures.out" "$TMP/model/pictures-old.tcl" "$TMP/pictures"
result=$(php -r '$b = (string)@file_get_contents($argv[1] . "/start.php");
    $i = @file_get_contents($argv[1] . "/logo.png");
    echo strpos($b, "<img src=\x27logo.png\x27") !== false ? "image " : "no-image ",
         strpos($b, "No picture") !== false && strpos($b, "gone.png") === false ? "text " : "no-text ",
         $i !== false && substr($i, 1, 3) === "PNG" ? "served" : "not-served";' "$BASE")
[ "$result" = "image text served" ] && ! grep -q "holds PHP" "$TMP/pictures.out" && grep -q "^try: warning: the 2nd ImageFragment of the Paragraph of the Frame of WebPage \"start\": the image \"gone.png\" does not exist: its text is shown instead" "$TMP/pictures.out" \
    && pass "site/try shows the model's image, a missing one as its text with a warning naming it" \
    || { cat "$TMP/pictures.out"; fail "the pictures site: $result"; }
kill -INT "$TRY_PID"
stopped "SIGINT to site/try alone"
wait "$TRY_PID" 2>/dev/null
TRY_PID=""
# Run again into its kept folder without the action: the action's file is
# gone, as are the others of the last run that this one does not write; a
# file the owner put there stays.
[ -f "$TMP/pictures/site/old.php" ] && [ ! -e "$TMP/pictures/site/.wm-generated-files.php" ] \
    || fail "the first try wrote no old.php, or a list of its files into the site"
echo "mine" >"$TMP/pictures/site/notes.txt"
startAlone "$TMP/pictures.out" "$TMP/model/pictures.tcl" "$TMP/pictures"
[ ! -e "$TMP/pictures/site/old.php" ] && [ -f "$TMP/pictures/site/notes.txt" ] && [ -f "$TMP/pictures/site/start.php" ] && [ -f "$TMP/pictures/site/logo.png" ] \
    && grep -q "^try: Removed old.php: this generation no longer writes it" "$TMP/pictures.out" \
    && [ "$(php -r 'echo explode(" ", @get_headers($argv[1])[0] ?? "x 0")[1];' "$BASE/old.php")" = 404 ] \
    && pass "site/try run again into its folder removes the file of an action the model no longer has, keeps its image and the owner's" \
    || { cat "$TMP/pictures.out"; ls -la "$TMP/pictures/site"; fail "site/try left a stale file or removed the owner's"; }
kill -TERM "$TRY_PID"
stopped "SIGTERM to site/try alone"
wait "$TRY_PID" 2>/dev/null
TRY_PID=""
startAlone "$TMP/pictures.out" "$TMP/model/pictures.tcl" "$TMP/pictures"
kill -KILL "$TRY_PID"
stopped "SIGKILL to site/try"
wait "$TRY_PID" 2>/dev/null
TRY_PID=""

# An image from outside the image folder: the generation fails and leaves
# nothing.
WM_EDITOR=$EDITOR_BIN timeout 200 "$SRC/site/try" "$TMP/model/outside.tcl" "$TMP/outside" >"$TMP/outside.out" 2>&1
status=$?
[ "$status" = 1 ] && grep -q 'Image fragment "../secret.png": the name can not be a file name' "$TMP/outside.out" \
    && [ -z "$(ls -A "$TMP/outside/site")" ] && [ -z "$(find "$TMP/outside" -name '.*' ! -name . )" ] \
    && pass "a model with an image outside its image folder fails and leaves no part of a site" \
    || { cat "$TMP/outside.out"; ls -laR "$TMP/outside"; fail "site/try on an image outside the folder (status $status)"; }

# A kept folder keeps the data tried before. The guest book with its
# message column named "a;b" and two more tables, "note" and "old"; then
# the same with a column more in "note", without "old" and with "desk".
cat >"$TMP/tables.tcl" <<'TCL'
lassign $argv source first second
::editor::open $source
set db [::c::getFirst [::wm::role [::c::getFirst [::wm::role $::vlAccess::rootNode webApp]] database]]
proc table {db name columns} {
    set t [::editor::insert [::wm::role $db dataSources] DataSourceDB]
    ::editor::set $t name $name
    foreach column $columns { ::editor::set [::editor::insert [::wm::role $t columns] DBColumn] name $column }
    return $t
}
proc sourceNamed {db name} {
    foreach t [::wm::elements [::wm::role $db dataSources]] { if {[::wm::attr $t name] eq $name} { return $t } }
}
foreach c [::wm::elements [::wm::role [sourceNamed $db entry] columns]] {
    if {[::wm::attr $c name] eq "message"} { ::editor::set $c name {a;b} }
}
table $db note text
table $db old x
::editor::save $first
::editor::set [::editor::insert [::wm::role [sourceNamed $db note] columns] DBColumn] name more
::editor::delete [sourceNamed $db old]
table $db desk name
::editor::save $second
TCL
"${display[@]}" "$EDITOR_BIN" --trusted-script "$TMP/tables.tcl" "$SRC/examples/guestbook.tcl" "$TMP/tables1.tcl" "$TMP/tables2.tcl" \
    >"$TMP/tables.out" 2>&1 && [ -f "$TMP/tables2.tcl" ] || { cat "$TMP/tables.out"; fail "the editor saved no models of tables"; }
# keptRun OUT MODEL: site/try into the kept folder; the database's socket
# for the checks while it runs.
keptRun() {
    startTry "$1" --run-model-php "$2" "$TMP/kept"
    BASE=$(sed -n 's/^try: log in with a role for trying at //p' "$1")
    BASE=${BASE%/wm-try-login}
    SITE_DB="$TMP/kept/db"
}
keptRun "$TMP/kept1.out" "$TMP/tables1.tcl"
grep -qx "try: made: entry, note, old (new)" "$TMP/kept1.out" && pass "a first try makes every table and says so" \
    || { cat "$TMP/kept1.out"; fail "the first try's tables"; }
# A visitor signs the guest book: the message goes into the column "a;b"
# and the start page lists it.
result=$(php -r '
    require $argv[2];
    list($s, $start) = get("$argv[1]/start.php");
    list($s) = get("$argv[1]/start.php", array("author" => "Ann", "message" => "tried; kept", "wm_form" => "form1",
                                                "Submit" => "Submit", "wm_token" => token($start, "wm_token")));
    echo "post:$s ";
    list($s, $start) = get("$argv[1]/start.php");
    echo strpos($start, "tried; kept") !== false ? "listed" : "not-listed";
' "$BASE" "$SRC/tests/site/visitor.php")
[ "$result" = "post:303 listed" ] && [ "$(siteSql 'SELECT `a;b` FROM site.entry')" = "tried; kept" ] \
    && pass "a column named \"a;b\": its table is made, a row stored and listed" || fail "the column \"a;b\": $result"
siteSql "INSERT INTO site.note VALUES ('n1'); INSERT INTO site.old VALUES ('o1')"
stopTry
keptRun "$TMP/kept2.out" "$TMP/tables1.tcl"
grep -qx "try: kept entry, note, old (unchanged)" "$TMP/kept2.out" \
    && [ "$(siteSql 'SELECT CONCAT((SELECT COUNT(*) FROM site.entry), (SELECT COUNT(*) FROM site.note), (SELECT COUNT(*) FROM site.old))')" = 111 ] \
    && php -r 'exit(strpos((string) @file_get_contents($argv[1] . "/start.php"), "tried; kept") !== false ? 0 : 1);' "$BASE" \
    && pass "run again on the same model, every table keeps its rows and the site lists them" \
    || { cat "$TMP/kept2.out"; fail "the second try on the same model"; }
stopTry
keptRun "$TMP/kept3.out" "$TMP/tables2.tcl"
grep -qx "try: kept entry (unchanged); made again: note (changed); made: desk (new); left: old (not in the model)" "$TMP/kept3.out" \
    && [ "$(siteSql 'SELECT CONCAT((SELECT COUNT(*) FROM site.entry), (SELECT COUNT(*) FROM site.note), (SELECT COUNT(*) FROM site.old), (SELECT COUNT(*) FROM site.desk))')" = 1010 ] \
    && [ "$(siteSql "SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = 'site' AND table_name = 'note'")" = 2 ] \
    && pass "a changed table is made again, a new one made, one gone left with its rows, the others kept" \
    || { cat "$TMP/kept3.out"; fail "the try on the changed model"; }
stopTry

# A model made as File > New makes it holds the library's four conditions,
# the editor's own code: without a terminal and without --run-model-php,
# site/try names none of them and serves the site. The same model with one
# condition's body changed is the model's PHP: named alone, not served.
cat >"$TMP/fromNew-make.tcl" <<'TCL'
lassign $argv made changed
set root [::editor::new]
set zone [::c::getFirst [::wm::role [::c::getFirst [::wm::role $root webApp]] webZone]]
set page [::editor::insert [::wm::role $zone webTargets] WebPage]
::editor::set $page name start
::editor::set $page title "From File New"
::editor::save $made
set required [::c::getFirst [::wm::role [::c::getFirst [::wm::role $root library]] formularconditions]]
::editor::set $required body [string map {{A value is required} {Fill this in}} [::wm::attr $required body]]
::editor::save $changed
TCL
( cd "$TMP" && timeout 120 "$EDITOR_BIN" --trusted-script "$TMP/fromNew-make.tcl" "$TMP/fromNew.tcl" "$TMP/changed.tcl" ) \
    >"$TMP/fromNew-make.log" 2>&1 || { cat "$TMP/fromNew-make.log"; fail "the model from File > New"; }
WM_EDITOR=$EDITOR_BIN "$SRC/site/try" "$TMP/fromNew.tcl" "$TMP/fromNew" </dev/null >"$TMP/fromNew.out" 2>&1 &
TRY_PID=$!
siteWaitFor 1200 grep -q "log in with a role\|not served" "$TMP/fromNew.out"
BASE=$(sed -n 's/^try: log in with a role for trying at \(.*\)\/wm-try-login.*/\1/p' "$TMP/fromNew.out")
result=$(php -r 'echo strpos((string)@file_get_contents($argv[1] . "/start.php"), "From File New") !== false ? "served" : "not-served";' "$BASE")
[ "$result" = served ] && ! grep -q "holds PHP\|FormularConditionDefinition" "$TMP/fromNew.out" \
    && pass "site/try without a terminal serves a model from File > New, its library's conditions not asked about" \
    || { cat "$TMP/fromNew.out"; fail "site/try on the model from File > New: $result"; }
if kill -0 "$TRY_PID" 2>/dev/null; then stopTry; else TRY_PID=""; fi
WM_EDITOR=$EDITOR_BIN timeout 200 "$SRC/site/try" "$TMP/changed.tcl" "$TMP/changed" </dev/null >"$TMP/changed.out" 2>&1
status=$?
[ "$status" = 1 ] && [ "$(grep -c '^try:   ' "$TMP/changed.out")" = 1 ] \
    && grep -q '^try:   FormularConditionDefinition "required" (its body)$' "$TMP/changed.out" \
    && grep -q "^try: not served: there is no terminal" "$TMP/changed.out" && [ ! -e "$TMP/changed/db" ] \
    && pass "site/try names the one condition changed from the editor's as the model's PHP and serves nothing" \
    || { cat "$TMP/changed.out"; fail "site/try on a model with a changed condition (status $status)"; }

# A model with PHP of its own in three places (a navigation element's code,
# a condition's body and a PHP operation): site/try names all three and,
# without a terminal (its input /dev/null or a pipe that says yes) and
# without --run-model-php, serves nothing; at a terminal it asks, and serves
# only after a yes. The navigation element's name holds an escape sequence
# that would hide the lines after it in a terminal: it reaches none.
cat >"$TMP/three.tcl" <<TCL
set e1 [model::new Root]
  set lib [model::add \$e1 library Library name lib]
    model::add \$lib formularconditions FormularConditionDefinition name filled body {\$error = '';}
    model::add \$lib navigationElement NavigationElement name "pages\x1b\[8m" code {echo 'pages';}
  set e2 [model::add \$e1 webApp WebApplication name three]
    set e3 [model::add \$e2 webZone RootWebZone]
      set e4 [model::add \$e3 webTargets WebPage name start title Three]
        set e5 [model::add \$e4 frame Frame]
          set e6 [model::add \$e5 components Paragraph]
            model::add \$e6 fragments TextFragment value {Three places}
      set e7 [model::add \$e3 webTargets WebAction name act]
        model::add \$e7 operations PHPOperation content {file_put_contents('$TMP/ran', 'ran');}
        model::ref [model::add \$e7 successpage ActionHandler] targetpage \$e4
    model::add \$e2 navigationBar NavigationBar alignment left
    model::add \$e2 styleSheet StyleSheet name style
    model::add \$e2 meta MetaInformation name site
    model::add \$e2 database DataBase name three
set ::vlAccess::rootNode \$e1
TCL
# named OUT: the three elements named, each once.
named() {
    [ "$(grep -c '^try:   FormularConditionDefinition "filled" (its body)$' "$1")" = 1 ] \
        && [ "$(grep -c '^try:   NavigationElement "pages \[8m" (its code)$' "$1")" = 1 ] \
        && [ "$(grep -c '^try:   .*PHPOperation.*WebAction "act" (its content)$' "$1")" = 1 ]
}
for input in /dev/null pipe; do
    if [ $input = pipe ]; then
        yes | WM_EDITOR=$EDITOR_BIN timeout 200 "$SRC/site/try" "$TMP/three.tcl" "$TMP/three" >"$TMP/three.out" 2>&1
        status=${PIPESTATUS[1]}
    else
        WM_EDITOR=$EDITOR_BIN timeout 200 "$SRC/site/try" "$TMP/three.tcl" "$TMP/three" </dev/null >"$TMP/three.out" 2>&1
        status=$?
    fi
    [ "$status" = 1 ] && named "$TMP/three.out" && ! grep -q "$(printf '\033')" "$TMP/three.out" \
        && grep -q "^try: not served: there is no terminal to ask whether to run the model's PHP (give --run-model-php to run it)" "$TMP/three.out" \
        && ! grep -q "MariaDB in\|the site is at" "$TMP/three.out" && [ ! -e "$TMP/three/db" ] && [ ! -e "$TMP/ran" ] \
        && pass "site/try with its input $input names the model's three places of PHP and serves nothing" \
        || { cat "$TMP/three.out"; fail "site/try with its input $input on a model with PHP (status $status)"; }
done
# At a terminal (script's): "n" serves nothing, "y" serves the site.
printf '#!/usr/bin/env bash\necho $$ >"%s"\nexec env WM_EDITOR="%s" "%s" "%s" "%s"\n' "$TMP/tty.pid" "$EDITOR_BIN" \
    "$SRC/site/try" "$TMP/three.tcl" "$TMP/three" >"$TMP/tty.sh"
chmod +x "$TMP/tty.sh"
for answer in n y; do
    rm -f "$TMP/tty.in" "$TMP/tty.out" "$TMP/tty.pid"
    mkfifo "$TMP/tty.in"
    script -qefc "$TMP/tty.sh" "$TMP/tty.out" <"$TMP/tty.in" >/dev/null 2>&1 &
    SCRIPT_PID=$!
    exec 3>"$TMP/tty.in"
    siteWaitFor 1200 grep -q "run this code?" "$TMP/tty.out" || fail "site/try at a terminal asked nothing"
    printf '%s\n' "$answer" >&3
    if [ $answer = n ]; then
        wait "$SCRIPT_PID"
        tr -d '\r' <"$TMP/tty.out" >"$TMP/tty.txt"
        named "$TMP/tty.txt" && grep -q "not served: the code was not agreed to" "$TMP/tty.txt" \
            && ! grep -q "MariaDB in\|the site is at" "$TMP/tty.txt" && [ ! -e "$TMP/three/db" ] \
            && pass "site/try at a terminal serves nothing on \"n\"" || { cat "$TMP/tty.txt"; fail "site/try answered n"; }
    else
        siteWaitFor 1200 grep -q "log in with a role" "$TMP/tty.out"
        BASE=$(sed -n 's/^try: log in with a role for trying at \(.*\)\/wm-try-login.*/\1/p' "$TMP/tty.out" | tr -d '\r')
        result=$(php -r 'echo strpos((string)@file_get_contents($argv[1] . "/start.php"), "Three places") !== false ? "served" : "not-served";' "$BASE")
        [ "$result" = served ] && pass "site/try at a terminal serves the site on \"y\"" || { cat "$TMP/tty.out"; fail "site/try answered y: $result"; }
        kill -INT "$(cat "$TMP/tty.pid")"
        wait "$SCRIPT_PID"
    fi
    exec 3>&-
done

finish "try run"
