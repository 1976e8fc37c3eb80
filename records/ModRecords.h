#pragma once
#include "records/DataFiles.h"
#include "platform/FixedRecords.h"
#include "platform/RecordFile.h"
#include "presentation/ProgramState.h"

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The data side of the student records: the stand-alone student file, the
// records file and the lines in which the records are shown and printed.
// Every file lies in gDataPath; every change is written at once.
namespace geo {

inline constexpr int kMaxStudentNumber = kMaxStudents;

platform::RecordFile StudentFile();  // STUDENTS.DAT, refused when larger than 99 students
platform::RecordFile RecordsFile();  // RECORDS.DAT

// --- student file
// Name (21), number (2, left-aligned), class "99".
std::string MakeStudentRecord(std::string_view name, int number);
bool StudentNumberInUse(int number);
// The 21-character name field of the student, or the empty text.
std::string GetStudentName(int number);

// A list entry: a record's name field, the gap of blanks that keeps the rest
// out of the list's sight, then its number field (in the network login's
// student list, the password field follows).
inline constexpr std::size_t kEntryGap = 100;
std::string StudentListEntry(std::string_view studentRecord);
int EntryNumber(std::string_view entry);  // the numeric value of the number field that ends it
// The list entries of the student file in file order (of a damaged file, its
// intact students); `result` says why a read failed.
std::vector<std::string> ReadStudentEntries(platform::FileResult* result = nullptr);

// Why a name typed for a student cannot be stored, or the empty text when it
// can: it must not hold control characters (a tab, a line break) nor letters
// the file's code page cannot hold (framed by kNotInCodePage from the input
// box; the reason names them), and must show something within the 21
// characters kept.
std::string StudentNameProblem(std::string_view name);

inline constexpr const char* kStudentListFull =
    "The student list is full: it holds at most 99 students. Delete a student before adding another.";

inline constexpr const char* kNumbersHoldResults =
    "No student can be added: every student number that is not in use holds the results of a student who is no "
    "longer in the student list (a record removed from the list by hand, or a list restored from an older backup), "
    "and a new student must start without results. The records display shows those results without a name. To "
    "free their numbers, put those students back in the list (restore the backup of the list that names them, if "
    "no student has been added since it was taken) and delete them in the student roster, which erases their "
    "results with them; or use \"Erase Records for All Students\" in the records manager, which erases the results "
    "of every student, those still in the list as well.";
inline constexpr const char* kRecordsUnreadableForAdd =
    "No student can be added until the records file can be read: a new student's number must hold no results.";
inline constexpr const char* kRecordsDamagedForAdd =
    "No student can be added while the records file is damaged: the results in its damaged records may belong to "
    "any student number, and a student given that number now would be shown them as their own once the file is "
    "mended. Mend the records file as its message below says, then add the student.";

// Why no student can be added just now (the list is full, cannot be read or
// is damaged; the records file cannot be read or is damaged; or every free
// number holds results), said before a name is asked for; success when one
// can.
platform::FileResult StudentAddRefusal();
// Appends a student with the smallest number that no student carries and
// under which RECORDS.DAT holds no results (where the files are as the
// program wrote them, a number no student carries holds none); refused when
// there is none or the name cannot be stored.
platform::FileResult FileAddStudent(std::string_view studentnam);
// deletecase 1: removes every record of that number; 2: empties the file.
platform::FileResult FileDeleteStudent(int studentnum, int deletecase);
// Renames every record of that number; number and class stay.
platform::FileResult FileEditStudent(int studentnum, std::string_view Newstudentnam);

// A student as a list showed them: the number and the 21-character name field
// of the entry. Another copy of the program may have deleted that student
// since, and a student added there may have the number now: a change made for
// a listed student is made only while, under the file's lock, the number still
// carries that name, and is otherwise refused with a message saying so.
struct ListedStudent {
    int number = 0;
    std::string name;
};
ListedStudent ListedStudentOf(std::string_view entry);

// Wherever both files are locked, RECORDS.DAT is locked first.
platform::FileResult FileEditStudent(const ListedStudent& student, std::string_view Newstudentnam);
// Removes the student and every record of their number, holding both files'
// locks throughout: the records go first, the student second, so that a crash
// or a failure at any step leaves the student listed (perhaps without
// records) or gone with all their records, and nobody given the number later
// inherits a record. A session record is appended only while its student is
// listed under the lock of RECORDS.DAT, so none lands in between.
platform::FileResult FileDeleteStudentAndRecords(const ListedStudent& student);
// Empties both files in the same way, also when they are damaged.
platform::FileResult FileDeleteAllStudentsAndRecords();

// --- records file
// case 1: removes every record of that student number (any class or product),
// keeping the others in order; case 2: empties RECORDS.DAT.
platform::FileResult FileEraseRecords(int studentnum, int kase);
// Removes every record of the listed student's number.
platform::FileResult FileEraseRecords(const ListedStudent& student);

// The record line of a session record and its student's name (the legacy
// product code "T4" is read as "K7"): the name field, then the fields of the
// session record that the display shows, each as wide as there, the year
// before the month and day so that lines sort by date.
constexpr RecordField fieldAfter(RecordField previous, std::size_t width) {
    return {previous.at + previous.width, width};
}
inline constexpr RecordField kLineName{0, kStudentName.width};
inline constexpr RecordField kLineYear = fieldAfter(kLineName, kSessionYear.width),
                             kLineMonthDay = fieldAfter(kLineYear, kSessionMonthDay.width),
                             kLineProduct = fieldAfter(kLineMonthDay, kSessionProduct.width),
                             kLineKind = fieldAfter(kLineProduct, kSessionKind.width),
                             kLineType = fieldAfter(kLineKind, kSessionType.width),
                             kLineAttempted = fieldAfter(kLineType, kSessionAttempted.width),
                             kLineCorrect = fieldAfter(kLineAttempted, kSessionCorrect.width),
                             kLineMinutes = fieldAfter(kLineCorrect, kSessionMinutes.width);
static_assert(kLineMinutes.at + kLineMinutes.width == kRecordLineLength);
std::string MakeRecordLine(std::string_view sessionRecord, std::string_view name);
// Percent shown for a record line: 100 when nothing was attempted, else rounded.
int RecordPercent(int attempted, int correct);
// "A" to "D", or a blank below 5 problems attempted.
std::string GradeLetter(int attempted, int percent);
// The 71-character display line and the 70-character printed line.
std::string FormatDisplayLine(std::string_view line);
std::string FormatPrintLine(std::string_view line);
// The sort key of a record line: keys compare as the display orders the lines.
struct SortKey {
    std::uint64_t high = 0, low = 0;
    auto operator<=>(const SortKey&) const = default;
};
// The sort keys of record lines by sort option: 1 Name, 2 Percent, 3 Date, 4
// Lesson, each followed by the others of name, year and month-day. Names
// compare alphabetically as the student lists show them, percents as numbers,
// dates as yymmdd, lesson titles by their character codes.
template <class Lines>
std::vector<SortKey> MakeSortKeys(int sortBy, const Lines& lines);
extern template std::vector<SortKey> MakeSortKeys(int, const std::vector<std::string>&);
extern template std::vector<SortKey> MakeSortKeys(int, const platform::FixedRecords&);
// The printout's keys: the whole record line, its name compared as above.
std::vector<std::string> MakeLineKeys(const platform::FixedRecords& lines);

// The order of an exchange sort by the keys: entry i of the sorted list is
// entry order[i]. Direction 1 increasing, 2 decreasing; other directions keep
// the order. Equal keys end where the exchange sort leaves them.
std::vector<std::uint32_t> SortOrder(const std::vector<SortKey>& keys, int direction);
std::vector<std::uint32_t> SortOrder(const std::vector<std::string>& keys, int direction);

// Sorts two parallel lists by the keys, as SortOrder orders them.
template <class Key>
void SortRecordList(std::vector<Key>& keys, std::vector<std::string>& lines, int direction) {
    std::vector<Key> sortedKeys;
    std::vector<std::string> sortedLines;
    for (std::uint32_t i : SortOrder(keys, direction)) {
        sortedKeys.push_back(std::move(keys[i]));
        sortedLines.push_back(std::move(lines[i]));
    }
    std::move(sortedKeys.begin(), sortedKeys.end(), keys.begin());
    std::move(sortedLines.begin(), sortedLines.end(), lines.begin());
}

// Counts the records of one student (-1: all) in G.RecordCount and, when there
// are any, puts them in G.RecordLines, sorted by G.SortBy or, with
// wholeLineKeys, by the whole line, in the direction G.SortDir. A read of
// either file that fails, or one that finds none, leaves G.RecordLines as it
// was. A damaged file gives its intact records with FileError::Damaged and
// the one message for both files; the records of a student number that no
// intact student of a damaged student file carries are left out.
platform::FileResult GatherRecords(int student, bool wholeLineKeys = false);
// Gives back the memory of the record lines and of their sorting.
void ReleaseRecordLines();

}  // namespace geo
