# 50-photos.sh -- a part of the site run (read by ../siteRun.sh): the photo
# album (../photos.tcl). A select filled from a table whose first column
# holds a file is refused at Generate; a paged list of twenty photos of 6 MB
# (and a global frame's paged list of them) shows each picture by its own
# address within PHP's usual 128 MB; a page parameter named "linkHeaders"
# keeps its value beside a list of action links; the upload form sent
# without its file, or with an empty one, comes back with what was typed
# and the message, a file over the limit stays the error page; the web
# set-up of the album with its rows keeps every row and makes only the
# table that is missing. The global frame's paged list pages the page it is
# shown on, which Generate warns of as showing two paged lists.

REFUSED_PHOTOS=(
    select      'FormularSelectElement "cover": the first column its options show, DBColumn "picture" of DataSourceDB "cover", holds a file: an option can neither show nor send a file'
    selectPaged 'FormularSelectElement "cover": the first column its options show, DBColumn "picture" of DataSourceDB "cover", holds a file'
)
refusedVariants photos "the photo album" "${REFUSED_PHOTOS[@]}"
PHOTOS="$TMP/photos"
sql "CREATE DATABASE photos; GRANT ALL ON photos.* TO 'guestbook'@'127.0.0.1'"
( cd "$TMP" && timeout 60 "$EDITOR_BIN" --trusted-script "$SRC/tests/site/photos.tcl" "$PHOTOS" photos 127.0.0.1 "$DBPORT" \
    guestbook 'pw"x' ) >"$TMP/photos-gen.log" 2>&1 && siteInitTables "$PHOTOS" >"$TMP/photos-init.log" 2>&1 \
    && pass "the photo album generated, its tables made" || { cat "$TMP/photos-gen.log" "$TMP/photos-init.log"; fail "the photo album"; }
