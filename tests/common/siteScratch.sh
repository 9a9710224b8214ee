# siteScratch.sh -- the start of the shell tests that run generated sites
# for real, sourced with SRC set: the helpers of site/siteServer.sh, and a
# run's own scratch folder.
# shellcheck source=../../site/siteServer.sh
declare -F siteRecord >/dev/null || . "$SRC/site/siteServer.sh"

# siteRunStart NAME: TMP a new temporary folder of the run's own, which
# holds the editor's state and settings folders (the records of the
# generated files, the output folders it remembers); it goes, and every
# server started here stops, when the run exits. Answers 77 (and says
# which) when a program the sites need is missing.
siteRunStart() {
    TMP=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
    export XDG_STATE_HOME="$TMP/state" XDG_CONFIG_HOME="$TMP/config"
    trap 'siteStopAll; rm -rf "$TMP"' EXIT
    trap 'exit 1' INT TERM
    siteFindPrograms || { echo "skip: no $SITE_MISSING program"; return 77; }
}
