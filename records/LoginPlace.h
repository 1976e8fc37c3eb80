#pragma once
// What the decisions about the place of the student logged in within the
// student list (LoginPlace.cpp) and the texts that say them to the student
// (LoginNotices.cpp) share. Only those two include it.
#include "platform/RecordFile.h"

#include <string>

namespace geo {

// The student list of the record-keeping mode, judged by the fields that say
// whose record it is.
platform::RecordFile loginStudentFile();

// Why a list that can be read does not show the student logged in listed,
// as notListed tells it.
struct NotListed {
    enum class Why {
        DamagedAndNumberGiven,  // their record was found damaged; the list gives their number to `holder`
        Empty,                  // no students at all: perhaps a file being written again
        MendedAndNumberGiven,   // a mend took their damaged record out; `holder` has their number
        UnclearAndNumberGiven,  // a mend or a delete, the files cannot tell; `holder` has their number
        Left,                   // deleted or renamed
        UnclearAndNumberFree,   // a mend or a delete, the files cannot tell; nobody has their number
    };
    Why why = Why::Left;
    std::string holder;  // whom the list gives their number (and class)
};

// --- texts (LoginNotices.cpp)

// The number (and class) used at login: "number 1", "class 5, number 3".
std::string numberWords();
// Why the list `file` does not show them, as a refusal of their results.
platform::FileResult notListedMessage(const platform::RecordFile& file, const NotListed& notListed);
// A list that reads did not agree on while another program wrote it.
platform::FileResult beingChanged(const platform::RecordFile& file);
// What the student sees while the reads of `file` wait for the list to settle.
std::string waitingForListText(const platform::RecordFile& file);

}  // namespace geo