for f in "$PHOTOS"/*.php; do php -l "$f" >/dev/null 2>&1 || { php -l "$f"; fail "php -l photos/$(basename "$f")"; }; done
OWNER="$OWNER; $(siteSessionName "$TMP/photos-gen.log")=wmowner"
PHURL="http://127.0.0.1:$(siteFreePort)"
siteStartWeb "$PHOTOS" "${PHURL##*:}" "$TMP/sessions" "$TMP/php-photos.log" "" -d memory_limit=128M \
    -d upload_max_filesize=7M -d post_max_size=20M || fail "the photo album's php -S did not start"
LOGS+=(php-photos)
photoRows() { sql "SELECT COUNT(*) FROM photos.photo"; }

# The upload form sent without its file, or with an empty one: the form
# again, the title kept, the message beside it, nothing stored; a file over
# the size limit stays the error page (400).
head -c 7500000 /dev/zero >"$TMP/photo-over.bin"
NO_FILE=(
    "without its file"    200 "es wurde keine Datei gesendet"  -F "note=none"
    "with an empty file"  200 "die Datei ist leer"             -F "image=@$TMP/empty.bin"
    "with a file over the limit" 400 "die Datei ist zu gro"    -F "image=@$TMP/photo-over.bin"
)
for ((k = 0; k < ${#NO_FILE[@]}; k += 5)); do
    st=$(post "$PHURL/upload.php" -F "title=Kept <title>" "${NO_FILE[k+3]}" "${NO_FILE[k+4]}")
    if [ "${NO_FILE[k+1]}" = 200 ]; then
        [ "$st" = 200 ] && wellFormed "$TMP/post.html" \
            && grep -q "Fehler in Feld 'Picture': ${NO_FILE[k+2]}" "$TMP/post.html" \
            && grep -q "name='title' value='Kept &lt;title&gt;'" "$TMP/post.html" && [ "$(photoRows)" = 0 ] \
            && pass "the form sent ${NO_FILE[k]} comes back with the title typed and the message, nothing stored" \
            || fail "the form sent ${NO_FILE[k]}: status $st, $(photoRows) rows"
    else
        [ "$st" = 400 ] && errorPage "$TMP/post.html" && grep -q "${NO_FILE[k+2]}" "$TMP/post.html" \
            && [ "$(photoRows)" = 0 ] \
            && pass "the form sent ${NO_FILE[k]} gets the error page (400), nothing stored" \
            || fail "the form sent ${NO_FILE[k]}: status $st, $(photoRows) rows"
    fi
done

# Twenty photos of 6 MB (one uploaded, its row copied): the paged list
# shows them twenty a page, each by its own address, under 128 MB; so does
# the global frame's paged list on the same page.
{ printf 'GIF89a\001\000\001\000\200\000\000'; head -c 6000000 /dev/urandom; } >"$TMP/photo.gif"
st=$(post "$PHURL/upload.php" -F "title=p1" -F "image=@$TMP/photo.gif")
for k in $(seq 2 20); do sql "INSERT INTO photos.photo SELECT 'p$k', image FROM photos.photo WHERE title = 'p1'"; done
page=$(curl -s -o "$TMP/photo-pages.html" -w '%{http_code}' "$PHURL/pages.php")
picture=$(curl -s -o "$TMP/photo-picture.bin" -w '%{http_code} %{content_type}' \
    "$PHURL/pages.php?offset=0&wm_picture=list1&wm_row=19&wm_column=1")
framed=$(curl -s -o "$TMP/photo-framed.bin" -w '%{http_code} %{content_type}' \
    "$PHURL/pages.php?offset=0&wm_picture=globalList1&wm_row=1&wm_column=1")
beyond=$(statusOf GET "$PHURL/pages.php?offset=0&wm_picture=list1&wm_row=20&wm_column=1")
[ "$st" = 303 ] && [ "$(photoRows)" = 20 ] && [ "$page" = 200 ] && wellFormed "$TMP/photo-pages.html" \
    && [ "$(grep -o "<img src='?offset=0&amp;wm_picture=list1&amp;wm_row=[0-9]*&amp;wm_column=1'" "$TMP/photo-pages.html" | wc -l)" = 20 ] \
    && [ "$(grep -o "<img src='?offset=0&amp;wm_picture=globalList1&amp;wm_row=[01]&amp;wm_column=1'" "$TMP/photo-pages.html" | wc -l)" = 2 ] \
    && ! grep -q "data:" "$TMP/photo-pages.html" && grep -q "pages.php?offset=20'>Next" "$TMP/photo-pages.html" \
    && [ "$picture" = "200 image/gif" ] && cmp -s "$TMP/photo-picture.bin" "$TMP/photo.gif" \
    && [ "$framed" = "200 image/gif" ] && cmp -s "$TMP/photo-framed.bin" "$TMP/photo.gif" && [ "$beyond" = 404 ] \
    && ! grep -q "Allowed memory size" "$TMP/php-photos.log" \
    && pass "a paged list of 20 photos of 6 MB, and a frame's, show each by its address within 128 MB (200)" \
    || fail "the paged photos: upload $st, $(photoRows) rows, page $page, picture $picture, framed $framed, beyond $beyond; $(grep -m1 "memory" "$TMP/php-photos.log")"

# The strip's paging link names the page the frame is shown on and answers
# (200); Generate warned of the page, which shows two paged lists.
next=$(grep -o "href='[^']*'>Next" "$TMP/photo-pages.html" | sed "s/^href='//; s/'>Next$//" | grep -v 'offset=20$')
st=$(statusOf GET "$PHURL/$next")
[ "$next" = "pages.php?offset=2" ] && [ "$st" = 200 ] \
    && grep -qF 'warning: WebPage "pages": it shows 2 paged lists, the ListOutputElement of the Frame of WebPage "pages" and the ListOutputElement of GlobalFrame "strip": ' "$TMP/photos-gen.log" \
    && pass "a global frame's paging link reaches the page it is shown on (200); the page of two paged lists is warned of" \
    || { cat "$TMP/photos-gen.log"; fail "the strip's paging link \"$next\" answers $st"; }

# A page parameter named as a variable the list of action links used.
fetch "$PHURL/album.php?linkHeaders=kept%20value" >"$TMP/photo-album.html"
wellFormed "$TMP/photo-album.html" && grep -q "kept value" "$TMP/photo-album.html" \
    && ! grep -q ">Array<\|Array</p>" "$TMP/photo-album.html" \
    && [ "$(grep -c "href='drop.php?title=p[0-9]*&amp;wm_link=1" "$TMP/photo-album.html")" -ge 1 ] \
    && ! grep -q "Array to string" "$TMP/php-photos.log" \
    && pass "a page parameter named linkHeaders keeps its value beside a list of action links" \
    || fail "the page parameter linkHeaders: $(grep -o 'Headers: [^<]*' "$TMP/photo-album.html")"

# The web set-up (turned on, from this machine, with the token) of the album
# with its rows and without its covers: every row stays, the covers are
# made, and the page says which it made and which it left; a GET shows the
# form and changes nothing.
sql "DROP TABLE photos.cover"
PHINIT="http://127.0.0.1:$(siteFreePort)"
WM_DBINIT_WEB=1 siteStartWeb "$PHOTOS" "${PHINIT##*:}" "$TMP/sessions" "$TMP/php-photos-init.log" \
    || fail "the photo album's set-up php -S did not start"
LOGS+=(php-photos-init)
coverTable() { sql "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = 'photos' AND table_name = 'cover'"; }
fetch "$PHINIT/dbinit.php" >"$TMP/photo-init-get.html"
got=$(coverTable)
COOKIE=$OWNER fetch "$PHINIT/dbinit.php" "action=create&wm_token=$OWNERTOKEN" >"$TMP/photo-init.html"
grep -q "name='wm_token'" "$TMP/photo-init-get.html" && [ "$got" = 0 ] && [ "$(photoRows)" = 20 ] && [ "$(coverTable)" = 1 ] \
    && grep -q "Neu angelegte Tabellen: cover<" "$TMP/photo-init.html" \
    && grep -q "Schon vorhandene Tabellen, unver.ndert gelassen: photo<" "$TMP/photo-init.html" \
    && pass "the web set-up of a site with rows keeps every row, makes the missing table and says which it made and left" \
    || { head -c 600 "$TMP/photo-init.html"; fail "the web set-up: $(photoRows) rows, the covers $(coverTable)"; }
COOKIE=$OWNER fetch "$PHINIT/dbinit.php" "action=create&wm_token=$OWNERTOKEN" >"$TMP/photo-init.html"
[ "$(photoRows)" = 20 ] && grep -q "Neu angelegte Tabellen: keine<" "$TMP/photo-init.html" \
    && pass "the web set-up again makes nothing and keeps every row" || fail "the web set-up again: $(photoRows) rows"
