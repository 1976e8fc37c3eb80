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
// others and a piece between its records is found: what its writers put in
// each field, not merely what its readers take.
enum class Holds {
    PersonName,        // a name padded with blanks: not blanks only, fewer than ten digits, none after padding
    ClassName,         // a person's name that starts at its first character
    StandAloneNumber,  // 1 to 99 without a leading zero, left-aligned ("5 ", "12")
    Number,            // a text of digits worth 1 or more, left-aligned ("5 ", "05", "12")
    NumberOnTheRight,  // the same, right-aligned (" 5", "05", "12")
    Ninety9,           // "99", the stand-alone class
    Password,          // the disguise of up to six letters or digits, then blanks
    ProductCode,       // a letter and a digit ("K3", "D1", "T4")
    Date,              // a date as a clock gives it: month 01-12, day 01-31, a two-digit year
    DigitsOrBlanks,    // numbers that some programs of the series pad with blanks
    Anything,          // bytes nobody reads
};
struct FieldRule {
    RecordField field;
    Holds holds;
};
constexpr FieldRule kStandAloneEntry[] = {
    {kStudentName, Holds::PersonName}, {kStudentNumber, Holds::StandAloneNumber}, {kStudentClass, Holds::Ninety9}};
constexpr FieldRule kNetworkEntry[] = {{kStudentName, Holds::PersonName},
                                       {kStudentNumber, Holds::Number},
                                       {kStudentClass, Holds::Number},
                                       {kStudentPassword, Holds::Password}};
constexpr FieldRule kClassEntry[] = {{kClassName, Holds::ClassName},
                                     {{kClassName.width, kClassNumber.at - kClassName.width}, Holds::Anything},
                                     {kClassNumber, Holds::Number}};
// The school's tools may pad numbers on the left; one tool writes a file.
constexpr FieldRule kNetworkEntryOnTheRight[] = {{kStudentName, Holds::PersonName},
                                                 {kStudentNumber, Holds::NumberOnTheRight},
                                                 {kStudentClass, Holds::NumberOnTheRight},
                                                 {kStudentPassword, Holds::Password}};
constexpr FieldRule kClassEntryOnTheRight[] = {
    {kClassName, Holds::ClassName},
    {{kClassName.width, kClassNumber.at - kClassName.width}, Holds::Anything},
    {kClassNumber, Holds::NumberOnTheRight}};
constexpr FieldRule kSessionEntry[] = {
    {kSessionProduct, Holds::ProductCode},
    {{kSessionClass.at, kSessionMonthDay.at - kSessionClass.at}, Holds::DigitsOrBlanks},
    {{kSessionMonthDay.at, kSessionMonthDay.width + kSessionYear.width}, Holds::Date},
    {{kSessionKind.at, kSessionRecordLength - kSessionKind.at}, Holds::DigitsOrBlanks}};

bool digit(char c) { return c >= '0' && c <= '9'; }
bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool nameCharacter(char c) {
    return static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r' || c == platform::kNotInCodePage;
}
// A character of the network tool's disguise: one of A-Z or 0-9, raised by 17.
bool disguised(char c) { return (c >= 'A' && c <= 'J') || (c >= 'R' && c <= 'k'); }

