#include "DataFiles.h"

#include "RecordFields.h"
#include "platform/Cp1252.h"

#include <algorithm>

namespace geo {

namespace {

// A name field: the letters of the code page, blank-padded, and the SUB-framed
// UTF-8 of a letter it lacks. A name pasted into the name box before names were
// checked could carry a tab or a line break. No writer puts any other control
// character there: NUL above all, which a file that a crash left zero-filled
// holds.
bool nameField(std::string_view field) {
    return std::all_of(field.begin(), field.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r' ||
               c == platform::kNotInCodePage;
    });
}

// A number field: digits, blank-padded on either side.
bool numberField(std::string_view field) {
    return std::all_of(field.begin(), field.end(), [](char c) { return c == ' ' || (c >= '0' && c <= '9'); });
}

// The fields of a student record that both lists share.
bool studentRecord(std::string_view r) {
    return nameField(kStudentName.of(r)) && numberField(kStudentNumber.of(r)) && numberField(kStudentClass.of(r));
}

// A network password field: blanks, or the network tool's disguise of
// characters from A-Z and 0-9, the only ones the password box takes. Any
// other byte there (the zeros a crash leaves) would make a password that no
// student can type, and lock the student out without a word.
bool passwordField(std::string_view field) {
    const std::string plain = DecodeShiftedText(field);
    return std::all_of(plain.begin(), plain.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

bool networkStudentRecord(std::string_view r) { return studentRecord(r) && passwordField(kStudentPassword.of(r)); }

bool classRecord(std::string_view r) { return nameField(kClassName.of(r)) && numberField(kClassNumber.of(r)); }

// Other programs of the series write their own product codes into the same file.
bool sessionRecord(std::string_view r) {
    const std::string_view code = kSessionProduct.of(r);
    const bool codeShown = std::all_of(code.begin(), code.end(), [](char c) { return c >= ' ' && c <= '~'; });
    return codeShown && numberField(r.substr(kSessionClass.at));
}

// How the program offers to start each of its files afresh, and which
// backups are safe to restore, for the message of a damaged file. A student's
// results are tied to the list only by the number: a copy of one file taken
// before a student was added may give that number to someone else, so a copy
// of one file alone is safe only from after the last add; otherwise both
// files go back to one moment.
constexpr const char* kRecordsAfresh =
    ", or start afresh: \"Erase Records for All Students\" in the records manager empties it, and \"Erase All "
    "Students\" in the student roster empties it and the student list.\r\n\r\n"
    "Removing the damaged records loses nothing else. Restore a backup of this file alone only if no student has "
    "been added since it was taken (one added since may carry a number that holds results in the backup, and be "
    "shown them as their own); it loses the results saved since. Otherwise restore it and the student list "
    "(STUDENTS.DAT) from backups taken at the same moment, which loses the results saved and the changes to the "
    "list made since";
constexpr const char* kStudentsAfresh =
    ", or start afresh: \"Erase All Students\" in the student roster empties it and the records file.\r\n\r\n"
    "Removing the damaged records loses nothing else: the results of a student whose record is removed stay in the "
    "records file under their number, shown without a name, and no student added later is given that number while "
    "they are there. Restore a backup of this list alone only if no student has been added since it was taken (one "
    "it names may carry the number of a student added since, and be shown that student's results). Otherwise "
    "restore it and the records file (RECORDS.DAT) from backups taken at the same moment, which loses the results "
    "saved and the changes to the list made since";
// Mode 3 has no roster and no records manager, and its school keeps the
// network student list: only a mend or a backup of this file is offered.
constexpr const char* kNetworkRecordsAdvice =
    ".\r\n\r\n"
    "Removing the damaged records loses nothing else. Restoring a backup of this file loses the results saved since "
    "it was taken, and a result is tied to a student only by class and student number: a student given such a "
    "number since then would be shown the backup's results under it as their own. Restore one only if the school "
    "has given no student such a number since it was taken";

}  // namespace

std::string StudentNameOf(std::string_view studentRecord) { return NameField(studentRecord); }
int StudentNumberOf(std::string_view studentRecord) { return FieldValue(kStudentNumber.of(studentRecord)); }
int StudentClassOf(std::string_view studentRecord) { return FieldValue(kStudentClass.of(studentRecord)); }
int SessionStudentOf(std::string_view sessionRecord) { return FieldValue(kSessionStudent.of(sessionRecord)); }
bool NetworkStudentRecordWhole(std::string_view studentRecord) { return networkStudentRecord(studentRecord); }


namespace {

// The real entries of each file, by which a file is told from the program's
// other files: what its writers put there, not merely what its readers take.
// Fields that a crash zeroed are judged as blanks before these are asked.

// A results record as the program and the series' other programs write it:
// a product code of a letter and a digit ("K3", "D1", "T4"), then numbers,
// the date in digits. A name such as "S7" reads as a product code.
bool sessionEntry(std::string_view r) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const std::string_view date = r.substr(kSessionMonthDay.at, kSessionMonthDay.width + kSessionYear.width);
    return letter(r[0]) && digit(r[1]) && numberField(r.substr(kSessionProduct.width)) &&
           std::all_of(date.begin(), date.end(), digit);
}

// A name as people write one: something visible, and not the digits of a
// results record read out of its place.
bool nameOfAPerson(std::string_view field) {
    return field.find_first_not_of(' ') != std::string_view::npos &&
           std::count_if(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }) < 10;
}

// A student of either list: a name, a student number and a class.
bool studentEntry(std::string_view r) {
    return nameOfAPerson(kStudentName.of(r)) && numberField(kStudentNumber.of(r)) &&
           numberField(kStudentClass.of(r)) && StudentNumberOf(r) >= 1 && StudentClassOf(r) >= 1;
}

// A student of the stand-alone list, whose class the program writes "99":
// a record read a byte out of its place would pass for one otherwise.
bool standAloneStudentEntry(std::string_view r) { return studentEntry(r) && kStudentClass.of(r) == "99"; }

// A student of the network list, with a password as the network tool writes
// it, whoever reads the list: a record read a byte out of its place would
// pass for one otherwise.
bool networkStudentEntry(std::string_view r) { return studentEntry(r) && passwordField(kStudentPassword.of(r)); }

// A class: a name, as the school's tool writes it from its first character,
// and a class number. A class list read a few bytes out of its place would
// find a name of blanks and a number in the next class's name ("Class 2").
bool classEntry(std::string_view r) {
    return r[0] != ' ' && nameOfAPerson(kClassName.of(r)) && numberField(kClassNumber.of(r)) &&
           FieldValue(kClassNumber.of(r)) >= 1;
}

// Where each of the program's files is met under another's name, what it is
// and what the school can do. The student lists of the two modes share a
// name: a list copied from one installation to another, or named by path.
const char* const kOwnFileFromBackup = " Where this installation's own file belongs here, restore that from a backup.";

platform::RecordFile::Layout standAloneListLayout(bool underItsName) {
    return {kStudentRecordLength, kMaxStudents, studentRecord, standAloneStudentEntry,
            "the stand-alone student list of record-keeping mode 2",
            underItsName
                ? "A copy of the program installed in record-keeping mode 2 reads it, and mends it where it is "
                  "damaged. A school that moves from mode 2 to mode 3 writes the network student list in its place "
                  "(each student with a class number of CLASSES.DAT and a password, 31 bytes a record), as the "
                  "README's \"A data folder shared by several users\" says, keeping this list elsewhere for as long "
                  "as it is needed; where "
                  "this installation's own list belongs here, restore that from a backup."
                : "The program reads such a file only as STUDENTS.DAT of an installation in record-keeping mode 2." +
                      std::string(kOwnFileFromBackup)};
}

platform::RecordFile::Layout networkListLayout(bool underItsName) {
    return {kNetworkStudentRecordLength, kMaxNetworkStudents, networkStudentRecord, networkStudentEntry,
            "the network student list of record-keeping mode 3",
            underItsName ? "A copy of the program installed in record-keeping mode 3 reads it, and mends it where it "
                           "is damaged; where this installation's own list belongs here, restore that from a backup."
                         : "The program reads such a file only as STUDENTS.DAT of an installation in record-keeping "
                           "mode 3." + std::string(kOwnFileFromBackup)};
}

platform::RecordFile::Layout classListLayout() {
    return {kClassRecordLength, kMaxClasses, classRecord, classEntry, "the class list of record-keeping mode 3",
            "The program reads such a file only as CLASSES.DAT of an installation in record-keeping mode 3." +
                std::string(kOwnFileFromBackup)};
}

platform::RecordFile::Layout resultsLayout() {
    return {kSessionRecordLength, kMaxSessionRecords, sessionRecord, sessionEntry, "a results file",
            "The program reads such a file only as RECORDS.DAT." + std::string(kOwnFileFromBackup)};
}

platform::RecordFile networkStudents(const std::string& folder, platform::RecordFile::RecordCheck holds) {
    return platform::RecordFile(folder, "STUDENTS.DAT", kNetworkStudentRecordLength, kMaxNetworkStudents, holds)
        .identifiedBy(networkStudentEntry, "the network student list of this installation",
                      {standAloneListLayout(true), classListLayout(), resultsLayout()});
}
}  // namespace

