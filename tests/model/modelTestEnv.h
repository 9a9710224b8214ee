// Shared set-up of the model tests: one Tcl interpreter as the editor's
// interpreter, and the metamodel table built once.
#ifndef WM_TESTS_MODEL_ENV_H
#define WM_TESTS_MODEL_ENV_H

#include "model/modelGen.h"

#include <gtest/gtest.h>

#include <string>

// Runs a script in the test interpreter; fails the test on error.
std::string tclEval(const std::string& script);

// A handle text for an object.
std::string handleOf(Tclinter_Object* o);

// Calls f and answers the text of the VLString it throws ("" when it throws
// nothing).
template <class F>
std::string thrownText(F f) {
    try {
        f();
    } catch (const VLString& e) {
        return e.getString();
    }
    return "";
}

#endif
