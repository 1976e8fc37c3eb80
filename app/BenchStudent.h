#pragma once
// How the action benchmarks answer the program's message boxes.
#include "platform/Dialogs.h"

#include <cstdio>

namespace bench {

// As a student who goes on to the next problem would: no to a question (the
// explanations of types 1 and 2 offer their whole table of terms, which would
// make the explanation pages long), OK to anything else. A practice run shows
// no other box, so one is reported.
inline int answerAsStudent(const platform::MessageBoxRequest& box) {
    const int buttons = box.style & 7;
    if (buttons == platform::vbYesNo || buttons == platform::vbYesNoCancel) return platform::vbNo;
    std::fprintf(stderr, "message box answered OK: %s\n", box.prompt.c_str());
    return platform::vbOK;
}

}  // namespace bench
