#pragma once
#include "records/DataFiles.h"
#include "platform/RecordFile.h"

#include <string>
#include <string_view>
#include <vector>

// The data side of the student records: the stand-alone student file and the
// records file, their reads and their changes (the lines in which the records
// are shown and printed: RecordLines.h). Every file lies in gDataPath; every
// change is written at once.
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
    "no student has been added since it was taken; the restore also undoes the renames and deletes made in the list "
    "since then) and delete them in the student roster, which erases their results with them; or use \"Erase "
    "Records for All Students\" in the records manager, which erases the results of every student, those still in "
    "the list as well.";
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

// Lists again, under its own number, a student whose record a mend took out
// of the list, writing as an add does under the list's lock: nothing where the
// number still carries the name, refused where another student holds the
// number or the list is full.
platform::FileResult FileListStudentAgain(const ListedStudent& student);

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

}  // namespace geo
