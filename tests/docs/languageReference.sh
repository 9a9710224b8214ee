#!/usr/bin/env bash
# languageReference.sh -- the language reference names every type of the
# metamodel once as a heading, in table order, with its roles and what the
# processors show of it, and holds the to-do example as it stands in its file.
#   languageReference.sh LANGUAGE.md metamodel.def todo.tcl
set -u
DOC=$1 TABLE=$2 EXAMPLE=$3
# shellcheck source=../common/harness.sh
. "$WM_TESTS/common/harness.sh"
[ -s "$DOC" ] || { echo "FAIL no reference at $DOC"; exit 1; }

# The table's types, its rows expanded by the C preprocessor (the column
# types' rows come from a table of their own).
expected=$(printf '#define WM_TYPE(Type, Abstract, Roles) Type\n#include "%s"\n' "$TABLE" \
               | ${CXX:-c++} -E -P -x c -I"$(dirname "$TABLE")/.." - | tr -s ' \t' '\n' | sed '/^$/d')
listed=$(sed -n 's/^### //p' "$DOC")
[ "$(echo "$expected" | wc -l)" = 114 ] && [ "$listed" = "$expected" ] \
    && pass "all 114 types, in table order" || fail "the headings are not the table's 114 types"

# Samples of each part of an entry.
section() { sed -n "/^### $1\$/,/^<a id=/p" "$DOC"; }
section WebApplication | grep -qx '| `navigationBar` | holds elements | \[NavigationBar\](#NavigationBar) | exactly one |' \
    && section WebApplication | grep -q '^- the overview (`rootView`): `name`, `webZone` (required), `navigationBar` (required)' \
    && pass "a type's roles and what a processor shows of it" || fail "WebApplication's entry"
section LinkTargetIntern | grep -q 'Its subtypes: \[SubWebZone\](#SubWebZone), \[WebNode\](#WebNode)' \
    && section WebPage | grep -q 'A kind of \[WebNode\](#WebNode), itself a kind of \[LinkTargetIntern\]' \
    && section WebPage | grep -qx '| `formalParameter` (of WebNode) | holds elements | \[WebNodeFormalParam\](#WebNodeFormalParam) | any number |' \
    && pass "subtypes, supertypes and inherited roles" || fail "the type hierarchy"
section FormularCondition | grep -qx '| `condition` | refers to an element | \[FormularConditionDefinition\](#FormularConditionDefinition) | at most one (may be left unset) |' \
    && section DataBase | grep -qx '| `port` | value | whole number | one value |' \
    && section NavigationBar | grep -qx '| `alignment` | value | one of `left`, `right`, `top` or `bottom` | one value |' \
    && pass "references, values and choices in words" || fail "references, values and choices"
# Every reference names its target: a type, or any element where the table
# says AnyElement.
unnamed=$(grep '| refers to an element |' "$DOC" | grep -v '| refers to an element | \[[A-Za-z]*\](#[A-Za-z]*)\( ([^|]*)\)\? |' \
              | grep -v '| refers to an element | any element |')
anyRows=$(grep -c '| refers to an element | any element |' "$DOC")
anyInTable=$(grep -c 'WM_REFERENCE([A-Za-z]*, [A-Za-z0-9]*, [01], AnyElement,' "$TABLE")
[ -z "$unnamed" ] && { [ "$anyRows" = 0 ] || [ "$anyInTable" != 0 ]; } \
    && [ "$(grep -c 'WM_REFERENCE([A-Za-z]*, [A-Za-z0-9]*, [01], [A-Za-z]*, [A-Za-z]*, [01], [01], [A-Za-z]*, \(yes\|no\|warn\|pagedList\))' "$TABLE")" = 44 ] \
    && pass "all 44 references name their target" || fail "a reference without its target: $unnamed"
section ActionConnection | grep -qx 'Edited in the properties pane: the rows `action`, `imageName`; the lists `actualParams`.' \
    && section MetaInformationElement | grep -qx 'Edited in the properties pane: the rows `property`, `value`.' \
    && grep -q 'is reached through the pane of the element that holds it' "$DOC" \
    && pass "where each role is edited" || fail "where the roles are edited"
sed -n '/^```tcl$/,/^```$/p' "$DOC" | sed '1d;$d' | cmp -s - "$EXAMPLE" \
    && pass "the worked example is the example file" || fail "the worked example differs from $EXAMPLE"

finish "language reference"
