# 66-courses.sh -- the course registration site (tests/site/courses.tcl):
# a course's page, whose parameter "cid" its search sets from a field of
# that name, and two forms posting to the action enrol, whose parameter has
# that name too, on the run's database, as its visitors use it and in
# Chromium. Generate refuses a form's field named like the parameter of a
# page it is shown on (the page's own form, a global frame's), and a
# constant a typed page or action parameter can't take, naming each; a
# refused value of the search is named by the field's label; a post without
# a length, or whose length php -S would take from a header beside a
# chunked body, is refused (411) before anything of the site runs.
# A part of siteRun.sh (see README.md): its helpers and database at hand.

REFUSED_COURSES=(
    field        "FormularTextElement \"cid\": a field of a form on WebPage \"course\" has the name of the page's parameter \"cid\", whose value it would take (the page reads its parameter from the request, and its forms hand it on in a hidden row): rename the field"
    constant     '("abc"): the Integer parameter "regno" of WebAction "enrol" takes a whole number'
    pageConstant '("x1"): the Integer parameter "cid" of WebPage "course" takes a whole number'
    frame        "FormularTextElement \"cid\": a field of a form of GlobalFrame \"side\", shown on WebPage \"course\", has the name of the page's parameter \"cid\""
)
refusedVariants courses "the course site" "${REFUSED_COURSES[@]}"
# The frame (the last variant, whose log is left) is shown on the start
# page too, which has no parameter "cid": only the course's page is named.
! grep -q 'shown on WebPage "start"' "$TMP/courses-refused.log" \
    && pass "the frame's field is refused for the page whose parameter it names alone" \
    || fail "the frame's field refused for the start page: $(grep -o 'shown on [^,]*' "$TMP/courses-refused.log")"

COURSES="$TMP/courses"
sql "CREATE DATABASE courses; GRANT ALL ON courses.* TO 'guestbook'@'127.0.0.1'"
siteGenerate "$EDITOR_BIN" "$SRC/tests/site/courses.tcl" "$COURSES" "$TMP/courses-gen.log" courses 127.0.0.1 \
    "$DBPORT" guestbook 'pw"x' && siteInitTables "$COURSES" >"$TMP/courses-init.log" 2>&1 \
    || { cat "$TMP/courses-gen.log" "$TMP/courses-init.log"; fail "the course site did not generate"; exit 1; }
for f in "$COURSES"/*.php; do php -l "$f" >/dev/null 2>&1 || { php -l "$f"; fail "php -l courses/$(basename "$f")"; }; done
CURL="http://127.0.0.1:$(siteFreePort)"
CSESSIONS="$TMP/courses-sessions"
siteStartWeb "$COURSES" "${CURL##*:}" "$CSESSIONS" "$TMP/php-courses.log" || { fail "the course site's php -S did not start"; exit 1; }
LOGS+=(php-courses)
CKS=$(siteSessionName "$TMP/courses-gen.log")
printf 'wm_token_key|s:32:"%s";' "$SECRET" >"$CSESSIONS/sess_wmstudent"
STUDENT="$CKS=wmstudent"
STUDENTTOKEN=$(tokenOf wmstudent)
sql "INSERT INTO courses.course VALUES (1, 'Chemie'), (2, 'Physik'), (4, 'Biologie');
     INSERT INTO courses.enrolment VALUES (1, 'Ada', 0), (2, 'Bea', 0), (4, 'Cem', 0)"
enrolments() { sql "SELECT CONCAT(cid, '|', student, '|', regno) FROM courses.enrolment ORDER BY 1" | tr '\n' ' '; }
# coPost PAGE FIELDS [curl options]: the student's post of the fields from
# the site's own page, with the token; the status and the Location, the
# answer in $TMP/co.html.
coPost() {
    local page=$1 fields=$2
    shift 2
    curl -s -D "$TMP/co.head" -o "$TMP/co.html" -b "$STUDENT" -H "Origin: $CURL" "$@" \
        --data "$fields&Submit=Submit&wm_token=$STUDENTTOKEN" "$CURL/$page"
    echo "$(head -1 "$TMP/co.head" | cut -d' ' -f2) $(sed -n 's/^[Ll]ocation: *//p' "$TMP/co.head" | tr -d '\r')"
}
# coGet ADDRESS: the student's request; the status and the Location.
coGet() {
    curl -s -D "$TMP/co.head" -o "$TMP/co.html" -b "$STUDENT" "$CURL/$1"
    echo "$(head -1 "$TMP/co.head" | cut -d' ' -f2) $(sed -n 's/^[Ll]ocation: *//p' "$TMP/co.head" | tr -d '\r')"
}
hiddenCids() { grep -o "type='hidden' name='cid' value='[^']*'" "$TMP/co.html" | sed "s/.*value='//; s/'$//" | tr '\n' ' '; }
errorOf() { grep -o "<p class='error'>[^<]*" "$TMP/co.html" | sed "s/<p class='error'>//"; }

