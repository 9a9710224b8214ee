// Tab stops every 8 columns.
#ifndef WM_RUNTIME_TABSIZE_H
#define WM_RUNTIME_TABSIZE_H

// p: distance from the line-start pointer to the position after the tab;
// returns the extra columns the tab adds (7 - ((p - 2) mod 8)).
int TabSize(int p);

#endif
