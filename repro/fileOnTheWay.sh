#!/bin/sh
# A site folder named below a plain file: the refusal called that file
# "no plain file". Run from the worktree with build/ built.
d=$(mktemp -d) && : > "$d/afile"
xvfb-run -a build/editor examples/guestbook.tcl "$d/afile/site"; echo "status $?"
rm -rf "$d"
