#!/usr/bin/env bash
# serversRun.sh -- the test sites served as their owners deploy them: the
# guest book in folders of one document root (guestbook/, 50%off/) and the
# gallery at the root of a virtual host of its own, under Apache with
# mod_php, Apache with php-fpm and nginx with php-fpm (Debian's packages),
# each started on loopback ports as an instance of its own in a temporary
# folder, from exactly the lines of the user's guide ("Serving it under
# Apache or nginx", read from USERGUIDE.md: only the document root, the
# ports and the pool's socket are put in), and the guest book under Apache
# from the guide's configuration in full (its folders put in too), on one
# MariaDB whose guest-book database and user the guide's SQL makes, beside
# php -S.
# A crawl of every page, link and form of each site, without and with a
# role, answers on every server as under php -S, and the tables after each
# crawl are the same; then each fault the servers showed has a case.
#   serversRun.sh <editor> <source folder>
# Exit status: 0 passed, 1 failed, 77 a needed program is missing.
set -u
EDITOR_BIN=$1
SRC=$2
export WM_SOURCE=$SRC WM_TESTS=$SRC/tests
GUIDE="$SRC/USERGUIDE.md"
# shellcheck source=../common/harness.sh
. "$SRC/tests/common/harness.sh"
# shellcheck source=../common/siteScratch.sh
. "$SRC/tests/common/siteScratch.sh"
siteRunStart serversRun || exit $?

skip() { echo "skip: $*"; exit 77; }

for tool in php curl openssl setsid; do command -v $tool >/dev/null || skip "$tool is not installed"; done
APACHE=$(command -v apache2 || ls /usr/sbin/apache2 2>/dev/null)
NGINX=$(command -v nginx || ls /usr/sbin/nginx 2>/dev/null)
FPM=$(command -v php-fpm || ls /usr/sbin/php-fpm* 2>/dev/null | head -1)
MODPHP_LOAD=$(ls /etc/apache2/mods-available/php*.load 2>/dev/null | head -1)
FPM_CONF=$(ls /etc/apache2/conf-available/php*-fpm.conf 2>/dev/null | head -1)
MODULES=/usr/lib/apache2/modules
[ -n "$APACHE" ] && [ -f "$MODULES/mod_mpm_prefork.so" ] || skip "no apache2 (apt-get install apache2)"
[ -n "$MODPHP_LOAD" ] || skip "no mod_php (apt-get install libapache2-mod-php)"
[ -n "$NGINX" ] || skip "no nginx (apt-get install nginx)"
[ -n "$FPM" ] && [ -n "$FPM_CONF" ] || skip "no php-fpm (apt-get install php-fpm)"

# Run as root (a CI container), the servers' workers take an unprivileged
# user, as Debian runs them; the folders they read and write are theirs.
RUNAS=""
if [ "$(id -u)" = 0 ]; then
    RUNAS=$(id -un www-data 2>/dev/null || id -un nobody)
    chmod 711 "$TMP"
fi
workerFolder() { mkdir -p "$@"; [ -z "$RUNAS" ] || chown "$RUNAS" "$@"; }

