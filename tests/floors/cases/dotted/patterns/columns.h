// The columns of a pattern.
