#pragma once
#include "platform/RecordFile.h"

#include <chrono>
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
// record-keeping mode (2 or 3), under their number with their name (and class):
// their own record, with those fields intact, whatever another record of the
// file or their own password field holds. Asked under the lock of RECORDS.DAT
// before a session record is appended: a record of a student deleted or
// renamed by another copy since the login must not be filed under whoever
// has the number now. A refusal says why to the student.
// One read proves nothing by what it lacks: another program (a tool that
// writes the network files) may be rewriting the list in place, so a list
// that lacks them, cannot be read, is empty or is damaged where it does not
// list them leaves the question to LoggedInStudentGone. While reads differ,
// up to kQuickReads more are taken within kLookEvery, so that a list being
// written is not judged by the moment it was half written.
inline constexpr std::chrono::milliseconds kLookEvery{100};
inline constexpr int kQuickReads = 20;
platform::FileResult LoggedInStudentListed();

// Whether the student logged in has gone from the list: the list is read
// every kLookEvery, and only reads that agree with each other (bytes, size,
// identity and times of the file) and all fail to list the student for
// `unchangedFor` (a second more where the file times keep whole seconds)
// settle it; the refusal then says what they showed (the
// student missing from it, an empty, damaged or unreadable list). A read that
// lists them gives success. At `giveUpAt`, the caller's limit, the look then
// in progress is the last: a list that changed meanwhile, or that the reads
// saw the same for no longer than its file times tell apart, gives why; one
// that stayed the same says what it shows. "Gone" can still be wrong while another
// program writes the list without our lock, so the records wait on it like on
// any other refusal. The looks let window events run, so they are never taken
// under a lock, which they would hold that long.
platform::FileResult LoggedInStudentGone(std::chrono::milliseconds unchangedFor,
                                         std::chrono::steady_clock::time_point giveUpAt);

// Both logins show the logo form modally first; the start-up sets here how.
// Until then the logins show no logo.
void setLogoForm(std::function<void()> showLogoModally);

}  // namespace geo