# --- the two forms to enrol hand the page's course on -------------------------------
# The registration number goes to its own column; the course is the
# page's, from the forms' hidden rows.
coGet "course.php?cid=1" >/dev/null
[ "$(hiddenCids)" = "1 1 1 " ] \
    && pass "the course's page hands its course on in the hidden row of both forms to enrol and of the frame's" \
    || fail "the course's page: hidden rows \"$(hiddenCids)\""
answer=$(coPost "course.php?cid=1" "cid=1&regno=4&student=Anna&wm_form=form3")
[ "$answer" = "303 /course.php?cid=1" ] && [[ "$(enrolments)" == *"1|Anna|4 "* ]] && [[ "$(enrolments)" != *"4|Anna"* ]] \
    && pass "an enrolment with the registration number 4 is stored in the page's course 1, the number in its column" \
    || fail "the enrolment with a number: $answer, $(errorOf), stored $(enrolments)"
answer=$(coPost "course.php?cid=1" "cid=1&student=Anna-Maria%20Mustermann-Schulze&wm_form=form2")
[ "$answer" = "303 /course.php?cid=1" ] && [[ "$(enrolments)" == *"1|Anna-Maria Mustermann-Schulze|0 "* ]] \
    && pass "an enrolment by name is stored whole in the page's course, its number the form's constant 0" \
    || fail "the enrolment by name: $answer, $(errorOf), stored $(enrolments)"
# Refused for want of a name, the form comes back on course 1's page: its
# enrolments, and 1 in every hidden row, whatever number was typed.
before=$(enrolments)
answer=$(coPost "course.php?cid=1" "cid=1&regno=2&student=&wm_form=form3")
[ "$answer" = "200 " ] && grep -q "Fehler in Feld 'Ihr Name': darf nicht leer sein" "$TMP/co.html" \
    && grep -q "<td>Ada</td>" "$TMP/co.html" && ! grep -q "<td>Bea</td>" "$TMP/co.html" && [ "$(hiddenCids)" = "1 1 1 " ] \
    && grep -q "value='2'" "$TMP/co.html" && wellFormed "$TMP/co.html" && [ "$(enrolments)" = "$before" ] \
    && pass "a refused enrolment comes back on course 1's page with course 1's enrolments and hidden rows, the number kept" \
    || fail "the refused enrolment: $answer, hidden \"$(hiddenCids)\", $(grep -o "Fehler in Feld[^<]*" "$TMP/co.html")"

# --- the search sets the page's parameter ------------------------------------------------
# Its field "cid" sets the course's page's cid under its mark; a value that
# is no whole number is refused naming the field by its label, on the
# search's own request and under its mark; asked by its name without the
# mark, the parameter is named by its own name.
answer=$(coGet "course.php?cid=2&wm_form=form1&Submit=Submit&wm_token=$STUDENTTOKEN")
[ "$answer" = "303 /course.php?cid=2&wm_from=course.php%20form1" ] \
    && pass "the search leads to the course's page with its number and the form's mark" || fail "the search: $answer"
coGet "course.php?cid=2&wm_from=course.php%20form1" >/dev/null
grep -q "<td>Physik</td>" "$TMP/co.html" && grep -q "<td>Bea</td>" "$TMP/co.html" && ! grep -q "<td>Ada</td>" "$TMP/co.html" \
    && [ "$(hiddenCids)" = "2 2 2 " ] \
    && pass "the course found by the search shows its enrolments and hands it on in every hidden row" \
    || fail "the course found: hidden \"$(hiddenCids)\""
