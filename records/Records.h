#pragma once
#include "platform/RecordFile.h"

#include <functional>

// What the rest of the program calls of the student records. Each shows its
// dialog modally and returns when it has closed.
namespace geo {

// Record-keeping mode 2 at start-up: the stand-alone login (with the welcome
// form and the roster first when the student file is empty). Sets the current
// student in G, or leaves nobody logged in after "Skip Login".
void showLogin();
// Record-keeping mode 3 at start-up: the network login by class and password.
void showNetworkLogin();
// "Manage Student Names": the student roster.
void showStudentRoster();
// "Manage Student Records": the records manager.
void showRecordsManager();

// Whether the student logged in is still listed, in the student file of the
// record-keeping mode (2 or 3), under their number with their name. Asked under the
// lock of RECORDS.DAT before a session record is appended: a record of a
// student deleted or renamed by another copy since the login must not be
// filed under whoever has the number now. A refusal says why to the student;
// `gone` is set only when the list, read whole and settled, positively lacks
// the student, so that the record must never be appended. A list that cannot
// be read, is empty or is being changed tells nothing: the record waits.
platform::FileResult LoggedInStudentListed(bool* gone = nullptr);

// Both logins show the logo form modally first; the start-up sets here how.
// Until then the logins show no logo.
void setLogoForm(std::function<void()> showLogoModally);

}  // namespace geo
