#pragma once
#include "platform/RecordFile.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The program's data files in a data folder: each file's record layout (where
// each field lies and what it may hold), record length and the most records
// its format holds. Every reader and writer of a file takes it from here, so
// that a file over its cap or damaged is refused, with the same message,
// wherever it is met.
namespace geo {

// A field of a fixed-length record.
struct RecordField {
    std::size_t at, width;
    std::string_view of(std::string_view record) const { return record.substr(at, width); }
};

// STUDENTS.DAT: name, number (left-aligned), class ("99" in the stand-alone
// list); the network list adds a password, disguised by the network tool.
inline constexpr RecordField kStudentName{0, 21}, kStudentNumber{21, 2}, kStudentClass{23, 2},
    kStudentPassword{25, 6};
// CLASSES.DAT: name, five bytes nobody reads, number.
inline constexpr RecordField kClassName{0, 25}, kClassNumber{30, 2};
// RECORDS.DAT: product code, then numbers only: class, student, month and
// day, year, kind, type, attempted, correct, minutes.
inline constexpr RecordField kSessionProduct{0, 2}, kSessionClass{2, 2}, kSessionStudent{4, 2},
    kSessionMonthDay{6, 4}, kSessionYear{10, 2}, kSessionKind{12, 2}, kSessionType{14, 2},
    kSessionAttempted{16, 3}, kSessionCorrect{19, 3}, kSessionMinutes{22, 3};

inline constexpr int kSessionRecordLength = 25;
inline constexpr int kStudentRecordLength = 25;
inline constexpr int kNetworkStudentRecordLength = 31;
inline constexpr int kClassRecordLength = 32;

inline constexpr long kMaxSessionRecords = 1'000'000;
inline constexpr int kMaxStudents = 99;  // the number field holds two characters
inline constexpr int kMaxClasses = 99;
inline constexpr long kMaxNetworkStudents = 99L * kMaxClasses;  // 99 in each class

// The fields of a student record of either list, as the lists and the check
// before a session record is saved read them: the 21-character name field and
// the numeric values of the number and class fields.
std::string StudentNameOf(std::string_view studentRecord);
int StudentNumberOf(std::string_view studentRecord);
int StudentClassOf(std::string_view studentRecord);
// Whether a record of the network list is whole as its login reads it, its
// password field too: one that only the check before a save takes (name,
// number and class intact) is still taken out by a mend.
bool NetworkStudentRecordWhole(std::string_view studentRecord);
// Whether the check before a save takes a record of the student list of
// the mode: its name, number and class whole (in mode 2 the class 99).
bool StudentRecordWholeByName(std::string_view studentRecord, int recordMode);
// What the fields of a damaged student record still tell of whose it may
// be: its name where the name field shows one as a writer writes it (no
// control character, not blank; empty otherwise), and its number and class
// where their fields read as a writer writes them (0 otherwise).
struct StudentRecordRemains {
    std::string name;
    int number = 0, cls = 0;
};
StudentRecordRemains StudentRecordRemainsOf(std::string_view studentRecord);
// The student number of a session record.
int SessionStudentOf(std::string_view sessionRecord);

// RECORDS.DAT: the session records of every student; the message of a
// damaged file offers what the record-keeping mode has.
platform::RecordFile sessionRecordsFile(const std::string& folder, int recordMode);
// STUDENTS.DAT of the stand-alone mode.
platform::RecordFile studentsFile(const std::string& folder);
// STUDENTS.DAT of the network mode.
platform::RecordFile networkStudentsFile(const std::string& folder);
// The same file as the check before a session record is saved reads it: only
// the fields that tell whose record it is (name, number, class) are judged, so
// that a student whose password field a crash has damaged since the login is
// still listed and their results are filed.
platform::RecordFile networkStudentsFileByName(const std::string& folder);
// CLASSES.DAT of the network mode.
platform::RecordFile classesFile(const std::string& folder);

// The data files that a record-keeping mode keeps in its data folder, each as
// its readers judge it (the network list by the login's rules); none in mode 1.
std::vector<platform::RecordFile> dataFilesOf(int recordMode, const std::string& folder);

}  // namespace geo
