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
// A student whose own record a read found damaged (a crash's zeros), and
// whom a whole list then lacks with nobody under their number (and class),
// had the record taken out by a mend: their results may then be filed under
// their number, where their earlier results stay, but only while the list
// is exactly as LoggedInStudentGone found it left unchanged so
// (FiledUnderNumberNotice then says so). So is a student whose record a mend
// took out before any read saw it damaged: a mend keeps the list as it was,
// and the file it kept holds their record damaged where the list last showed
// it. A student seen gone from a whole list with no such mend, or whose number
// a whole list gives to someone else, never is; where the kept files cannot
// tell a mend from a delete, the records wait, and are filed so at the end.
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
// A list that would file the results under the number (see above) gives
// success only when the reads agreed for the whole of `unchangedFor`, so that
// a list being written is never taken for one that lacks the student; the
// append then asks LoggedInStudentListed again under the lock.
platform::FileResult LoggedInStudentGone(std::chrono::milliseconds unchangedFor,
                                         std::chrono::steady_clock::time_point giveUpAt);

// After LoggedInStudentListed allowed a record: why it goes under the
// student's number without their name, for the student and the teacher (their
// record in the list taken out as damaged; the number; until when the results
// show no name); empty where the list listed them.
std::string FiledUnderNumberNotice();

// After LoggedInStudentListed allowed a record under the number of a student
// whose record a mend took out of the stand-alone list: lists them again
// there under that number, as an add writes a student, so that they and
// their results have their name back (see FileListStudentAgain). Success
// where nothing is to be done; in mode 3 the school lists them with its tool.
platform::FileResult ListTakenOutStudentAgain();

// At a login: what the list shows of the place of the student just logged
// in, by which the saves tell a mend that took out their record from a delete.
void NoteLoginPlace();

// After LoggedInStudentListed or LoggedInStudentGone kept a record back for a
// list damaged where the student logged in may stand, whose message offers a
// mend: that the mend keeps their results, filed under their number at the
// next save or the end, unless another student is listed under it by then,
// and so how to keep them. Empty where a whole list has shown them gone.
std::string RunKeptThroughAMendNotice();

// Both logins show the logo form modally first; the start-up sets here how.
// Until then the logins show no logo.
void setLogoForm(std::function<void()> showLogoModally);

}  // namespace geo
