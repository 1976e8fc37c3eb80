#include "ModRecords.h"

#include "LessonTitles.h"
#include "RecordFields.h"
#include "presentation/ProgramState.h"

#include <algorithm>
#include <map>
#include <utility>

namespace geo {

platform::RecordFile StudentFile() { return {G.gDataPath, "STUDENTS.DAT", kStudentRecordLength, kMaxStudentNumber}; }
platform::RecordFile RecordsFile() { return {G.gDataPath, "RECORDS.DAT", kSessionRecordLength}; }

namespace {

int studentNumberOf(std::string_view studentRecord) { return FieldValue(studentRecord.substr(21, 2)); }
int sessionStudentOf(std::string_view sessionRecord) { return FieldValue(sessionRecord.substr(4, 2)); }

std::vector<std::string> readStudents(platform::FileResult* result = nullptr) {
    auto read = StudentFile().readAll();
    if (result) *result = read;
    return std::move(read.records);
}

std::string leftNumber(int n, int width) { return PadField(std::to_string(n), width); }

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
    return PadField(name, 21) + PadField(std::to_string(number), 2) + PadField("99", 2);
}

bool StudentNumberInUse(int number) {
    for (const std::string& r : readStudents())
        if (studentNumberOf(r) == number) return true;
    return false;
}

std::string GetStudentName(int number) {
    for (const std::string& r : readStudents())
        if (studentNumberOf(r) == number) return NameField(r);
    return {};
}

namespace {
int firstFreeNumber(const std::vector<std::string>& students) {
    std::vector<bool> used(kMaxStudentNumber + 2, false);
    for (const std::string& r : students)
        if (int n = studentNumberOf(r); n >= 1 && n <= kMaxStudentNumber) used[static_cast<size_t>(n)] = true;
    for (int n = 1; n <= kMaxStudentNumber; ++n)
        if (!used[static_cast<size_t>(n)]) return n;
    return 0;
}
}  // namespace

int NewStudentNumber() { return firstFreeNumber(readStudents()); }

std::string StudentListEntry(std::string_view studentRecord) {
    return NameField(studentRecord) + std::string(100, ' ') + std::string(studentRecord.substr(21, 2));
}

int EntryNumber(std::string_view entry) {
    return FieldValue(entry.size() >= 2 ? entry.substr(entry.size() - 2) : entry);
}

std::vector<std::string> ReadStudentEntries(platform::FileResult* result) {
    std::vector<std::string> entries;
    for (const std::string& r : readStudents(result)) entries.push_back(StudentListEntry(r));
    return entries;
}

platform::FileResult FileAddStudent(std::string_view studentnam) {
    bool full = false;
    // The number is chosen under the same lock as the write, so that two
    // copies adding at once cannot give two students one number.
    auto result = StudentFile().update([&](std::vector<std::string> students) {
        int number = firstFreeNumber(students);
        if (number == 0)
            full = true;
        else
            students.push_back(MakeStudentRecord(studentnam, number));
        return students;
    });
    if (result && full)
        return {platform::FileError::Failed,
                "The student list is full: it holds at most 99 students. Delete a student before adding another."};
    return result;
}

platform::FileResult FileDeleteStudent(int studentnum, int deletecase) {
    if (deletecase == 2) return StudentFile().replaceAll({});
    if (deletecase != 1) return {};
    return removeStudent(StudentFile(), studentNumberOf, studentnum);
}

platform::FileResult FileEditStudent(int studentnum, std::string_view Newstudentnam) {
    return StudentFile().update([&](std::vector<std::string> students) {
        for (std::string& r : students)
            if (studentNumberOf(r) == studentnum) r.replace(0, 21, PadField(Newstudentnam, 21));
        return students;
    });
}

// --- records file

platform::FileResult FileEraseRecords(int studentnum, int kase) {
    if (kase == 2) return RecordsFile().replaceAll({});
    if (kase != 1) return {};
    return removeStudent(RecordsFile(), sessionStudentOf, studentnum);
}

std::string MakeRecordLine(std::string_view sessionRecord, std::string_view name) {
    std::string r = PadField(sessionRecord, kSessionRecordLength);
    if (r.compare(0, 2, "T4") == 0) r.replace(0, 2, "K7");
    return PadField(name, 21) + r.substr(10, 2) + r.substr(6, 4) + r.substr(0, 2) + r.substr(12, 13);
}

int RecordPercent(int attempted, int correct) {
    if (attempted == 0) return 100;
    // Whole-number arithmetic for floor(c * 100 / a + 0.5): halves round up.
    return (correct * 200 + attempted) / (attempted * 2);
}

std::string GradeLetter(int attempted, int percent) {
    if (attempted < 5) return " ";
    if (percent >= 90) return "A";
    if (percent >= 80) return "B";
    if (percent >= 70) return "C";
    return "D";
}

namespace {

struct LineParts {
    std::string name, date, title;
    int attempted, correct, minutes, percent;
    std::string grade;
};

// Both listings give a lesson title 22 characters; a longer one is cut after
// its last whole word that fits, unless its first word alone is longer.
constexpr std::size_t kTitleColumn = 22;
std::string fitTitle(const std::string& title) {
    if (title.size() <= kTitleColumn || title[kTitleColumn] == ' ') return title.substr(0, kTitleColumn);
    const auto lastBlank = title.find_last_of(' ', kTitleColumn - 1);
    const auto end = title.find_last_not_of(' ', lastBlank == std::string::npos ? 0 : lastBlank);
    if (lastBlank == std::string::npos || end == std::string::npos) return title.substr(0, kTitleColumn);
    return title.substr(0, end + 1);
}

LineParts decode(std::string_view lineText) {
    std::string line = PadField(lineText, 42);
    LineParts p;
    p.name = line.substr(0, 21);
    p.date = line.substr(23, 4) + line.substr(21, 2);
    p.title = fitTitle(GetLessonName(line.substr(27, 2), line.substr(29, 2), line.substr(31, 2)));
    p.attempted = FieldValue(line.substr(33, 3));
    p.correct = FieldValue(line.substr(36, 3));
    p.minutes = FieldValue(line.substr(39, 3));
    p.percent = RecordPercent(p.attempted, p.correct);
    p.grade = GradeLetter(p.attempted, p.percent);
    return p;
}

}  // namespace

std::string FormatDisplayLine(std::string_view line) {
    LineParts p = decode(line);
    // A name keeps one blank before the date, however long it is.
    return PadField(PadField(p.name, 17), 18) + PadField(p.date, 7) + PadField(p.title, 22) + " " + leftNumber(p.attempted, 5) +
           leftNumber(p.correct, 5) + leftNumber(p.percent, 5) + p.grade + "  " + leftNumber(p.minutes, 5);
}

std::string FormatPrintLine(std::string_view line) {
    LineParts p = decode(line);
    return PadField(p.name + " ", 22) + PadField(p.date, 7) + PadField(p.title, 22) + leftNumber(p.attempted, 4) +
           leftNumber(p.correct, 4) + leftNumber(p.percent, 4) + p.grade + "  " + leftNumber(p.minutes, 4);
}

std::string MakeSortKey(int sortBy, std::string_view lineText) {
    std::string line = PadField(lineText, 42);
    std::string name = line.substr(0, 21), yy = line.substr(21, 2), mmdd = line.substr(23, 4);
    switch (sortBy) {
    case 2: {
        // The percent as shown, right-aligned, so that the list reads in order.
        std::string percent =
            std::to_string(RecordPercent(FieldValue(line.substr(33, 3)), FieldValue(line.substr(36, 3))));
        if (percent.size() < 3) percent.insert(0, 3 - percent.size(), ' ');
        return percent + name + yy + mmdd;
    }
    case 3:
        return yy + mmdd + name;
    case 4:
        return GetLessonName(line.substr(27, 2), line.substr(29, 2), line.substr(31, 2)) + name + yy + mmdd;
    default:
        return name + yy + mmdd;
    }
}

namespace {

// Counts marked positions; finds the position of the r-th marked one.
class PositionCounts {
public:
    explicit PositionCounts(size_t size) : tree_(size + 1, 0) {}
    void add(size_t position, int amount) {
        for (size_t i = position + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += amount;
    }
    int before(size_t position) const {
        int sum = 0;
        for (size_t i = position; i > 0; i -= i & (~i + 1)) sum += tree_[i];
        return sum;
    }
    size_t findRank(int rank) const {
        size_t position = 0, step = 1;
        while (step * 2 < tree_.size()) step *= 2;
        for (; step > 0; step /= 2)
            if (position + step < tree_.size() && tree_[position + step] <= rank) {
                position += step;
                rank -= tree_[position];
            }
        return position;
    }

private:
    std::vector<int> tree_;
};

// Where each of a run of equal keys ends under the exchange sort. Only the
// entries that sort before them move them: while such entries are left, a
// pass that starts at one of the equal entries carries it to the next of
// those entries, so the run of equal entries at the front turns by one for
// each of them met. between[j] counts them after the j-th equal entry and
// before the next; the turns are undone from the last entry back.
std::vector<size_t> equalKeySlots(const std::vector<int>& between) {
    size_t count = between.size();
    std::vector<size_t> slotOf(count);
    PositionCounts freeSlots(count);
    for (size_t i = 0; i < count; ++i) freeSlots.add(i, 1);
    size_t start = 0;
    for (size_t size = count; size > 0; --size) {
        start = (start + size - static_cast<size_t>(between[size - 1]) % size) % size;
        size_t rank = (start + size - 1) % size;
        size_t slot = freeSlots.findRank(static_cast<int>(rank));
        freeSlots.add(slot, -1);
        slotOf[size - 1] = slot;
        if (start > 0) --start;
    }
    return slotOf;
}

}  // namespace

void SortRecordList(std::vector<std::string>& keys, std::vector<std::string>& lines, int direction) {
    // Gives the order of the old exchange sort, equal keys included, which
    // displays and printouts have always shown.
    if (direction != 1 && direction != 2) return;
    size_t count = std::min(keys.size(), lines.size());
    auto before = [&](size_t a, size_t b) { return direction == 1 ? keys[a] < keys[b] : keys[b] < keys[a]; };
    std::vector<size_t> byKey(count);
    for (size_t i = 0; i < count; ++i) byKey[i] = i;
    std::stable_sort(byKey.begin(), byKey.end(), before);

    std::vector<size_t> order(count);
    PositionCounts earlier(count);  // positions of the keys that sort before the current run
    for (size_t first = 0; first < count;) {
        size_t last = first + 1;
        while (last < count && !before(byKey[first], byKey[last])) ++last;
        std::vector<int> between(last - first);
        for (size_t k = first; k < last; ++k) {
            size_t end = k + 1 < last ? byKey[k + 1] : count;
            between[k - first] = earlier.before(end) - earlier.before(byKey[k] + 1);
        }
        std::vector<size_t> slotOf = equalKeySlots(between);
        for (size_t k = first; k < last; ++k) {
            order[first + slotOf[k - first]] = byKey[k];
            earlier.add(byKey[k], 1);
        }
        first = last;
    }

    std::vector<std::string> sortedKeys(count), sortedLines(count);
    for (size_t i = 0; i < count; ++i) {
        sortedKeys[i] = std::move(keys[order[i]]);
        sortedLines[i] = std::move(lines[order[i]]);
    }
    std::move(sortedKeys.begin(), sortedKeys.end(), keys.begin());
    std::move(sortedLines.begin(), sortedLines.end(), lines.begin());
}

platform::FileResult GatherRecords(int student, bool wholeLineKeys) {
    G.RecordLines.clear();
    G.SortKeys.clear();
    G.RecordCount = 0;
    auto read = RecordsFile().readAll();
    if (!read) return read;
    std::map<int, std::string> names;  // the student file read once, not once a record
    for (const std::string& r : readStudents()) names.try_emplace(studentNumberOf(r), NameField(r));
    for (const std::string& r : read.records) {
        int n = sessionStudentOf(r);
        if (student != -1 && n != student) continue;
        auto found = names.find(n);
        std::string line = MakeRecordLine(r, found == names.end() ? std::string() : found->second);
        G.SortKeys.push_back(wholeLineKeys ? line : MakeSortKey(G.SortBy, line));
        G.RecordLines.push_back(std::move(line));
    }
    G.RecordCount = static_cast<int>(G.RecordLines.size());
    SortRecordList(G.SortKeys, G.RecordLines, G.SortDir);
    return {};
}

}  // namespace geo