platform::RecordFile sessionRecordsFile(const std::string& folder, int recordMode) {
    // Every reader takes a results record only where its fields are digits,
    // which no other file's records are: a whole file is this one.
    return platform::RecordFile(folder, "RECORDS.DAT", kSessionRecordLength, kMaxSessionRecords, sessionRecord,
                                recordMode == 3 ? kNetworkRecordsAdvice : kRecordsAfresh)
        .identifiedBy(sessionEntry, "the results file of this installation",
                      {recordMode == 3 ? networkListLayout(false) : standAloneListLayout(false), 
                       recordMode == 3 ? standAloneListLayout(false) : networkListLayout(false), classListLayout()},
                      false);
}

platform::RecordFile studentsFile(const std::string& folder) {
    return platform::RecordFile(folder, "STUDENTS.DAT", kStudentRecordLength, kMaxStudents, studentRecord,
                                kStudentsAfresh)
        .identifiedBy(standAloneStudentEntry, "the stand-alone student list of this installation",
                      {networkListLayout(true), classListLayout(), resultsLayout()});
}

platform::RecordFile networkStudentsFile(const std::string& folder) {
    return networkStudents(folder, networkStudentRecord);
}

platform::RecordFile networkStudentsFileByName(const std::string& folder) {
    return networkStudents(folder, studentRecord);
}

platform::RecordFile classesFile(const std::string& folder) {
    return platform::RecordFile(folder, "CLASSES.DAT", kClassRecordLength, kMaxClasses, classRecord)
        .identifiedBy(classEntry, "the class list of this installation",
                      {networkListLayout(false), standAloneListLayout(false), resultsLayout()});
}

std::vector<platform::RecordFile> dataFilesOf(int recordMode, const std::string& folder) {
    if (recordMode == 2) return {studentsFile(folder), sessionRecordsFile(folder, 2)};
    if (recordMode == 3) return {classesFile(folder), networkStudentsFile(folder), sessionRecordsFile(folder, 3)};
    return {};
}

}  // namespace geo
