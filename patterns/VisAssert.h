// Always-on consistency checks of the pattern engine.
//
// The built-in pattern data and the indices the engine computes from it are
// checked at run time in every build type (the release build defines NDEBUG,
// so the C library's assert would vanish there). A failed check is a
// programming error: it names the source unit and the condition and stops the
// program.
#pragma once

[[noreturn]] void visAssertFailed(const char* unit, int line, const char* condition);

#define VIS_ASSERT(unit, cond) ((cond) ? (void)0 : visAssertFailed(unit, __LINE__, #cond))
