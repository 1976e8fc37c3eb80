#include "RecordsFixture.h"
#include "records/LessonTitles.h"
#include "records/ModRecords.h"
#include "records/RecordLines.h"
#include "records/RecordsForms.h"
#include "platform/Vb.h"

#include <algorithm>
#include <functional>
#include <random>

namespace {

using recordstest::session;
using recordstest::pad;
using recordstest::prompts;
using recordstest::student;


class RecordsDisplay : public recordstest::DataFolder {
protected:
    void SetUp() override {
        DataFolder::SetUp();
        geo::LoadLessonTitles();
    }
};

TEST_F(RecordsDisplay, LessonTitlesByProductKindAndLesson) {
    struct Case {
        std::string code, kind, lesson, title;
    } cases[] = {
        {"K3", "99", "28", "Arcs/angles (triangle in a circle)"},
        {"K3", "99", "01", "Definitions"},
        {"K3", "98", "00", "Test...various prob types"},
        {"K5", "98", "17", "Test...various prob types"},
        {"K7", "99", "35", "Lesson 35"},
        {"K7", "99", "36", ""},   // beyond the row's last lesson
        {"K3", "99", "34", ""},
        {"K0", "99", "01", ""},   // product digit 0
        {"K9", "99", "01", ""},   // beyond the tables: no end of the program
        {"K3", "99", "99", ""},
        {"K3", "99", "ab", ""},
        {"D1", "01", "01", "Chapter 1, section 1"},
        {"D1", "15", "01", ""},
        {"D5", "05", "04", "Chapter 5, section 4"},
        {"D5", "05", "05", ""},   // 21 sections in 5 chapters: 5, 4, 4, 4, 4
        {"", "99", "01", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(geo::GetLessonName(c.code, c.kind, c.lesson), c.title) << c.code << c.kind << c.lesson;
}

TEST_F(RecordsDisplay, RecordLineAndDisplayLine) {
    std::string line = geo::MakeRecordLine(session("05", "121124", "99", "28", "012", "009", "014"), "Ann");
    EXPECT_EQ(line, pad("Ann", 21) + "24" + "1211" + "K3" + "99" + "28" + "012" + "009" + "014");
    EXPECT_EQ(geo::FormatDisplayLine(line),
              pad("Ann", 18) + "121124 " + "Arcs/angles (triangle " + " " + "12   " + "9    " + "75   " + "C" +
                  "  " + "14   ");
    EXPECT_EQ(geo::FormatDisplayLine(line).size(), 71u);
    EXPECT_EQ(geo::FormatPrintLine(line),
              pad("Ann", 21) + " " + "121124 " + "Arcs/angles (triangle" + " " + "12  " + "9   " + "75  " + "C" +
                  "  " + "14  ");
    EXPECT_EQ(geo::FormatPrintLine(line).size(), 70u);

    // The legacy code "T4" reads as product 7 of this series.
    std::string legacy = geo::MakeRecordLine(session("05", "121124", "99", "02", "005", "005", "001", "T4"), "Ann");
    EXPECT_EQ(legacy.substr(27, 2), "K7");
    EXPECT_EQ(geo::FormatDisplayLine(legacy).substr(25, 22), pad("Lesson 2", 22));
}

// However long a name or title, every column starts where its heading stands,
// no word is cut and a blank stands between the columns.
TEST_F(RecordsDisplay, LongNamesAndTitlesKeepToTheirColumns) {
    struct Case {
        std::string name, kind, type;
        std::string shownName;   // columns 1-18
        std::string shownTitle;  // columns 26-47
    } cases[] = {
        {"Zoe Pythagoras-Hypotw", "99", "04", "Zoe Pythagoras-Hy ", "Solving an algebraic  "},
        {"Bo", "99", "05", "Bo                ", "Fractions: Comparisons"},
        {"Maximilian Alexand", "98", "00", "Maximilian Alexan ", "Test...various prob   "},
        {"Ann", "99", "28", "Ann               ", "Arcs/angles (triangle "},
        {"Cy", "99", "07", "Cy                ", "Arithmetic Comparisons"},
    };
    for (const Case& c : cases) {
        const std::string line = geo::MakeRecordLine(session("05", "060525", c.kind, c.type, "012", "009"), c.name);
        const std::string shown = geo::FormatDisplayLine(line);
        EXPECT_EQ(shown.size(), 71u);
        EXPECT_EQ(shown.substr(0, 18), c.shownName) << c.name;
        EXPECT_EQ(shown.substr(18, 7), "060525 ") << c.name;
        EXPECT_EQ(shown.substr(25, 22), c.shownTitle) << c.name;
        // In print the title keeps 21 columns and a blank, so the count starts at column 52.
        EXPECT_EQ(geo::FormatPrintLine(line).substr(29, 24), c.shownTitle.substr(0, 21) + " 12") << c.name;
    }
}

TEST_F(RecordsDisplay, PercentAndGrade) {
    struct Case {
        std::string att, cor;
        std::string shown;  // percent and grade columns of the display line
    } cases[] = {
        {"000", "000", "100   "},
        {"003", "002", "67    "},
        {"004", "004", "100   "},
        {"010", "009", "90   A"},
        {"010", "008", "80   B"},
        {"010", "007", "70   C"},
        {"010", "006", "60   D"},
        {"008", "001", "13   D"},  // 12.5 rounds up
        {"005", "000", "0    D"},
        {"000", "003", "100   "},  // correct without attempts: no division by zero
        {"001", "002", "200   "},
        {"001", "010", "1000  "},  // more correct than attempted: still ordered as a number
    };
    std::vector<std::string> lines;
    for (const Case& c : cases) {
        lines.push_back(geo::MakeRecordLine(session("05", "121124", "99", "01", c.att, c.cor), "Ann"));
        EXPECT_EQ(geo::FormatDisplayLine(lines.back()).substr(58, 6), c.shown) << c.att << "/" << c.cor;
    }
    // Under the Percent key the list reads in the order of the percents shown.
    std::vector<geo::SortKey> keys = geo::MakeSortKeys(2, lines);
    geo::SortRecordList(keys, lines, 1);
    std::vector<int> percents;
    for (const std::string& line : lines) percents.push_back(std::stoi(geo::FormatDisplayLine(line).substr(58, 5)));
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end())) << ::testing::PrintToString(percents);
}

TEST_F(RecordsDisplay, TheFourSortKeysInBothDirections) {
    write("STUDENTS.DAT", student("Cy", "1 ") + student("Al", "2 ") + student("Bo", "3 "));
    // Cy: 2005 definitions 50%, Al: 1999 test 90%, Bo: 2024 fractions 75%, Al: 2024 converses 20%.
    write("RECORDS.DAT", session("01", "030105", "99", "01", "010", "005") +
                             session("02", "123199", "98", "00", "010", "009") +
                             session("03", "060124", "99", "05", "004", "003") +
                             session("02", "010124", "99", "03", "005", "001"));
    struct Case {
        int sortBy, dir;
        std::vector<std::string> order;  // name and date of each line
    } cases[] = {
        {1, 1, {"Al010124", "Al123199", "Bo060124", "Cy030105"}},  // name, then yymmdd
        {1, 2, {"Cy030105", "Bo060124", "Al123199", "Al010124"}},
        {2, 1, {"Al010124", "Cy030105", "Bo060124", "Al123199"}},
        {2, 2, {"Al123199", "Bo060124", "Cy030105", "Al010124"}},
        {3, 1, {"Cy030105", "Al010124", "Bo060124", "Al123199"}},  // "99" sorts after "05"
        {3, 2, {"Al123199", "Bo060124", "Al010124", "Cy030105"}},
        {4, 1, {"Al010124", "Cy030105", "Bo060124", "Al123199"}},  // Converses, Definitions, Fractions, Test
        {4, 2, {"Al123199", "Bo060124", "Cy030105", "Al010124"}},
    };
    for (const Case& c : cases) {
        geo::G.SortBy = static_cast<std::int16_t>(c.sortBy);
        geo::G.SortDir = static_cast<std::int16_t>(c.dir);
        ASSERT_TRUE(geo::GatherRecords(-1));
        std::vector<std::string> order;
        for (std::string_view line : geo::G.RecordLines)
            order.push_back(vb::Trim(line.substr(0, 21)) + std::string(line.substr(23, 4)) + std::string(line.substr(21, 2)));
        EXPECT_EQ(order, c.order) << "sort " << c.sortBy << " direction " << c.dir;
    }
}

// Names sort alphabetically, capitals and small letters alike and accented
// letters beside their plain ones, in the order the student lists show them.
TEST_F(RecordsDisplay, NamesSortAlphabeticallyAsInTheStudentList) {
    // Names that differ only in case stand in one order everywhere.
    const std::vector<std::string> alphabetical = {"adam", "ALICE", "Alice", "alice", "Ann", "\xe9ric", "Eve", "zoe", "Zoe P"};
    std::string students, records;
    for (size_t i = 0; i < alphabetical.size(); ++i) {
        const std::string number = pad(std::to_string(alphabetical.size() - i), 2);  // the file lists them backwards
        students = student(alphabetical[i], number) + students;
        records = session(number, "010124", "99", "01", "010", "009") + records;
    }
    write("STUDENTS.DAT", students);
    write("RECORDS.DAT", records);
    std::vector<std::string> backwards(alphabetical.rbegin(), alphabetical.rend());

    geo::FrmStudents roster;
    std::vector<std::string> listed;
    for (int row = 0; row < roster.lstStudents->count(); ++row)
        listed.push_back(vb::RTrim(roster.lstStudents->entryAt(row).substr(0, 21)));
    EXPECT_EQ(listed, alphabetical);

    struct Case {
        int sortBy, dir;
        bool wholeLine;  // the printout's key
        const std::vector<std::string>& order;
    } cases[] = {
        {1, 1, false, alphabetical}, {1, 2, false, backwards}, {3, 1, false, alphabetical},
        {4, 2, false, backwards},    {1, 1, true, alphabetical}, {1, 2, true, backwards},
    };
    for (const Case& c : cases) {
        geo::G.SortBy = static_cast<std::int16_t>(c.sortBy);
        geo::G.SortDir = static_cast<std::int16_t>(c.dir);
        ASSERT_TRUE(geo::GatherRecords(-1, c.wholeLine));
        std::vector<std::string> names;
        for (std::string_view line : geo::G.RecordLines) names.push_back(vb::RTrim(line.substr(0, 21)));
        EXPECT_EQ(names, c.order) << "sort " << c.sortBy << " direction " << c.dir << (c.wholeLine ? " printed" : "");
    }
}

TEST(RecordsSort, EqualKeysFollowTheExchangeSort) {
    // Equal keys are never exchanged with each other, but change places
    // through exchanges with other entries.
    std::vector<std::string> keys{"b", "a", "b", "a"}, lines{"b1", "a1", "b2", "a2"};
    geo::SortRecordList(keys, lines, 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));

