#!/usr/bin/env bash
# guideBlocks.sh -- the shell blocks of the README, the two guides and the
# tests' guide: each is either run here, in a scratch copy of the project's
# folder, and seen to do what the text says, or listed below as skipped,
# with the reason and the test that covers it instead. A block neither run
# nor listed fails, and so does an entry of either list that names no block
# of the guides any more, a fence without its language, and a block of the
# README that is not in the user's guide too (the README shows the guide's
# commands). Every relative link of the four, and of the folders' own
# guides (every other Markdown file of the tree), leads to a file, and to a
# heading there.
#   guideBlocks.sh SOURCE_FOLDER BUILD_FOLDER
set -u
SOURCE=$1 BUILD=$2
DOCS=(README.md USERGUIDE.md MAINTAINING.md tests/TESTS.md)
# shellcheck source=../common/harness.sh
. "$SOURCE/tests/common/harness.sh"

# A block is named by the start of its first line: an entry names the one
# block (the same text, in however many of the files) whose first line
# starts with the entry's key.

# key|why it is not run here, and what runs it instead
SKIPPED=(
"sudo apt-get update|installs packages as root over the network and ends in the editor's window, waiting for its user; readme_build_command checks that the targets it builds are the build's, and tests/run-all builds them"
"tests/run-all|builds the project twice and runs every test, this one among them: it is the whole suite, which CI runs (.ci/run)"
"./build/editor --open|opens the editor's window on the example and waits for its user; views_rootViewEditor_tcl tests that window on the guest-book example, model_modelFile_tcl a model given by --open"
"site/try examples/guestbook.tcl|starts MariaDB and php -S and serves until Ctrl+C; site_try runs site/try on the example and stops it"
"sudo mariadb <<'SQL'|runs SQL as MariaDB's root through sudo, on the machine's own server; site_servers runs the block as it stands on a MariaDB of its own (its root's client for sudo mariadb), logs in as the user it made and serves the guest book from the database it made"
"sudo mkdir -p /run/guestbook-apache|starts Apache as root on port 80 and serves until stopped; site_servers checks the block's start line and serves the guest book from the guide's configuration in full (its folders put in, and Listen 127.0.0.1:PORT on a free port for its Listen 80), started so in the foreground"
"(cd /tmp/guestbook && php|needs a MariaDB on 127.0.0.1:3306 holding the database and user guestbook, and php -S serves until stopped; site_run and modelling_byHand_site make the tables with dbinit.php create and serve a generated site with php -S on a MariaDB of their own"
)

# key|name: the block runs in the scratch folder (every /tmp/ of it moved
# into the scratch folder's tmp/, and then through edit_NAME when there is
# one), after before_NAME when there is one, and after_NAME checks what it
# did. A block whose can_NAME fails is skipped, with what it says.
RUN=(
"xvfb-run -a ./build/editor examples/guestbook.tcl|guestbook"
"xvfb-run -a ./build/editor mymodel.tcl|mymodel"
"echo 'THIS.pages|pathc"
'mkdir -p "$HOME/trydb|trydb'
'mkdir -p "$HOME/trynginx/www|trynginx'
'mkdir -p "$HOME/tryapache/www|tryapache'
)
source "$SOURCE/site/siteServer.sh"

