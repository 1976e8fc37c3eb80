#pragma once
#include "platform/RecordFile.h"

#include <QDate>
#include <chrono>
#include <string>

namespace geo {

inline constexpr int kPracticeKind = 99;
inline constexpr int kTestKind = 98;

struct SessionRecordFields {
    int classNum = 0;
    int studentNum = 0;
    QDate date;
    int kind = kPracticeKind;
    int problemType = 0;
    int attempted = 0;
    int correct = 0;
    int minutes = 1;
};

// The 25-character record. Each number is clamped to what its field holds
// (99 or 999), so that a long run or a big count never breaks the layout.
std::string BuildSessionRecord(const SessionRecordFields& f);

// Minutes from the start to the end (seconds since midnight), plus one, with a
// day added when the run passed midnight.
int SessionMinutes(double startSeconds, double endSeconds);

// Seconds since midnight now, to the nearest whole second (halves to even).
std::int32_t wholeSecondsNow();

// The storing steps at the end of a practice run or a test: the record joins the
// session records and, when somebody is logged in, RECORDS.DAT.
void StoreSessionRecord(int kind, int problemType, int attempted, int correct);

// Appends one record to RECORDS.DAT in the data folder, after any that could
// not be saved before. When the file cannot be written, the student is told
// why, and the record is kept to be tried again at the next append and when
// the program ends.
void AppendRecordToFile(const std::string& record);

// How long the student list must stay unchanged without the student logged
// in (lacking them, empty, unreadable or damaged) before a save tells them
// why their record waits; at the program's last try, longer, so that a list
// left without them for a moment by another program is still waited for.
inline constexpr std::chrono::milliseconds kUnchangedAtASave{1000};
inline constexpr std::chrono::milliseconds kUnchangedAtTheEnd{3000};

// Where a save's wait for the lock of RECORDS.DAT ends. During the session
// it is the wait of any change of the file (another copy rewriting a large
// records file may hold the lock for seconds, and a record refused for that
// only waits, but its student is told it could not be saved); at the
// program's end, the end's limit ends it too, so that the window closes
// within it.
enum class LockWait { AsAnyChange, WithinTheLimit };

// Appends the records kept unsaved (G.gUnsavedRecords), oldest first, and
// drops each one saved; stops at the first that cannot be written and says
// why. A record is only ever given up when the program ends: while the
// student list does not show the student logged in under their number and
// name (deleted or renamed by another copy, or half rewritten, emptied or
// unreadable for a moment while another program writes it), it is looked at
// until it lists them or has stayed the same without them for
// `unchangedFor`; their records then wait for the next try. One limit,
// 3 x `unchangedFor` from the start, holds across every look (the one in
// progress at the limit finishes) and, by `lockWait`, every wait for the lock.
// A student whose own record in the list was found damaged and then taken out
// by a mend has their records filed under their number, nobody else listed
// under it, and is told so the first time (geo::FiledUnderNumberNotice).
platform::FileResult SaveUnsavedRecords(std::chrono::milliseconds unchangedFor = kUnchangedAtASave,
                                        LockWait lockWait = LockWait::AsAnyChange);

// "Clear Session Records" after its Yes.
void ClearSessionRecords();

// The text shown when RECORDS.DAT cannot be written, before the reason.
inline constexpr const char* kRecordNotSaved =
    "Your results for this session could not be saved to the records file just now.\r\n"
    "They are kept in this session's records, and the program will try again to save them "
    "after your next practice or test and when it ends.";

// The text shown at the end when kept records still cannot be written, by
// how many are lost.
inline constexpr const char* kResultLost =
    "The results of one practice or test of this session could not be saved to the records file, "
    "and are lost now that the program ends.";
inline constexpr const char* kResultsLost =
    "The results of several practices or tests of this session could not be saved to the records file, "
    "and are lost now that the program ends.";
// Why, when another program or copy held the records file past the end's limit.
inline constexpr const char* kRecordsHeldAtTheEnd =
    "Another program, or another copy of this one, kept RECORDS.DAT in use for longer than the program can wait as "
    "it ends.";

}  // namespace geo
