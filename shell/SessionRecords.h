#pragma once
#include "platform/RecordFile.h"

#include <QDate>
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

// Appends the records kept unsaved (G.gUnsavedRecords), oldest first, and
// drops each one saved; stops at the first that cannot be written. When the
// student list no longer lists the student logged in under their number and
// name (deleted or renamed by another copy), as two whole reads a second
// apart agree, drops them all and returns why; a list that cannot be read, is
// empty or is being changed keeps them for the next try.
platform::FileResult SaveUnsavedRecords();

// "Clear Session Records" after its Yes.
void ClearSessionRecords();

// The text shown when RECORDS.DAT cannot be written, before the reason.
// Follows the reason when a record is refused for good.
inline constexpr const char* kKeptInSession = "They are kept in this session's records.";

inline constexpr const char* kRecordNotSaved =
    "Your results for this session could not be saved to the records file just now.\r\n"
    "They are kept in this session's records, and the program will try again to save them "
    "after your next practice or test and when it ends.";

// The text shown at the end when kept records still cannot be written.
inline constexpr const char* kResultLost =
    "The results of one practice or test of this session could not be saved to the records file, "
    "and are lost now that the program ends.";
inline constexpr const char* kResultsLost =
    "The results of several practices or tests of this session could not be saved to the records file, "
    "and are lost now that the program ends.";

}  // namespace geo
