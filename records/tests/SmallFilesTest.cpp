// Every small file of each of the program's layouts with a piece that a
// write cut short left in it, at every boundary and at the end, of every
// length, cut from a record of the layout or from other bytes, with a few
// other records zeroed or overwritten: read and mended by every reader of
// either record-keeping mode. The reader whose file it is reads it as the
// rule says (ReadingOracle.h): with the least damage there is, and where two
// such readings keep other entries, not at all (and a file refused as another
// layout's has a reading in that layout with as many entries, one refused as
// none of the program's none with any entry); the mend keeps what the
// readers list, byte for byte, in order, or changes nothing and says why. A
// reading that is not what was written is another history of the file with
// no more damage. Every other reader refuses the file, or lists nothing of it,
// or reads it as its own where the file holds its entries (one piece or
// another of a layout with records of a few dozen bytes often does). Each
// kind of outcome is counted: exact, refused (and why), read as another
// history, read as another layout's.
//
// GEOMETRY_SMALL_FILES=all plays every pair of damaged records too, not only
// those beside the piece (a few minutes). GEOMETRY_SMALL_FILES_SHOW=told,
// history, layout, ours or elsewhere prints the first files of that outcome.
#include "records/DataFiles.h"
#include "records/tests/ReadingOracle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "platform/testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::RecordFile;

std::string fitted(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }
std::string name(const std::string& s) { return fitted(s, geo::kStudentName.width); }
std::string className(const std::string& s) { return fitted(s, geo::kClassName.width); }
// The bytes between a class's name and its number, which nobody reads.
std::string unread(char c) { return std::string(geo::kClassNumber.at - geo::kClassName.width, c); }
// A number (or class) as the program writes it, and as some of the school's
// tools do: padded on the left. The number fields are all as wide.
static_assert(geo::kStudentNumber.width == geo::kStudentClass.width && geo::kStudentNumber.width == geo::kClassNumber.width);
std::string number(const std::string& s) { return fitted(s, geo::kStudentNumber.width); }
std::string onTheRight(const std::string& s) {
    const size_t n = geo::kStudentNumber.width;
    return (std::string(n, ' ') + s).substr(s.size());
}

std::string disguised(const std::string& password) {
    std::string field;
    for (char c : password) field += static_cast<char>(c + 17);
    return fitted(field, geo::kStudentPassword.width);
}

const char* const kNames[] = {"Ann Lee", "Bo Ray", "Cy", "Dee Fox", "Eve Orr", "Kim Park", "Ray Moss", "Zoe"};
const char* const kClassNames[] = {"Period 5", "Algebra", "10B", "7A Maths", "Geometry 2", "Room 12", "X"};
const char* const kPasswords[] = {"AB1", "Z", "KITE99", "Q7", "ROSES", "M0NKEY"};

// A layout as its writers write it: record i of a file, and another record
// of it that a write cut short.
struct Layout {
    const char* what;
    int length;
    std::function<std::string(int i)> record;
    reading_oracle::Layout rule;
};

const Layout kLayouts[] = {
    {"stand-alone list", geo::kStudentRecordLength,
     [](int i) { return name(kNames[i % 8]) + number(std::to_string(i + 1)) + "99"; },
     reading_oracle::Layout::StandAlone},
    {"network list without passwords", geo::kNetworkStudentRecordLength,
     [](int i) { return name(kNames[i % 8]) + number(std::to_string(i + 1)) + (i % 2 ? "05" : "12") + disguised(""); },
     reading_oracle::Layout::Network},
    {"network list with passwords", geo::kNetworkStudentRecordLength,
     [](int i) {
         return name(kNames[(i + 3) % 8]) + number(std::to_string(i * 7 % 40 + 1)) + "05" + disguised(kPasswords[i % 6]);
     },
     reading_oracle::Layout::Network},
    {"class list", geo::kClassRecordLength,
     [](int i) { return className(kClassNames[i % 7]) + unread(i % 2 ? ' ' : 'x') + number(std::to_string(i + 1)); },
     reading_oracle::Layout::Classes},
    {"network list, numbers padded on the left", geo::kNetworkStudentRecordLength,
     [](int i) {
         return name(kNames[(i + 5) % 8]) + onTheRight(std::to_string(i + 1)) + onTheRight(i % 2 ? "5" : "12") +
                disguised(i % 3 ? "" : kPasswords[i % 6]);
     },
     reading_oracle::Layout::Network},
    {"class list, numbers padded on the left", geo::kClassRecordLength,
     [](int i) { return className(kClassNames[i % 7]) + unread(i % 2 ? ' ' : 'x') + onTheRight(std::to_string(i + 1)); },
     reading_oracle::Layout::Classes},
    {"results file", geo::kSessionRecordLength,
     [](int i) {
         char r[64];
         std::snprintf(r, sizeof r, "%c%d%02d%02d12%02d2%d99%02d%03d%03d%03d", i % 3 ? 'K' : 'D', i % 3 + 1, 5,
                       i + 1, i % 28 + 1, i % 10, i % 33 + 1, 10 + i, 5 + i, i + 1);
         return std::string(r);
     },
     reading_oracle::Layout::Results},
};

