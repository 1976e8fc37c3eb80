#include "records/DataFiles.h"
#include "platform/testsupport/TestSupport.h"
#include "records/tests/ReadingOracle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

namespace {

using platform::RecordFile;

std::string fitted(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

std::string student(const std::string& name, const std::string& number, const std::string& cls = "99") {
    return fitted(name, 21) + number + cls;
}
std::string networkStudent(const std::string& name, const std::string& number, const std::string& cls,
                           const std::string& password) {
    return fitted(name, 21) + number + cls + password;
}
std::string classRecord(const std::string& name, const std::string& unread, const std::string& number) {
    return fitted(name, 25) + unread + number;
}
// A number (1-99) in the form `form` of those the README allows: "7 ",
// " 7" or "07".
std::string numberIn(int value, int form) {
    const std::string digits = std::to_string(value);
    if (digits.size() == 2) return digits;
    return form == 0 ? digits + " " : form == 1 ? " " + digits : "0" + digits;
}
// A network password field: the disguise with blanks after it (form 0),
// before it (1), or none (2).
std::string passwordIn(const std::string& plain, int form) {
    std::string disguised;
    for (char c : plain) disguised += static_cast<char>(c + 17);
    return form == 0 ? fitted(disguised, 6) : form == 1 ? std::string(6 - disguised.size(), ' ') + disguised
                                                        : std::string(6, ' ');
}

const std::string zeros25(25, '\0');
std::string vbTrim(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
}
// "Łukasz" as the name box carried a letter that the code page lacks.
const std::string framedName = "\x1A\xC5\x81\x1Aukasz";

struct Kind {
    const char* name;
    std::function<RecordFile(const std::string&)> file;
};
const Kind students{"STUDENTS.DAT", geo::studentsFile};
const Kind network{"STUDENTS.DAT (network)", geo::networkStudentsFile};
const Kind networkByName{"STUDENTS.DAT (network, as a save checks it)", geo::networkStudentsFileByName};
const Kind classes{"CLASSES.DAT", geo::classesFile};
const Kind sessions{"RECORDS.DAT", [](const std::string& folder) { return geo::sessionRecordsFile(folder, 2); }};

class DataFiles : public ::testing::Test {
protected:
    void SetUp() override { platform::setLockWaitMilliseconds(3000); }
    std::string folder() const { return dir.path().toStdString() + "/"; }
    void write(const RecordFile& file, const std::string& bytes) {
        QFile f(QString::fromStdString(file.path()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    void empty() {
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) QFile::remove(dir.filePath(name));
    }
    std::string bytes(const RecordFile& file) const {
        QFile f(QString::fromStdString(file.path()));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<missing>";
    }
    ino_t inode(const RecordFile& file) const {
        struct stat st {};
        return ::stat(file.path().c_str(), &st) == 0 ? st.st_ino : 0;
    }
    QTemporaryDir dir;
};

// Every record that the program, the earlier program or the network tool
// writes reads as it stands; a torn piece at the end stays ignored, whatever
// it holds, and is all that the mend takes out. So do whole lists in every
// form the README allows, mixed within one file as tools that pad one field
// one way and another the other write them: numbers "7 ", " 7" or "07",
// passwords with their blanks before or after, or none, names with blanks
// inside as typed.
TEST_F(DataFiles, RecordsThatWritersPutThereRead) {
    struct Case {
        const Kind& kind;
        std::string what;
        std::string content;
        size_t records;
    };
    std::vector<Case> cases = {
        {students, "plain", student("Ann Lee", "1 ") + student("Bo", "12"), 2},
        {students, "letters of the code page", student("Zo\xEB \xC6r\xF8 \x80\x9F\xFF", "3 "), 1},
        {students, "a letter it lacks, framed", student(framedName, "4 "), 1},
        {students, "a tab and a line break pasted", student("Ann\tLee\r\n", "5 "), 1},
        // Three: two such records alone read as well as one network student
        // whose tool pads numbers on the left, beside a piece.
        {students, "numbers blank-padded on either side", student("Ann", " 5") + student("Bo", "05") + student("Cy", "1 "), 3},
        {network, "numbers padded on the left, as some tools write them",
         networkStudent("Amy", " 1", " 5", "RSB   ") + networkStudent("Bo", " 2", " 5", "      ") +
             networkStudent("Cy", "12", "10", "      ") + "Late ",
         3},
        {classes, "a number padded on the left", classRecord("Geometry 7B", "     ", " 1") + classRecord("Algebra", "     ", " 2"), 2},
        {students, "a torn piece of zeros", student("Ann", "1 ") + std::string(24, '\0'), 1},
        {network, "a disguised password", networkStudent("Amy", "1 ", "05", "RSB   "), 1},
        // Names as typed, with a few blanks inside, beside a torn piece.
        {students, "names with three and four blanks inside",
         student("Ann   Lee", "1 ") + student("Bo    Ray", "2 ") + "Late ", 2},
        {network, "a name with three blanks inside",
         networkStudent("S1", "1 ", "01", "RB    ") + networkStudent("Ann   Lee", "2 ", "01", "      ") + "Late ", 2},
        // The school's tool may give two classes one number.
        {classes, "two classes of one number",
         classRecord("Algebra", "     ", "03") + classRecord("Geometry 7B", "     ", "03"), 2},
        {classes, "five unread bytes of anything", classRecord("Period 5", std::string("\0\x7F\xFF\t ", 5), "05"), 1},
        {classes, "a name of the code page", classRecord("Fran\xE7" "ais \xBD", "     ", "12"), 1},
        {sessions, "this program's", "K3990512112499050120090" "14", 1},
        {sessions, "other products'", "D1990512112403020050040" "07" "T4000001022598000070050" "01", 2},
        {sessions, "numbers blank-padded", "k7 55 12112499 5  5  4  7", 1},
        {sessions, "a torn piece of zeros", "K3990512112499050120090" "14" + std::string(24, '\0'), 1},
    };
    const char* const names[] = {"Ann Lee", "Bo   Ray", "Cy", "Mary Ann  Fox", "Olga Fox", "Ravi Diaz", "Li Wu"};
    const char* const passwords[] = {"ANN", "DEE1", "CY", "Q7", "KITE99", "Z"};
    for (int count : {1, 2, 3, 7, 30}) {
        for (int mix = 0; mix < 9; ++mix) {
            std::string networkList, standAlone, classList;
            for (int i = 0; i < count; ++i) {
                // One form a field for a file, or a form a record.
                const int numbers = mix < 3 ? mix : (i + mix) % 3, classForm = mix < 6 ? mix % 3 : (i * 2 + mix) % 3;
                const int passwordForm = mix % 3 == 0 ? i % 3 : mix % 3 - 1;
                networkList += networkStudent(names[i % 7], numberIn(i + 1, numbers), numberIn(i % 12 + 1, classForm),
                                              passwordIn(passwords[i % 6], passwordForm));
                standAlone += student(names[i % 7], numberIn(i + 1, numbers));
                classList += classRecord(names[i % 7], i % 2 ? "     " : "xx 9x", numberIn(i + 1, classForm));
            }
            const std::string what = "every form, " + std::to_string(count) + " records, mix " + std::to_string(mix);
            cases.push_back({network, what, networkList, static_cast<std::size_t>(count)});
            cases.push_back({students, what, standAlone, static_cast<std::size_t>(count)});
            cases.push_back({classes, what, classList, static_cast<std::size_t>(count)});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind.name) + ": " + c.what);
        empty();
        const RecordFile file = c.kind.file(folder());
        write(file, c.content);
        const auto read = file.readAll();
        EXPECT_TRUE(read.ok()) << read.message;
        EXPECT_EQ(read.records.size(), c.records);
        size_t taken = 0;
        EXPECT_TRUE(file.readEach([&](std::string_view) { ++taken; }));
        EXPECT_EQ(taken, c.records);
        const std::string whole = c.content.substr(0, c.records * static_cast<size_t>(file.recordLength()));
        const auto mended = file.mend();
        EXPECT_TRUE(mended.ok()) << mended.message;
        EXPECT_EQ(mended.changed(), whole != c.content);
        EXPECT_EQ(bytes(file), whole);
        EXPECT_TRUE(file.update([](std::vector<std::string> all) { return all; }));
        EXPECT_EQ(bytes(file), whole);
    }
}

// A write cut short at the end of a list, of any length and from any record,
// is all that the list's mend takes out: the whole records before it are
// read and kept as they stand.
TEST_F(DataFiles, AWriteCutShortAtTheEndIsAllTheMendTakesOut) {
    const std::vector<std::string> lists[] = {
        {classRecord("ALPHA", "     ", "1 "), classRecord("BETA", "     ", "2 "), classRecord("GAMMA", "     ", "3 ")},
        {classRecord("7A", "     ", "7 "), classRecord("8B", "     ", "8 ")},
        {classRecord("Algebra", "     ", " 1"), classRecord("10B", "     ", " 2"), classRecord("Room 12", "xxxxx", "12"),
         classRecord("9", "     ", "09")},
    };
    const std::string appends[] = {classRecord("10C", "     ", "10"), classRecord("11", "     ", "11"),
                                   classRecord("Class 9C", "     ", "9 "), classRecord("10D Maths", "     ", "40"),
                                   classRecord("Period 5", "xxxxx", " 5")};
    for (const auto& list : lists)
        for (const std::string& append : appends)
            for (std::size_t cut = 1; cut < append.size(); ++cut) {
                std::string whole;
                for (const std::string& r : list) whole += r;
                SCOPED_TRACE(whole + "|" + append.substr(0, cut));
                empty();
                const RecordFile file = classes.file(folder());
                write(file, whole + append.substr(0, cut));
                EXPECT_EQ(file.readAll().records, list);
                const auto mended = file.mend();
                EXPECT_TRUE(mended.ok()) << mended.message;
                EXPECT_EQ(mended.pieceBytes, static_cast<long>(cut));
                EXPECT_EQ(bytes(file), whole);
            }
}

// Whole lists of 1 to 99 records as schools write them, each field in any
// form the README allows, chosen record by record, read whole and are left
// as they are by a mend; with a write cut short after them (any record, any
// length), the mend takes out that piece and nothing else.
TEST_F(DataFiles, WholeListsInAnyMixOfFormsReadWholeAndACutAppendIsAllAMendTakes) {
    std::mt19937 random(71);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* const words[] = {"Ann", "Lee", "Bo", "Mary", "O'Neil", "Zo\xEB", "Jean-Luc", "Ravi", "Diaz", "Li",
                                 "Wu", "Fox", "Ng", "Smith-Jones", "Ali", "Eve"};
    const char* const classWords[] = {"7A", "10B", "Maths", "Set", "2", "Period", "5", "Algebra", "Room", "12",
                                      "Geometry", "Year", "9", "Group", "C", "Mr", "Orr"};
    // Words with one to four blanks between them, as typed, cut to the
    // field: after three in a row, no digit.
    const auto typed = [&](const char* const* from, int choices, std::size_t width) {
        std::string name = from[below(choices)];
        bool threeBlanks = false;
        for (int more = below(3); more > 0; --more) {
            const std::string word = from[below(choices)];
            const bool digits = std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (threeBlanks && digits) continue;
            const int blanks = 1 + below(digits ? 2 : 4);
            if (name.size() + static_cast<std::size_t>(blanks) + word.size() > width) break;
            name += std::string(static_cast<std::size_t>(blanks), ' ') + word;
            threeBlanks = threeBlanks || blanks >= 3;
        }
        return name;
    };
    const auto number = [&](int value) { return numberIn(value, below(3)); };
    const auto password = [&]() {
        std::string plain;
        for (int n = 1 + below(6); n > 0; --n) plain += static_cast<char>(below(2) ? 'A' + below(26) : '0' + below(10));
        return passwordIn(plain, below(3));
    };
    const auto recordOf = [&](const Kind& kind, int i) {
        if (&kind == &classes)
            return classRecord(typed(classWords, 17, 25), below(2) ? "     " : "x9 -x", number(1 + (i + below(3)) % 99));
        const std::string name = typed(words, 16, 21);
        if (&kind == &students) return student(name, number(1 + i % 99));
        return networkStudent(name, number(1 + i % 99), number(1 + below(99)), password());
    };
    long lists = 0, told = 0;
    for (const Kind* kind : {&students, &network, &classes})
        for (int n = 0; n < 1500; ++n) {
            const int count = 1 + (n < 99 ? n : below(99));
            std::string whole;
            for (int i = 0; i < count; ++i) whole += recordOf(*kind, i);
            const RecordFile file = kind->file(folder());
            const std::string next = recordOf(*kind, count);
            const std::size_t cut = 1 + static_cast<std::size_t>(n) % (next.size() - 1);
            SCOPED_TRACE(std::string(kind->name) + ", " + std::to_string(count) + " records: " + whole);
            for (const std::string& content : {whole, whole + next.substr(0, cut)}) {
                empty();
                write(file, content);
                const auto read = file.readAll();
                ++lists;
                // Another layout's reading with as many entries (a piece, then
                // one of its records) leaves which file it is untold.
                const auto own = kind == &students ? reading_oracle::Layout::StandAlone
                                 : kind == &network ? reading_oracle::Layout::Network
                                                    : reading_oracle::Layout::Classes;
                if (read.layoutCannotBeTold &&
                    reading_oracle::anotherLayoutReadsAsWell(
                        own, {reading_oracle::Layout::StandAlone, reading_oracle::Layout::Network,
                              reading_oracle::Layout::Classes, reading_oracle::Layout::Results},
                        content)) {
                    ++told;
                    ASSERT_FALSE(file.mend().ok());
                    ASSERT_EQ(bytes(file), content);
                    continue;
                }
                ASSERT_TRUE(read.records.size() == static_cast<std::size_t>(count) && read.torn.size() == content.size() - whole.size())
                    << read.message << "\n[" << content << "]";
                const auto mended = file.mend();
                ASSERT_TRUE(mended.ok()) << mended.message;
                ASSERT_EQ(mended.changed(), content != whole);
                ASSERT_EQ(bytes(file), whole);
            }
        }
    EXPECT_EQ(lists, 9000);
    EXPECT_LT(told, 90) << "of 9000";
    std::printf("%ld of %ld lists cannot be told from another layout's\n", told, lists);
}

// Damage as schools meet it: a crash's zeros over a few bytes of one class
// damage that class alone, and a write cut short after whole classes is all
// that the mend takes out; another program's lines of text under the name
// of the student list are none of the program's, left as they are.
TEST_F(DataFiles, DamageAsSchoolsMeetItCostsOnlyWhatItHit) {
    const auto classList = [](int count) {
        std::string list;
        for (int i = 1; i <= count; ++i) list += classRecord("Class " + std::to_string(i), "     ", std::to_string(i) + (i < 10 ? " " : ""));
        return list;
    };
    for (int count : {10, 11, 12, 60})
        for (std::size_t cut : {1, 16, 31}) {
            SCOPED_TRACE(std::to_string(count) + " classes and " + std::to_string(cut) + " bytes");
            empty();
            const RecordFile file = classes.file(folder());
            const std::string whole = classList(count);
            write(file, whole + classRecord("Class 99", "     ", "99").substr(0, cut));
            EXPECT_EQ(file.readAll().records.size(), static_cast<std::size_t>(count));
            EXPECT_TRUE(file.mend().ok());
            EXPECT_EQ(bytes(file), whole);
        }
    for (std::size_t record : {0, 7, 30, 59}) {
        SCOPED_TRACE("four bytes of the name of class " + std::to_string(record + 1) + " of 60 zeroed");
        empty();
        const RecordFile file = classes.file(folder());
        std::string list = classList(60);
        list.replace(record * 32 + 2, 4, 4, '\0');
        write(file, list);
        const auto read = file.readAll();
        EXPECT_EQ(read.records.size(), 59u) << read.message;
        EXPECT_EQ(read.damaged, std::vector<long>{static_cast<long>(record) + 1}) << read.message;
        EXPECT_TRUE(file.mend().ok());
        EXPECT_EQ(bytes(file), std::string(list).erase(record * 32, 32));
    }
    std::mt19937 random(3000);
    const char* const names[] = {"Gus", "Ann", "Bo", "Mary Lee", "Cy", "Olga", "Ravi"};
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        const std::size_t size = 51 + random() % 30;
        while (text.size() < size)
            text += std::string(names[random() % 7]) + "," + std::to_string(random() % 99 + 1) + "," +
                    std::string(1 + random() % 6, static_cast<char>('A' + random() % 26)) + "\n";
        text.resize(size);
        for (const Kind* kind : {&students, &network}) {
            SCOPED_TRACE(std::string(kind->name) + ": " + text);
            empty();
            const RecordFile file = kind->file(folder());
            write(file, text);
            const auto read = file.readAll();
            ASSERT_FALSE(read.readable()) << read.message;
            ASSERT_TRUE(read.records.empty());
            ASSERT_FALSE(file.mend().ok());
            ASSERT_EQ(bytes(file), text);
        }
    }
}

// A class cut short in the middle of the list, and a class written whole
// after it: the piece is taken out where it lies, and the mend's report says
// what it reads as, so that the school can write that class again. Where the
// piece and the next class's first bytes read as a class, on the list's own
// boundaries, the file is that (another history with no more damage: a class,
// and the rest of the last one cut short at the end).
TEST_F(DataFiles, AClassCutShortAmongWholeOnesIsTakenOutAndNamed) {
    const std::string before = classRecord("7A", "     ", "7 ") + classRecord("8B", "     ", "8 ");
    const std::string torn = classRecord("Class 9C", "     ", "9 ");
    const struct {
        std::string after;
        std::vector<std::size_t> readAsAClass;  // the cuts that do so
    } cases[] = {
        {classRecord("Class 10D", "     ", "10"), {1, 25}},
        {classRecord("10D Maths", "     ", "10"), {1, 30, 31}},
        {classRecord("10B", "     ", "10"), {1, 30, 31}},
    };
    for (const auto& c : cases)
        for (std::size_t cut = 1; cut < torn.size(); ++cut) {
            SCOPED_TRACE(c.after + " after " + std::to_string(cut) + " bytes");
            empty();
            const RecordFile file = classes.file(folder());
            const std::string content = before + torn.substr(0, cut) + c.after;
            write(file, content);
            const auto mended = file.mend();
            ASSERT_TRUE(mended.ok()) << mended.message;
            if (std::count(c.readAsAClass.begin(), c.readAsAClass.end(), cut)) {
                EXPECT_EQ(bytes(file), content.substr(0, 96));
                EXPECT_EQ(mended.pieceBytes, static_cast<long>(content.size() - 96));
                continue;
            }
            EXPECT_EQ(bytes(file), before + c.after);
            const std::string said = platform::mendReport(mended, "CLASSES.DAT");
            const std::string shown = vbTrim(torn.substr(0, std::min<std::size_t>(cut, 25)));
            if (!shown.empty()) {
                EXPECT_NE(said.find("the start of a record: \"" + shown + "\""), std::string::npos) << said;
            }
        }
}

// A record holding what no writer puts there (a crash's zeros, a control
// character in a name, a letter in a number) is damage: every read gives the
// intact records with one message naming the damaged ones, and a change that
// keeps records of the file is refused and writes nothing.
TEST_F(DataFiles, ADamagedFileGivesItsIntactRecordsAndRefusesChangesThatKeepThem) {
    std::string many;
    for (int i = 0; i < 4999; ++i) many += "K3990512112499050120090" "14";
    const std::string ann = student("Ann", "1 ");
    struct Case {
        const Kind& kind;
        const char* what;
        std::string content;
        std::vector<long> damaged;
    } cases[] = {
        {students, "zero-filled", ann + zeros25 + student("Bo", "2 "), {2}},
        {students, "a zero in a name", student(std::string("Ann\0", 4), "1 "), {1}},
        {students, "a control character in a name", student("Ann\x1B", "1 "), {1}},
        {students, "a letter in the number", ann + student("Bo", "A "), {2}},
        {students, "a zero in the class", student("Ann", "1 ", std::string("9\0", 2)), {1}},
        {students, "zero-filled, with a torn piece", zeros25 + ann + "Bo", {1}},
        {network, "zero-filled", std::string(31, '\0'), {1}},
        {network, "a letter in the class", networkStudent("Amy", "1 ", "O5", "      "), {1}},
        // A crash's zeros tell nothing of another layout: neither a tail of
        // them that is no whole record, nor a password field of them.
        {network, "one entry, one zeroed password and a crash's tail",
         networkStudent("S1", "1 ", "01", "RB    ") + networkStudent("S2", "2 ", "01", std::string(6, '\0')) +
             std::string(4, '\0'),
         {2}},
        {networkByName, "a zeroed password, a damaged record and a torn append",
         networkStudent("S1", "1 ", "01", std::string(6, '\0')) + networkStudent("S2\x01", "2 ", "01", "R     ") +
             networkStudent("Late", "1 ", "01", "   ").substr(0, 24),
         {2}},
        {classes, "zero-filled", classRecord("Period 5", "     ", "05") + std::string(32, '\0'), {2}},
        // A crash's zeros tell nothing of where the classes lie, which the
        // school's tool may give one number.
        {classes, "two classes of one number, a crash's zeros between them",
         classRecord("Algebra", "     ", "03") + std::string(32, '\0') + classRecord("Geometry 7B", "     ", "03"),
         {2}},
        {classes, "a control character in a name", classRecord("Period\x02", "     ", "05"), {1}},
        {classes, "a letter in the number", classRecord("Period 5", "     ", "5x"), {1}},
        {sessions, "zero-filled", zeros25, {1}},
        {sessions, "a letter in the date", "K399051211x499050120090" "14", {1}},
        {sessions, "a zero in the product code", std::string("K\0", 2) + "990512112499050120090" "14", {1}},
        {sessions, "zeros after many records", many + zeros25, {5000}},
        {sessions, "zeros among many records", zeros25 + many + zeros25, {1, 5001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind.name) + ": " + c.what);
        empty();
        const RecordFile file = c.kind.file(folder());
        write(file, c.content);
        const ino_t before = inode(file);
        const size_t length = static_cast<size_t>(file.recordLength());
        std::vector<std::string> intact;
        for (size_t at = 0, number = 1; at + length <= c.content.size(); at += length, ++number)
            if (std::find(c.damaged.begin(), c.damaged.end(), static_cast<long>(number)) == c.damaged.end())
                intact.push_back(c.content.substr(at, length));
        const auto read = file.readAll();
        EXPECT_EQ(read.error, platform::FileError::Damaged);
        EXPECT_EQ(read.damaged, c.damaged);
        EXPECT_EQ(read.records, intact);
        EXPECT_EQ(read.torn, c.content.substr(c.content.size() - c.content.size() % length));
        const std::string named = (c.damaged.size() == 1 ? "record " : "records ") +
                                  std::to_string(c.damaged.front()) +
                                  (c.damaged.size() == 1 ? "" : " and " + std::to_string(c.damaged.back()));
        EXPECT_EQ(read.message.rfind(file.path() + " is damaged: " + named + " hold", 0), 0u) << read.message;
        std::vector<std::string> taken;
        const platform::FileResult each = file.readEach([&](std::string_view r) { taken.emplace_back(r); });
        EXPECT_EQ(each.error, platform::FileError::Damaged);
        EXPECT_EQ(each.message, read.message);
        EXPECT_EQ(taken, intact);
        bool asked = false;
        EXPECT_EQ(file.update([&](std::vector<std::string>) {
                          asked = true;
                          return std::vector<std::string>{};
                      }).message,
                  read.message);
        EXPECT_FALSE(asked);
        {
            platform::HeldFile held;
            EXPECT_EQ(file.hold(held).message, read.message);
            EXPECT_TRUE(held.records().empty());
        }
        EXPECT_EQ(bytes(file), c.content);
        EXPECT_EQ(inode(file), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);  // nor a temporary file left
        // A change that keeps nothing of it mends it; its hold reads nothing.
        {
            platform::HeldFile held;
            EXPECT_TRUE(file.hold(held, RecordFile::HoldFor::Emptying));
            EXPECT_TRUE(held.records().empty());
        }
        EXPECT_TRUE(file.replaceAll({}));
        EXPECT_EQ(bytes(file), "");
    }
}

// A network password field holds blanks, or the disguise of characters from
// A-Z and 0-9 (codes raised by 17: 'A'..'J' for the digits, 'R'..'k' for the
// letters) with blanks around them; any other byte is damage, as nobody could
// type the password it makes.
TEST_F(DataFiles, ANetworkPasswordFieldHoldsOnlyTheDisguiseOfLettersAndDigits) {
    const RecordFile file = geo::networkStudentsFile(folder());
    struct Case {
        const char* what;
        std::string field;
        bool intact;
    } cases[] = {
        {"no password", "      ", true},
        {"blank-padded", "RST   ", true},
        {"blanks before it", "  RST ", true},
        {"six characters", "RkAJST", true},
        {"the ends of the ranges", "AJRk  ", true},
        {"zeros", std::string(6, '\0'), false},
        {"a zero after a password", std::string("RS\0   ", 6), false},
        {"a blank between characters", "R ST  ", false},
        {"a tab", "RS\t   ", false},
        {"just below the digits", "@     ", false},
        {"between digits and letters", "K     ", false},
        {"just past the letters", "l     ", false},
        {"a letter undisguised", "z     ", false},
        {"a byte of the code page's upper half", "\xC9     ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        empty();
        const std::string amy = networkStudent("Amy", "1 ", "05", c.field);
        write(file, amy + networkStudent("Bo", "2 ", "05", "      "));
        const auto read = file.readAll();
        EXPECT_EQ(read.damaged, c.intact ? std::vector<long>{} : std::vector<long>{1}) << read.message;
        EXPECT_EQ(read.records.size(), c.intact ? 2u : 1u);
        if (c.intact) {
            EXPECT_EQ(read.records.front(), amy);
        }
    }
}

// A student list of the other mode's layout, or another program's file of a
// data file's name, is refused whole wherever it is read, with a message that
// says whose file it seems to be or that it is none of this program's: none of its
// records is listed as this mode's, and no change is made to it but an
// erase-all. A list of this mode's layout with damage, a crash's zeros or a
// password field a crash zeroed, stays a damaged list of its own.
TEST_F(DataFiles, AFileOfTheOtherModeOrOfAnotherProgramIsRefusedWholeWhereverItIsRead) {
    std::string standAlone5, network5, networkFull;
    for (int i = 1; i <= 5; ++i) {
        standAlone5 += student("Pupil " + std::to_string(i), fitted(std::to_string(i), 2));
        network5 += networkStudent(std::string(1, "ABCDE"[i - 1]) + "ee", fitted(std::to_string(i), 2), "05", "      ");
    }
    for (int i = 0; i < 99 * 99; ++i)
        networkFull += networkStudent("S", fitted(std::to_string(i % 99 + 1), 2), fitted(std::to_string(i / 99 + 1), 2),
                                      "      ");
    const char* kNetworkList = "it seems to be the network student list of record-keeping mode 3";
    const char* kStandAloneList = "it seems to be the stand-alone student list of record-keeping mode 2";
    const char* kNotOurs = "it does not seem to be a data file of this program";
    const std::string text = "name,number,class\nAnn Lee,1,5\nBob Ray,2,5\nCy,3,5\nDee Fox,4,5\n";
    const std::string zeroedPassword = networkStudent("Amy", "1 ", "05", std::string(6, '\0'));
    struct Case {
        const Kind& kind;
        const char* what;
        std::string content;
        const char* seemsToBe;  // or nothing: read as this file
        platform::FileError error;
    } cases[] = {
        {students, "a network list", network5, kNetworkList,
         platform::FileError::Failed},
        // Its records, 25 bytes at a time, hold nothing a stand-alone list
        // may not: the second is a password and the next one's name.
        {students, "a network list of two that reads without damage", network5.substr(0, 62),
         kNetworkList, platform::FileError::Failed},
        {students, "a network list with a crash's zeros", network5 + std::string(4096, '\0'),
         kNetworkList, platform::FileError::Failed},
        {students, "a full network list, too large for a stand-alone one", networkFull,
         kNetworkList, platform::FileError::Failed},
        {network, "a stand-alone list", standAlone5, kStandAloneList,
         platform::FileError::Failed},
        {students, "its own list with a crash's zeros", standAlone5 + std::string(4096, '\0'), nullptr,
         platform::FileError::Damaged},
        {students, "its own list with a zero in a name", student(std::string("Ann\0", 4), "1 "), nullptr,
         platform::FileError::Damaged},
        {network, "its own list with a crash's zeros", network5 + std::string(4096, '\0'), nullptr,
         platform::FileError::Damaged},
        {network, "its own list with a zeroed password", zeroedPassword + network5, nullptr,
         platform::FileError::Damaged},
        {students, "another program's text", text, kNotOurs, platform::FileError::Failed},
        {sessions, "another program's text", text + text, kNotOurs, platform::FileError::Failed},
        {classes, "another program's text", text + text, kNotOurs, platform::FileError::Failed},
        {sessions, "one record of other damage", "K3990512112499050120090" "14" + std::string(25, 'x'), nullptr,
         platform::FileError::Damaged},
        // Short lists read in step in the other layout for a record or so.
        {network, "its one student, with a zeroed password", zeroedPassword, nullptr, platform::FileError::Damaged},
        {students, "a zeroed name and class after a student", student("Ann", "1 ") +
         std::string(21, '\0') + "3 " + std::string(2, '\0'), nullptr, platform::FileError::Damaged},
        {network, "a network list of one with a letter in the class and a piece",
         networkStudent("Amy", "1 ", "O5", "      ") + "Bo", nullptr, platform::FileError::Damaged},
        // No entry in any layout, and two records of other bytes than a
        // crash's zeros in the stand-alone one's reading: no list, which a
        // mend would empty.
        {network, "another program's lines of text",
         "Cy,34,T\nMary Lee,82,HHH\nOlga,40,EE\nGus,31,AAAAA\nAnn", kNotOurs, platform::FileError::Failed},
        {network, "its one student, with a control character in the password",
         networkStudent("Amy", "1 ", "05", "\x01     "), nullptr, platform::FileError::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind.name) + ": " + c.what);
        empty();
        const RecordFile file = c.kind.file(folder());
        write(file, c.content);
        const auto read = file.readAll();
        EXPECT_EQ(read.error, c.error) << read.message;
        size_t taken = 0;
        const auto each = file.readEach([&](std::string_view) { ++taken; });
        EXPECT_EQ(each.message, read.message);
        const auto survey = file.survey();
        EXPECT_EQ(survey.message, read.message);
        bool asked = false;
        const auto changed = file.update([&](std::vector<std::string> all) {
            asked = true;
            return all;
        });
        EXPECT_FALSE(changed.ok());
        EXPECT_FALSE(asked);
        if (c.seemsToBe) {
            EXPECT_NE(read.message.find(c.seemsToBe), std::string::npos)
                << read.message;
            EXPECT_EQ(read.message.find("--mend"), std::string::npos) << read.message;
            EXPECT_TRUE(read.records.empty());
            EXPECT_EQ(taken, 0u);
            EXPECT_NE(changed.message.find(c.seemsToBe), std::string::npos)
                << changed.message;
            // Nothing is added to it either, a results file's saves too.
            const auto appended = file.append(std::string(static_cast<size_t>(file.recordLength()), '1'));
            EXPECT_FALSE(appended.ok());
            EXPECT_NE(appended.message.find(c.seemsToBe), std::string::npos) << appended.message;
            const auto mended = file.mend();
            EXPECT_FALSE(mended.ok());
            EXPECT_NE(mended.message.find(c.seemsToBe), std::string::npos);
        } else {
            EXPECT_EQ(read.message.find("seem to be"), std::string::npos) << read.message;
            EXPECT_EQ(read.message.find("seems to be"), std::string::npos) << read.message;
            EXPECT_EQ(read.records.size(), taken);
            EXPECT_TRUE(file.mend().ok());
            const auto mended = file.readAll();
            EXPECT_TRUE(mended.ok()) << mended.message;
            EXPECT_EQ(mended.records, read.records);
        }
        if (c.seemsToBe) {
            EXPECT_EQ(bytes(file), c.content);
        }
        // An erase-all keeps nothing of it, and so may empty it.
        EXPECT_TRUE(file.replaceAll({}));
        EXPECT_EQ(bytes(file), "");
    }
}

// Each of the program's files is read, and mended, by the reader whose file it
// is, whatever damage it holds: its intact records listed, the damage taken
// out by the mend, every whole record kept byte for byte. Under another
// file's name, or in the other mode, it is refused whole and left as it is,
// with a message that says what it seems to be; a one-student list of either
// mode too. Each file is read by every reader.
TEST_F(DataFiles, EachFileIsReadAndMendedAsItsOwnAndRefusedByTheOthers) {
    auto standAloneOf = [](int from, int to) {
        std::string all;
        for (int i = from; i <= to; ++i) all += student("Pupil A" + std::string(1, 'a' + i - 1), fitted(std::to_string(i), 2));
        return all;
    };
    auto networkOf = [](int from, int to, const std::string& cls = "05") {
        std::string all;
        for (int i = from; i <= to; ++i)
            all += networkStudent("Pupil B" + std::string(1, 'a' + i - 1), fitted(std::to_string(i), 2), cls,
                                  i % 2 ? "      " : "SRT   ");
        return all;
    };
    auto classesOf = [](int count) {
        std::string all;
        for (int i = 1; i <= count; ++i) all += classRecord("Class " + std::to_string(i), "     ", fitted(std::to_string(i), 2));
        return all;
    };
    auto resultsOf = [](int from, int to) {
        std::string all;
        for (int i = from; i <= to; ++i) {
            char r[32];
            std::snprintf(r, sizeof r, "K3%02d%02d121426990%d008006004", 5, i, i % 10);
            all += r;
        }
        return all;
    };
    // The school's list with a few bytes overwritten, none of them zeros:
    // one in the name of the first student, eight in the third.
    std::string overwritten = standAloneOf(1, 3);
    overwritten[3] = '\x07';
    overwritten.replace(50, 8, "\x1B#\x1B#\x1B#\x1B#");
    std::string networkOverwritten = networkOf(1, 3);
    networkOverwritten[3] = '\x07';
    networkOverwritten.replace(62 + 21, 4, "x\x1By#");
    const std::string pieceOf10 = networkOf(5, 5).substr(0, 10), pieceOf6 = standAloneOf(4, 4).substr(0, 6);
    const char* kStandAloneList = "it seems to be the stand-alone student list of record-keeping mode 2";
    const char* kNetworkList = "it seems to be the network student list of record-keeping mode 3";
    const char* kClassList = "it seems to be the class list of record-keeping mode 3";
    const char* kResults = "it seems to be a results file";
    struct Case {
        const char* what;
        std::string content;
        const Kind& own;  // the reader whose file it is
        // What that reader lists, and what its mend leaves.
        std::vector<std::string> listed;
        std::string mended;
        std::vector<std::pair<const Kind*, const char*>> refusedBy;  // the others that say what it seems to be
    } cases[] = {
        {"a stand-alone list with overwritten bytes", overwritten, students, {standAloneOf(2, 2)}, standAloneOf(2, 2),
         {{&network, kStandAloneList}}},
        {"a network list with overwritten bytes", networkOverwritten, network, {networkOf(2, 2)}, networkOf(2, 2),
         {{&students, kNetworkList}}},
        {"one stand-alone student", standAloneOf(1, 1), students, {standAloneOf(1, 1)}, standAloneOf(1, 1),
         {{&network, kStandAloneList}}},
        {"one stand-alone student and a crash's zero record", standAloneOf(1, 1) + zeros25, students, {standAloneOf(1, 1)},
         standAloneOf(1, 1), {{&network, kStandAloneList}}},
        {"five stand-alone students, four zeroed", standAloneOf(1, 1) + zeros25 + zeros25 + zeros25 + zeros25, students,
         {standAloneOf(1, 1)}, standAloneOf(1, 1), {{&network, kStandAloneList}}},
        {"one network student", networkOf(1, 1), network, {networkOf(1, 1)}, networkOf(1, 1),
         {{&students, kNetworkList}}},
        {"one network student and a zeroed record", networkOf(1, 1) + std::string(31, '\0'), network, {networkOf(1, 1)},
         networkOf(1, 1), {{&students, kNetworkList}}},
        {"one network student and two zeroed records", networkOf(1, 1) + std::string(62, '\0'), network,
         {networkOf(1, 1)}, networkOf(1, 1), {{&students, kNetworkList}}},
        {"one class", classesOf(1), classes, {classesOf(1)}, classesOf(1), {{&students, kClassList}, {&network, kClassList}}},
        {"ten classes", classesOf(10), classes, {}, classesOf(10), {{&students, kClassList}, {&network, kClassList}}},
        {"thirty classes", classesOf(30), classes, {}, classesOf(30), {{&students, kClassList}, {&network, kClassList}}},
        {"ninety-nine classes", classesOf(99), classes, {}, classesOf(99),
         {{&students, kClassList}, {&network, kClassList}}},
        {"a results file", resultsOf(1, 5), sessions, {}, resultsOf(1, 5),
         {{&students, kResults}, {&network, kResults}, {&classes, kResults}}},
        {"a stand-alone list", standAloneOf(1, 5), students, {}, standAloneOf(1, 5),
         {{&network, kStandAloneList}, {&classes, kStandAloneList}, {&sessions, kStandAloneList}}},
        {"a network list", networkOf(1, 5), network, {}, networkOf(1, 5),
         {{&students, kNetworkList}, {&classes, kNetworkList}, {&sessions, kNetworkList}}},
        // A write cut short, whole records written after it: read past, and
        // taken out where it lies.
        {"a network list with a piece between its records", networkOf(1, 4) + pieceOf10 + networkOf(6, 7), network,
         {networkOf(1, 4) + networkOf(6, 7)}, networkOf(1, 4) + networkOf(6, 7), {{&students, kNetworkList}}},
        {"a stand-alone list with a piece between its records", standAloneOf(1, 2) + pieceOf6 + standAloneOf(5, 7), students,
         {standAloneOf(1, 2) + standAloneOf(5, 7)}, standAloneOf(1, 2) + standAloneOf(5, 7), {{&network, kStandAloneList}}},
        {"a results file with a piece between its records", resultsOf(1, 3) + resultsOf(9, 9).substr(0, 10) + resultsOf(4, 7),
         sessions, {resultsOf(1, 7)}, resultsOf(1, 7), {}},
        {"a results file with two pieces", resultsOf(1, 3) + resultsOf(9, 9).substr(0, 10) + resultsOf(4, 5) +
         resultsOf(9, 9).substr(0, 17) + resultsOf(6, 7),
         sessions, {resultsOf(1, 7)}, resultsOf(1, 7), {}},
    };
    const Kind* kinds[] = {&students, &network, &classes, &sessions};
    for (const Case& c : cases) {
        for (const Kind* kind : kinds) {
            SCOPED_TRACE(std::string(c.what) + ", read as " + kind->name);
            empty();
            const RecordFile file = kind->file(folder());
            write(file, c.content);
            const auto read = file.readAll();
            const auto refusal = std::find_if(c.refusedBy.begin(), c.refusedBy.end(),
                                              [&](const auto& r) { return r.first == kind; });
            if (kind == &c.own) {
                EXPECT_TRUE(read.readable()) << read.message;
                EXPECT_EQ(read.message.find("seem"), std::string::npos) << read.message;
                std::string listed;
                for (const std::string& r : read.records) listed += r;
                const std::string expected = c.listed.empty() ? c.content : c.listed.front();
                EXPECT_TRUE(listed == expected) << listed;
                EXPECT_EQ(read.ok(), c.mended == c.content) << read.message;
                const auto mended = file.mend();
                EXPECT_TRUE(mended.ok()) << mended.message;
                EXPECT_TRUE(bytes(file) == c.mended);
                EXPECT_EQ(mended.keptPath.empty(), c.mended == c.content);
                EXPECT_TRUE(file.readAll().ok());
            } else if (refusal != c.refusedBy.end()) {
                EXPECT_EQ(read.error, platform::FileError::Failed) << read.message;
                EXPECT_NE(read.message.find(refusal->second), std::string::npos) << read.message;
                EXPECT_TRUE(read.records.empty());
                const auto mended = file.mend();
                EXPECT_FALSE(mended.ok());
                EXPECT_NE(mended.message.find(refusal->second), std::string::npos) << mended.message;
                EXPECT_TRUE(bytes(file) == c.content);
                EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);  // nothing kept, nothing left
            }
        }
    }
}

// Bytes about a piece or damage are read the way with the fewest records
// that no writer wrote (pieces, records that are no entry), and of those, the
// one keeping the most entries on the boundaries; where two such ways keep
// other entries, those are read by nobody and the mend changes nothing. A way
// may be another history of the file than the one written, never one with
// more damage: then its records are read, as the bytes have them.
TEST_F(DataFiles, BytesAboutAPieceAreReadTheWayWithTheLeastDamageOrNotWhereTwoWaysTie) {
    const std::string late = networkStudent("Late", "1 ", "01", "      ");
    const std::string s12 = networkStudent("S12", "6 ", "01", "      ");
    const std::string s11 = networkStudent("S11", "4 ", "02", "jd    "), s13 = networkStudent("S13", "5 ", "02", "dJ    ");
    const std::string algebra = classRecord("Algebra", "     ", "03");
    struct Case {
        const Kind& kind;
        const char* what;
        std::string content;
        std::vector<std::size_t> listed;  // where the records read lie
        bool tie = false;                 // which records a writer wrote cannot be told
    } cases[] = {
        {sessions, "a damaged result, other bytes, then a result",
         "K39903-214269800005005001" "9 0605" "K399021214269908007000001", {31}},
        // Another history with less damage than the one written (a torn
        // append, a damaged result, other digits): on the boundaries, a
        // damaged record and one that the readers take, the damaged result's
        // tail and the other digits.
        {sessions, "a torn result, a damaged result, other digits",
         "K599021214269902001001001" "K799031214269903002002001" "K701011214269905" "00"
         "T49903-214269905004004001" "12 99 0",
         {0, 25, 75}},
        {sessions, "results, a damaged result, other digits, a result",
         "K305011214269901008006004" "K305021214269902008006004" "K5010112l+x69907006006001" "12 99 0605"
         "K305041214269904008006004",
         {0, 25, 85}},
        // Two pieces about S12, or two damaged records beside a student made
        // of the bytes of two: as little damage either way.
        {network, "pieces of 29 and 2 bytes about a student", s11 + late.substr(0, 29) + s12 + "La" + s13,
         {0, 93}, true},
        // Another history with less damage than the one written: the class
        // cut short and the first digit of the next make class 1, whose own
        // tail and the next class's first digit make class 41, and a write cut
        // short is left at the end, which the readers pass over as whole.
        {classes, "a class cut a byte short, a class whose name starts with digits, a piece",
         classRecord("7A Maths", "     ", "01").substr(0, 31) + classRecord("12 Green", "     ", "04") +
             classRecord("10B", "     ", "05").substr(0, 30),
         {0, 32}},
        // Five bytes on, "12" and the bytes after it would read as a class as
        // well: the first class, on its boundary, is kept.
        {classes, "a class, another program's bytes, a class",
         classRecord("Room 12", "     ", "01") + "   05" + classRecord("9", "     ", "02"), {0, 37}},
        {classes, "a class cut a byte short, a class, a crash's zeros",
         classRecord("12 Green", "     ", "01") + classRecord("12 Green", "     ", "02") +
             classRecord("10B", "     ", "05").substr(0, 31) + algebra + std::string(1000, '\0'),
         {0, 32, 95}},
        // A student whose name another program gave a letter far out in its
        // blanks is a record that the readers take and no writer wrote, on
        // its boundary.
        {network, "a student with a letter among the blanks of the name, other bytes, students",
         networkStudent("S1r1", "1 ", "01", "      ") + networkStudent("S2", "2 ", "01", "      ") +
             networkStudent("S3                v", "1 ", "02", "      ") + "     1 99" +
             networkStudent("S4", "3 ", "01", "      ") + networkStudent("S5", "4 ", "01", "      "),
         {0, 31, 62, 102, 133}},
        // Other histories with less damage than the one written: five bytes
        // on, the class's tail, its damaged number among the bytes nobody
        // reads and another program's "05" make a class.
        {classes, "a class with a damaged number, another program's bytes",
         classRecord("12 Green", "     ", "-l") + "   05", {5}},
        {classes, "classes, a damaged class, a piece",
         classRecord("7A Maths", "     ", "02") + classRecord("Algebra", "     ", "0\a") + "   05", {0, 37}},
        {classes, "other bytes, a class, a damaged class, a piece",
         "12" + classRecord("Algebra", "     ", "01") + classRecord("Room 12", "     ", "\a\a") +
             classRecord("10B", "     ", "05").substr(0, 30),
         {}, true},
        // Cut writes of 31 bytes and of 1, each with classes appended after
        // it: read on the boundaries, with one damaged record, the first
        // piece and the next class's first byte make class 1, and the tail of
        // that class and the next one's first byte class 29.
        {classes, "a class, a class cut a byte short, classes, a byte of a class, classes",
         classRecord("Class 1", "     ", "01") + classRecord("Algebra", "     ", "01").substr(0, 31) +
             classRecord("10B", "     ", "02") + classRecord("9", "     ", "03") + "9" +
             classRecord("10B", "     ", "04") + classRecord("Algebra", "     ", "05"),
         {0, 32, 64, 128, 160}},
        // A crash's zeros over a class's number leave its name and the next
        // class's damaged number among the bytes nobody reads: two bytes on,
        // with another program's "12", they make two classes.
        {classes, "a class whose number a crash zeroed, a damaged class, other digits",
         classRecord("Class 1", "     ", std::string(2, '\0')) + classRecord("10B", "     ", "OO") + "12", {2, 34}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind.name) + ": " + c.what);
        empty();
        const RecordFile file = c.kind.file(folder());
        write(file, c.content);
        const auto read = file.readAll();
        EXPECT_TRUE(read.readable()) << read.message;
        std::vector<std::string> listed;
        for (std::size_t at : c.listed)
            listed.push_back(c.content.substr(at, static_cast<std::size_t>(file.recordLength())));
        EXPECT_EQ(read.records, listed);
        EXPECT_EQ(read.message.find("cannot be told apart") != std::string::npos, c.tie) << read.message;
        const auto mended = file.mend();
        EXPECT_EQ(mended.ok(), !c.tie) << mended.message;
        std::string kept;
        for (const std::string& r : listed) kept += r;
        EXPECT_EQ(bytes(file), c.tie ? c.content : kept);
    }
}