    keys = {"b", "a", "b", "a"};
    lines = {"b1", "a1", "b2", "a2"};
    geo::SortRecordList(keys, lines, 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"b1", "b2", "a1", "a2"}));

    keys = {"ab", "a", "B"};  // a prefix first; capitals before small letters
    lines = {"ab", "a", "B"};
    geo::SortRecordList(keys, lines, 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"B", "a", "ab"}));
}

// The quadratic exchange sort the display used to run; its order, equal keys
// included, is the order the display keeps.
template <class Key>
void exchangeSort(std::vector<Key>& keys, std::vector<std::string>& lines, int direction) {
    for (size_t i = 0; i + 1 < keys.size(); ++i)
        for (size_t j = i + 1; j < keys.size(); ++j)
            if (direction == 1 ? keys[i] > keys[j] : direction == 2 && keys[i] < keys[j]) {
                std::swap(keys[i], keys[j]);
                std::swap(lines[i], lines[j]);
            }
}

// Record lines drawn from few names, dates, lessons and scores, so that most keys repeat.
std::vector<std::string> randomRecordLines(std::mt19937& draw, size_t count) {
    const char* names[] = {"Al", "Bo", "Cy"};
    const char* dates[] = {"010124", "123199", "060124"};
    const char* types[] = {"01", "03", "05"};
    const char* scores[] = {"010", "005", "004", "000"};
    auto pick = [&](auto& from) { return from[draw() % std::size(from)]; };
    std::vector<std::string> lines;
    for (size_t i = 0; i < count; ++i)
        lines.push_back(geo::MakeRecordLine(
            session("01", pick(dates), draw() % 4 ? "99" : "98", pick(types), pick(scores), pick(scores)),
            pick(names)));
    return lines;
}

