#include "RecordLines.h"

#include "LessonTitles.h"
#include "ModRecords.h"
#include "NameOrder.h"
#include "RecordFields.h"
#include "presentation/ProgramState.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

// The records display's and the printout's lines: made from the records file
// and the student list, and sorted.
namespace geo {

namespace {

std::string leftNumber(int n, int width) { return PadField(std::to_string(n), width); }

// Writes the kRecordLineLength characters of a record line.
void writeRecordLine(char* line, std::string_view sessionRecord, std::string_view name) {
    std::fill(line, line + kRecordLineLength, ' ');
    name = kLineName.of(name);
    name.copy(line + kLineName.at, name.size());
    auto put = [&](RecordField to, RecordField from) {
        if (from.at < sessionRecord.size()) sessionRecord.substr(from.at, from.width).copy(line + to.at, to.width);
    };
    put(kLineYear, kSessionYear);
    put(kLineMonthDay, kSessionMonthDay);
    put(kLineProduct, kSessionProduct);
    put(kLineKind, kSessionKind);
    put(kLineType, kSessionType);
    put(kLineAttempted, kSessionAttempted);
    put(kLineCorrect, kSessionCorrect);
    put(kLineMinutes, kSessionMinutes);
    if (kLineProduct.of({line, kRecordLineLength}) == "T4") std::copy_n("K7", 2, line + kLineProduct.at);
}

}  // namespace

std::string MakeRecordLine(std::string_view sessionRecord, std::string_view name) {
    std::string line(kRecordLineLength, ' ');
    writeRecordLine(line.data(), sessionRecord, name);
    return line;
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

// The lesson title of a record line, in full.
std::string lessonTitleOf(std::string_view line) {
    return GetLessonName(kLineProduct.of(line), kLineKind.of(line), kLineType.of(line));
}

LineParts decode(std::string_view lineText) {
    const std::string padded = PadField(lineText, kRecordLineLength);
    const std::string_view line = padded;
    LineParts p;
    p.name = kLineName.of(line);
    p.date = std::string(kLineMonthDay.of(line)).append(kLineYear.of(line));
    p.title = fitTitle(lessonTitleOf(line));
    p.attempted = FieldValue(kLineAttempted.of(line));
    p.correct = FieldValue(kLineCorrect.of(line));
    p.minutes = FieldValue(kLineMinutes.of(line));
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
    // Seventy columns, each count under its heading: the title keeps 21 of its
    // 22 columns, so that a blank parts even a long title from the count.
    return PadField(p.name + " ", 22) + PadField(p.date, 7) + PadField(p.title, 21) + " " + leftNumber(p.attempted, 4) +
           leftNumber(p.correct, 4) + leftNumber(p.percent, 4) + p.grade + "  " + leftNumber(p.minutes, 4);
}

namespace {

// Ranks of the distinct names of record lines, alphabetically.
class NameRanks {
public:
    template <class Lines>
    explicit NameRanks(const Lines& lines) {
        for (std::string_view line : lines) rank_.try_emplace(nameOf(line), 0);
        std::vector<std::string_view> names;
        names.reserve(rank_.size());
        for (const auto& [name, rank] : rank_) names.push_back(name);
        std::sort(names.begin(), names.end(), NameBefore);
        for (std::uint32_t i = 0; i < names.size(); ++i) rank_[names[i]] = i;
    }
    std::uint32_t of(std::string_view line) const { return rank_.at(nameOf(line)); }

private:
    static std::string_view nameOf(std::string_view line) { return kLineName.of(line); }
    std::unordered_map<std::string_view, std::uint32_t> rank_;
};

// Ranks of the lesson titles of record lines by their character codes, looked
// up once for each product, kind and lesson.
class TitleRanks {
public:
    template <class Lines>
    explicit TitleRanks(const Lines& lines) {
        std::map<std::string, std::uint32_t> titles;
        std::vector<std::pair<std::string_view, std::string>> titleOfLesson;
        for (std::string_view line : lines)
            if (auto [at, added] = rank_.try_emplace(lessonOf(line), 0); added) {
                titleOfLesson.emplace_back(at->first, lessonTitleOf(line));
                titles.try_emplace(titleOfLesson.back().second, 0);
            }
        std::uint32_t next = 0;
        for (auto& [title, rank] : titles) rank = next++;
        for (const auto& [lesson, title] : titleOfLesson) rank_[lesson] = titles.at(title);
    }
    std::uint32_t of(std::string_view line) const { return rank_.at(lessonOf(line)); }

private:
    // Product, kind and type: what names the lesson.
    static std::string_view lessonOf(std::string_view line) {
        return line.substr(kLineProduct.at, kLineType.at + kLineType.width - kLineProduct.at);
    }
    std::unordered_map<std::string_view, std::uint32_t> rank_;
};

// Fills a key byte by byte from its most significant end.
class KeyBytes {
public:
    KeyBytes& text(std::string_view s) {
        for (char c : s) put(static_cast<unsigned char>(c));
        return *this;
    }
    KeyBytes& number(std::uint32_t value, int bytes) {
        for (int i = bytes - 1; i >= 0; --i) put((value >> (8 * i)) & 0xff);
        return *this;
    }
    SortKey key() const { return key_; }

private:
    void put(std::uint64_t byte) {
        std::uint64_t& half = used_ < 8 ? key_.high : key_.low;
        half |= byte << (8 * (7 - used_ % 8));
        ++used_;
    }
    SortKey key_;
    int used_ = 0;
};

// Calls take(key) with the sort key of each line in turn.
template <class Lines, class Take>
void forEachSortKey(int sortBy, const Lines& lines, Take take) {
    const NameRanks names(lines);
    std::optional<TitleRanks> titles;
    if (sortBy == 4) titles.emplace(lines);
    for (std::string_view line : lines) {
        const std::uint32_t name = names.of(line);
        const std::string_view yy = kLineYear.of(line), mmdd = kLineMonthDay.of(line);
        KeyBytes key;
        switch (sortBy) {
        case 2:  // the percent as shown
            key.number(static_cast<std::uint32_t>(
                           RecordPercent(FieldValue(kLineAttempted.of(line)), FieldValue(kLineCorrect.of(line)))),
                       3);
            key.number(name, 4).text(yy).text(mmdd);
            break;
        case 3:
            key.text(yy).text(mmdd).number(name, 4);
            break;
        case 4:
            key.number(titles->of(line), 4).number(name, 4).text(yy).text(mmdd);
            break;
        default:
            key.number(name, 4).text(yy).text(mmdd);
        }
        take(key.key());
    }
}

}  // namespace

template <class Lines>
std::vector<SortKey> MakeSortKeys(int sortBy, const Lines& lines) {
    std::vector<SortKey> keys;
    keys.reserve(lines.size());
    forEachSortKey(sortBy, lines, [&](SortKey key) { keys.push_back(key); });
    return keys;
}
template std::vector<SortKey> MakeSortKeys(int, const std::vector<std::string>&);
template std::vector<SortKey> MakeSortKeys(int, const platform::FixedRecords&);

std::vector<std::string> MakeLineKeys(const platform::FixedRecords& lines) {
    const NameRanks names(lines);
    std::vector<std::string> keys;
    keys.reserve(lines.size());
    for (std::string_view line : lines) {
        const std::uint32_t rank = names.of(line);
        std::string key(4, '\0');
        for (size_t i = 0; i < 4; ++i) key[i] = static_cast<char>(rank >> (24 - 8 * i));
        keys.push_back(key.append(line.substr(kLineName.at + kLineName.width)));
    }
    return keys;
}

namespace {

// Counts marked positions; finds the position of the r-th marked one.
class PositionCounts {
public:
    PositionCounts(std::vector<int>& tree, size_t size) : tree_(tree) { tree_.assign(size + 1, 0); }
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
    std::vector<int>& tree_;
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
    std::vector<int> tree;
    PositionCounts freeSlots(tree, count);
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

// Working storage of the sort, kept from one fill to the next: a large list
// sorts again in memory already in use, which costs far less than new memory.
struct SortStorage {
    struct Entry {
        SortKey key;
        std::uint32_t at;
        bool operator<(const Entry& o) const { return key != o.key ? key < o.key : at < o.at; }
    };
    std::vector<Entry> entries;
    std::vector<std::uint32_t> byKey;
    std::vector<int> tree;
    platform::FixedRecords lines{kRecordLineLength};  // the lines of a fill as read
};
SortStorage& sortStorage() {
    static SortStorage storage;
    return storage;
}

// The order of the old exchange sort, equal keys included, which displays and
// printouts have always shown: entry i of the sorted list is entry order[i].
// byKey: the entries stable-sorted in the direction's order; same(a, b):
// whether the a-th and b-th of them have equal keys.
template <class Same>
void exchangeSortOrder(const std::vector<std::uint32_t>& byKey, Same same, std::vector<int>& tree,
                       std::vector<std::uint32_t>& order) {
    const size_t count = byKey.size();
    order.resize(count);
    PositionCounts earlier(tree, count);  // positions of the keys that sort before the current run
    std::vector<int> between;
    for (size_t first = 0; first < count;) {
        size_t last = first + 1;
        while (last < count && same(first, last)) ++last;
        if (last == first + 1) {  // a key of its own stays where the sort puts it
            order[first] = byKey[first];
            earlier.add(byKey[first], 1);
            first = last;
            continue;
        }
        between.assign(last - first, 0);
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
}

void keepOrder(size_t count, std::vector<std::uint32_t>& order) {
    order.resize(count);
    for (size_t i = 0; i < count; ++i) order[i] = static_cast<std::uint32_t>(i);
}

// Sorts the storage's entries (keys with their positions) into `order`.
void orderEntries(SortStorage& s, int direction, std::vector<std::uint32_t>& order) {
    if (direction != 1 && direction != 2) return keepOrder(s.entries.size(), order);
    // A decreasing sort turns the keys over; the positions keep it stable.
    if (direction == 2)
        for (SortStorage::Entry& e : s.entries) e.key = {~e.key.high, ~e.key.low};
    std::sort(s.entries.begin(), s.entries.end());
    s.byKey.resize(s.entries.size());
    for (size_t i = 0; i < s.entries.size(); ++i) s.byKey[i] = s.entries[i].at;
    exchangeSortOrder(
        s.byKey, [&](size_t a, size_t b) { return s.entries[a].key == s.entries[b].key; }, s.tree, order);
}

template <class Lines>
void fillEntries(SortStorage& s, int sortBy, const Lines& lines) {
    s.entries.clear();
    s.entries.reserve(lines.size());
    forEachSortKey(sortBy, lines, [&](SortKey key) {
        s.entries.push_back({key, static_cast<std::uint32_t>(s.entries.size())});
    });
}

}  // namespace

std::vector<std::uint32_t> SortOrder(const std::vector<SortKey>& keys, int direction) {
    SortStorage s;
    for (const SortKey& key : keys) s.entries.push_back({key, static_cast<std::uint32_t>(s.entries.size())});
    std::vector<std::uint32_t> order;
    orderEntries(s, direction, order);
    return order;
}

std::vector<std::uint32_t> SortOrder(const std::vector<std::string>& keys, int direction) {
    std::vector<std::uint32_t> byKey, order;
    keepOrder(keys.size(), byKey);
    if (direction != 1 && direction != 2) return byKey;
    std::stable_sort(byKey.begin(), byKey.end(),
                     [&](auto a, auto b) { return direction == 1 ? keys[a] < keys[b] : keys[b] < keys[a]; });
    std::vector<int> tree;
    exchangeSortOrder(
        byKey, [&](size_t a, size_t b) { return keys[byKey[a]] == keys[byKey[b]]; }, tree, order);
    return order;
}

platform::FileResult GatherRecords(int student, bool wholeLineKeys) {
    G.RecordCount = 0;
    std::vector<std::string> names(kMaxStudentNumber + 1);  // by number: the student file read once
    platform::FileResult students;
    const std::vector<std::string> list = [&] {
        auto read = StudentFile().readAll();
        students = read;
        return std::move(read.records);
    }();
    // Without the list every name would show blank.
    if (!students.readable()) return students;
    std::vector<bool> listed(kMaxStudentNumber + 1, false);
    for (const std::string& r : list) {
        const auto n = static_cast<size_t>(StudentNumberOf(r));
        if (!listed[n]) names[n] = StudentNameOf(r);
        listed[n] = true;
    }
    // A record whose student may be a damaged one of the list is left out
    // rather than shown under a blank name.
    const bool leaveOutUnlisted = !students.ok();
    // Record by record: the file's bytes are never held beside the lines made of them.
    SortStorage& s = sortStorage();
    s.lines.clear();
    if (student == -1) {  // room for all at once, as many as the file may hold
        std::error_code failed;
        const auto bytes = std::filesystem::file_size(RecordsFile().path(), failed);
        if (!failed)
            s.lines.reserve(std::min(static_cast<size_t>(bytes) / kSessionRecordLength,
                                     static_cast<size_t>(RecordsFile().maxRecords())));
    }
    char line[kRecordLineLength];
    auto read = RecordsFile().readEach([&](std::string_view r) {
        int n = SessionStudentOf(r);
        if (student != -1 && n != student) return;
        if (leaveOutUnlisted && !listed[static_cast<size_t>(n)]) return;
        writeRecordLine(line, r, names[static_cast<size_t>(n)]);
        s.lines.push_back(std::string_view(line, sizeof line));
    });
    if (!read.readable()) return read;
    // The intact records go on with the one message of both files' damage.
    platform::FileResult damage = students;
    if (!read) damage = damage ? read : platform::FileResult{damage.error, damage.message + "\r\n\r\n" + read.message};
    G.RecordCount = static_cast<int>(s.lines.size());
    if (G.RecordCount == 0) return damage;
    std::vector<std::uint32_t> order;
    if (wholeLineKeys) {
        order = SortOrder(MakeLineKeys(s.lines), G.SortDir);
    } else {
        fillEntries(s, G.SortBy, s.lines);
        orderEntries(s, G.SortDir, order);
    }
    // The lines stay where they were read; the memory G.RecordLines held
    // becomes the next fill's.
    s.lines.setOrder(std::move(order));
    G.RecordLines.swap(s.lines);
    return damage;
}

void ReleaseRecordLines() {
    G.RecordLines = platform::FixedRecords(kRecordLineLength);
    SortStorage& s = sortStorage();
    s = SortStorage();
}

}  // namespace geo
