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

platform::RecordFile sessionRecordsFile(const std::string& folder, int recordMode) {
    return {folder, "RECORDS.DAT", kSessionRecordLength, kMaxSessionRecords, sessionRecord,
            recordMode == 3 ? kNetworkRecordsAdvice : kRecordsAfresh};
}

namespace {
// A listed student: an intact record whose number and class are given, as
// those of a list read out of step with its records seldom are.
bool listedStudent(std::string_view r) {
    return studentRecord(r) && StudentNumberOf(r) >= 1 && StudentClassOf(r) >= 1;
}
bool listedNetworkStudent(std::string_view r) { return listedStudent(r) && networkStudentRecord(r); }

// The student list of each mode has a name of the other's: a list copied from
// one installation to another, or named by path, is told apart by its layout.
const platform::RecordFile::OtherLayout kNetworkListLayout{
    kNetworkStudentRecordLength, kMaxNetworkStudents, listedNetworkStudent, listedStudent, 3,
    "the network student list of record-keeping mode 3", "the stand-alone student list of this installation"};
const platform::RecordFile::OtherLayout kStandAloneListLayout{
    kStudentRecordLength, kMaxStudents, listedStudent, listedNetworkStudent, 2,
    "the stand-alone student list of record-keeping mode 2", "the network student list of this installation"};

platform::RecordFile networkStudents(const std::string& folder, platform::RecordFile::RecordCheck holds) {
    return platform::RecordFile(folder, "STUDENTS.DAT", kNetworkStudentRecordLength, kMaxNetworkStudents, holds)
        .withOtherLayout(kStandAloneListLayout);
}
}  // namespace

platform::RecordFile studentsFile(const std::string& folder) {
    return platform::RecordFile(folder, "STUDENTS.DAT", kStudentRecordLength, kMaxStudents, studentRecord,
                                kStudentsAfresh)
        .withOtherLayout(kNetworkListLayout);
}

platform::RecordFile networkStudentsFile(const std::string& folder) {
    return networkStudents(folder, networkStudentRecord);
}

platform::RecordFile networkStudentsFileByName(const std::string& folder) {
    return networkStudents(folder, studentRecord);
}

platform::RecordFile classesFile(const std::string& folder) {
    return {folder, "CLASSES.DAT", kClassRecordLength, kMaxClasses, classRecord};
}

std::vector<platform::RecordFile> dataFilesOf(int recordMode, const std::string& folder) {
    if (recordMode == 2) return {studentsFile(folder), sessionRecordsFile(folder, 2)};
    if (recordMode == 3) return {classesFile(folder), networkStudentsFile(folder), sessionRecordsFile(folder, 3)};
    return {};
}

}  // namespace geo