TEST_F(RecordsDisplay, SortingKeepsTheOrderOfTheExchangeSort) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 draw(seed);
        std::vector<std::string> lines = randomRecordLines(draw, 1 + draw() % 200);
        for (size_t i = 0; i < lines.size(); ++i) lines[i] += std::to_string(i);  // tells equal lines apart
        for (int sortBy = 1; sortBy <= 4; ++sortBy)
            for (int dir : {1, 2, 0}) {
                std::vector<geo::SortKey> keys = geo::MakeSortKeys(sortBy, lines);
                std::vector<geo::SortKey> expectedKeys = keys;
                std::vector<std::string> expectedLines = lines, sortedLines = lines;
                exchangeSort(expectedKeys, expectedLines, dir);
                geo::SortRecordList(keys, sortedLines, dir);
                ASSERT_EQ(sortedLines, expectedLines) << "seed " << seed << " sort " << sortBy << " direction " << dir;
                ASSERT_EQ(keys, expectedKeys);
            }
    }
}

TEST(RecordsSort, TieOrdersOfSmallListsMatchTheExchangeSort) {
    // Every list of up to 7 keys from three values, both directions.
    for (size_t size = 1; size <= 7; ++size) {
        size_t lists = 1;
        for (size_t i = 0; i < size; ++i) lists *= 3;
        for (size_t code = 0; code < lists; ++code)
            for (int dir : {1, 2}) {
                std::vector<std::string> keys, lines;
                for (size_t i = 0, c = code; i < size; ++i, c /= 3) {
                    keys.push_back(std::string(1, static_cast<char>('a' + c % 3)));
                    lines.push_back(keys.back() + std::to_string(i));
                }
                std::vector<std::string> expectedKeys = keys, expectedLines = lines;
                exchangeSort(expectedKeys, expectedLines, dir);
                geo::SortRecordList(keys, lines, dir);
                ASSERT_EQ(lines, expectedLines) << "list " << code << " of " << size << " direction " << dir;
            }
    }
}

