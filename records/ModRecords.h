#pragma once
#include "platform/RecordFile.h"

#include <string>
#include <string_view>
#include <vector>

// The data side of the student records: the stand-alone student file, the
// records file and the lines in which the records are shown and printed.
// Every file lies in gDataPath; every change is written at once.
namespace geo {

inline constexpr int kStudentRecordLength = 25;
inline constexpr int kSessionRecordLength = 25;
inline constexpr int kMaxStudentNumber = 99;  // the number field holds two characters

platform::RecordFile StudentFile();  // STUDENTS.DAT, refused when larger than 99 students
platform::RecordFile RecordsFile();  // RECORDS.DAT

// --- student file
// Name (21), number (2, left-aligned), class "99".
std::string MakeStudentRecord(std::string_view name, int number);
bool StudentNumberInUse(int number);
// The 21-character name field of the student, or the empty text.
std::string GetStudentName(int number);
// The smallest number from 1 not in use, or 0 when 1 to 99 are all taken.
int NewStudentNumber();

// A list entry: the name field, 100 blanks, the number field.
std::string StudentListEntry(std::string_view studentRecord);
int EntryNumber(std::string_view entry);  // the numeric value of the last two characters
// The list entries of the student file in file order; `result` says why a read failed.
std::vector<std::string> ReadStudentEntries(platform::FileResult* result = nullptr);

// Appends a student with the next free number; refused when the file already
// holds students 1 to 99.
platform::FileResult FileAddStudent(std::string_view studentnam);
// deletecase 1: removes every record of that number; 2: empties the file.
platform::FileResult FileDeleteStudent(int studentnum, int deletecase);
// Renames every record of that number; number and class stay.
platform::FileResult FileEditStudent(int studentnum, std::string_view Newstudentnam);

// --- records file
// case 1: removes every record of that student number (any class or product),
// keeping the others in order; case 2: empties RECORDS.DAT.
platform::FileResult FileEraseRecords(int studentnum, int kase);

// The 42-character record line of a session record and its student's name
// (the legacy product code "T4" is read as "K7").
std::string MakeRecordLine(std::string_view sessionRecord, std::string_view name);
// Percent shown for a record line: 100 when nothing was attempted, else rounded.
int RecordPercent(int attempted, int correct);
// "A" to "D", or a blank below 5 problems attempted.
std::string GradeLetter(int attempted, int percent);
// The 71-character display line and the 70-character printed line.
std::string FormatDisplayLine(std::string_view line);
std::string FormatPrintLine(std::string_view line);
// The sort key of a record line by sort option (1 Name, 2 Percent, 3 Date, 4 Lesson).
std::string MakeSortKey(int sortBy, std::string_view line);
// Sorts two parallel lists by the keys: direction 1 increasing, 2 decreasing, other
// directions leave them alone. Equal keys end in the order of an exchange sort.
void SortRecordList(std::vector<std::string>& keys, std::vector<std::string>& lines, int direction);

// Reads the records of one student (-1: all) into G.RecordLines, G.SortKeys and
// G.RecordCount, keyed by G.SortBy or, with wholeLineKeys, by the whole line,
// and sorts them by G.SortDir.
platform::FileResult GatherRecords(int student, bool wholeLineKeys = false);

}  // namespace geo