// A file without an entry, two of whose records hold other bytes than a
// crash's zeros, is none of the program's, whatever its first bytes begin:
// it is refused whole and left as it is.
TEST_F(DataFiles, AFileWithoutAnEntryIsNoneOfTheProgramsWhateverItsFirstBytesBegin) {
    const RecordFile file = sessions.file(folder());
    const std::string begun[] = {
        // An append cut a byte short, a result with a byte changed, other bytes.
        std::string("K70101121426980000500500") + "K59905-214269800005005001" + "9 0605",
        // Cut two bytes short, the one result after it changed by a byte, and
        // a piece of digits: as well read on the records' boundaries, each a
        // damaged record.
        std::string("K7010112142699020010010") + "T49901-214269902001001001" + "K3999999",
    };
    for (const std::string& bytesOfFile : begun) {
        SCOPED_TRACE(bytesOfFile);
        write(file, bytesOfFile);
        const auto read = file.readAll();
        EXPECT_NE(read.message.find("does not seem to be a data file"), std::string::npos) << read.message;
        EXPECT_TRUE(read.records.empty());
        EXPECT_FALSE(file.mend().ok());
        EXPECT_EQ(bytes(file), bytesOfFile);
    }
}

// A record appended goes after the last whole record: over a piece that a
// write cut short left at the end, and after records written past a piece
// between them, never across one of those.
TEST_F(DataFiles, AnAppendGoesAfterTheLastWholeRecord) {
    auto result = [](int i) {
        char r[32];
        std::snprintf(r, sizeof r, "K3%02d%02d121426990%d008006004", 5, i, i % 10);
        return std::string(r);
    };
    const std::string r1 = result(1), r2 = result(2), r3 = result(3), next = result(9);
    struct Case {
        const char* what;
        std::string before, after;
    } cases[] = {
        {"whole records", r1 + r2, r1 + r2 + next},
        {"a piece at the end", r1 + r2 + r3.substr(0, 9), r1 + r2 + next},
        {"records after a piece", r1 + r3.substr(0, 10) + r2 + r3, r1 + r3.substr(0, 10) + r2 + r3 + next},
        {"records after a piece, and a piece at the end", r1 + r3.substr(0, 10) + r2 + r3 + r1.substr(0, 7),
         r1 + r3.substr(0, 10) + r2 + r3 + next},
        {"a damaged last record and a piece", r1 + zeros25 + r3.substr(0, 9), r1 + zeros25 + next},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        empty();
        const RecordFile file = geo::sessionRecordsFile(folder(), 2);
        write(file, c.before);
        EXPECT_TRUE(file.append(next));
        EXPECT_TRUE(bytes(file) == c.after) << bytes(file);
    }
}