# guideBlock MARK N: the N-th fenced block after the guide's line that
# starts with MARK.
guideBlock() {
    awk -v mark="$1" -v n="$2" '
        index($0, mark) == 1 { found = 1; k = 0; next }
        found && /^```/ { if (inside) { inside = 0; if (k == n) exit; next } k++; inside = 1; next }
        found && inside && k == n { print }' "$GUIDE"
}
# The guide's lines with the document root, the port and the socket put in.
guideLines() {  # guideLines MARK N ROOT PORT
    guideBlock "$1" "$2" | sed -e "s|/var/www/html|$3|g" -e "s|listen 80;|listen 127.0.0.1:$4;|" \
        -e "s|/run/php/php8.2-fpm.sock|$FPMSOCK|g" -e "s|127.0.0.1:8080|127.0.0.1:${5:-8080}|g"
}
APACHE_PHP=$(guideBlock "**Apache with mod_php**" 1)
APACHE_FPM=$(guideBlock "**Apache with php-fpm**" 1)
POOL=$(guideBlock "**Apache with php-fpm**" 2)
NGINX_SERVER=$(guideBlock "**nginx with php-fpm**" 1)
POOL_DBINIT=$(guideBlock "**The web set-up of \`dbinit.php\`**" 1)
FRONT=$(guideBlock "**Behind a TLS front.**" 1)
FRONT_APACHE=$(guideBlock "**Behind a TLS front.**" 2)
LOGIN=$(guideBlock "**The owner's log-in page.**" 1)
OWN_APACHE=$(guideBlock "**Apache from a configuration of your own**" 1)
OWN_START=$(guideBlock "**Apache from a configuration of your own**" 2)
DATABASE_SQL=$(guideBlock "**The database and its user**" 1)
for part in APACHE_PHP APACHE_FPM POOL NGINX_SERVER POOL_DBINIT FRONT FRONT_APACHE LOGIN OWN_APACHE OWN_START \
    DATABASE_SQL; do
    [ -n "${!part}" ] || { fail "the guide has no lines for $part"; exit 1; }
done
pass "the guide's lines for Apache (mod_php, php-fpm, a configuration of one's own), nginx, the pool, a TLS front, the owner's log-in and the database"

# --- the sites ---------------------------------------------------------------
DBPORT=$(siteFreePort)
siteStartDatabase "$TMP/db" "$DBPORT" gallery gallery 'pw"x' || { fail "MariaDB did not start"; exit 1; }
# The guest book's database and user, made by the guide's SQL as it stands
# (its root's client on the run's MariaDB for "sudo mariadb").
guideRootClient() { "$CLIENT" --no-defaults -S "$SITE_DB/db.sock" -uroot "$@"; }
export -f guideRootClient
export CLIENT SITE_DB
printf '%s\n' "$DATABASE_SQL" | sed 's/^sudo mariadb /guideRootClient /' >"$TMP/database.sh"
grep -q '^guideRootClient ' "$TMP/database.sh" && bash -e "$TMP/database.sh" >"$TMP/database.log" 2>&1 \
    && [ "$("$CLIENT" --no-defaults -h 127.0.0.1 -P "$DBPORT" -uguestbook -psecret -N -B -e 'SELECT DATABASE()' guestbook)" = guestbook ] \
    && pass "the guide's SQL makes the guest book's database and the user the site logs in as" \
    || { cat "$TMP/database.sh" "$TMP/database.log"; fail "the guide's SQL"; exit 1; }
SITES="$TMP/sites"
WWW="$SITES/www"
GALLERY="$SITES/gallery"
mkdir -p "$WWW"
siteGenerate "$EDITOR_BIN" "$SRC/examples/guestbook.tcl" "$WWW/guestbook" "$TMP/gen.log" guestbook 127.0.0.1 \
    "$DBPORT" guestbook secret \
    && siteGenerate "$EDITOR_BIN" "$SRC/tests/site/gallery.tcl" "$GALLERY" "$TMP/gallery-gen.log" gallery \
        127.0.0.1 "$DBPORT" gallery 'pw"x' \
    || { cat "$TMP/gen.log" "$TMP/gallery-gen.log"; fail "the sites did not generate"; exit 1; }
cp -r "$WWW/guestbook" "$WWW/50%off"
# The owner's log-in page of the guide beside each site's pages.
HASH=$(php -r 'echo password_hash("owner secret", PASSWORD_DEFAULT);')
for site in "$WWW/guestbook" "$WWW/50%off"; do
    printf '%s\n' "$LOGIN" | sed "s|PASSWORD_HASH|$HASH|" >"$site/owner-login.php"
done
printf '%s\n' "$LOGIN" | sed -e "s|PASSWORD_HASH|$HASH|" -e "s|'admin')|'admin owner')|" \
    -e "s|start.php|upload.php|" >"$GALLERY/owner-login.php"
# The to-do example of the language reference beside them, its connection
# moved to this run's MariaDB.
siteSql "CREATE DATABASE todo; CREATE USER 'todo'@'127.0.0.1'; GRANT ALL ON todo.* TO 'todo'@'127.0.0.1'"
display=()
[ -n "${DISPLAY:-}" ] || display=(xvfb-run -a -s "-screen 0 1280x1024x24")
( cd "$TMP" && timeout 120 "${display[@]}" "$EDITOR_BIN" "$SRC/examples/todo.tcl" "$WWW/todo" ) >"$TMP/todo-gen.log" 2>&1 \
    && sed -i "s/\$port=\"3306\"/\$port=\"$DBPORT\"/" "$WWW/todo/connect.php" "$WWW/todo/dbinit.php" \
    && grep -q "\$port=\"$DBPORT\"" "$WWW/todo/connect.php" \
    || { cat "$TMP/todo-gen.log"; fail "the to-do example did not generate"; exit 1; }
chmod -R a+rX "$SITES"
resetTables() {
    (siteInitTables "$WWW/guestbook" && siteInitTables "$GALLERY") >"$TMP/init.log" 2>&1 \
        || { cat "$TMP/init.log"; fail "dbinit.php create"; exit 1; }
    siteSql "INSERT INTO guestbook.entry VALUES ('ann', 'first <b>entry</b>'), ('bob', 'second');
             INSERT INTO gallery.kind VALUES ('photo'), ('drawing')"
}
resetTables
tablesNow() {
    siteSql "SELECT * FROM guestbook.entry ORDER BY 1, 2; SELECT title, stars, kind, LENGTH(image) FROM gallery.picture ORDER BY 1, 2"
}

# --- the servers -------------------------------------------------------------
FPMD="$TMP/fpm"; APD="$TMP/apache-php"; AFD="$TMP/apache-fpm"; NGD="$TMP/nginx"
mkdir -p "$FPMD" "$APD" "$AFD" "$NGD"
chmod 755 "$FPMD" "$NGD"
FPMSOCK="$FPMD/fpm.sock"
workerFolder "$TMP/sessions-php" "$TMP/sessions-fpm"
: >"$FPMD/php.log"; [ -z "$RUNAS" ] || chown "$RUNAS" "$FPMD/php.log"

# php-fpm at PHP's own defaults (an empty php.ini, Debian's extensions), as a
# container image runs it, with the guide's pool lines.
: >"$FPMD/php.ini"
{
    echo "[global]"
    echo "pid = $FPMD/fpm.pid"
    echo "error_log = $FPMD/fpm.log"
    echo "daemonize = no"
    echo "[site]"
    [ -z "$RUNAS" ] || printf 'user = %s\ngroup = %s\n' "$RUNAS" "$(id -gn "$RUNAS")"
    echo "listen = $FPMSOCK"
    echo "listen.mode = 0666"
    echo "pm = static"
    echo "pm.max_children = 3"
    echo "php_admin_value[session.save_path] = $TMP/sessions-fpm"
    echo "php_admin_value[error_log] = $FPMD/php.log"
    echo "php_admin_flag[log_errors] = on"
    printf '%s\n' "$POOL" "$POOL_DBINIT"
} >"$FPMD/fpm.conf"
"$FPM" -F -y "$FPMD/fpm.conf" -c "$FPMD/php.ini" >"$FPMD/out.log" 2>&1 &
siteRecord $!
siteWaitFor 100 test -S "$FPMSOCK" && pass "php-fpm with the guide's pool lines" \
    || { cat "$FPMD/out.log" "$FPMD/fpm.log"; fail "php-fpm did not start"; exit 1; }

# apacheConf FOLDER MODE PORT1 PORT2: Apache as Debian ships it (prefork,
# its module files, AllowOverride None, Options Indexes for the web's
# folders), with mod_php (MODE php) or Debian's hand-over of .php files to
# the pool (MODE fpm), and the guide's lines in the two virtual hosts.
apacheConf() {
    local d=$1 mode=$2 p1=$3 p2=$4 lines m
    [ "$mode" = php ] && lines=$APACHE_PHP || lines=$APACHE_FPM
    {
        echo "ServerRoot /etc/apache2"
        echo "DefaultRuntimeDir $d"
        echo "PidFile $d/apache.pid"
        echo "Mutex file:$d default"
        echo "ServerName 127.0.0.1"
        echo "ErrorLog $d/error.log"
        echo "LogLevel warn"
        [ -z "$RUNAS" ] || printf 'User %s\nGroup %s\n' "$RUNAS" "$(id -gn "$RUNAS")"
        for m in mpm_prefork authz_core mime dir autoindex setenvif env; do
            echo "LoadModule ${m}_module $MODULES/mod_$m.so"
        done
        echo "StartServers 2"
        echo "Include /etc/apache2/mods-available/mime.conf"
        echo "Include /etc/apache2/mods-available/dir.conf"
        echo "Include /etc/apache2/mods-available/autoindex.conf"
        if [ "$mode" = php ]; then
            echo "Include $MODPHP_LOAD"
            echo "Include ${MODPHP_LOAD%.load}.conf"
        else
            echo "LoadModule proxy_module $MODULES/mod_proxy.so"
            echo "LoadModule proxy_fcgi_module $MODULES/mod_proxy_fcgi.so"
            sed "s|/run/php/php[0-9.]*-fpm.sock|$FPMSOCK|" "$FPM_CONF" >"$d/php-fpm.conf"
            echo "Include $d/php-fpm.conf"
        fi
        echo '<FilesMatch "^\.ht">'; echo "    Require all denied"; echo "</FilesMatch>"
        echo "<Directory />"; echo "    Options FollowSymLinks"; echo "    AllowOverride None"
        echo "    Require all denied"; echo "</Directory>"
        echo "<Directory $SITES>"; echo "    Options Indexes FollowSymLinks"; echo "    AllowOverride None"
        echo "    Require all granted"; echo "</Directory>"
        echo "Listen 127.0.0.1:$p1"
        echo "Listen 127.0.0.1:$p2"
        echo "<VirtualHost 127.0.0.1:$p1>"
        echo "DocumentRoot $WWW"
        [ "$mode" = php ] && echo "php_admin_value session.save_path $TMP/sessions-php"
        printf '%s\n' "$lines" | sed "s|/var/www/html|$WWW|g"
        printf '%s\n' "$lines" | sed "s|/var/www/html/guestbook|$WWW/50%off|g"
        printf '%s\n' "$FRONT_APACHE"
        echo "</VirtualHost>"
        echo "<VirtualHost 127.0.0.1:$p2>"
        echo "DocumentRoot $GALLERY"
        [ "$mode" = php ] && echo "php_admin_value session.save_path $TMP/sessions-php"
        printf '%s\n' "$lines" | sed "s|/var/www/html/guestbook|$GALLERY|g"
        echo "</VirtualHost>"
    } >"$d/apache2.conf"
}
# Apache stopping signals its whole process group: a group of its own.
startApache() {  # startApache FOLDER PORT1
    setsid "$APACHE" -f "$1/apache2.conf" -DFOREGROUND >"$1/out.log" 2>&1 &
    siteRecord $!
    siteWaitFor 100 curl -s -o /dev/null "http://127.0.0.1:$2/"
}
AP1=$(siteFreePort); AP2=$(siteFreePort); AF1=$(siteFreePort); AF2=$(siteFreePort)
apacheConf "$APD" php "$AP1" "$AP2"
apacheConf "$AFD" fpm "$AF1" "$AF2"
startApache "$APD" "$AP1" && pass "Apache with mod_php on 127.0.0.1:$AP1 and :$AP2" \
    || { cat "$APD/out.log" "$APD/error.log"; fail "Apache with mod_php did not start"; exit 1; }
startApache "$AFD" "$AF1" && pass "Apache with php-fpm on 127.0.0.1:$AF1 and :$AF2" \
    || { cat "$AFD/out.log" "$AFD/error.log"; fail "Apache with php-fpm did not start"; exit 1; }

# Apache from the guide's configuration in full: the document root, the
# port, the folders of its run and of PHP's sessions put in (and, run as
# root where Debian's www-data is missing, the workers' user). It is started
# as the guide starts it, but in the foreground, recorded here.
OWD="$TMP/apache-own"; OWN=$(siteFreePort)
mkdir -p "$OWD"
workerFolder "$TMP/sessions-own"
{
    printf '%s\n' "$OWN_APACHE" | sed -e "s|/var/www/html|$WWW|g" -e "s|^Listen 80\$|Listen 127.0.0.1:$OWN|" \
        -e "s|/run/guestbook-apache|$OWD|g" -e "s|/var/log/guestbook-apache|$OWD|g" \
        -e "${RUNAS:+s|^User www-data\$|User $RUNAS|}" -e "${RUNAS:+s|^Group www-data\$|Group $(id -gn "$RUNAS")|}"
    echo "php_admin_value session.save_path $TMP/sessions-own"
} >"$OWD/apache2.conf"
ownStart=$(printf '%s\n' "$OWN_START" | grep -c -x -F "sudo apache2 -f /etc/guestbook-apache/apache2.conf -k start")
[ "$ownStart" = 1 ] && grep -q -x "Listen 127.0.0.1:$OWN" "$OWD/apache2.conf" && startApache "$OWD" "$OWN" \
    && pass "Apache from the guide's configuration of its own on 127.0.0.1:$OWN" \
    || { cat "$OWD/apache2.conf" "$OWD/out.log" "$OWD/error.log"; fail "Apache from the guide's configuration did not start"; exit 1; }
# With the two modules the guide names beside it, the configuration takes
# the guide's lines for the web set-up of dbinit.php and a TLS front.
OWN_MODULES=$(awk -v mark="**Apache from a configuration of your own**" 'index($0, mark) == 1 { f = 1 }
                  f && index($0, "**Apache with php-fpm**") == 1 { exit } f' "$GUIDE" | tr '\n' ' ' \
              | grep -o '`LoadModule [^`]*`' | tr -d '`')
{
    cat "$OWD/apache2.conf"
    printf '%s\n' "$OWN_MODULES" "<Directory \"$WWW/guestbook\">" "SetEnv WM_DBINIT_WEB 1" "</Directory>" "$FRONT_APACHE"
} >"$OWD/more.conf"
[ "$(printf '%s\n' "$OWN_MODULES" | grep -c '^LoadModule ')" = 2 ] && "$APACHE" -t -f "$OWD/more.conf" >"$OWD/more.log" 2>&1 \
    && pass "the guide's configuration of its own takes SetEnv and the TLS front's lines with the two modules it names" \
    || { cat "$OWD/more.log"; fail "the guide's configuration of its own with the modules it names: $OWN_MODULES"; }

# nginx: the guide's server block for the web's root and for the gallery's,
# the block most guides give (no try_files), the web's root on a port of its
# own behind a block that passes the Host as Debian's fastcgi_params does
# (nginx's $host, without the port), and the guide's TLS front before
# Apache with mod_php.
NG1=$(siteFreePort); NG2=$(siteFreePort); NG3=$(siteFreePort); NG4=$(siteFreePort); NGT=$(siteFreePort)
cp /etc/nginx/fastcgi_params /etc/nginx/mime.types "$NGD/"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$NGD/key.pem" -out "$NGD/cert.pem" -days 2 \
    -subj /CN=127.0.0.1 >/dev/null 2>&1 || { fail "no certificate for the TLS front"; exit 1; }
{
    echo "worker_processes 1;"
    echo "daemon off;"
    echo "pid $NGD/nginx.pid;"
    echo "error_log $NGD/error.log;"
    [ -z "$RUNAS" ] || echo "user $RUNAS;"
    echo "events { worker_connections 128; }"
    echo "http {"
    echo "include mime.types;"
    echo "access_log off;"
    for t in client_body proxy fastcgi uwsgi scgi; do echo "${t}_temp_path $NGD/$t;"; done
    guideLines "**nginx with php-fpm**" 1 "$WWW" "$NG1"
    guideLines "**nginx with php-fpm**" 1 "$GALLERY" "$NG2"
    echo "server {"
    echo "    listen 127.0.0.1:$NG3;"
    echo "    root $WWW;"
    echo '    location ~ \.php$ {'
    echo "        include fastcgi_params;"
    echo '        fastcgi_param SCRIPT_FILENAME $document_root$fastcgi_script_name;'
    echo "        fastcgi_pass unix:$FPMSOCK;"
    echo "    }"
    echo "}"
    echo "server {"
    echo "    listen 127.0.0.1:$NG4;"
    echo "    root $WWW;"
    echo '    location ~ \.php$ {'
    echo '        try_files $fastcgi_script_name =404;'
    echo "        include fastcgi_params;"
    echo '        fastcgi_param HTTP_HOST $host;'
    echo '        fastcgi_param SCRIPT_FILENAME $document_root$fastcgi_script_name;'
    echo "        fastcgi_pass unix:$FPMSOCK;"
    echo "    }"
    echo "}"
    echo "server {"
    echo "    listen 127.0.0.1:$NGT ssl;"
    echo "    ssl_certificate $NGD/cert.pem;"
    echo "    ssl_certificate_key $NGD/key.pem;"
    guideLines "**Behind a TLS front.**" 1 "$WWW" 0 "$AP1"
    echo "}"
    echo "}"
} >"$NGD/nginx.conf"
"$NGINX" -p "$NGD" -c "$NGD/nginx.conf" -e "$NGD/error.log" >"$NGD/out.log" 2>&1 &
siteRecord $!
siteWaitFor 100 curl -s -o /dev/null "http://127.0.0.1:$NG1/" && pass "nginx on 127.0.0.1:$NG1, :$NG2, :$NG3, :$NG4 and its TLS front on :$NGT" \
    || { cat "$NGD/out.log" "$NGD/error.log"; fail "nginx did not start"; exit 1; }

# php -S, beside them.
PS1=$(siteFreePort); PS2=$(siteFreePort)
siteStartWeb "$WWW" "$PS1" "$TMP/sessions-cli" "$TMP/php-www.log" && siteStartWeb "$GALLERY" "$PS2" \
    "$TMP/sessions-cli" "$TMP/php-gallery.log" || { fail "php -S did not start"; exit 1; }

# --- the crawl -----------------------------------------------------------------
# name, the guest book's port, the gallery's port
SERVERS=(
    "php -S"           "$PS1" "$PS2"
    "Apache, mod_php"  "$AP1" "$AP2"
    "Apache, php-fpm"  "$AF1" "$AF2"
    "nginx, php-fpm"   "$NG1" "$NG2"
)
crawl() {  # crawl PORT BASE-PATH START [roles] -> the crawl's lines and the tables
    local login=()
    [ -z "${4:-}" ] || login=(owner-login.php staff "owner secret")
    resetTables
    php "$SRC/tests/site/crawl.php" "http://127.0.0.1:$1$2" "$3" "${login[@]}"
    echo "--- tables"
    tablesNow
}
for ((k = 0; k < ${#SERVERS[@]}; k += 3)); do
    name=${SERVERS[k]} gb=${SERVERS[k+1]} gal=${SERVERS[k+2]}
    for roles in "" roles; do
        crawl "$gb" /guestbook/ start.php,moderate.php $roles >"$TMP/crawl-$k-gb-$roles.txt" 2>&1
        crawl "$gal" / upload.php,staffroom.php,vault.php $roles >"$TMP/crawl-$k-gal-$roles.txt" 2>&1
        for s in gb gal; do
            f="$TMP/crawl-$k-$s-$roles.txt"
            if [ "$k" = 0 ]; then
                n=$(grep -c -v -e '^---' "$f")
                [ "$n" -gt 5 ] && ! grep -q -E ' (5[0-9][0-9]|000) ' "$f" \
                    && pass "php -S: the crawl of $s ${roles:-without a role} ($n requests)" \
                    || { head -20 "$f"; fail "php -S: the crawl of $s ${roles:-without a role}"; }
            elif diff "$TMP/crawl-0-$s-$roles.txt" "$f" >"$TMP/crawl.diff"; then
                pass "$name: the crawl of $s ${roles:-without a role} answers as under php -S, the tables alike"
            else
                head -20 "$TMP/crawl.diff"; fail "$name: the crawl of $s ${roles:-without a role} differs from php -S"
            fi
        done
    done
done
# The to-do example: its crawl (the form, refused without a title; each
# task's links mark it done and remove it) answers on every server as under
# php -S, its table alike.
for ((k = 0; k < ${#SERVERS[@]}; k += 3)); do
    name=${SERVERS[k]} port=${SERVERS[k+1]}
    f="$TMP/crawl-$k-todo.txt"
    { siteInitTables "$WWW/todo" >/dev/null && siteSql "INSERT INTO todo.task VALUES ('milk', 0), ('post <b>', 1)" \
        && php "$SRC/tests/site/crawl.php" "http://127.0.0.1:$port/todo/" start.php \
        && echo "--- tables" && siteSql "SELECT * FROM todo.task ORDER BY 1"; } >"$f" 2>&1
    if [ "$k" = 0 ]; then
        grep -q "^POST start.php 200" "$f" && grep -q "^GET done.php?.* 303" "$f" && grep -q "^GET remove.php?.* 303" "$f" \
            && ! grep -q -E ' (5[0-9][0-9]|000) ' "$f" \
            && pass "php -S: the crawl of the to-do example ($(grep -c -v -e '^---' "$f") lines)" \
            || { head -20 "$f"; fail "php -S: the crawl of the to-do example"; }
    elif diff "$TMP/crawl-0-todo.txt" "$f" >"$TMP/crawl.diff"; then
        pass "$name: the crawl of the to-do example answers as under php -S, the table alike"
    else
        head -20 "$TMP/crawl.diff"; fail "$name: the crawl of the to-do example differs from php -S"
    fi
done
# The guest book under Apache from the guide's configuration of its own.
for roles in "" roles; do
    crawl "$OWN" /guestbook/ start.php,moderate.php $roles >"$TMP/crawl-own-$roles.txt" 2>&1
    if diff "$TMP/crawl-0-gb-$roles.txt" "$TMP/crawl-own-$roles.txt" >"$TMP/crawl.diff"; then
        pass "Apache, a configuration of its own: the crawl of gb ${roles:-without a role} answers as under php -S, the tables alike"
    else
        head -20 "$TMP/crawl.diff"; fail "Apache, a configuration of its own: the crawl of gb ${roles:-without a role} differs from php -S"
    fi
done
grep -q "^POST start.php 303 thanks.php" "$TMP/crawl-0-gb-.txt" && grep -q "^GET moderate.php 200" "$TMP/crawl-0-gb-roles.txt" \
    && grep -q "^GET vault.php 200" "$TMP/crawl-0-gal-roles.txt" \
    && pass "the crawls post the guest book's form and reach the guarded pages with the roles" \
    || fail "the crawls did not reach what they walk: $(head -3 "$TMP/crawl-0-gb-.txt")"

# --- what the servers showed ------------------------------------------------------
statusOf() { curl -s -k -o /dev/null -w '%{http_code}' "$@"; }
# The site runs with no server setting: no prepend file in any server's
# lines or PHP, and no page fails for want of the mysql_* functions.
prepends=$(cat "$APD/apache2.conf" "$AFD/apache2.conf" "$OWD/apache2.conf" "$NGD/nginx.conf" "$FPMD/fpm.conf" "$FPMD/php.ini" \
           /etc/php/*/apache2/php.ini | grep -c -i -E '^[^;#]*auto_prepend_file( *= *| +)[^ =]')
served=""
for port in "$PS1" "$AP1" "$AF1" "$OWN" "$NG1"; do
    curl -s "http://127.0.0.1:$port/guestbook/start.php" | grep -q "name='wm_token'" || served="$served $port"
done
[ "$prepends" = 0 ] && [ -z "$served" ] && ! grep -q -i "undefined function" "$APD/error.log" "$AFD/error.log" "$FPMD/php.log" \
    && pass "every server runs the site with no prepend setting" || fail "a prepend setting ($prepends) or a failed start page on:$served"

# The site's folder lists nothing with the guide's lines (the web's root,
# which they leave at Debian's default, does list): it is refused, or
# answered with its start page (nginx's index start.php).
listed=""
for url in "$AP1/guestbook/" "$AP2/" "$AF1/guestbook/" "$AF2/" "$NG1/guestbook/" "$NG2/"; do
    body=$(curl -s "http://127.0.0.1:$url")
    st=$(statusOf "http://127.0.0.1:$url")
    { [ "$st" = 403 ] || [ "$st" = 404 ] || { [ "$st" = 200 ] && [[ $body == *"name='wm_token'"* ]]; }; } \
        && [[ $body != *dbinit.php* && $body != *"Index of"* ]] || listed="$listed $url:$st"
done
curl -s "http://127.0.0.1:$AP1/" | grep -q "Index of" || listed="$listed (Debian's default lists no folder?)"
[ -z "$listed" ] && pass "with the guide's lines no site's folder address lists its files" || fail "listed:$listed"

# Apache from the guide's configuration: the site's folder answers with its
# start page, the document root outside it is refused, a page's source
# (connect.php holds the database's password) never leaves the server, and
# the workers are not root.
own=""
curl -s "http://127.0.0.1:$OWN/guestbook/" | grep -q "name='wm_token'" || own="$own (the folder's address: no start page)"
[ "$(statusOf "http://127.0.0.1:$OWN/")" = 403 ] || own="$own (the document root: $(statusOf "http://127.0.0.1:$OWN/"))"
body=$(curl -s "http://127.0.0.1:$OWN/guestbook/connect.php")
[[ $body != *"<?php"* && $body != *secret* ]] || own="$own (connect.php's source was sent)"
workers=$(ps -o user= --ppid "$(cat "$OWD/apache2.pid")" | sort -u | tr '\n' ' ')
[ -n "$workers" ] && [[ " $workers" != *" root "* ]] || own="$own (the workers run as: ${workers:-none})"
[ -z "$own" ] && pass "Apache from the guide's configuration: the start page at the folder's address, nothing else, workers as $workers" \
    || fail "Apache from the guide's configuration:$own"

# A path after a page's name is a 404 on every server, under nginx's common
# block too (there PHP keeps the path in the script's name), never the page
# or a redirect to itself.
pathed=""
for port in "$PS1" "$AP1" "$AF1" "$OWN" "$NG1" "$NG3"; do
    for page in start.php/x.php moderate.php/x.php; do
        st=$(statusOf "http://127.0.0.1:$port/guestbook/$page")
        loc=$(curl -s -o /dev/null -w '%{redirect_url}' "http://127.0.0.1:$port/guestbook/$page")
        [ "$st" = 404 ] && [ -z "$loc" ] || pathed="$pathed $port/$page:$st$loc"
    done
done
curl -s "http://127.0.0.1:$NG3/guestbook/start.php/x.php" | grep -q "<h1>Fehler</h1>" || pathed="$pathed (nginx's common block: no page of the site)"
[ -z "$pathed" ] && pass "a page asked with a path after its name is a 404 on every server, nginx's common block too" \
    || fail "a path after a page's name:$pathed"

# The site's library and the other files that pages include, asked
# directly, are the error page's 404 on every server (in the folder 50%off
# too), and run nothing of theirs; with a path after the name a 404 too
# (nginx's guide lines answer it before PHP).
direct=""
for port in "$PS1" "$AP1" "$AF1" "$NG1" "$NG3"; do
    for path in guestbook/siteHelpers.php 50%25off/siteHelpers.php guestbook/siteHelpers.php/x.php guestbook/connect.php \
        guestbook/mysqlCompat.php; do
        st=$(curl -s -o "$TMP/direct.html" -w '%{http_code}' "http://127.0.0.1:$port/$path")
        [ "$st" = 404 ] && ! grep -q -i -E "warning|notice|fatal|wm_html|function |$WWW" "$TMP/direct.html" \
            && { [[ $path == */x.php && $port == "$NG1" ]] \
                 || { grep -q "<h1>Fehler</h1>" "$TMP/direct.html" && grep -q "keine Seite der Website" "$TMP/direct.html"; }; } \
            || direct="$direct $port/$path:$st ($(tr -s "\n" " " <"$TMP/direct.html" | head -c 300))"
    done
done
[ -z "$direct" ] && pass "the site's library, connect.php and mysqlCompat.php asked directly are the error page's 404 on every server" \
    || fail "a file that pages include asked directly:$direct"

# Behind the TLS front set up with the guide's lines the session cookie is
# Secure; asked directly over plain HTTP it is not.
secure=$(curl -s -k -o /dev/null -D - "https://127.0.0.1:$NGT/guestbook/start.php" | grep -i '^Set-Cookie:' | tr -d '\r')
plain=$(curl -s -o /dev/null -D - "http://127.0.0.1:$AP1/guestbook/start.php" | grep -i '^Set-Cookie:' | tr -d '\r')
[[ ${secure,,} == *"; secure"* && -n $plain && ${plain,,} != *"; secure"* ]] \
    && pass "behind the guide's TLS front the session cookie is Secure" || fail "the cookie behind the front: \"$secure\", directly \"$plain\""

# A visitor's post: post URL JAR FIELDS... (curl -F fields, with the form's
# name and the token its page gave the visitor in JAR); the status, the
# page in $TMP/post.html.
pageToken() {  # pageToken URL JAR: the token of the form the page shows
    curl -s -k -c "$2" -b "$2" "$1" | sed -n "s/.*name=.wm_token. value=.\([0-9a-f]*\).*/\1/p" | head -1
}
post() {
    local url=$1 jar=$2; shift 2
    curl -s -k -o "$TMP/post.html" -w '%{http_code}' -b "$jar" -c "$jar" -F wm_form=form1 -F Submit=Submit "$@" "$url"
}
resetTables
# A 1.5 MB picture is stored through nginx with the guide's lines.
{ printf '\211PNG\r\n\032\n'; head -c 1500000 /dev/urandom; } >"$TMP/big.png"
token=$(pageToken "http://127.0.0.1:$NG2/upload.php" "$TMP/jar-big")
st=$(post "http://127.0.0.1:$NG2/upload.php" "$TMP/jar-big" -F "wm_token=$token" -F title=Big -F stars=3 \
    -F kind=photo -F "image=@$TMP/big.png;type=image/png")
[ "$st" = 303 ] && [ "$(siteSql "SELECT COUNT(*) FROM gallery.picture WHERE title = 'Big'")" = 1 ] \
    && pass "a 1.5 MB picture is stored through nginx" || { head -c 300 "$TMP/post.html"; fail "the 1.5 MB picture through nginx: $st"; }
# A post over PHP's post_max_size, on a PHP at its own defaults with the
# guide's pool lines: the site's 413, no warning in front of it.
head -c 9000000 /dev/zero >"$TMP/huge.bin"
token=$(pageToken "http://127.0.0.1:$AF2/upload.php" "$TMP/jar-huge")
st=$(post "http://127.0.0.1:$AF2/upload.php" "$TMP/jar-huge" -F "wm_token=$token" -F title=Huge -F stars=3 \
    -F kind=photo -F "image=@$TMP/huge.bin")
[ "$st" = 413 ] && grep -q "<h1>Fehler</h1>" "$TMP/post.html" && ! grep -q -i "warning" "$TMP/post.html" \
    && pass "a post over post_max_size gets the site's 413 on PHP's own defaults with the guide's pool lines" \
    || { head -c 300 "$TMP/post.html"; fail "the post over post_max_size: $st"; }
# dbinit.php's web set-up opens with the guide's pool line.
curl -s "http://127.0.0.1:$NG1/guestbook/dbinit.php" | grep -q "name='wm_token'" \
    && [ "$(statusOf "http://127.0.0.1:$AP1/guestbook/dbinit.php")" = 403 ] \
    && pass "dbinit.php's web set-up opens with the guide's pool line, and only there" || fail "dbinit.php's web set-up"

# The owner's log-in of the guide, on Debian's php.ini (which sets neither),
# gives an HttpOnly, SameSite cookie.
ini=$(ls /etc/php/*/apache2/php.ini | head -1)
grep -q -E '^session.cookie_httponly *= *$' "$ini" && grep -q -E '^;? *session.cookie_samesite *= *$' "$ini" \
    || fail "Debian's php.ini sets the cookie's flags already ($ini)"
token=$(pageToken "http://127.0.0.1:$AP1/guestbook/owner-login.php" "$TMP/jar-owner")
cookie=$(curl -s -o /dev/null -D - -b "$TMP/jar-owner" -c "$TMP/jar-owner" --data-urlencode "wm_token=$token" \
    --data-urlencode user=staff --data-urlencode "password=owner secret" \
    "http://127.0.0.1:$AP1/guestbook/owner-login.php" | grep -i '^Set-Cookie:' | tail -1 | tr -d '\r')
st=$(curl -s -o /dev/null -w '%{http_code}' -b "$TMP/jar-owner" "http://127.0.0.1:$AP1/guestbook/moderate.php")
[[ $cookie == *HttpOnly* && $cookie == *SameSite=Lax* && $st == 200 ]] \
    && pass "the guide's owner's log-in gives an HttpOnly, SameSite cookie that opens the guarded page" \
    || fail "the owner's log-in: \"$cookie\", the guarded page $st"

# A guest-book entry sent from the site's own page after its session ended
# shows the form again with the text; the same post from another origin
# shows nothing and stores nothing.
expired() {  # expired ORIGIN SITE [PORT SESSIONS]: the status of the post after the session files are gone
    rm -f "$TMP/jar-late"
    local token port=${3:-$AP1} fetchSite=()
    [ -z "$2" ] || fetchSite=(-H "Sec-Fetch-Site: $2")
    token=$(pageToken "http://127.0.0.1:$port/guestbook/start.php" "$TMP/jar-late")
    find "${4:-$TMP/sessions-php}" -type f -delete
    curl -s -o "$TMP/post.html" -w '%{http_code}' -b "$TMP/jar-late" -H "Origin: $1" "${fetchSite[@]}" \
        --data-urlencode author=Late --data-urlencode "message=typed <i>long</i> ago" --data-urlencode wm_form=form1 \
        --data-urlencode Submit=Submit --data-urlencode "wm_token=$token" "http://127.0.0.1:$port/guestbook/start.php"
}
shownAgain() {  # shownAgain STATUS: the post came back with its text, nothing stored
    grep -q "Das Formular wurde nicht ausgef.hrt" "$TMP/post.html" && grep -q "typed &lt;i&gt;long&lt;/i&gt; ago" "$TMP/post.html" \
        && grep -q "value='Late'" "$TMP/post.html" && [ "$1" = 200 ] \
        && [ "$(siteSql "SELECT COUNT(*) FROM guestbook.entry WHERE author = 'Late'")" = 0 ]
}
st=$(expired "http://127.0.0.1:$AP1" same-origin)
shownAgain "$st" \
    && pass "a post from the site's page after its session ended shows the form again with the text, storing nothing" \
    || { grep -i -E "error|Fehler" "$TMP/post.html" | head -3; fail "the post after the session ended: $st"; }
st=$(expired "http://attacker.example" cross-site)
[ "$st" = 403 ] && ! grep -q "long" "$TMP/post.html" \
    && [ "$(siteSql "SELECT COUNT(*) FROM guestbook.entry WHERE author = 'Late'")" = 0 ] \
    && pass "the same post from another origin is refused with nothing shown" || fail "the post from another origin: $st"
# Under nginx on a port of its own, passing the Host without its port, a
# browser that sends Origin but no Sec-Fetch-Site: the site's own page is
# taken for its own by the port the request came to; a page of another
# port of the same host is another origin.
st=$(expired "http://127.0.0.1:$NG4" "" "$NG4" "$TMP/sessions-fpm")
shownAgain "$st" \
    && pass "under nginx on a port of its own, Host without the port, the post after its session ended shows the form again" \
    || { grep -i -E "error|Fehler" "$TMP/post.html" | head -3; fail "the post under nginx on :$NG4 after the session ended: $st"; }
st=$(expired "http://127.0.0.1:$NG1" "" "$NG4" "$TMP/sessions-fpm")
[ "$st" = 403 ] && ! grep -q "long" "$TMP/post.html" \
    && [ "$(siteSql "SELECT COUNT(*) FROM guestbook.entry WHERE author = 'Late'")" = 0 ] \
    && pass "the same post from a page of another port is refused with nothing shown" \
    || fail "the post under nginx on :$NG4 from another port: $st"

# A site in a folder 50%off lands on its thanks page under Apache and nginx.
landed=""
for port in "$AP1" "$NG1"; do
    rm -f "$TMP/jar-off"
    token=$(pageToken "http://127.0.0.1:$port/50%25off/start.php" "$TMP/jar-off")
    st=$(curl -s -o /dev/null -w '%{http_code} %{url_effective}' -L -b "$TMP/jar-off" --data-urlencode author=Off \
        --data-urlencode message=sale --data-urlencode wm_form=form1 --data-urlencode Submit=Submit \
        --data-urlencode "wm_token=$token" "http://127.0.0.1:$port/50%25off/start.php")
    [ "$st" = "200 http://127.0.0.1:$port/50%25off/thanks.php" ] || landed="$landed $port:$st"
done
[ -z "$landed" ] && pass "a site in a folder 50%off lands on its thanks page under Apache and nginx" \
    || fail "the site in 50%off landed at:$landed"

# A post without a length (a chunked body: a proxy that streams it, a
# script's client) is refused (411) before anything of the site runs, under
# every server that hands it over so (PHP under Apache keeps a part of such
# a body, php-fpm behind Apache gets a large one without its length);
# nginx, which reads the body first and passes its length, and Apache's
# hand-over of a small body to php-fpm, which does the same, keep it
# working. The post's author tells its row.
chunked() {  # chunked PORT PADDING AUTHOR: the status of the guest-book post sent chunked, a field of PADDING bytes beside
    local token
    rm -f "$TMP/jar-chunked"
    token=$(pageToken "http://127.0.0.1:$1/guestbook/start.php" "$TMP/jar-chunked")
    { printf 'author=%s&message=chunked&wm_form=form1&Submit=Submit&wm_token=%s&pad=' "$3" "$token"
      head -c "$2" /dev/zero | tr '\0' p; } >"$TMP/chunked.txt"
    curl -s -o "$TMP/post.html" -w '%{http_code}' -b "$TMP/jar-chunked" -H 'Transfer-Encoding: chunked' \
        -H 'Content-Type: application/x-www-form-urlencoded' --data-binary "@$TMP/chunked.txt" \
        "http://127.0.0.1:$1/guestbook/start.php"
}
CHUNKED=(
    # server, port, padding, the answer
    "php -S"          "$PS1" 10     411
    "Apache, mod_php" "$AP1" 10     411
    "Apache, mod_php" "$AP1" 150000 411
    "Apache, php-fpm" "$AF1" 150000 411
    "Apache, php-fpm" "$AF1" 10     303
    "nginx, php-fpm"  "$NG1" 150000 303
)
for ((k = 0; k < ${#CHUNKED[@]}; k += 4)); do
    st=$(chunked "${CHUNKED[k+1]}" "${CHUNKED[k+2]}" "chunked$k")
    stored=$(siteSql "SELECT COUNT(*) FROM guestbook.entry WHERE author = 'chunked$k'")
    want=${CHUNKED[k+3]}
    if [ "$want" = 411 ]; then
        [ "$st $stored" = "411 0" ] && grep -q "keine angegebene L.nge" "$TMP/post.html" \
            && pass "${CHUNKED[k]}: a post of ${CHUNKED[k+2]} bytes more sent chunked is refused (411), nothing stored" \
            || fail "${CHUNKED[k]}: the chunked post of ${CHUNKED[k+2]} bytes more: $st, $stored stored"
    else
        [ "$st $stored" = "303 1" ] \
            && pass "${CHUNKED[k]}: a post of ${CHUNKED[k+2]} bytes more sent chunked, handed on with its length, is stored" \
            || fail "${CHUNKED[k]}: the chunked post of ${CHUNKED[k+2]} bytes more: $st, $stored stored"
    fi
done

# A request line over the servers' 8 KB is refused with 414, as the guide says.
long=$(head -c 9000 /dev/zero | tr '\0' a)
[ "$(statusOf "http://127.0.0.1:$AP1/guestbook/start.php?author=$long")" = 414 ] \
    && [ "$(statusOf "http://127.0.0.1:$NG1/guestbook/start.php?author=$long")" = 414 ] \
    && [ "$(statusOf "http://127.0.0.1:$PS1/guestbook/start.php?author=$long")" = 200 ] \
    && pass "a request line over 8 KB is a 414 under Apache and nginx, not under php -S" || fail "a long request line"

# No server's log holds a warning, notice or error of PHP (beyond PHP's own
# line about the post over its limit).
for log in "$APD/error.log" "$AFD/error.log" "$OWD/error.log" "$FPMD/php.log" "$FPMD/fpm.log" "$NGD/error.log"; do
    siteLogProblems "$log" | grep -v "POST Content-Length of"
    grep -E "\[(crit|alert|emerg)\]" "$log"
done >"$TMP/problems.log"
[ ! -s "$TMP/problems.log" ] && pass "the servers' logs hold no warning or error" \
    || { head -10 "$TMP/problems.log"; fail "the servers' logs hold $(wc -l <"$TMP/problems.log") problems"; }

finish "servers run"
