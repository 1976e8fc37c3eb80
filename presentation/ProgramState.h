#pragma once
#include "platform/Colour.h"
#include "platform/FixedRecords.h"
#include "platform/RecordFile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace geo {

using platform::Colour;

// A record line of the records display: a session record joined with its
// student's name (records/ModRecords.h lays out its fields).
inline constexpr std::size_t kRecordLineLength = 42;

// The program-wide variables, under the names the program has always used for
// them, gathered in one value so that tests can put all of them back at once.
// Text values are cp1252 byte strings.
struct ProgramState {
    // --- problem form and input mailbox
    std::string gUserResponse = "0";
    std::optional<double> gAnswerLabelMode;  // nothing until a lesson has run: counts as 0
    bool gTestMode = false;

    // --- result dialog and practice counters
    int gCorrectChoice = 0;
    std::int16_t gTryAgain = 0;
    std::int16_t gPracticeAttempted = 0;
    std::int16_t gPracticeCorrect = 0;

    // --- lesson panel grid and cursor
    std::int16_t gColWidth = 16;
    std::int16_t gRowHeight = 25;
    std::int16_t gLeftMargin = 16;
    std::int16_t gTopMargin = 5;
    std::int16_t gLessonLineWidth = 40;
    std::int16_t gCurX = 0, gCurY = 0;
    float gCurCol = 0, gCurRow = 0;
    std::int16_t gNoNewline = 0;
    Colour gLessonForeColor = platform::colours::White;

    // --- word-wrapped printers, lesson panel
    std::int16_t gWidthOverrideOn = 0;
    float gWidthOverride = 0;
    std::int16_t gIndentOn = 0;
    float gIndentCol = 0;
    std::int16_t gMeasureOnly = 0;
    std::int16_t gWrapInner = 0;
    std::int16_t gWrapExponentRun = 0;
    bool gWrapNoBreakAfter = false;
    bool gWrapSegmentNoBreakAfter = false;

    // --- explanation window
    std::int16_t gExpCurX = 0, gExpCurY = 0;
    std::int16_t gExpHeadingCurX = 0, gExpHeadingCurY = 0;
    float gExpCurCol = 0, gExpCurRow = 0;
    std::int16_t gExpColWidth = 16, gExpRowHeight = 25, gExpLeftMargin = 8;
    Colour gExpForeColor = platform::colours::Black;
    std::int16_t gMaxLineChars = 38;
    std::array<std::string, 21> gProblemLines{};
    std::int16_t gExpNoBackground = 0;
    std::int16_t gExpWidthOverrideOn = 0;
    float gExpWidthOverride = 0;
    std::int16_t gExpIndentOn = 0;
    float gExpIndentCol = 0;
    std::int16_t gExpNoNewline = 0;
    std::int16_t gExpWrapInner = 0;
    std::int16_t gExpWrapExponentRun = 0;
    bool gExpWrapNoBreakAfter = false;
    bool gExpWrapSegmentNoBreakAfter = false;

    // --- answer boxes
    std::int16_t gChoiceCount = 0;
    std::int16_t gAnswerLayout = 0;
    double gAnswerRow = 0, gAnswerCol1 = 0, gAnswerCol2 = 0, gAnswerCol3 = 0;
    double gAnswerWidthCols = 0, gAnswerHeight = 0, gAnswerGap = 0;
    double gAnswerFontSize = 20;
    std::string gAnswerFontName = "Courier New";
    double gAnswerYOffset = 0;
    std::array<std::int16_t, 6> gAnswerX{};  // 1 to 5
    std::array<std::int16_t, 6> gAnswerY{};

    // --- shared small routines
    std::array<std::int16_t, 51> gRandList{};  // 1 to 50