TEST_F(RecordsDisplay, ManyThousandRecordsSortIntoKeyOrder) {
    std::mt19937 draw(7);
    std::vector<std::string> lines = randomRecordLines(draw, 30000);
    std::vector<geo::SortKey> keys = geo::MakeSortKeys(3, lines);
    std::vector<geo::SortKey> expectedKeys = keys;
    std::vector<std::string> sortedLines = lines, expectedLines = lines;
    std::sort(expectedKeys.begin(), expectedKeys.end(), std::greater<>());
    geo::SortRecordList(keys, sortedLines, 2);
    EXPECT_EQ(keys, expectedKeys);
    std::sort(sortedLines.begin(), sortedLines.end());
    std::sort(expectedLines.begin(), expectedLines.end());
    EXPECT_EQ(sortedLines, expectedLines);  // the same lines, none lost or doubled
}

TEST_F(RecordsDisplay, GatheringPicksTheStudentAndHasNoFixedLimit) {
    write("STUDENTS.DAT", student("Ann", "1 "));
    std::string all;
    for (int i = 0; i < 1200; ++i) all += session(i % 2 ? "01" : "07", "010124", "99", "01", "005", "005");
    write("RECORDS.DAT", all + "K399");
    ASSERT_TRUE(geo::GatherRecords(1));
    EXPECT_EQ(geo::G.RecordCount, 600);
    EXPECT_EQ(geo::G.RecordLines[0].substr(0, 21), pad("Ann", 21));
    ASSERT_TRUE(geo::GatherRecords(-1));
    EXPECT_EQ(geo::G.RecordCount, 1200);
    // Student 7 is not in the student file: a blank name, sorted first.
    EXPECT_EQ(geo::G.RecordLines[0].substr(0, 21), std::string(21, ' '));
    EXPECT_FALSE(exists("STUDENTS.TMP"));
}

TEST_F(RecordsDisplay, AMissingRecordsFileGivesNoRecordsAndStaysMissing) {
    ASSERT_TRUE(geo::GatherRecords(-1));
    EXPECT_EQ(geo::G.RecordCount, 0);
    EXPECT_FALSE(exists("RECORDS.DAT"));
}

}  // namespace
