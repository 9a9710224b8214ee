# 70-crawl.sh -- every test site of the run walked as a visitor and, where
# the run gave it one, with a session of its roles (crawl.php with
# WM_CRAWL_FILL): every page its links and redirects reach, each form it
# prints sent with a valid value in every field. None of its answers is the
# error page, but the 403 of a guarded page that a visitor without its role
# is sent to and the 404 of a picture whose row the crawl's posts removed.
# A part of siteRun.sh (see README.md): its helpers and database at hand.

# name, the site's folder address, its start pages, the session with roles
CRAWLS=(
    "the guest book" "$URL/"     start.php,moderate.php               "$STAFF"
    "the gallery"    "$GURL/"    upload.php,staffroom.php,vault.php   "$GAS=wmkeeper"
    "the shop"       "$SURL/"    shop.php                             "$SHS=wmchief"
    "the club"       "$CURL/"    event.php,boardroom.php,safe.php     "$CLS=wmboard"
    "the names site" "$NURL/"    start.php                            ""
    "the files site" "$FURL/"    start.php                            ""
    "the library"    "$LURL/"    desk.php                             ""
    "the to-do site" "$TURL/"    start.php                            ""
    "the booking site" "$BURL2/" overview.php,room.php,day.php,twice.php,desk.php "$BADMIN"
    "the kitchen"    "$KURL/"    start.php,recipes.php                "$COOK"
    "the help desk"  "$HDURL/"   start.php,tickets.php                "$AGENT"
    "the market"     "$MURL/"    start.php,rubrik.php?name=Moebel,search.php?q=Sofa,ad.php?aid=1 ""
)
for ((k = 0; k < ${#CRAWLS[@]}; k += 4)); do
    cookies=("")
    [ -n "${CRAWLS[k+3]}" ] && cookies+=("${CRAWLS[k+3]}")
    for cookie in "${cookies[@]}"; do
        who=${cookie:+logged in}
        f="$TMP/crawl-$k${cookie:+-in}.txt"
        WM_CRAWL_FILL=1 WM_CRAWL_COOKIE=$cookie timeout 300 php "$SRC/tests/site/crawl.php" "${CRAWLS[k+1]}" \
            "${CRAWLS[k+2]}" >"$f" 2>&1
        # A guarded page's 403 for a visitor without its role, and a picture's
        # 404 where the crawl's own posts took its row away before it was
        # fetched, are the site's right answers.
        bad=$(grep ' ERRORPAGE$' "$f" | grep -v -e '^GET [^ ]* 403 ' -e '^GET [^ ]*[?&]wm_picture=[^ ]* 404 ')
        posts=$(grep -c '^POST \|^GET [^ ]*?[^ ]*Submit=' "$f")
        [ -z "$bad" ] && [ "$(grep -c . "$f")" -gt 1 ] \
            && pass "the crawl of ${CRAWLS[k]} ${who:-as a visitor} ($(grep -c . "$f") requests, $posts forms sent): no error page" \
            || fail "the crawl of ${CRAWLS[k]} ${who:-as a visitor}: $(echo "$bad" | head -3)"
    done
done