    // --- practice and test drivers
    int gProblemType = 0;
    int gProblemTypeGroup = 0;
    int gTestProblemCount = 0;
    int gTestProblemNumber = 0;
    int gTestAnswerCount = 0;
    std::array<std::string, 39> gTestStudentAnswer{};  // 1 to 38
    std::array<std::string, 39> gTestCorrectAnswer{};
    std::array<std::string, 39> gTestProblemType{};
    double gRndSeed = 0;
    std::int16_t gBackToMainMenu = 0;

    // --- session and student
    std::vector<std::string> gSessionRecords;  // 25-character records of this run
    int gSessionRecordCount = 0;
    std::vector<std::string> gUnsavedRecords;  // not yet appended to RECORDS.DAT, oldest first
    std::string gUnsavedNotListed;  // why the student list last kept them back; empty once it showed the student
    // What the saves' reads of the student list have shown of the place of
    // the student logged in, since the login or since a read last listed
    // them (records/LoginPlace.cpp): a mend may have taken their record out only
    // where a read that lacked them was damaged.
    struct PlaceInList {
        bool damaged = false;  // a read that lacked them was damaged, or their own record was
        bool left = false;     // a whole list showed them gone: deleted or renamed, or their number another's
        // The whole list without them, left unchanged a while, by which their
        // results are filed under their number; set while it is so.
        std::optional<platform::ReadResult> takenOut;
        bool unsure = false;  // filed so at the end, where the list cannot tell a mend from a delete
        // A read or a list that a mend kept since showed another student under
        // their number (and class), as a restored list can: results under it
        // may be that student's, so they are not listed again under it.
        bool numberWasAnothers = false;
        bool told = false;    // the student was told that their results are filed so
        bool atTheEnd = false;  // the program's last try: a run nothing else can keep is filed
        // The list as a read last showed them in it, and the files that mends
        // and restores had kept of it by then: a mend made since keeps the list
        // as it was, which tells whether the mend took their record out.
        struct Seen {
            bool known = false;
            std::vector<std::optional<std::string>> records;  // its whole records, nothing where damaged
            std::size_t at = 0;                                // theirs among them
            platform::FileStamp stamp;
            std::int64_t bornNs = 0;        // when that file was made, where the file system says (else 0)
            std::vector<std::string> kept;  // names of the kept files then
        } seen;
    };
    PlaceInList gPlaceInList;
    std::string gClassName;
    int gClassNum = 0;
    std::string gStudentName;
    int gStudentNum = 0;
    int gRecordMode = 1;
    std::string gDataPath;  // with a trailing separator

    // --- student records: login lists (items as listed) and the records display
    std::vector<std::string> gStudents;
    std::vector<std::string> gClasses;
    platform::FixedRecords RecordLines{kRecordLineLength};  // record lines of the last fill that found any, display order
    int RecordCount = 0;
    std::int16_t SortBy = 1;               // 1 Name, 2 Percent, 3 Date, 4 Lesson
    std::int16_t SortDir = 1;              // 1 Increasing, 2 Decreasing
    std::int16_t LastStudentShown = -1;    // a student number, or -1 for all

    // --- application shell: problem-type catalogue
    std::array<std::string, 39> ProblemTypeTitle{};                // 1 to 33
    std::array<std::int16_t, 7> SectionSize{};                     // 1 to 5
    std::int16_t NumProblemTypes = 0;
    std::array<std::array<std::int16_t, 36>, 8> ProblemIndex{};    // (area, position)
    double gContentRange = 0;

    // --- application shell: start-up, runs and tests
    std::int32_t gStartTime = 0;  // whole seconds since midnight
    bool gMenuActivated = false;
    std::int32_t gScreenDPI = 0;
    std::string gWindowsVersion;
    std::int16_t gTestScope = 0;
    std::array<std::int16_t, 7> gSectionProblemCount{};
    std::int16_t gTestNumProbs = 0;
    std::int16_t gShowResultsAgain = 0;
    std::int16_t gTestNumAttempted = 0;
    std::int16_t gTestNumCorrect = 0;
};

extern ProgramState G;

// Puts every program-wide variable back to its state at program start.
void resetProgramState();

}  // namespace geo