const reading_oracle::Layout kOracleLayouts[] = {reading_oracle::Layout::StandAlone, reading_oracle::Layout::Network,
                                                 reading_oracle::Layout::Classes, reading_oracle::Layout::Results};

// Bytes of no writer of the file, with digits and blanks among them.
const std::string kOtherBytes = "K3999999 12 99 0605 Amy 7B x9 8 ";

struct Reader {
    const char* name;
    std::function<RecordFile(const std::string&)> file;
    int layout;  // the layout it reads: the index in kLayouts of its own records (network: both)
    reading_oracle::Layout rule;
};
const Reader kReaders[] = {
    {"STUDENTS.DAT of mode 2", geo::studentsFile, 0, reading_oracle::Layout::StandAlone},
    {"STUDENTS.DAT of mode 3", geo::networkStudentsFile, 1, reading_oracle::Layout::Network},
    {"CLASSES.DAT of mode 3", geo::classesFile, 3, reading_oracle::Layout::Classes},
    {"RECORDS.DAT", [](const std::string& folder) { return geo::sessionRecordsFile(folder, 3); }, 6,
     reading_oracle::Layout::Results},
};
bool readsOwn(const Reader& reader, int layout) {
    return reader.layout == layout || (reader.layout == 1 && (layout == 2 || layout == 4)) ||
           (reader.layout == 3 && layout == 5);
}

// What damages a record: a crash's zeros, or a byte or two that no writer
// of the file puts where they land.
std::string damaged(const std::string& record, int layout, int how, std::mt19937& random) {
    std::string r = record;
    if (how == 0) return std::string(r.size(), '\0');
    const int n = 1 + static_cast<int>(random() % 2);
    const char* controls = "\x01\x07\x1b\x1f";
    auto put = [&](const geo::RecordField& field, const char* from) {
        const size_t start = field.at + random() % (field.width - static_cast<size_t>(n) + 1);
        for (int k = 0; k < n; ++k) r[start + static_cast<size_t>(k)] = from[random() % std::strlen(from)];
    };
    switch (layout) {
        case 0:
        case 1:
        case 2:
        case 4: {
            const int field = static_cast<int>(random() % (layout == 0 ? 3 : 4));
            if (field == 0) put(geo::kStudentName, controls);
            if (field == 1) put(geo::kStudentNumber, "-x.O");
            if (field == 2) put(geo::kStudentClass, "-x.O");
            if (field == 3) put(geo::kStudentPassword, "!#%?");
            break;
        }
        case 3:
        case 5:
            if (random() % 2) put(geo::kClassName, controls); else put(geo::kClassNumber, "-x.O");
            break;
        default:
            // Any of the numbers after the product code.
            put({geo::kSessionClass.at, geo::kSessionRecordLength - geo::kSessionClass.at}, "-x.O");
            break;
    }
    return r;
}

class SmallFiles : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { platform::setLockWaitMilliseconds(3000); }
    std::string folder() const { return dir.path().toStdString() + "/"; }
    void write(const std::string& path, const std::string& bytes) {
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    std::string bytes(const std::string& path) const {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<missing>";
    }
    void empty() {
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) QFile::remove(dir.filePath(name));
    }
    // A folder in memory where there is one: a mend syncs what it writes.
    QTemporaryDir dir{QDir("/dev/shm").exists() ? "/dev/shm/small-files-XXXXXX" : QDir::tempPath() + "/small-files-XXXXXX"};
};

using testsupport::isSubsequence;

// The way a reader read a file, from where its pieces lie and the bytes after
// its last record: whole records between them.
bool wayOf(const platform::ReadResult& read, std::size_t size, std::size_t length,
           std::vector<reading_oracle::Step>& way) {
    if (read.pieces.count != static_cast<long>(read.pieces.first.size())) return false;
    const std::size_t end = size - read.torn.size();
    std::size_t at = 0, next = 0;
    while (at < end) {
        if (next < read.pieces.first.size() && static_cast<std::size_t>(read.pieces.first[next].at) == at) {
            way.push_back({at, static_cast<std::size_t>(read.pieces.first[next].bytes)});
            at += way.back().length;
            ++next;
            continue;
        }
        if (at + length > end) return false;
        way.push_back({at, length});
        at += length;
    }
    if (!read.torn.empty()) way.push_back({end, read.torn.size()});
    return next == read.pieces.first.size();
}

