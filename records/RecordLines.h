#pragma once
#include "records/DataFiles.h"
#include "platform/FixedRecords.h"
#include "platform/RecordFile.h"
#include "presentation/ProgramState.h"

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The lines in which the records display and the printout show the records:
// one a session record, with its student's name, and their sort.
namespace geo {

// The record line of a session record and its student's name (the legacy
// product code "T4" is read as "K7"): the name field, then the fields of the
// session record that the display shows, each as wide as there, the year
// before the month and day so that lines sort by date.
constexpr RecordField fieldAfter(RecordField previous, std::size_t width) {
    return {previous.at + previous.width, width};
}
inline constexpr RecordField kLineName{0, kStudentName.width};
inline constexpr RecordField kLineYear = fieldAfter(kLineName, kSessionYear.width),
                             kLineMonthDay = fieldAfter(kLineYear, kSessionMonthDay.width),
                             kLineProduct = fieldAfter(kLineMonthDay, kSessionProduct.width),
                             kLineKind = fieldAfter(kLineProduct, kSessionKind.width),
                             kLineType = fieldAfter(kLineKind, kSessionType.width),
                             kLineAttempted = fieldAfter(kLineType, kSessionAttempted.width),
                             kLineCorrect = fieldAfter(kLineAttempted, kSessionCorrect.width),
                             kLineMinutes = fieldAfter(kLineCorrect, kSessionMinutes.width);
static_assert(kLineMinutes.at + kLineMinutes.width == kRecordLineLength);
std::string MakeRecordLine(std::string_view sessionRecord, std::string_view name);
// Percent shown for a record line: 100 when nothing was attempted, else rounded.
int RecordPercent(int attempted, int correct);
// "A" to "D", or a blank below 5 problems attempted.
std::string GradeLetter(int attempted, int percent);
// The 71-character display line and the 70-character printed line.
std::string FormatDisplayLine(std::string_view line);
std::string FormatPrintLine(std::string_view line);
// The sort key of a record line: keys compare as the display orders the lines.
struct SortKey {
    std::uint64_t high = 0, low = 0;
    auto operator<=>(const SortKey&) const = default;
};
// The sort keys of record lines by sort option: 1 Name, 2 Percent, 3 Date, 4
// Lesson, each followed by the others of name, year and month-day. Names
// compare alphabetically as the student lists show them, percents as numbers,
// dates as yymmdd, lesson titles by their character codes.
template <class Lines>
std::vector<SortKey> MakeSortKeys(int sortBy, const Lines& lines);
extern template std::vector<SortKey> MakeSortKeys(int, const std::vector<std::string>&);
extern template std::vector<SortKey> MakeSortKeys(int, const platform::FixedRecords&);
// The printout's keys: the whole record line, its name compared as above.
std::vector<std::string> MakeLineKeys(const platform::FixedRecords& lines);

// The order of an exchange sort by the keys: entry i of the sorted list is
// entry order[i]. Direction 1 increasing, 2 decreasing; other directions keep
// the order. Equal keys end where the exchange sort leaves them.
std::vector<std::uint32_t> SortOrder(const std::vector<SortKey>& keys, int direction);
std::vector<std::uint32_t> SortOrder(const std::vector<std::string>& keys, int direction);

// Sorts two parallel lists by the keys, as SortOrder orders them.
template <class Key>
void SortRecordList(std::vector<Key>& keys, std::vector<std::string>& lines, int direction) {
    std::vector<Key> sortedKeys;
    std::vector<std::string> sortedLines;
    for (std::uint32_t i : SortOrder(keys, direction)) {
        sortedKeys.push_back(std::move(keys[i]));
        sortedLines.push_back(std::move(lines[i]));
    }
    std::move(sortedKeys.begin(), sortedKeys.end(), keys.begin());
    std::move(sortedLines.begin(), sortedLines.end(), lines.begin());
}

// Counts the records of one student (-1: all) in G.RecordCount and, when there
// are any, puts them in G.RecordLines, sorted by G.SortBy or, with
// wholeLineKeys, by the whole line, in the direction G.SortDir. A read of
// either file that fails, or one that finds none, leaves G.RecordLines as it
// was. A damaged file gives its intact records with FileError::Damaged and
// the one message for both files; the records of a student number that no
// intact student of a damaged student file carries are left out.
platform::FileResult GatherRecords(int student, bool wholeLineKeys = false);
// Gives back the memory of the record lines and of their sorting.
void ReleaseRecordLines();

}  // namespace geo
