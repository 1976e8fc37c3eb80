#pragma once
#include "platform/RecordFile.h"

#include <chrono>
#include <string>

// The one place where the shell meets the student records' logins and dialogs.
namespace geo {

// Whether the student records' logins are part of this build. Without them an
// installation set to mode 2 or 3 runs as mode 1.
bool loginsAvailable();
int effectiveRecordMode(int configuredMode);

void runLogin(int recordMode);  // mode 2 the stand-alone login, 3 the network login
void runStudentRoster();
void runRecordsManager();

// Whether the student logged in may still have a session record appended
// (always, without the student records): see geo::LoggedInStudentListed.
platform::FileResult loggedInStudentListed();
// Whether they are listed after all, or why not, from looks at the list until
// it has stayed unchanged without them for `unchangedFor`, or until
// `giveUpAt`: see geo::LoggedInStudentGone.
platform::FileResult loggedInStudentGone(std::chrono::milliseconds unchangedFor,
                                         std::chrono::steady_clock::time_point giveUpAt);
// Where a record that loggedInStudentListed allowed goes under the student's
// number alone, why: see geo::FiledUnderNumberNotice. Empty otherwise.
std::string filedUnderNumberNotice();
// Before such a record is filed: the student listed again, where the
// program keeps the list: see geo::ListTakenOutStudentAgain.
platform::FileResult listTakenOutStudentAgain();
// Where the list kept a record back, damaged where the student may stand:
// what a mend of it costs their results: see geo::RunKeptThroughAMendNotice.
std::string runKeptThroughAMendNotice();

}  // namespace geo
