#include "DataFiles.h"

#include "RecordFields.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <climits>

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

bool visible(std::string_view field) { return field.find_first_not_of(' ') != std::string_view::npos; }

// A number field that names someone: digits, blank-padded, worth 1 or more.
bool numberOfSomeone(std::string_view field) { return numberField(field) && FieldValue(field) >= 1; }

// The fields of a student record that both lists share: no writer of either
// leaves a name of blanks, a student without a number or one without a class.
bool studentRecord(std::string_view r) {
    return nameField(kStudentName.of(r)) && visible(kStudentName.of(r)) && numberOfSomeone(kStudentNumber.of(r)) &&
           numberOfSomeone(kStudentClass.of(r));
}

// A student of the stand-alone list, whose class only the program writes: 99.
bool standAloneStudentRecord(std::string_view r) { return studentRecord(r) && kStudentClass.of(r) == "99"; }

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

// A class of the school's tool: a name and a number.
bool classRecord(std::string_view r) {
    return nameField(kClassName.of(r)) && visible(kClassName.of(r)) && numberOfSomeone(kClassNumber.of(r));
}

// Other programs of the series write their own product codes into the same file.
bool sessionRecord(std::string_view r) {
    // Read from the end: where records are looked for among other bytes, the
    // last is most often not a digit.
    for (size_t i = r.size(); i-- > kSessionClass.at;)
        if (!(r[i] == ' ' || (r[i] >= '0' && r[i] <= '9'))) return false;
    const std::string_view code = kSessionProduct.of(r);
    return std::all_of(code.begin(), code.end(), [](char c) { return c >= ' ' && c <= '~'; });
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
bool StudentRecordWholeByName(std::string_view r, int recordMode) {
    return recordMode == 3 ? studentRecord(r) : standAloneStudentRecord(r);
}

StudentRecordRemains StudentRecordRemainsOf(std::string_view r) {
    StudentRecordRemains remains;
    if (r.size() < kStudentClass.at + kStudentClass.width) return remains;
    const std::string_view name = kStudentName.of(r);
    const bool legible = std::all_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u != 0x7F && c != platform::kNotInCodePage;
    });
    if (legible && visible(name)) remains.name = std::string(name);
    if (numberOfSomeone(kStudentNumber.of(r))) remains.number = FieldValue(kStudentNumber.of(r));
    if (numberOfSomeone(kStudentClass.of(r))) remains.cls = FieldValue(kStudentClass.of(r));
    return remains;
}


