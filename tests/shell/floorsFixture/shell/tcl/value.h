// The bottom of the shell uses nothing above it.
