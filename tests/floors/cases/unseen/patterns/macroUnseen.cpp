// An include through a macro that nothing defines: the check cannot tell
// what it names, so it refuses it.
#include WM_PLANTED_ELSEWHERE