// The message of a damaged results file offers only the ways the mode has:
// mode 3 has no roster and no records manager, and its school keeps the
// network student list.
TEST_F(DataFiles, TheDamageMessageOfTheResultsOffersOnlyWhatTheModeHas) {
    struct Case {
        int mode;
        std::vector<std::string> offered, notOffered;
    } cases[] = {
        {2,
         {"--mend RECORDS.DAT", "\"Erase Records for All Students\" in the records manager",
          "\"Erase All Students\" in the student roster", "the student list (STUDENTS.DAT)"},
         {}},
        {3,
         {"--mend RECORDS.DAT", "Restoring a backup of this file loses the results saved since it was taken"},
         {"Erase", "roster", "records manager", "STUDENTS.DAT", "student list"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        empty();
        const RecordFile file = geo::sessionRecordsFile(folder(), c.mode);
        write(file, "K3990512112499050120090" "14" + zeros25);
        const std::string message = file.readAll().message;
        for (const std::string& way : c.offered) EXPECT_NE(message.find(way), std::string::npos) << way << "\n" << message;
        for (const std::string& way : c.notOffered) EXPECT_EQ(message.find(way), std::string::npos) << way << "\n" << message;
        EXPECT_EQ(message.back(), '.');
        EXPECT_EQ(message.find(".."), std::string::npos) << message;
    }
}

// Many damaged records: the first five are named, and how many more.
TEST_F(DataFiles, ManyDamagedRecordsAreNamedByTheFirstFewAndHowManyMore) {
    const RecordFile file = geo::sessionRecordsFile(folder(), 2);
    std::string content;
    for (int i = 0; i < 8; ++i) content += zeros25 + "K3990512112499050120090" "14";
    write(file, content);
    const auto read = file.readAll();
    EXPECT_EQ(read.damaged, (std::vector<long>{1, 3, 5, 7, 9, 11, 13, 15}));
    EXPECT_EQ(read.records.size(), 8u);
    // Which backups are safe to restore follows.
    const std::string named =
        file.path() +
        " is damaged: records 1, 3, 5, 7, 9 and 3 more records hold characters that no record of such a "
        "file holds, such as the zeros a crash can leave. Its other records are read as usual, but no "
        "change that keeps them is made until the file is mended. To mend it, restore the file from a "
        "backup, or remove the damaged records (each record is 25 bytes long: record 15 is bytes 351 to "
        "375, and record 1 is bytes 1 to 25 of the file) with the command \"geometry --mend RECORDS.DAT\", which "
        "keeps every other record and keeps the file as it was beside it (as RECORDS.DAT.before-mend- and the date "
        "and time), or start afresh: \"Erase Records for All Students\" in "
        "the records manager empties it, and \"Erase All Students\" in the student roster empties it and the "
        "student list.";
    EXPECT_EQ(read.message.substr(0, named.size()), named);
}

}  // namespace

// A student whose name another program gave a letter far out in its blanks
// is a record that the readers take, though no writer writes one so; a list
// that holds one is still its own list, and takes the changes made to it.
TEST_F(DataFiles, AListWithANameOfALetterFarOutInItsBlanksTakesChanges) {
    const std::string letterInBlanks = "S1                i  1 99";
    const std::string added = student("S5", "2 ");
    const RecordFile file = students.file(folder());
    struct Case {
        const char* what;
        std::string before, after;
        std::function<platform::FileResult()> change;
    } cases[] = {
        {"an append", letterInBlanks, letterInBlanks + added, [&] { return file.append(added); }},
        {"a change of the whole list", letterInBlanks, letterInBlanks + added, [&] {
             return file.update([&](std::vector<std::string> records) -> std::optional<std::vector<std::string>> {
                 records.push_back(added);
                 return records;
             });
         }},
        {"a mend that takes out a crash's zeros", letterInBlanks + zeros25 + added, letterInBlanks + added,
         [&] { return platform::FileResult(file.mend()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        empty();
        write(file, c.before);
        const platform::FileResult r = c.change();
        EXPECT_TRUE(r.ok()) << r.message;
        EXPECT_EQ(bytes(file), c.after);
        EXPECT_EQ(file.readAll().records, (std::vector<std::string>{letterInBlanks, added}));
    }
}

// A record that is an entry but for a crash's zeros tells a file as the
// program's, however damaged the rest: it is read as damaged, not refused.
TEST_F(DataFiles, ARecordThatACrashKeptFromBeingAnEntryTellsTheFile) {
    const RecordFile file = sessions.file(folder());
    const std::string damaged =
        "K701011-14269902001001001" "9 0605" + std::string("K5\0\0" "031214269903002002001", 25);
    write(file, damaged);
    const auto read = file.readAll();
    EXPECT_EQ(read.error, platform::FileError::Damaged) << read.message;
    EXPECT_EQ(read.message.find("does not seem to be a data file"), std::string::npos);
    EXPECT_EQ(bytes(file), damaged);
}
