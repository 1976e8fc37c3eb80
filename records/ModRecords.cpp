#include "ModRecords.h"

#include "RecordFields.h"
#include "platform/Cp1252.h"
#include "platform/Vb.h"
#include "presentation/ProgramState.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace geo {

platform::RecordFile StudentFile() { return studentsFile(G.gDataPath); }
platform::RecordFile RecordsFile() { return sessionRecordsFile(G.gDataPath, G.gRecordMode); }

namespace {

std::vector<std::string> readStudents(platform::FileResult* result = nullptr) {
    auto read = StudentFile().readAll();
    if (result) *result = read;
    return std::move(read.records);
}

// Whether some student record of the number carries the name field.
bool listed(const std::vector<std::string>& students, const ListedStudent& student) {
    for (const std::string& r : students)
        if (StudentNumberOf(r) == student.number && StudentNameOf(r) == student.name) return true;
    return false;
}

platform::FileResult listChanged(const ListedStudent& student) {
    return {platform::FileError::Failed,
            "The student list has changed since it was shown: " + vb::RTrim(student.name) +
                " is no longer listed under that number (another copy of the program has deleted or renamed the "
                "student). Nothing was changed; the list has been read again."};
}

// Rewrites the file without the records of one student number, in order.
platform::FileResult removeStudent(const platform::RecordFile& file, int (*numberOf)(std::string_view), int student) {
    return file.update([&](std::vector<std::string> records) {
        std::vector<std::string> kept;
        for (std::string& r : records)
            if (numberOf(r) != student) kept.push_back(std::move(r));
        return kept;
    });
}

}  // namespace

// --- student file

std::string MakeStudentRecord(std::string_view name, int number) {
    return PadField(name, kStudentName.width) + PadField(std::to_string(number), kStudentNumber.width) +
           PadField("99", kStudentClass.width);
}

bool StudentNumberInUse(int number) {
    for (const std::string& r : readStudents())
        if (StudentNumberOf(r) == number) return true;
    return false;
}

std::string GetStudentName(int number) {
    for (const std::string& r : readStudents())
        if (StudentNumberOf(r) == number) return StudentNameOf(r);
    return {};
}

namespace {

// By number: whether RECORDS.DAT holds results under it. A number given to a
// new student must hold none, also where the files are not as the program
// left them (a student's record removed by hand, an older list restored from
// a backup): the results stay with the number, and no new student inherits
// them. While the file is damaged, no number is sure to hold none: a damaged
// record may carry any number, and a backup that mends the file brings it back
// whole.
platform::FileResult numbersWithResults(std::vector<bool>& withResults) {
    withResults.assign(kMaxStudentNumber + 1, false);
    platform::FileResult read = RecordsFile().readEach([&](std::string_view r) {
        if (int n = SessionStudentOf(r); n >= 1 && n <= kMaxStudentNumber) withResults[static_cast<size_t>(n)] = true;
    });
    if (read) return {};
    const char* why = read.error == platform::FileError::Damaged ? kRecordsDamagedForAdd : kRecordsUnreadableForAdd;
    return {read.error, std::string(why) + "\r\n\r\n" + read.message};
}

// The smallest number that no student carries and under which no results
// lie, or 0 with why there is none.
int firstFreeNumber(const std::vector<std::string>& students, const std::vector<bool>& withResults,
                    platform::FileResult& why) {
    std::vector<bool> listed(kMaxStudentNumber + 1, false);
    for (const std::string& r : students)
        if (int n = StudentNumberOf(r); n >= 1 && n <= kMaxStudentNumber) listed[static_cast<size_t>(n)] = true;
    for (int n = 1; n <= kMaxStudentNumber; ++n)
        if (!listed[static_cast<size_t>(n)] && !withResults[static_cast<size_t>(n)]) return n;
    const bool full = std::count(listed.begin(), listed.end(), true) == kMaxStudentNumber;
    why = {platform::FileError::Failed, full ? kStudentListFull : kNumbersHoldResults};
    return 0;
}

}  // namespace

platform::FileResult StudentAddRefusal() {
    platform::FileResult read;
    const std::vector<std::string> students = readStudents(&read);
    if (!read) return read;
    std::vector<bool> withResults;
    if (auto results = numbersWithResults(withResults); !results) return results;
    platform::FileResult why;
    firstFreeNumber(students, withResults, why);
    return why;
}