// How many bytes of a field (or of its first bytes, where `whole` is false)
// must change for it to hold what its writers write.
int changesIn(Holds holds, std::string_view part, bool whole) {
    const auto count = [&](auto bad) { return static_cast<int>(std::count_if(part.begin(), part.end(), bad)); };
    switch (holds) {
        case Holds::PersonName:
        case Holds::ClassName: {
            // One pass: names are most of a record's bytes.
            int digits = 0, changes = 0, blanks = 0;
            bool shows = false, padded = false, blanksBefore = false, paddingBeforeText = false;
            for (const char c : part) {
                digits += digit(c) ? 1 : 0;
                changes += nameCharacter(c) ? 0 : 1;
                shows = shows || c != ' ';
                // A name is padded on the right: blanks before text are the
                // padding of a record read out of its place where three or
                // more come before a digit (its number) or five before
                // anything; a name as typed may hold three or four.
                blanks = c == ' ' ? blanks + 1 : 0;
                if (static_cast<unsigned char>(c) > ' ' && (padded || (blanksBefore && digit(c))))
                    paddingBeforeText = true;
                blanksBefore = blanksBefore || blanks >= 3;
                padded = padded || blanks >= 5;
            }
            changes += std::max(0, digits - 9) + (paddingBeforeText ? 1 : 0);
            if (whole && !shows) ++changes;
            if (holds == Holds::ClassName && !part.empty() && part[0] == ' ') ++changes;
            return changes;
        }
        case Holds::StandAloneNumber:
            return (part[0] >= '1' && part[0] <= '9' ? 0 : 1) +
                   (part.size() > 1 && !(digit(part[1]) || part[1] == ' ') ? 1 : 0);
        case Holds::Number: {
            int changes = (digit(part[0]) ? 0 : 1) + (part.size() > 1 && !(digit(part[1]) || part[1] == ' ') ? 1 : 0);
            if (changes == 0 && whole && FieldValue(part) == 0) ++changes;
            return changes;
        }
        case Holds::NumberOnTheRight: {
            int changes = (digit(part[0]) || part[0] == ' ' ? 0 : 1) + (part.size() > 1 && !digit(part[1]) ? 1 : 0);
            if (changes == 0 && whole && FieldValue(part) == 0) ++changes;
            return changes;
        }
        case Holds::Ninety9:
            return count([](char c) { return c != '9'; });
        case Holds::Password: {
            // The best place for the blanks to start: the changes before it
            // and after it, as it moves on a byte at a time.
            int changes = count([](char c) { return c != ' '; }), best = changes;
            for (const char c : part) {
                changes += (disguised(c) ? 0 : 1) - (c != ' ' ? 1 : 0);
                best = std::min(best, changes);
            }
            return best;
        }
        case Holds::ProductCode:
            return (letter(part[0]) ? 0 : 1) + (part.size() > 1 && !digit(part[1]) ? 1 : 0);
        case Holds::Date: {
            // Bytes read out of their place or left by another program are
            // digits often enough, but seldom a date: only a month and a day
            // that a calendar has tell a results record's place. Judged a
            // digit at a time, so that the first bytes of one are judged too.
            int changes = count([](char c) { return !digit(c); });
            const auto at = [&](size_t i) { return i < part.size() && digit(part[i]) ? part[i] - '0' : -1; };
            const int m1 = at(0), m2 = at(1), d1 = at(2), d2 = at(3);
            if (m1 > 1 || (m1 >= 0 && m2 >= 0 && (m1 * 10 + m2 < 1 || m1 * 10 + m2 > 12))) ++changes;
            if (d1 > 3 || (d1 >= 0 && d2 >= 0 && (d1 * 10 + d2 < 1 || d1 * 10 + d2 > 31))) ++changes;
            return changes;
        }
        case Holds::DigitsOrBlanks:
            return count([](char c) { return !digit(c) && c != ' '; });
        case Holds::Anything:
            return 0;
    }
    return 0;
}

// How many of the first bytes of a name field can begin a name: up to a
// character no name holds, a tenth digit, or text after padding.
size_t nameStart(Holds holds, std::string_view part) {
    if (holds == Holds::ClassName && !part.empty() && part[0] == ' ') return 0;
    int digits = 0, blanks = 0;
    bool padded = false, blanksBefore = false;
    for (size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        digits += digit(c) ? 1 : 0;
        if (!nameCharacter(c) || digits > 9 ||
            (static_cast<unsigned char>(c) > ' ' && (padded || (blanksBefore && digit(c)))))
            return i;
        blanks = c == ' ' ? blanks + 1 : 0;
        blanksBefore = blanksBefore || blanks >= 3;
        padded = padded || blanks >= 5;
    }
    return part.size();
}

// The changes a record needs to be an entry, or the first bytes of one to
// begin an entry: those of the one field at fault, or, where more than one
// field is, more than a record has bytes.
template <size_t N>
int entryChanges(const FieldRule (&rules)[N], std::string_view bytes) {
    int changes = 0, fields = 0;
    const int many = static_cast<int>(bytes.size()) + 1;
    // Most places of a damaged file are far from an entry: the short fields
    // are looked at first, and past what is counted, the rest is not.
    constexpr size_t kShort = 6;
    for (const bool shortFields : {true, false})
        for (const FieldRule& rule : rules) {
            if (rule.field.at >= bytes.size() || (rule.field.width <= kShort) != shortFields) continue;
            const std::string_view part = bytes.substr(rule.field.at, rule.field.width);
            const int here = changesIn(rule.holds, part, part.size() == rule.field.width);
            changes += here;
            fields += here > 0 ? 1 : 0;
            if (fields > 1) return changes + many;
            if (changes > platform::RecordFile::EntryRules::kChangesCounted) return changes;
        }
    return changes;
}