namespace {

// The real entries of each file, by which a file is told from the program's
// others and a piece between its records is found: every form in which its
// writers write each field.
enum class Holds {
    Name,            // a name: text padded with blanks, no control character (see nameShape)
    Number,          // 1 to 99: "7 ", " 7" or "07"
    Ninety9,         // "99", the stand-alone class
    Password,        // blanks, or the disguise of up to six letters or digits with blanks before or after
    ProductCode,     // a letter and a digit ("K3", "D1", "T4")
    MonthDay,        // a month 01-12 and a day 01-31
    Digits,          // the year
    DigitsOrBlanks,  // numbers that some programs of the series pad with blanks
    Anything,        // bytes nobody reads
};
struct FieldRule {
    RecordField field;
    Holds holds;
};
constexpr FieldRule kStandAloneEntry[] = {
    {kStudentName, Holds::Name}, {kStudentNumber, Holds::Number}, {kStudentClass, Holds::Ninety9}};
constexpr FieldRule kNetworkEntry[] = {{kStudentName, Holds::Name},
                                       {kStudentNumber, Holds::Number},
                                       {kStudentClass, Holds::Number},
                                       {kStudentPassword, Holds::Password}};
constexpr FieldRule kClassEntry[] = {{kClassName, Holds::Name},
                                     {{kClassName.width, kClassNumber.at - kClassName.width}, Holds::Anything},
                                     {kClassNumber, Holds::Number}};
constexpr FieldRule kSessionEntry[] = {
    {kSessionProduct, Holds::ProductCode},
    {{kSessionClass.at, kSessionMonthDay.at - kSessionClass.at}, Holds::DigitsOrBlanks},
    {kSessionMonthDay, Holds::MonthDay},
    {kSessionYear, Holds::Digits},
    {{kSessionKind.at, kSessionRecordLength - kSessionKind.at}, Holds::DigitsOrBlanks}};

bool digit(char c) { return c >= '0' && c <= '9'; }
bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// A character of the network tool's disguise: one of A-Z or 0-9, raised by 17.
bool disguised(char c) { return (c >= 'A' && c <= 'J') || (c >= 'R' && c <= 'k'); }

// A name is text, padded on the right with blanks: a few blanks inside, as
// typed, but after five in a row, or three before a digit, only the padding;
// and a name, not a number (at most nine digits). Bytes read out of their
// place seldom look so: the padding of one record and the number or the start
// of the next, or a results record's digits.
bool nameShape(std::string_view field) {
    int digits = 0, blanks = 0;
    bool padded = false, threeBlanks = false;
    for (const char c : field) {
        digits += digit(c) ? 1 : 0;
        if (c != ' ' && (padded || (threeBlanks && digit(c)))) return false;
        blanks = c == ' ' ? blanks + 1 : 0;
        padded = padded || blanks >= 5;
        threeBlanks = threeBlanks || blanks >= 3;
    }
    return digits <= 9;
}

// Whether a field holds what its writers write, or (`whole` false) its
// first bytes can begin that.
bool fieldHolds(Holds holds, std::string_view part, bool whole) {
    switch (holds) {
        case Holds::Name:
            return nameField(part) && nameShape(part) && (!whole || visible(part));
        case Holds::Number:
            if (!whole) return digit(part[0]) || part[0] == ' ';
            return numberOfSomeone(part);
        case Holds::Ninety9:
            return part == std::string_view("99").substr(0, part.size());
        case Holds::Password: {
            // Blanks, the disguised characters, blanks: nothing between them.
            size_t at = 0;
            while (at < part.size() && part[at] == ' ') ++at;
            while (at < part.size() && disguised(part[at])) ++at;
            while (at < part.size() && part[at] == ' ') ++at;
            return at == part.size();
        }
        case Holds::ProductCode:
            return letter(part[0]) && (part.size() < 2 || digit(part[1]));
        case Holds::MonthDay: {
            if (!std::all_of(part.begin(), part.end(), digit)) return false;
            const auto at = [&](size_t i) { return i < part.size() ? part[i] - '0' : -1; };
            const int m = at(0) * 10 + at(1), d = at(2) * 10 + at(3);
            return at(0) <= 1 && (at(1) < 0 || (m >= 1 && m <= 12)) && (at(2) < 0 || at(2) <= 3) &&
                   (at(3) < 0 || (d >= 1 && d <= 31));
        }
        case Holds::Digits:
            return std::all_of(part.begin(), part.end(), digit);
        case Holds::DigitsOrBlanks:
            return numberField(part);
        case Holds::Anything:
            return true;
    }
    return false;
}

// Whether bytes are an entry (`whole`), or can begin one.
template <size_t N>
bool entryOf(const FieldRule (&rules)[N], std::string_view bytes, bool whole) {
    // The short fields first: most places of damaged bytes fail there.
    for (const bool shortFields : {true, false})
        for (const FieldRule& rule : rules) {
            if (rule.field.at >= bytes.size() || (rule.field.width <= 6) != shortFields) continue;
            const std::string_view part = bytes.substr(rule.field.at, rule.field.width);
            if (!fieldHolds(rule.holds, part, whole || part.size() == rule.field.width)) return false;
        }
    return true;
}

template <const auto& Rules>
constexpr platform::RecordFile::EntryRules rulesOf(std::size_t shown) {
    return {[](std::string_view r) { return entryOf(Rules, r, true); },
            [](std::string_view b) { return entryOf(Rules, b, false); }, shown};
}

// A report shows of a piece the name it begins with, never a password.
constexpr platform::RecordFile::EntryRules kStandAloneRules = rulesOf<kStandAloneEntry>(kStudentName.width);
constexpr platform::RecordFile::EntryRules kNetworkRules = rulesOf<kNetworkEntry>(kStudentName.width);
constexpr platform::RecordFile::EntryRules kClassRules = rulesOf<kClassEntry>(kClassName.width);
constexpr platform::RecordFile::EntryRules kSessionRules = rulesOf<kSessionEntry>(kSessionRecordLength);

// Where each of the program's files is met under another's name, what it is
// and what the school can do. The student lists of the two modes share a
// name: a list copied from one installation to another, or named by path.
const char* const kOwnFileFromBackup = " Where this installation's own file belongs here, restore that from a backup.";

platform::RecordFile::Layout standAloneListLayout(bool underItsName) {
    return {kStudentRecordLength, kMaxStudents, standAloneStudentRecord, kStandAloneRules,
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
    return {kNetworkStudentRecordLength, kMaxNetworkStudents, networkStudentRecord, kNetworkRules,
            "the network student list of record-keeping mode 3",
            underItsName ? "A copy of the program installed in record-keeping mode 3 reads it, and mends it where it "
                           "is damaged; where this installation's own list belongs here, restore that from a backup."
                         : "The program reads such a file only as STUDENTS.DAT of an installation in record-keeping "
                           "mode 3." + std::string(kOwnFileFromBackup)};
}

platform::RecordFile::Layout classListLayout() {
    return {kClassRecordLength, kMaxClasses, classRecord, kClassRules, "the class list of record-keeping mode 3",
            "The program reads such a file only as CLASSES.DAT of an installation in record-keeping mode 3." +
                std::string(kOwnFileFromBackup)};
}

platform::RecordFile::Layout resultsLayout() {
    return {kSessionRecordLength, kMaxSessionRecords, sessionRecord, kSessionRules, "a results file",
            "The program reads such a file only as RECORDS.DAT." + std::string(kOwnFileFromBackup)};
}

// The school keeps the class list and the network student list with a tool
// of its own: where the program cannot mend them, that tool writes them again.
const char* const kSchoolsTool = "the school's tool that writes CLASSES.DAT and STUDENTS.DAT";

platform::RecordFile networkStudents(const std::string& folder, platform::RecordFile::RecordCheck holds) {
    return platform::RecordFile(folder, "STUDENTS.DAT", kNetworkStudentRecordLength, kMaxNetworkStudents, holds)
        .identifiedBy(kNetworkRules, "the network student list of this installation",
                      {standAloneListLayout(true), classListLayout(), resultsLayout()})
        .writtenBy(kSchoolsTool);
}
}  // namespace

platform::RecordFile sessionRecordsFile(const std::string& folder, int recordMode) {
    // Every reader takes a results record only where its fields are digits,
    // which no other file's records are: a whole file is this one.
    return platform::RecordFile(folder, "RECORDS.DAT", kSessionRecordLength, kMaxSessionRecords, sessionRecord,
                                recordMode == 3 ? kNetworkRecordsAdvice : kRecordsAfresh)
        .identifiedBy(kSessionRules, "the results file of this installation",
                      {recordMode == 3 ? networkListLayout(false) : standAloneListLayout(false), 
                       recordMode == 3 ? standAloneListLayout(false) : networkListLayout(false), classListLayout()},
                      false);
}

platform::RecordFile studentsFile(const std::string& folder) {
    return platform::RecordFile(folder, "STUDENTS.DAT", kStudentRecordLength, kMaxStudents, standAloneStudentRecord,
                                kStudentsAfresh)
        .identifiedBy(kStandAloneRules, "the stand-alone student list of this installation",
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
        .identifiedBy(kClassRules, "the class list of this installation",
                      {networkListLayout(false), standAloneListLayout(false), resultsLayout()})
        .writtenBy(kSchoolsTool);
}

std::vector<platform::RecordFile> dataFilesOf(int recordMode, const std::string& folder) {
    if (recordMode == 2) return {studentsFile(folder), sessionRecordsFile(folder, 2)};
    if (recordMode == 3) return {classesFile(folder), networkStudentsFile(folder), sessionRecordsFile(folder, 3)};
    return {};
}

}  // namespace geo
