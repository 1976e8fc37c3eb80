#include "shell/SessionRecords.h"

#include "shell/Logins.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EndProgram.h"
#include "records/DataFiles.h"
#include "presentation/ProgramState.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

namespace geo {

namespace {
// The number zero-padded to the field's width, clamped to the most it holds.
std::string digits(int value, RecordField field) {
    int top = 1;
    for (std::size_t i = 0; i < field.width; ++i) top *= 10;
    const std::string text = std::to_string(std::clamp(value, 0, top - 1));
    return std::string(field.width - text.size(), '0') + text;
}
}  // namespace

std::string BuildSessionRecord(const SessionRecordFields& f) {
    std::string r(kSessionRecordLength, ' ');
    // Written from the last field back: a text that is not its field's width
    // (an invalid date gives none) shifts only the fields after it, and the
    // record's length shows the fault.
    auto put = [&](RecordField field, const std::string& text) { r.replace(field.at, field.width, text); };
    put(kSessionMinutes, digits(f.minutes, kSessionMinutes));
    put(kSessionCorrect, digits(f.correct, kSessionCorrect));
    put(kSessionAttempted, digits(f.attempted, kSessionAttempted));
    put(kSessionType, digits(f.problemType, kSessionType));
    put(kSessionKind, digits(f.kind, kSessionKind));
    put(kSessionYear, f.date.toString("yy").toStdString());
    put(kSessionMonthDay, f.date.toString("MMdd").toStdString());
    put(kSessionStudent, digits(f.studentNum, kSessionStudent));
    put(kSessionClass, digits(f.classNum, kSessionClass));
    put(kSessionProduct, "K3");
    return r;
}

int SessionMinutes(double startSeconds, double endSeconds) {
    const double s = std::nearbyint(endSeconds - startSeconds);
    int minutes = static_cast<int>(std::trunc(s / 60)) + 1;
    if (minutes < 0) minutes += 1440;
    return minutes;
}

std::int32_t wholeSecondsNow() { return static_cast<std::int32_t>(std::nearbyint(platform::clock().timer())); }

void StoreSessionRecord(int kind, int problemType, int attempted, int correct) {
    SessionRecordFields f;
    f.classNum = G.gClassNum;
    f.studentNum = G.gStudentNum;
    f.date = platform::clock().today();
    f.kind = kind;
    f.problemType = problemType;
    f.attempted = attempted;
    f.correct = correct;
    f.minutes = SessionMinutes(G.gStartTime, platform::clock().timer());
    const std::string record = BuildSessionRecord(f);
    if (record.size() != kSessionRecordLength) {
        QApplication::beep();
        platform::endProgram("Incorrect Record Length.");
    }
    G.gSessionRecords.push_back(record);
    G.gSessionRecordCount = static_cast<int>(G.gSessionRecords.size());
    const bool loggedIn = (G.gRecordMode == 2 && !G.gStudentName.empty()) ||
                          (G.gRecordMode == 3 && !G.gClassName.empty() && !G.gStudentName.empty());
    if (loggedIn) AppendRecordToFile(record);
}

namespace {
bool savingAtEnd = false;

// The program's last chance for records that could not be saved during the run.
void saveAtEnd() {
    savingAtEnd = false;
    if (G.gUnsavedRecords.empty()) return;
    // Nothing can keep the records after this: a list that cannot tell a
    // mend from a delete has them filed under the student's number.
    G.gPlaceInList.atTheEnd = true;
    platform::FileResult saved = SaveUnsavedRecords(kUnchangedAtTheEnd, LockWait::WithinTheLimit);
    if (saved) return;
    // A lock held past the limit says "try again", which nothing can at the end.
    std::string why = saved.message;
    if (saved.error == platform::FileError::Locked) {
        why = kRecordsHeldAtTheEnd;
        // The lock kept the list from being asked under it. Where it last kept
        // the records back, and a read now does not show the student either,
        // they are lost for that too.
        if (!G.gUnsavedNotListed.empty() && !loggedInStudentListed()) why += "\r\n\r\n" + G.gUnsavedNotListed;
    }
    platform::MsgBox(std::string(G.gUnsavedRecords.size() == 1 ? kResultLost : kResultsLost) + "\r\n\r\n" + why,
                     platform::vbOKOnly | platform::vbExclamation);
}
}  // namespace

namespace {
// What a save found besides: why records went under the student's number
// alone, where any did, and whether the student list kept them back.
struct Saving {
    std::string underNumber;
    bool keptByList = false;
};

// Appends the records kept unsaved, as SaveUnsavedRecords says.
platform::FileResult saveUnsaved(std::chrono::milliseconds unchangedFor, LockWait lockWait, Saving& saving) {
    const platform::RecordFile file = sessionRecordsFile(G.gDataPath, G.gRecordMode);
    // A list rewritten again and again can fail to list the student under the
    // lock each time a look has found them: the records then wait.
    const auto giveUpAt = std::chrono::steady_clock::now() + 3 * unchangedFor;
    std::optional<std::chrono::steady_clock::time_point> lockBy;
    if (lockWait == LockWait::WithinTheLimit) lockBy = giveUpAt;
    while (!G.gUnsavedRecords.empty()) {
        bool refusedByList = false;
        std::string underNumber;
        const auto appended = file.append(
            G.gUnsavedRecords.front(),
            [&] {
                platform::FileResult listed = loggedInStudentListed();
                refusedByList = !listed;
                if (!listed) return listed;
                // Where a mend took the student's record out, the list gets
                // it back first; a write that fails keeps the record waiting.
                if (platform::FileResult again = listTakenOutStudentAgain(); !again) return again;
                underNumber = filedUnderNumberNotice();
                return listed;
            },
            lockBy);
        if (refusedByList) {
            // The list read under the lock may be half rewritten by another
            // program: it is looked at again with the lock let go. Whatever
            // the looks say, no record is dropped here. Past the limit, the
            // refusal stands.
            saving.keptByList = true;
            if (std::chrono::steady_clock::now() < giveUpAt)
                if (platform::FileResult looked = loggedInStudentGone(unchangedFor, giveUpAt); !looked) {
                    G.gUnsavedNotListed = looked.message;
                    return looked;
                }
            if (std::chrono::steady_clock::now() >= giveUpAt) {
                G.gUnsavedNotListed = appended.message;
                return appended;
            }
            saving.keptByList = false;
            G.gUnsavedNotListed.clear();
            continue;  // listed after all, or filed under their number
        }
        if (!appended) return appended;
        G.gUnsavedNotListed.clear();
        G.gUnsavedRecords.erase(G.gUnsavedRecords.begin());
        if (!underNumber.empty()) saving.underNumber = std::move(underNumber);
    }
    return {};
}

platform::FileResult saveAndTell(std::chrono::milliseconds unchangedFor, LockWait lockWait, Saving& saving) {
    platform::FileResult saved = saveUnsaved(unchangedFor, lockWait, saving);
    // Results filed without the student's name are said once, when they first
    // are, so that the teacher learns where they lie.
    if (!saving.underNumber.empty() && !G.gPlaceInList.told) {
        G.gPlaceInList.told = true;
        platform::MsgBox(saving.underNumber, platform::vbOKOnly | platform::vbInformation);
    }
    return saved;
}
}  // namespace

platform::FileResult SaveUnsavedRecords(std::chrono::milliseconds unchangedFor, LockWait lockWait) {
    Saving saving;
    return saveAndTell(unchangedFor, lockWait, saving);
}

void AppendRecordToFile(const std::string& record) {
    // Records that could not be saved before go first, so the file keeps the order of the runs.
    G.gUnsavedRecords.push_back(record);
    Saving saving;
    platform::FileResult saved = saveAndTell(kUnchangedAtASave, LockWait::AsAnyChange, saving);
    if (saved) return;
    if (!savingAtEnd) {
        savingAtEnd = true;
        platform::atProgramEnd(saveAtEnd);
    }
    // A list damaged where the student may stand offers a mend: what it
    // costs these results, and how to keep them, is said before it.
    std::string why = saved.message;
    if (saving.keptByList && saved.error == platform::FileError::Damaged)
        if (const std::string kept = runKeptThroughAMendNotice(); !kept.empty()) why = kept + "\r\n\r\n" + why;
    platform::MsgBox(std::string(kRecordNotSaved) + "\r\n\r\n" + why, platform::vbOKOnly | platform::vbExclamation);
}

void ClearSessionRecords() {
    G.gSessionRecords.clear();
    G.gSessionRecordCount = 0;
}

}  // namespace geo
