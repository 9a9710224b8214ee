#!/usr/bin/env bash
# layoutFloors.sh -- the maintainer's guide's floors against the map the
# build checks (cmake/floorMap.cmake): every row of its "Layout" and
# "Layers" tables that names a folder of the map gives it the map's floor,
# and the "Layers" table names every folder of the map.
#   layoutFloors.sh MAINTAINING.md floorMap.cmake
set -u
GUIDE=$1 MAP=$2
# shellcheck source=../common/harness.sh
. "$(dirname "$0")/../common/harness.sh"

# The map's rows: folder and floor ("views/*" as the guide writes it).
declare -A floorOf=()
while read -r folder floor; do
    floorOf[$folder]=$floor
done < <(sed -n '/^set(WM_FLOOR_MAP/,/^)/p' "$MAP" | sed 's/#.*//' | grep -v '^set(\|^)' \
             | awk 'NF >= 2 { print $1, $2 }')
[ ${#floorOf[@]} -gt 0 ] || { echo "FAIL no rows of WM_FLOOR_MAP in $MAP"; exit 1; }

# tableRows SECTION: "floor<TAB>folder" for each folder the section's
# tables name in their second column, the first column as it stands.
tableRows() {
    awk -v section="## $1" '
        $0 == section { inside = 1; next }
        inside && /^## / { exit }
        inside && /^\|/ {
            n = split($0, cell, "|")
            floor = cell[2]; gsub(/^ +| +$/, "", floor)
            rest = cell[3]
            while (match(rest, /`[^`]*`/)) {
                folder = substr(rest, RSTART + 1, RLENGTH - 2)
                rest = substr(rest, RSTART + RLENGTH)
                sub(/\/$/, "", folder); sub(/<processor>$/, "*", folder); sub(/\/$/, "", folder)
                print floor "\t" folder
            }
        }' "$GUIDE"
}
for section in Layout Layers; do
    declare -A named=()
    while IFS=$'\t' read -r floor folder; do
        [ -n "${floorOf[$folder]:-}" ] || continue
        named[$folder]=1
        [ "$floor" = "${floorOf[$folder]}" ] \
            || fail "\"$section\" gives $folder/ the floor \"$floor\", $MAP gives it ${floorOf[$folder]}"
    done < <(tableRows "$section")
    [ ${#named[@]} -gt 0 ] || fail "\"$section\" has no table of the map's folders"
    if [ "$section" = Layers ]; then
        for folder in "${!floorOf[@]}"; do
            [ -n "${named[$folder]:-}" ] || fail "\"$section\" names no row for $folder/ of $MAP"
        done
    fi
    unset named
done
[ "$FAILED" = 0 ] && pass "the guide's floors are the map's (${#floorOf[@]} folders)"
exit "$FAILED"