std::string StudentListEntry(std::string_view studentRecord) {
    return StudentNameOf(studentRecord) + std::string(kEntryGap, ' ') + std::string(kStudentNumber.of(studentRecord));
}

int EntryNumber(std::string_view entry) {
    // Student and class entries both end in their number field.
    static_assert(kClassNumber.width == kStudentNumber.width);
    constexpr std::size_t width = kStudentNumber.width;
    return FieldValue(entry.size() >= width ? entry.substr(entry.size() - width) : entry);
}

std::vector<std::string> ReadStudentEntries(platform::FileResult* result) {
    std::vector<std::string> entries;
    for (const std::string& r : readStudents(result)) entries.push_back(StudentListEntry(r));
    return entries;
}

namespace {

bool isControl(unsigned char c) {
    // The code page leaves 81, 8D, 8F, 90 and 9D unassigned: they read as control characters.
    return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// Blank, no-break space and soft hyphen leave no mark.
bool isVisible(unsigned char c) { return !isControl(c) && c != ' ' && c != 0xA0 && c != 0xAD; }

}  // namespace

std::string StudentNameProblem(std::string_view name) {
    if (name.find(platform::kNotInCodePage) != std::string_view::npos) {
        std::string letters;
        for (const std::string& letter : platform::charactersNotInCodePage(name))
            letters += (letters.empty() ? "" : " ") + letter;
        return "This name has letters that the student file cannot store" +
               (letters.empty() ? std::string() : " (" + letters + ")") +
               ": it keeps the letters of Western European languages only. Please type the name with those "
               "letters.";
    }
    for (char c : name)
        if (isControl(static_cast<unsigned char>(c)))
            return "A student's name cannot hold a tab, a line break or another control character. Please type "
                   "the name again.";
    for (char c : kStudentName.of(name))
        if (isVisible(static_cast<unsigned char>(c))) return {};
    return "This name would not show in the student list: its first " + std::to_string(kStudentName.width) +
           " characters, which are all that is kept, hold only blank space. Please type the name again.";
}

platform::FileResult FileAddStudent(std::string_view studentnam) {
    if (std::string problem = StudentNameProblem(studentnam); !problem.empty())
        return {platform::FileError::Failed, problem};
    // Read before the list's lock: while a number is not listed, no copy
    // appends results under it, so none can come between this read and the add.
    std::vector<bool> withResults;
    if (auto results = numbersWithResults(withResults); !results) return results;
    platform::FileResult why;
    // The number is chosen under the same lock as the write, so that two
    // copies adding at once cannot give two students one number.
    auto result = StudentFile().update([&](std::vector<std::string> students) -> std::optional<std::vector<std::string>> {
        int number = firstFreeNumber(students, withResults, why);
        if (number == 0) return std::nullopt;
        students.push_back(MakeStudentRecord(studentnam, number));
        return students;
    });
    return result ? why : result;
}

platform::FileResult FileListStudentAgain(const ListedStudent& student) {
    // The name was one of the list's own records: it is written back as it was.
    const std::string name = vb::RTrim(student.name), number = std::to_string(student.number);
    platform::FileResult why;
    // Under the list's lock, as an add: another copy listing the student again
    // at the same time, or adding someone under the number, is seen here.
    auto result = StudentFile().update([&](std::vector<std::string> students) -> std::optional<std::vector<std::string>> {
        if (listed(students, student)) return std::nullopt;
        for (const std::string& r : students)
            if (StudentNumberOf(r) == student.number) {
                why = {platform::FileError::Failed,
                       name + " could not be listed again under number " + number + ": the student list now gives "
                       "that number to " + vb::RTrim(StudentNameOf(r)) + "."};
                return std::nullopt;
            }
        if (students.size() >= static_cast<std::size_t>(kMaxStudents)) {
            why = {platform::FileError::Failed,
                   name + " could not be listed again under number " + number + ": " + kStudentListFull};
            return std::nullopt;
        }
        students.push_back(MakeStudentRecord(student.name, student.number));
        return students;
    });
    return result ? why : result;
}

platform::FileResult FileDeleteStudent(int studentnum, int deletecase) {
    if (deletecase == 2) return StudentFile().replaceAll({});
    if (deletecase != 1) return {};
    return removeStudent(StudentFile(), StudentNumberOf, studentnum);
}

namespace {
platform::FileResult editStudent(int studentnum, std::string_view Newstudentnam, const ListedStudent* shown) {
    if (std::string problem = StudentNameProblem(Newstudentnam); !problem.empty())
        return {platform::FileError::Failed, problem};
    bool changed = false;
    auto result = StudentFile().update([&](std::vector<std::string> students) -> std::optional<std::vector<std::string>> {
        if (shown && !listed(students, *shown)) {
            changed = true;
            return std::nullopt;
        }
        for (std::string& r : students)
            if (StudentNumberOf(r) == studentnum)
                r.replace(kStudentName.at, kStudentName.width, PadField(Newstudentnam, kStudentName.width));
        return students;
    });
    if (result && changed) return listChanged(*shown);
    return result;
}

// Removes the records that `removeRecord` picks and then the students that
// `removeStudent` picks, both files held throughout (see
// FileDeleteStudentAndRecords). A change that empties both files is made on
// damaged files too.
platform::FileResult removeWithRecords(const std::function<bool(std::string_view)>& removeStudent,
                                       const std::function<bool(std::string_view)>& removeRecord,
                                       const ListedStudent* shown,
                                       platform::RecordFile::HoldFor purpose = platform::RecordFile::HoldFor::Change) {
    platform::HeldFile records, students;
    if (auto held = RecordsFile().hold(records, purpose); !held) return held;
    if (auto held = StudentFile().hold(students, purpose); !held) return held;
    if (shown && !listed(students.records(), *shown)) return listChanged(*shown);
    std::erase_if(students.records(), removeStudent);
    // A list that the change would leave unreadable keeps both files as they are.
    if (auto refused = students.wouldRefuse(students.records()); !refused) return refused;
    std::erase_if(records.records(), removeRecord);
    if (auto erased = records.replace(records.records()); !erased) return erased;
    if (auto removed = students.replace(students.records()); !removed)
        return {removed.error, "The student's records were erased, but the student could not be removed from the list: " +
                                   removed.message};
    return {};
}
}  // namespace

platform::FileResult FileEditStudent(int studentnum, std::string_view Newstudentnam) {
    return editStudent(studentnum, Newstudentnam, nullptr);
}

ListedStudent ListedStudentOf(std::string_view entry) { return {EntryNumber(entry), NameField(entry)}; }

platform::FileResult FileEditStudent(const ListedStudent& student, std::string_view Newstudentnam) {
    return editStudent(student.number, Newstudentnam, &student);
}

platform::FileResult FileDeleteStudentAndRecords(const ListedStudent& student) {
    return removeWithRecords([&](std::string_view r) { return StudentNumberOf(r) == student.number; },
                             [&](std::string_view r) { return SessionStudentOf(r) == student.number; }, &student);
}

platform::FileResult FileDeleteAllStudentsAndRecords() {
    auto all = [](std::string_view) { return true; };
    return removeWithRecords(all, all, nullptr, platform::RecordFile::HoldFor::Emptying);
}

// --- records file

platform::FileResult FileEraseRecords(int studentnum, int kase) {
    if (kase == 2) return RecordsFile().replaceAll({});
    if (kase != 1) return {};
    return removeStudent(RecordsFile(), SessionStudentOf, studentnum);
}

platform::FileResult FileEraseRecords(const ListedStudent& student) {
    platform::FileResult read;
    bool changed = false;
    auto result = RecordsFile().update([&](std::vector<std::string> records) -> std::optional<std::vector<std::string>> {
        // Under this lock no copy can delete the student, which frees the number.
        // The intact students of a damaged list still show who is listed.
        const std::vector<std::string> students = readStudents(&read);
        if (!read.readable()) return std::nullopt;
        if (!listed(students, student)) {
            changed = true;
            return std::nullopt;
        }
        std::erase_if(records, [&](const std::string& r) { return SessionStudentOf(r) == student.number; });
        return records;
    });
    if (!read.readable()) return read;
    if (result && changed) return read ? listChanged(student) : read;
    return result;
}

}  // namespace geo
