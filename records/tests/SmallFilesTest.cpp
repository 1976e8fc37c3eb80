// Every small file of each of the program's layouts with a piece that a
// write cut short left in it, at every boundary and at the end, of every
// length, cut from a record of the layout or from other bytes, with a few
// other records zeroed or overwritten: read and mended by every reader of
// either record-keeping mode. The mend keeps every intact record byte for
// byte, in order, and nothing else, or changes nothing and says why; no
// reader lists a record that no writer wrote, and where the mend changes
// nothing, the reader whose file it is says it is damaged or not its own.
//
// GEOMETRY_SMALL_FILES=all plays every pair of damaged records too, not only
// those beside the piece (a few minutes).
#include "records/DataFiles.h"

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
// A number as some of the school's tools write it: padded on the left.
std::string onTheRight(const std::string& s, size_t n) { return (std::string(n, ' ') + s).substr(s.size()); }

std::string disguised(const std::string& password) {
    std::string field;
    for (char c : password) field += static_cast<char>(c + 17);
    return fitted(field, 6);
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
};

const Layout kLayouts[] = {
    {"stand-alone list", 25,
     [](int i) { return fitted(kNames[i % 8], 21) + fitted(std::to_string(i + 1), 2) + "99"; }},
    {"network list without passwords", 31,
     [](int i) {
         return fitted(kNames[i % 8], 21) + fitted(std::to_string(i + 1), 2) + (i % 2 ? "05" : "12") + "      ";
     }},
    {"network list with passwords", 31,
     [](int i) {
         return fitted(kNames[(i + 3) % 8], 21) + fitted(std::to_string(i * 7 % 40 + 1), 2) + "05" +
                disguised(kPasswords[i % 6]);
     }},
    {"class list", 32,
     [](int i) {
         return fitted(kClassNames[i % 7], 25) + (i % 2 ? "     " : "xxxxx") + fitted(std::to_string(i + 1), 2);
     }},
    {"network list, numbers padded on the left", 31,
     [](int i) {
         return fitted(kNames[(i + 5) % 8], 21) + onTheRight(std::to_string(i + 1), 2) + onTheRight(i % 2 ? "5" : "12", 2) +
                (i % 3 ? "      " : disguised(kPasswords[i % 6]));
     }},
    {"class list, numbers padded on the left", 32,
     [](int i) {
         return fitted(kClassNames[i % 7], 25) + (i % 2 ? "     " : "xxxxx") + onTheRight(std::to_string(i + 1), 2);
     }},
    {"results file", 25,
     [](int i) {
         char r[32];
         std::snprintf(r, sizeof r, "%c%d%02d%02d12%02d2%d99%02d%03d%03d%03d", i % 3 ? 'K' : 'D', i % 3 + 1, 5,
                       i + 1, i % 28 + 1, i % 10, i % 33 + 1, 10 + i, 5 + i, i + 1);
         return std::string(r);
     }},
};

// Bytes of no writer of the file, with digits and blanks among them.
const std::string kOtherBytes = "K3999999 12 99 0605 Amy 7B x9 8 ";