// How many of the first bytes can begin an entry: the changes a field's
// first bytes need only grow as more of them are taken.
template <size_t N>
size_t entryBegins(const FieldRule (&rules)[N], std::string_view bytes) {
    for (const FieldRule& rule : rules) {
        if (rule.field.at >= bytes.size()) break;
        const std::string_view part = bytes.substr(rule.field.at, rule.field.width);
        if (changesIn(rule.holds, part, part.size() == rule.field.width) == 0) continue;
        if (rule.holds == Holds::PersonName || rule.holds == Holds::ClassName)
            return rule.field.at + nameStart(rule.holds, part);
        // The longest good start of the field, by doubling and halving.
        const auto goodStart = [&](size_t n) {
            return n == 0 || changesIn(rule.holds, part.substr(0, n), n == rule.field.width) == 0;
        };
        size_t good = 0, step = 1;
        while (good + step < part.size() && goodStart(good + step)) good += step, step *= 2;
        for (; step > 0; step /= 2)
            if (good + step < part.size() && goodStart(good + step)) good += step;
        return rule.field.at + good;
    }
    return bytes.size();
}

template <const auto& Rules>
constexpr platform::RecordFile::EntryRules rulesOf(int nearly, int doubt = 1,
                                                   const platform::RecordFile::EntryRules* otherWriters = nullptr,
                                                   bool damagedCastsDoubt = false,
                                                   int (*key)(std::string_view) = nullptr,
                                                   const char* keyIs = nullptr) {
    if (nearly > platform::RecordFile::EntryRules::kChangesCounted) throw "nearly is past what is counted";
    return {[](std::string_view r) { return entryChanges(Rules, r); },
            [](std::string_view b) { return entryBegins(Rules, b); }, nearly, doubt, otherWriters,
            damagedCastsDoubt, key, keyIs};
}

// A class list names each class once, by its number.
int classNumberOf(std::string_view r) {
    return numberField(kClassNumber.of(r)) ? static_cast<int>(FieldValue(kClassNumber.of(r))) : -1;
}

constexpr platform::RecordFile::EntryRules kStandAloneRules = rulesOf<kStandAloneEntry>(2);
constexpr platform::RecordFile::EntryRules kNetworkRulesOnTheRight = rulesOf<kNetworkEntryOnTheRight>(2);
constexpr platform::RecordFile::EntryRules kNetworkRules =
    rulesOf<kNetworkEntry>(2, 1, &kNetworkRulesOnTheRight);
// A class's five bytes that nobody reads take anything: a damaged class's
// tail and the bytes after it make a class all too easily.
constexpr platform::RecordFile::EntryRules kClassRulesOnTheRight =
    rulesOf<kClassEntryOnTheRight>(2, 1, nullptr, true, classNumberOf, "class number");
constexpr platform::RecordFile::EntryRules kClassRules =
    rulesOf<kClassEntry>(2, 1, &kClassRulesOnTheRight, true, classNumberOf, "class number");
// A results record of digits read a byte or two out of its place, or a
// piece with the start of the next, lacks a digit or two only: damage tells
// nothing of where a results record lies.
constexpr platform::RecordFile::EntryRules kSessionRules = rulesOf<kSessionEntry>(0);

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

platform::RecordFile networkStudents(const std::string& folder, platform::RecordFile::RecordCheck holds) {
    return platform::RecordFile(folder, "STUDENTS.DAT", kNetworkStudentRecordLength, kMaxNetworkStudents, holds)
        .identifiedBy(kNetworkRules, "the network student list of this installation",
                      {standAloneListLayout(true), classListLayout(), resultsLayout()});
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
                      {networkListLayout(false), standAloneListLayout(false), resultsLayout()});
}

std::vector<platform::RecordFile> dataFilesOf(int recordMode, const std::string& folder) {
    if (recordMode == 2) return {studentsFile(folder), sessionRecordsFile(folder, 2)};
    if (recordMode == 3) return {classesFile(folder), networkStudentsFile(folder), sessionRecordsFile(folder, 3)};
    return {};
}

}  // namespace geo