after_guestbook() {
    [ -f tmp/guestbook/start.php ] && [ -f tmp/guestbook/dbinit.php ] \
        && grep -q '\$host="127.0.0.1"; \$port="3306";' tmp/guestbook/connect.php \
        && grep -q '\$password="secret";' tmp/guestbook/connect.php
}
# "A model the editor saved": the guest book, saved by the editor.
before_mymodel() {
    printf '%s\n' '::editor::open examples/guestbook.tcl' '::editor::save mymodel.tcl' >save.tcl
    local display=()
    [ -n "${DISPLAY:-}" ] || display=(xvfb-run -a -s "-screen 0 1280x1024x24")
    "${display[@]}" ./build/editor --trusted-script save.tcl && grep -q '^set ::vlAccess::rootNode \$e(1)$' mymodel.tcl
}
after_mymodel() {
    [ -f tmp/mysite/start.php ] && [ -f tmp/mysite/moderate.php ] && [ ! -e tmp/mysite/.wm-generated-files.php ]
}
after_pathc() {
    grep -q '^set mainFct ' path.tcl && grep -q '^proc ' path.tcl
}
# A database of one's own: on a free loopback port for the guide's 3307;
# the site generated for it holds its tables, and the database stops.
can_trydb() {
    siteFindPrograms || { echo "no $SITE_MISSING on this machine; site_run runs the site on a MariaDB of its own"; return 1; }
}
TRYDB_PORT=""
edit_trydb() {
    TRYDB_PORT=$(siteFreePort)
    sed "s/\b3307\b/$TRYDB_PORT/g"
}
# The block's folder is $HOME/trydb, HOME the work folder's home/ (TRYDB).
trydbSql() { "$CLIENT" --no-defaults --socket="$TRYDB/db.sock" --user="$(id -un)" -N -B -e "$1"; }
after_trydb() {
    local made
    made=$(trydbSql "SHOW TABLES FROM guestbook" | sort)
    grep -q "\$port=\"$TRYDB_PORT\";" tmp/guestbook/connect.php && [ -n "$made" ] \
        && [ "$made" = "$(cd tmp/guestbook && php dbinit.php tables | php -r '
               echo implode("\n", array_keys(json_decode(stream_get_contents(STDIN), true))), "\n";' | sort)" ] \
        && trydbSql "SHUTDOWN" && siteWaitFor 300 test ! -e "$TRYDB/db.pid"
}
# A database the block started and its check left running stops when the
# test ends, found by the socket of its folder, else by the process id it
# wrote there.
stopTrydb() {
    [ -n "${TRYDB:-}" ] && [ -e "$TRYDB/db.pid" ] || return 0
    trydbSql SHUTDOWN >/dev/null 2>&1 || kill "$(cat "$TRYDB/db.pid")" 2>/dev/null
    siteWaitFor 300 test ! -e "$TRYDB/db.pid"
}

# loopbackOnly URL PORT FOLDER STATUS: the site at URL (served on PORT)
# answers with its start page by either name of loopback, and by any other
# (a page of another site that points its name at 127.0.0.1) with STATUS
# and no page; the answers go into FOLDER.
loopbackOnly() {
    local url=$1 port=$2 folder=$3 refused=$4 name status
    for name in 127.0.0.1 localhost; do
        [ "$(curl -s -o "$folder/start.html" -w '%{http_code}' -H "Host: $name:$port" "$url/")" = 200 ] \
            && grep -q "<title>Guest book</title>" "$folder/start.html" || { echo "/guestbook/ as $name is no start page"; return 1; }
    done
    for name in "rebound.example:$port" "127.0.0.1.rebound.example"; do
        status=$(curl -s -o "$folder/foreign.html" -w '%{http_code}' -H "Host: $name" "$url/start.php")
        [ "$status" = "$refused" ] && ! grep -q "Guest book" "$folder/foreign.html" \
            || { echo "the Host \"$name\" got $status"; return 1; }
    done
}

# nginx and php-fpm of one's own, after the database of one's own (the
# block before): its configuration and pool from the guide's two blocks
# before it, /home/you the work folder's home and the port a free one for
# the guide's 8081; the database started again by the guide's mariadbd line
# alone. Run as root (as CI runs), php-fpm is let run as root and nginx's
# workers keep root, as a user's own keep the user: the work folder is
# root's alone.
can_trynginx() {
    siteFindPrograms || { echo "no $SITE_MISSING on this machine; site_servers runs nginx with php-fpm"; return 1; }
    local program
    for program in /usr/sbin/nginx /usr/sbin/php-fpm8.2; do
        [ -x "$program" ] || { echo "no $program on this machine; site_servers runs nginx with php-fpm where there are"; return 1; }
    done
    command -v curl >/dev/null || { echo "no curl on this machine"; return 1; }
}
TRYNGINX_PORT=""
edit_trynginx() {
    TRYNGINX_PORT=$(siteFreePort)
    local root=()
    [ "$(id -u)" != 0 ] || root=(-e 's|php-fpm8.2 --fpm-config|php-fpm8.2 --allow-to-run-as-root --fpm-config|')
    sed -e "s/\b3307\b/$TRYDB_PORT/g" "${root[@]}"
}
# guideFence MARK N: the N-th fenced block after the user's guide's line
# that starts with MARK.
guideFence() {
    awk -v mark="$1" -v n="$2" '
        index($0, mark) == 1 { found = 1; k = 0; next }
        found && /^```/ { if (inside) { inside = 0; if (k == n) exit; next } k++; inside = 1; next }
        found && inside && k == n { print }' "$SOURCE/USERGUIDE.md"
}
TRYNGINX_MARK="**nginx and php-fpm of your own**"
before_trynginx() {
    local folder=$HOME/trynginx
    mkdir -p "$folder"
    guideFence "$TRYNGINX_MARK" 1 | sed -e "s|/home/you/|$HOME/|g" -e "s/\b8081\b/$TRYNGINX_PORT/g" >"$folder/nginx.conf"
    guideFence "$TRYNGINX_MARK" 2 | sed -e "s|/home/you/|$HOME/|g" >"$folder/pool.conf"
    grep -q "^worker_processes" "$folder/nginx.conf" && grep -q "^listen = $HOME/trynginx/fpm.sock$" "$folder/pool.conf" \
        || { echo "the guide has no nginx.conf and pool.conf after $TRYNGINX_MARK"; return 1; }
    [ "$(id -u)" != 0 ] || sed -i '1i user root;' "$folder/nginx.conf"
    local start
    start=$(grep '^/usr/sbin/mariadbd ' "$WORK/trydb.sh") || { echo "no mariadbd line in the database's block"; return 1; }
    bash -c "$start"
    siteWaitFor 300 trydbSql "SELECT 1"
}
# The folder, its sessions' and the pool's socket are the user's alone;
# /guestbook/ is the start page by either name of loopback, and by any other
# name (a page of another site that points its name at 127.0.0.1) 421 with
# no page; an entry sent from the site's page after its session ended (its
# session files gone), with the Origin a browser sends and no
# Sec-Fetch-Site, comes back with what was typed.
after_trynginx() {
    local url=http://127.0.0.1:$TRYNGINX_PORT/guestbook folder=$TRYNGINX jar=$TRYNGINX/jar token status
    [ "$(stat -c %a "$folder")/$(stat -c %a "$folder/sessions")/$(stat -c %a "$folder/fpm.sock")" = 700/700/600 ] \
        || { echo "the folder, sessions and socket: $(stat -c '%n %a' "$folder" "$folder/sessions" "$folder/fpm.sock")"; return 1; }
    loopbackOnly "$url" "$TRYNGINX_PORT" "$folder" 421 || return 1
    token=$(curl -s -c "$jar" -b "$jar" "$url/start.php" | sed -n "s/.*name=.wm_token. value=.\([0-9a-f]*\).*/\1/p" | head -1)
    [ -n "$token" ] && [ -n "$(find "$folder/sessions" -type f)" ] || { echo "no session in the pool's folder"; return 1; }
    find "$folder/sessions" -type f -delete
    status=$(curl -s -o "$folder/post.html" -w '%{http_code}' -b "$jar" -H "Origin: http://127.0.0.1:$TRYNGINX_PORT" \
        --data-urlencode author=Late --data-urlencode "message=typed long ago" --data-urlencode wm_form=form1 \
        --data-urlencode Submit=Submit --data-urlencode "wm_token=$token" "$url/start.php")
    [ "$status" = 200 ] && grep -q "Das Formular wurde nicht ausgef.hrt" "$folder/post.html" \
        && grep -q "typed long ago" "$folder/post.html" && grep -q "value='Late'" "$folder/post.html" \
        || { echo "the post after the session ended: $status"; return 1; }
    stopTrynginx
}
# nginx and php-fpm that the block started stop, found by the process ids
# they wrote into its folder.
stopTrynginx() {
    local pid
    [ -n "${TRYNGINX:-}" ] || return 0
    for pid in "$TRYNGINX/nginx.pid" "$TRYNGINX/fpm.pid"; do
        [ ! -s "$pid" ] || kill "$(cat "$pid")" 2>/dev/null
    done
    siteWaitFor 100 test ! -e "$TRYNGINX/nginx.pid" -a ! -e "$TRYNGINX/fpm.pid"
}

# Apache of one's own, after nginx's (the database of one's own running,
# started again by the guide's line where nginx's block did not run): its
# configuration from the guide's block before it, /home/you the work
# folder's home and the port a free one for the guide's 8082. Run as root
# (as CI runs), the guide's last line starts nothing (the file names no
# User: root's Apache would serve as root), which is seen; then the file
# is given the User www-data, to whom the folder is given and the folders
# above it opened (the guide's words on a server of another user), and
# Apache started so.
can_tryapache() {
    siteFindPrograms || { echo "no $SITE_MISSING on this machine; site_servers runs Apache with mod_php"; return 1; }
    local need
    for need in /usr/sbin/apache2 /usr/lib/apache2/modules/mod_mpm_prefork.so /usr/lib/apache2/modules/libphp8.2.so; do
        [ -e "$need" ] || { echo "no $need on this machine; site_servers runs Apache where there is one"; return 1; }
    done
    command -v curl >/dev/null || { echo "no curl on this machine"; return 1; }
    [ "$(id -u)" != 0 ] || id www-data >/dev/null 2>&1 || { echo "run as root without the user www-data"; return 1; }
}
TRYAPACHE_PORT=""
edit_tryapache() {
    TRYAPACHE_PORT=$(siteFreePort)
    local line
    sed -e "s/\b3307\b/$TRYDB_PORT/g" | while IFS= read -r line; do
        printf '%s\n' "$line"
        [ "$(id -u)" = 0 ] && [[ $line == 'if [ "$(id -u)" = 0 ]; then '* ]] || continue
        cat <<ROOT
sleep 1
if [ -e "\$HOME/tryapache/apache2.pid" ] || curl -s -o /dev/null http://127.0.0.1:$TRYAPACHE_PORT/; then
    echo "the guide's line started Apache as root"; exit 1
fi
printf '%s\\n' 'User www-data' 'Group www-data' >>"\$HOME/tryapache/apache2.conf"
chown -R www-data:www-data "\$HOME/tryapache"; chmod o+x "\$HOME" "\$HOME/.."
/usr/sbin/apache2 -f "\$HOME/tryapache/apache2.conf" -k start
ROOT
    done
}
TRYAPACHE_MARK="**Apache of your own**"
before_tryapache() {
    local folder=$HOME/tryapache
    mkdir -p "$folder"
    guideFence "$TRYAPACHE_MARK" 1 | sed -e "s|/home/you/|$HOME/|g" -e "s/\b8082\b/$TRYAPACHE_PORT/g" >"$folder/apache2.conf"
    grep -q "^Listen 127.0.0.1:$TRYAPACHE_PORT$" "$folder/apache2.conf" \
        && grep -q "^php_admin_value session.save_path $HOME/tryapache/sessions$" "$folder/apache2.conf" \
        || { echo "the guide has no apache2.conf after $TRYAPACHE_MARK"; return 1; }
    trydbSql "SELECT 1" >/dev/null 2>&1 && return 0
    local start
    start=$(grep '^/usr/sbin/mariadbd ' "$WORK/trydb.sh") || { echo "no mariadbd line in the database's block"; return 1; }
    bash -c "$start"
    siteWaitFor 300 trydbSql "SELECT 1"
}
# The folder and its sessions' are the user's alone; /guestbook/ is the
# start page by either name of loopback, and by any other name 403 with no
# page; the guide's owner's log-in page, put beside the site with its hash
# as that page says (its session no file of root's: the site's PHP never
# runs as root), logs the owner in as it stands: the moderation page,
# which sends a visitor to the log-in page, then shows; the server's log
# holds no warning (the foreign names' refusals are its errors).
after_tryapache() {
    local url=http://127.0.0.1:$TRYAPACHE_PORT/guestbook folder=$TRYAPACHE jar=$TRYAPACHE/jar token status hash
    [ "$(stat -c %a "$folder")/$(stat -c %a "$folder/sessions")" = 700/700 ] \
        || { echo "the folder and sessions: $(stat -c '%n %a' "$folder" "$folder/sessions")"; return 1; }
    loopbackOnly "$url" "$TRYAPACHE_PORT" "$folder" 403 || return 1
    status=$(curl -s -o /dev/null -w '%{http_code} %{redirect_url}' "$url/moderate.php")
    case $status in 30[0-9]\ *login.php*) ;; *) echo "a visitor at the moderation page: $status"; return 1 ;; esac
    hash=$(php -r 'echo password_hash("open sesame", PASSWORD_DEFAULT);')
    guideFence "**The owner's log-in page.**" 1 | sed "s|'PASSWORD_HASH'|'$hash'|" >"$folder/www/guestbook/owner-login.php"
    [ "$(id -u)" != 0 ] || chown www-data:www-data "$folder/www/guestbook/owner-login.php"
    token=$(curl -s -c "$jar" -b "$jar" "$url/owner-login.php" | sed -n "s/.*name=.wm_token. value=.\([0-9a-f]*\).*/\1/p" | head -1)
    [ -n "$token" ] && [ -n "$(find "$folder/sessions" -type f)" ] || { echo "no session of the log-in page in its folder"; return 1; }
    [ -z "$(find "$folder/sessions" -type f -user 0)" ] || { echo "the site's PHP ran as root"; return 1; }
    status=$(curl -s -o /dev/null -w '%{http_code} %{redirect_url}' -c "$jar" -b "$jar" -H "Origin: http://127.0.0.1:$TRYAPACHE_PORT" \
        --data-urlencode user=staff --data-urlencode "password=open sesame" --data-urlencode "wm_token=$token" "$url/owner-login.php")
    case $status in 303\ *start.php) ;; *) echo "the owner's log-in: $status"; return 1 ;; esac
    [ "$(curl -s -o "$folder/moderate.html" -w '%{http_code}' -b "$jar" "$url/moderate.php")" = 200 ] \
        && grep -q "<title>Moderation</title>" "$folder/moderate.html" || { echo "the moderation page after the log-in"; return 1; }
    if grep -E "PHP (Warning|Notice|Deprecated|Fatal)|:warn\]" "$folder/error.log"; then
        echo "the server's log"; return 1
    fi
    stopTryapache
}
# Apache that the block started stops, found by the process id it wrote
# into its folder.
stopTryapache() {
    [ -n "${TRYAPACHE:-}" ] && [ -s "$TRYAPACHE/apache2.pid" ] || return 0
    kill "$(cat "$TRYAPACHE/apache2.pid")" 2>/dev/null
    siteWaitFor 100 test ! -e "$TRYAPACHE/apache2.pid"
}

# The blocks: blocks/N.sh each, one line per block in blocks/index
# (N, file:line, first line); a fence without a language or left open is
# reported on blocks/errors.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/guideBlocks.XXXXXX")
TRYDB=$WORK/home/trydb
TRYNGINX=$WORK/home/trynginx
TRYAPACHE=$WORK/home/tryapache
trap 'stopTryapache; stopTrynginx; stopTrydb; rm -rf "$WORK"' EXIT
trap 'exit 1' INT TERM HUP
mkdir "$WORK/blocks"
for doc in "${DOCS[@]}"; do
    [ -f "$SOURCE/$doc" ] || { fail "no $doc"; continue; }
    awk -v doc="$doc" -v out="$WORK/blocks" '
        function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
        !open && /^[ \t]*```/ {
            match($0, /^[ \t]*/); indent = RLENGTH
            lang = trim(substr($0, indent + 4))
            if (lang == "") { print doc ":" NR ": a fence without its language" >> (out "/errors"); lang = "?" }
            open = 1; start = NR; shell = (lang ~ /^(sh|bash|shell|console)$/)
            if (shell) { id = doc; gsub("/", "_", id); id = id "." (++count); file = out "/" id ".sh"; first = "" }
            next
        }
        open && /^[ \t]*```[ \t]*$/ {
            if (shell) { close(file); print id "\t" doc ":" start "\t" first >> (out "/index") }
            open = 0; next
        }
        open && shell {
            line = $0
            if (substr(line, 1, indent) ~ /^[ \t]*$/) line = substr(line, indent + 1)
            if (first == "") first = line
            print line > file
        }
        END { if (open) print doc ":" start ": a block left open" >> (out "/errors") }
    ' "$SOURCE/$doc"
done
if [ -s "$WORK/blocks/errors" ]; then
    while read -r error; do fail "$error"; done <"$WORK/blocks/errors"
fi
[ -s "$WORK/blocks/index" ] || { fail "no shell block in ${DOCS[*]}"; exit 1; }

# The README's blocks are the user's guide's.
while IFS=$'\t' read -r id where first; do
    case $where in README.md:*) ;; *) continue ;; esac
    found=0
    for other in "$WORK"/blocks/USERGUIDE.md.*.sh; do
        cmp -s "$WORK/blocks/$id.sh" "$other" && found=1
    done
    [ $found = 1 ] && pass "$where is in USERGUIDE.md too" \
        || fail "$where ($first) is in no block of USERGUIDE.md"
done <"$WORK/blocks/index"

# Each entry names one block; each block has one entry.
keys=()
for entry in "${SKIPPED[@]}" "${RUN[@]}"; do keys+=("${entry%%|*}"); done
declare -A blockOf=()       # key -> the id of one block it names
while IFS=$'\t' read -r id where first; do
    matches=()
    for key in "${keys[@]}"; do
        [ "${first#"$key"}" != "$first" ] && matches+=("$key")
    done
    case ${#matches[@]} in
        0) fail "$where: a shell block neither run nor skipped here: $first" ;;
        1) key=${matches[0]}
           if [ -n "${blockOf[$key]:-}" ] && ! cmp -s "$WORK/blocks/${blockOf[$key]}.sh" "$WORK/blocks/$id.sh"; then
               fail "\"$key\" names two different blocks (one at $where)"
           fi
           blockOf[$key]=$id ;;
        *) fail "$where: several entries name the block $first: ${matches[*]}" ;;
    esac
done <"$WORK/blocks/index"
for key in "${keys[@]}"; do
    [ -n "${blockOf[$key]:-}" ] || fail "\"$key\" is listed here, but no shell block of the guides starts so"
done

for entry in "${SKIPPED[@]}"; do
    key=${entry%%|*}
    [ -n "${blockOf[$key]:-}" ] && echo "skip $key: ${entry#*|}"
done

# The scratch folder: the project's folder, its entries linked, build the
# build folder; the editor's settings and autosaves stay in it too.
SCRATCH=$WORK/project
mkdir -p "$SCRATCH/tmp" "$WORK/home" "$WORK/config" "$WORK/state"
for entry in "$SOURCE"/* "$SOURCE"/.ci; do
    name=${entry##*/}
    [ "$name" = build ] || ln -s "$entry" "$SCRATCH/$name"
done
ln -s "$BUILD" "$SCRATCH/build"
for entry in "${RUN[@]}"; do
    key=${entry%%|*} name=${entry#*|}
    id=${blockOf[$key]:-}
    [ -n "$id" ] || continue
    if declare -F "can_$name" >/dev/null && ! "can_$name" >"$WORK/$name.why"; then
        echo "skip $key: $(cat "$WORK/$name.why")"
        continue
    fi
    sed "s#/tmp/#$SCRATCH/tmp/#g" "$WORK/blocks/$id.sh" >"$WORK/$name.sh"
    if declare -F "edit_$name" >/dev/null; then
        "edit_$name" <"$WORK/$name.sh" >"$WORK/$name.edited" && mv "$WORK/$name.edited" "$WORK/$name.sh"
    fi
    log=$WORK/$name.log
    if ! ( cd "$SCRATCH" && export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state" \
               && { ! declare -F "before_$name" >/dev/null || "before_$name"; } ) >"$log" 2>&1; then
        cat "$log"; fail "$key: what the block needs could not be made"; continue
    fi
    if ! ( cd "$SCRATCH" && HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state" \
               timeout 120 bash -e -o pipefail "$WORK/$name.sh" ) >>"$log" 2>&1; then
        cat "$log"; fail "$key: the block failed"; continue
    fi
    if ( cd "$SCRATCH" && "after_$name" ) >>"$log" 2>&1; then
        pass "ran $key"
    else
        cat "$log"; fail "$key: the block ran, but did not do what the guide says"
    fi
done

# Relative links: the file (from the guide's own folder), and the heading
# the anchor names (as a heading's anchor is made: lower case, punctuation
# dropped, blanks as "-"), in the three and in every other guide of the
# tree; what a code block or a code span shows is no link.
anchors() {
    sed -n 's/^#\{1,6\} \(.*\)/\1/p' "$1" | tr '[:upper:]' '[:lower:]' | sed 's/[^a-z0-9 _-]//g; s/ /-/g'
}
outsideCode() {
    awk '/^[ \t]*```/ { fenced = !fenced; next } !fenced { gsub(/`[^`]*`/, ""); print }' "$1"
}
guides=("${DOCS[@]}")
while IFS= read -r found; do
    found=${found#"$SOURCE"/}
    case " ${DOCS[*]} " in *" $found "*) continue ;; esac
    guides+=("$found")
done < <(find "$SOURCE" -type d \( -name .git -o -name 'build*' \) -prune -o -type f -name '*.md' -print | sort)
links=0
for doc in "${guides[@]}"; do
    [ -f "$SOURCE/$doc" ] || continue
    dir=$(dirname "$doc")
    while read -r target; do
        links=$((links + 1))
        file=${target%%#*} anchor=
        [ "$file" = "$target" ] || anchor=${target#*#}
        if [ -n "$file" ]; then path=$dir/$file; else path=$doc; fi
        if [ ! -e "$SOURCE/$path" ]; then fail "$doc links to $target: no such file"
        elif [ -n "$anchor" ] && ! anchors "$SOURCE/$path" | grep -qxF -- "$anchor"; then
            fail "$doc links to $target: no such heading in $path"
        fi
    done < <(outsideCode "$SOURCE/$doc" | grep -o '\](\([^)]*\))' | sed 's/^](\(.*\))$/\1/' | grep -v '^[a-z]*:')
done
pass "$links relative links checked"

finish "guide blocks"