struct Reader {
    const char* name;
    std::function<RecordFile(const std::string&)> file;
    int layout;  // the layout it reads: the index in kLayouts of its own records (network: both)
};
const Reader kReaders[] = {
    {"STUDENTS.DAT of mode 2", geo::studentsFile, 0},
    {"STUDENTS.DAT of mode 3", geo::networkStudentsFile, 1},
    {"CLASSES.DAT of mode 3", geo::classesFile, 3},
    {"RECORDS.DAT", [](const std::string& folder) { return geo::sessionRecordsFile(folder, 3); }, 6},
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
    auto put = [&](size_t at, size_t width, const char* from) {
        const size_t start = at + random() % (width - static_cast<size_t>(n) + 1);
        for (int k = 0; k < n; ++k) r[start + static_cast<size_t>(k)] = from[random() % std::strlen(from)];
    };
    switch (layout) {
        case 0:
        case 1:
        case 2:
        case 4: {
            const int field = static_cast<int>(random() % (layout == 0 ? 3 : 4));
            if (field == 0) put(0, 21, controls);
            if (field == 1) put(21, 2, "-x.O");
            if (field == 2) put(23, 2, "-x.O");
            if (field == 3) put(25, 6, "!#%?");
            break;
        }
        case 3:
        case 5:
            if (random() % 2) put(0, 25, controls); else put(30, 2, "-x.O");
            break;
        default:
            put(2, 23, "-x.O");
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

TEST_P(SmallFiles, AMendKeepsEveryIntactRecordAndNothingMadeUpOrChangesNothing) {
    const bool all = std::getenv("GEOMETRY_SMALL_FILES") && std::string(std::getenv("GEOMETRY_SMALL_FILES")) == "all";
    std::mt19937 random(20261215);
    struct Tally {
        long files = 0, mended = 0, refused = 0;
    };
    std::map<std::string, Tally> tally;
    long failures = 0;
    {
        const int layout = GetParam();
        const Layout& l = kLayouts[layout];
        for (int count = 2; count <= 6; ++count) {
            std::vector<std::string> records;
            for (int i = 0; i < count; ++i) records.push_back(l.record(i));
            const std::string torn = l.record(count + 3);
            for (int length = 1; length < l.length; ++length) {
                for (const std::string& from : {torn, kOtherBytes}) {
                    const std::string piece = from.substr(0, static_cast<size_t>(length));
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
                                std::string content;
                                std::vector<std::string> intact;
                                for (int i = 0; i < count; ++i) {
                                    if (i == at) content += piece;
                                    const bool hit = std::find(damage.begin(), damage.end(), i) != damage.end();
                                    const std::string r = hit ? damaged(records[i], layout, how, random) : records[i];
                                    content += r;
                                    if (!hit) intact.push_back(r);
                                }
                                if (at == count) content += piece;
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
                                    bool ok;
                                    if (mended.ok() && !mended.missing) {
                                        ++t.mended;
                                        ok = after == expected && (after == content || !mended.keptPath.empty()) &&
                                             read.records == intact;
                                    } else {
                                        ++t.refused;
                                        ok = after == content && !read.ok();
                                    }
                                    // No reader lists a record made up of the bytes of two.
                                    ok = ok && (own ? isSubsequence(read.records, intact) : read.records.empty());
                                    static long shownRefusals = 0;
                                    const bool showRefusal = own && !mended.ok() && std::getenv("GEOMETRY_SMALL_FILES_SHOW") &&
                                                             ++shownRefusals <= 40;
                                    if (showRefusal || (!ok && ++failures <= 40)) {
                                        std::string shown;
                                        for (char c : content)
                                            shown += c == '\0' ? std::string("\\0")
                                                     : static_cast<unsigned char>(c) < 0x20
                                                         ? "\\x" + std::to_string(static_cast<int>(c))
                                                         : std::string(1, c);
                                        (showRefusal && ok ? std::cout : std::cerr) << l.what << " of " << count << ", a piece of " << length
                                                      << " bytes before record " << at + 1 << ", "
                                                      << damage.size() << " damaged, read as " << reader.name
                                                      << ":\n[" << shown << "]\nmend: "
                                                      << (mended.ok() ? "ok" : mended.message) << "\nafter: ["
                                                      << after << "]\nread: " << read.message << "\n";
                                        if (!ok) ADD_FAILURE();
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
    for (const auto& [what, t] : tally)
        std::printf("%-44s %7ld files: %7ld mended, %7ld refused\n", what.c_str(), t.files, t.mended, t.refused);
}

std::string layoutName(const ::testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"StandAloneList", "NetworkListWithoutPasswords", "NetworkListWithPasswords",
                                        "ClassList", "NetworkListNumbersOnTheRight", "ClassListNumbersOnTheRight",
                                        "ResultsFile"};
    return names[info.param];
}
INSTANTIATE_TEST_SUITE_P(EveryLayout, SmallFiles, ::testing::Range(0, 7), layoutName);

}  // namespace