SEARCHED=(
    "the search's own request"      "course.php?cid=abc&wm_form=form1&Submit=Submit&wm_token=$STUDENTTOKEN"  Kursnummer
    "the search's mark"             "course.php?cid=abc&wm_from=course.php%20form1"                          Kursnummer
    "the start page's form's mark"  "course.php?nr=abc&wm_from=start.php%20form1"                            Kursnummer
    "the parameter's own name"      "course.php?cid=abc"                                                     cid
    "another form's request"        "course.php?cid=abc&wm_form=form2&Submit=Submit&wm_token=$STUDENTTOKEN"  cid
)
for ((k = 0; k < ${#SEARCHED[@]}; k += 3)); do
    answer=$(coGet "${SEARCHED[k+1]}")
    [ "$answer" = "400 " ] && [ "$(errorOf)" = "Der Wert im Feld &#039;${SEARCHED[k+2]}&#039; ist keine ganze Zahl." ] \
        && pass "a course number abc by ${SEARCHED[k]} is refused (400) naming ${SEARCHED[k+2]}" \
        || fail "the course number abc by ${SEARCHED[k]}: $answer, $(errorOf)"
done
answer=$(coGet "course.php?nr=4&wm_from=start.php%20form1")
[ "$answer" = "200 " ] && grep -q "<td>Biologie</td>" "$TMP/co.html" && [ "$(hiddenCids)" = "4 4 4 " ] \
    && pass "the start page's form leads to the course of its field nr" || fail "the start page's form: $answer, $(hiddenCids)"

# --- in Chromium ---------------------------------------------------------------------------
# The number typed into the search leads to the course; an enrolment with a
# registration number lands on that course again; one without a name comes
# back there.
STEPS+=(cookie "$CURL" "$CKS" wmstudent open "$CURL/course.php?cid=1" type '[name="cid"][type="text"]' 4
        click 'form:has([name="cid"][type="text"]) input[name="Submit"]' report text 'div.FIXME table:not([cellpadding])'
        type '[name="regno"]' 7 type 'form:has([name="regno"]) [name="student"]' Cleo
        click 'form:has([name="regno"]) input[name="Submit"]' report
        type '[name="regno"]' 1 click 'form:has([name="regno"]) input[name="Submit"]' report
        count 'input[type="hidden"][name="cid"][value="4"]' count 'td')
expect "Chromium's search for course 4 lands on its page with the form's mark" \
    "url=$CURL/course.php?cid=4&wm_from=course.php%20form1 $clean"
expect "the page found shows course 4" "text=*Biologie*"
expect "Chromium's enrolment with a number lands on course 4 again" "url=$CURL/course.php?cid=4 $clean"
expect "Chromium's enrolment without a name comes back on course 4's page" "url=$CURL/course.php $clean"
expect "the refused enrolment hands course 4 on in every hidden row" "count=3"
expect "the refused enrolment's page lists course 4" "count=[1-9]*"
runBrowser courses
[[ "$(enrolments)" == *"4|Cleo|7 "* ]] && [[ "$(enrolments)" != *"|1 "* ]] \
    && pass "Chromium's enrolment is stored in course 4 with its number, the refused one nowhere" \
    || fail "Chromium's enrolments: $(enrolments)"

# --- a post without a length ------------------------------------------------------------
# A chunked body (curl's own when it is told so) has no Content-Length:
# refused before anything runs, nothing stored; so is one that brings a
# Content-Length of its own beside it, which php -S hands on though it
# reads the body by its chunks (that length measures nothing: a body past
# post_max_size that PHP drops would pass as a plain visit); the same post
# with its length is taken.
CHUNKED_COURSES=(
    "sent chunked, without a length" ""
    "sent chunked beside a Content-Length of its own" "Content-Length: 20"
)
for ((k = 0; k < ${#CHUNKED_COURSES[@]}; k += 2)); do
    before=$(enrolments)
    answer=$(coPost "course.php?cid=1" "cid=1&student=Anna-Maria%20Mustermann-Schulze-Chunk&wm_form=form2" \
        -H "Transfer-Encoding: chunked" ${CHUNKED_COURSES[k+1]:+-H "${CHUNKED_COURSES[k+1]}"})
    [ "$answer" = "411 " ] && errorPage "$TMP/co.html" && grep -q "keine angegebene L.nge" "$TMP/co.html" \
        && [ "$(enrolments)" = "$before" ] \
        && pass "under php -S a post ${CHUNKED_COURSES[k]} is refused (411), nothing stored" \
        || fail "the post ${CHUNKED_COURSES[k]} under php -S: $answer, $(errorOf), stored $(enrolments)"
done
answer=$(coPost "course.php?cid=1" "cid=1&student=Anna-Maria%20Mustermann-Schulze-Chunk&wm_form=form2")
[ "$answer" = "303 /course.php?cid=1" ] && [[ "$(enrolments)" == *"1|Anna-Maria Mustermann-Schulze-Chunk|0 "* ]] \
    && pass "the same post with its length is stored whole" || fail "the post with its length: $answer"