std::string shownBytes(const std::string& bytes) {
    std::string shown;
    for (char c : bytes)
        shown += c == '\0' ? std::string("\\0")
                 : static_cast<unsigned char>(c) < 0x20 ? "\\x" + std::to_string(static_cast<int>(c))
                                                        : std::string(1, c);
    return shown;
}

TEST_P(SmallFiles, EachIsReadAsTheRuleSaysAndMendedAsReadOrRefusedWhole) {
    const bool all = std::getenv("GEOMETRY_SMALL_FILES") && std::string(std::getenv("GEOMETRY_SMALL_FILES")) == "all";
    std::mt19937 random(20261215);
    struct Tally {
        long files = 0, exact = 0, anotherHistory = 0, cannotBeTold = 0, anotherLayout = 0, noneOfOurs = 0,
             refused = 0, read = 0, readAsOwn = 0, wrong = 0;
    };
    std::map<std::string, Tally> tally;
    long failures = 0;
    const int layout = GetParam();
    const Layout& l = kLayouts[layout];
    const auto length = static_cast<std::size_t>(l.length);
    for (int count = 2; count <= 6; ++count) {
        std::vector<std::string> records;
        for (int i = 0; i < count; ++i) records.push_back(l.record(i));
        const std::string torn = l.record(count + 3);
        for (int cut = 1; cut < l.length; ++cut) {
            for (const std::string& from : {torn, kOtherBytes}) {
                const std::string piece = from.substr(0, static_cast<size_t>(cut));
                for (int at = 0; at <= count; ++at) {
                    // The damaged records: none, each one alone, the two
                    // beside the piece, or every pair.
                    std::vector<std::vector<int>> damages = {{}};
                    for (int k = 0; k < count; ++k) damages.push_back({k});
                    for (int a = 0; a < count; ++a)
                        for (int b = a + 1; b < count; ++b)
                            if (all || (a == at - 1 && b == at)) damages.push_back({a, b});
                    for (const std::vector<int>& damage : damages) {
                        for (int how = 0; how < (damage.empty() ? 1 : 2); ++how) {
                            // The file as it was written, and the way it was.
                            std::string content;
                            std::vector<std::string> intact;
                            std::vector<reading_oracle::Step> written;
                            for (int i = 0; i < count; ++i) {
                                if (i == at) {
                                    written.push_back({content.size(), piece.size()});
                                    content += piece;
                                }
                                const bool hit = std::find(damage.begin(), damage.end(), i) != damage.end();
                                const std::string r = hit ? damaged(records[i], layout, how, random) : records[i];
                                written.push_back({content.size(), length});
                                content += r;
                                if (!hit) intact.push_back(r);
                            }
                            if (at == count) {
                                written.push_back({content.size(), piece.size()});
                                content += piece;
                            }
                            std::string expected;
                            for (const std::string& r : intact) expected += r;
                            for (const Reader& reader : kReaders) {
                                empty();
                                const RecordFile file = reader.file(folder());
                                write(file.path(), content);
                                const bool own = readsOwn(reader, layout);
                                const auto read = file.readAll();
                                const auto mended = file.mend();
                                const std::string after = bytes(file.path());
                                Tally& t = tally[std::string(l.what) + (own ? "" : " elsewhere")];
                                ++t.files;
                                const bool unchanged = !mended.ok() && after == content;
                                bool ok = true;
                                std::string why;
                                const auto fail = [&](const std::string& what) {
                                    ok = false;
                                    why += what + "; ";
                                };
                                std::string outcome;
                                if (!own) {
                                    // Another layout's file is refused whole, or holds nothing of this
                                    // one's, or is read as this one's, and mended as read.
                                    std::string listed;
                                    for (const std::string& r : read.records) listed += r;
                                    if (unchanged && !read.readable()) ++t.refused;
                                    else if (read.records.empty() && (unchanged || after == expected)) ++t.read;
                                    else if (unchanged || after == listed) ++t.readAsOwn, outcome = "elsewhere";
                                    else fail("another layout's file mended otherwise than read");
                                } else if (!read.readable()) {
                                    // Each refusal has its second history: another layout's
                                    // reading keeping as many entries, or none keeping any.
                                    if (read.layoutCannotBeTold || read.message.find("it seems to be") != std::string::npos) {
                                        ++t.anotherLayout, outcome = "layout";
                                        std::vector<reading_oracle::Layout> others;
                                        for (const auto other : kOracleLayouts)
                                            if (other != l.rule) others.push_back(other);
                                        if (!reading_oracle::anotherLayoutReadsAsWell(l.rule, others, content))
                                            fail("refused as another layout's, which reads it with fewer entries");
                                    } else if (read.message.find("does not seem to be a data file") != std::string::npos) {
                                        ++t.noneOfOurs, outcome = "ours";
                                        if (reading_oracle::read(l.rule, content).mostEntries != 0)
                                            fail("refused as none of the program's, but a reading keeps an entry");
                                    } else {
                                        fail("refused for no reason given");
                                    }
                                    if (!unchanged) fail("a file its readers refuse was changed");
                                } else {
                                    const reading_oracle::Verdict rule = reading_oracle::read(l.rule, content);
                                    std::vector<reading_oracle::Step> way;
                                    if (!wayOf(read, content.size(), length, way)) fail("no way of reading it");
                                    // Each damaged record begins where the reading puts it, a piece before it too.
                                    std::vector<long long> damagedAt;
                                    long number = 0;
                                    for (const reading_oracle::Step& s : way) {
                                        if (s.length != length) continue;
                                        ++number;
                                        if (std::find(read.damaged.begin(), read.damaged.end(), number) !=
                                            read.damaged.end())
                                            damagedAt.push_back(static_cast<long long>(s.at));
                                    }
                                    if (damagedAt != read.damagedAt) fail("damaged records said to begin elsewhere");
                                    const int damage = reading_oracle::damageOf(l.rule, content, way);
                                    if (damage != rule.damage)
                                        fail("read with " + std::to_string(damage) + " records no writer wrote, not " +
                                             std::to_string(rule.damage));
                                    if (rule.tie != !read.uncertain.empty()) fail("a tie said otherwise");
                                    std::vector<std::string> entries;
                                    for (std::size_t p : rule.entries) entries.push_back(content.substr(p, length));
                                    if (!isSubsequence(entries, read.records)) fail("an entry every reading keeps not listed");
                                    if (rule.tie) {
                                        ++t.cannotBeTold;
                                        outcome = "told";
                                        if (!unchanged) fail("a mend of records that cannot be told changed the file");
                                    } else {
                                        std::string listed;
                                        for (const std::string& r : read.records) listed += r;
                                        if (!mended.ok() || after != listed ||
                                            (after != content && mended.keptPath.empty()))
                                            fail("the mend did not keep what the readers list");
                                    }
                                    if (read.records == intact && (rule.tie || after == expected)) {
                                        if (!rule.tie) ++t.exact;
                                    } else if (damage > reading_oracle::damageOf(l.rule, content, written)) {
                                        fail("read as another history with more damage than the one written");
                                    } else if (!rule.tie) {
                                        ++t.anotherHistory;
                                        outcome = "history";
                                    }
                                }
                                static const char* show = std::getenv("GEOMETRY_SMALL_FILES_SHOW");
                                static long shown = 0;
                                if (ok && show && outcome == show && ++shown <= 40)
                                    std::cout << l.what << " of " << count << ", a piece of " << cut
                                              << " bytes before record " << at + 1 << ", " << damage.size()
                                              << " damaged, read as " << reader.name << "\n[" << shownBytes(content)
                                              << "]\nread: " << read.message << "\nlisted:";
                                if (ok && show && outcome == show && shown <= 40) {
                                    for (const std::string& r : read.records) std::cout << " [" << shownBytes(r) << "]";
                                    std::cout << "\n";
                                }
                                t.wrong += ok ? 0 : 1;
                                if (!ok && ++failures <= 40)
                                    ADD_FAILURE() << l.what << " of " << count << ", a piece of " << cut
                                                  << " bytes before record " << at + 1 << ", " << damage.size()
                                                  << " damaged, read as " << reader.name << ": " << why << "\n["
                                                  << shownBytes(content) << "]\nmend: "
                                                  << (mended.ok() ? "ok" : mended.message) << "\nafter: ["
                                                  << shownBytes(after) << "]\nread: " << read.message;
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
    for (const auto& [what, t] : tally)
        std::printf("%-38s %6ld files: %6ld exact, %5ld another history, refused: %5ld cannot be told, %5ld another "
                    "layout, %5ld none of ours; elsewhere %6ld refused, %4ld read empty, %4ld read as its own; %ld "
                    "against the rule\n",
                    what.c_str(), t.files, t.exact, t.anotherHistory, t.cannotBeTold, t.anotherLayout, t.noneOfOurs,
                    t.refused, t.read, t.readAsOwn, t.wrong);
}

std::string layoutName(const ::testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"StandAloneList", "NetworkListWithoutPasswords", "NetworkListWithPasswords",
                                        "ClassList", "NetworkListNumbersOnTheRight", "ClassListNumbersOnTheRight",
                                        "ResultsFile"};
    return names[info.param];
}
INSTANTIATE_TEST_SUITE_P(EveryLayout, SmallFiles, ::testing::Range(0, 7), layoutName);

}  // namespace
