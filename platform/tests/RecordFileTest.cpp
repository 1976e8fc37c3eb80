#include "platform/RecordFile.h"
#include "platform/testsupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <thread>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::string bytesOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll().toStdString();
}

void writeBytes(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string records(const std::string& prefix, int count) {
    std::string out;
    for (int i = 1; i <= count; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%06d", i);
        out += (prefix + number + std::string(25, ' ')).substr(0, 25);
    }
    return out;
}

std::vector<std::string> splitRecords(const std::string& bytes) {
    std::vector<std::string> out;
    for (size_t at = 0; at + 25 <= bytes.size(); at += 25) out.push_back(bytes.substr(at, 25));
    return out;
}

class RecordFileTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setLockWaitMilliseconds(3000); }
    void TearDown() override {
        platform::setLockWaitMilliseconds(3000);
        platform::setReplaceStepHook(nullptr);
    }
    QString at(const char* name) const { return dir.filePath(name); }
    // The name pattern of the temporary files of a rewrite of RECORDS.DAT.
    static QString temporaryFiles() {
        return QString::fromStdString(platform::temporaryFilePrefix("RECORDS.DAT")) + "*";
    }
    platform::RecordFile records25() const { return {dir.path().toStdString() + "/", "RECORDS.DAT", 25}; }

    QProcess* helper(const QStringList& args) {
        auto* p = new QProcess;
        processes.emplace_back(p);
        p->start(RECORDFILE_HELPER, args);
        EXPECT_TRUE(p->waitForStarted());
        return p;
    }

    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_F(RecordFileTest, FindsTheFileWhateverTheCaseAndCreatesUpperCase) {
    auto file = records25();
    EXPECT_EQ(file.path(), (dir.path() + "/RECORDS.DAT").toStdString());
    ASSERT_TRUE(file.append("K3990512112499050120090014"));
    EXPECT_TRUE(QFile::exists(at("RECORDS.DAT")));

    QTemporaryDir other;
    writeBytes(other.filePath("records.dat"), records("K3", 2));
    platform::RecordFile lower(other.path().toStdString(), "RECORDS.DAT", 25);
    EXPECT_EQ(lower.path(), (other.path() + "/records.dat").toStdString());
    EXPECT_EQ(lower.readAll().records.size(), 2u);
    ASSERT_TRUE(lower.append("K3new"));
    EXPECT_FALSE(QFile::exists(other.filePath("RECORDS.DAT")));
    EXPECT_EQ(lower.readAll().records.size(), 3u);
}

TEST_F(RecordFileTest, ReadingKeepsWholeRecordsAndNeverCreatesTheFile) {
    auto file = records25();
    auto missing = file.readAll();
    EXPECT_TRUE(missing.ok());
    EXPECT_TRUE(missing.records.empty());
    EXPECT_FALSE(QFile::exists(at("RECORDS.DAT")));

    // 60 bytes: two records and a torn piece that no reader sees.
    writeBytes(at("RECORDS.DAT"), records("K3", 2) + "K399051211");
    auto read = file.readAll();
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[1], records("K3", 2).substr(25));
    EXPECT_EQ(read.torn, "K399051211");
}

// A large file read record by record gives what reading it whole gives, also
// where a record straddles two of the pieces it is read in.
TEST_F(RecordFileTest, ReadingRecordByRecordMatchesReadingWhole) {
    auto file = records25();
    std::vector<std::string> seen;
    auto collect = [&](std::string_view r) { seen.emplace_back(r); };
    ASSERT_TRUE(file.readEach(collect));
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(QFile::exists(at("RECORDS.DAT")));

    writeBytes(at("RECORDS.DAT"), "x" + records("K3", 9000) + "K3990");  // every record off by one byte
    ASSERT_TRUE(file.readEach(collect));
    EXPECT_EQ(seen, file.readAll().records);
    EXPECT_EQ(seen.size(), 9000u);

    QDir(dir.path()).remove("RECORDS.DAT");
    QDir(dir.path()).mkdir("RECORDS.DAT");
    auto refused = file.readEach(collect);
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.message.find("not a regular file"), std::string::npos);
}

// A damaged file's message names runs of consecutive damaged records by their
// ends (the first five runs, and how many records more) and gives the bytes
// to remove, by their first and last byte: those of the first run and, where
// there are more, of the last, given first. Reading whole, record by record or
// under the lock gives the one message. Records saved after the message was
// read change nothing in it, and removing the bytes it names, in the order it
// names them, takes out damaged records only and keeps those saved since.
TEST_F(RecordFileTest, TheDamageMessageNamesRunsAndTheirBytes) {
    const platform::RecordFile file(dir.path().toStdString(), "RECORDS.DAT", 25,
                                    platform::RecordFile::kDefaultMaxRecords,
                                    [](std::string_view r) { return r.find('\0') == std::string_view::npos; });
    struct Case {
        std::string pattern;  // a record a character: '.' intact, 'X' zeros
        std::string torn;
        const char* named;
        const char* where;
    } cases[] = {
        {".X.", "", "record 2 holds", "record 2 is bytes 26 to 50"},
        {"..X", "", "record 3 holds", "record 3 is bytes 51 to 75"},
        {"X.X..X.", "", "records 1, 3 and 6 hold", "record 6 is bytes 126 to 150, and record 1 is bytes 1 to 25"},
        {".XX.", "", "records 2 to 3 hold", "records 2 to 3 are bytes 26 to 75"},
        {".XXX..", "", "records 2 to 4 hold", "records 2 to 4 are bytes 26 to 100"},
        {"..XXX", "", "records 3 to 5 hold", "records 3 to 5 are bytes 51 to 125"},
        {"XX", "K3", "records 1 to 2 hold", "records 1 to 2 are bytes 1 to 50"},
        // 4,096 bytes of zeros after 30 records: 163 records and a torn piece.
        {std::string(30, '.') + std::string(163, 'X'), std::string(21, '\0'), "records 31 to 193 hold",
         "records 31 to 193 are bytes 751 to 4825"},
        {".X....XXX..XXXX", "", "records 2, 7 to 9 and 12 to 15 hold",
         "records 12 to 15 are bytes 276 to 375, and record 2 is bytes 26 to 50"},
        {"X.X.X.X.X.X.", "", "records 1, 3, 5, 7, 9 and 1 more record hold",
         "record 11 is bytes 251 to 275, and record 1 is bytes 1 to 25"},
        {"X.X.X.XX.X.X.X", "", "records 1, 3, 5, 7 to 8, 10 and 2 more records hold",
         "record 14 is bytes 326 to 350, and record 1 is bytes 1 to 25"},
        {"XX.X.X.X.X.XXX", "", "records 1 to 2, 4, 6, 8, 10 and 3 more records hold",
         "records 12 to 14 are bytes 276 to 350, and records 1 to 2 are bytes 1 to 50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        const std::string intact = records("K3", static_cast<int>(c.pattern.size()));
        std::string content;
        for (size_t i = 0; i < c.pattern.size(); ++i)
            content += c.pattern[i] == 'X' ? std::string(25, '\0') : intact.substr(i * 25, 25);
        content += c.torn;
        writeBytes(at("RECORDS.DAT"), content);
        const auto read = file.readAll();
        const bool one = std::count(c.pattern.begin(), c.pattern.end(), 'X') == 1;
        EXPECT_EQ(read.message,
                  file.path() + " is damaged: " + c.named +
                      " characters that no record of such a file holds, such as the zeros a crash can leave. Its "
                      "other records are read as usual, but no change that keeps them is made until the file is "
                      "mended. To mend it, restore the file from a backup, or remove the damaged " +
                      (one ? "record" : "records") + " (each record is 25 bytes long: " + c.where +
                      " of the file) with the command \"geometry --mend RECORDS.DAT\", which keeps every other record and keeps the file as it was beside it (as "
                      "RECORDS.DAT.before-mend- and the date and time).");
        EXPECT_EQ(file.readEach([](std::string_view) {}).message, read.message);
        {
            platform::HeldFile held;
            EXPECT_EQ(file.hold(held).message, read.message);
        }
        // The class saves on after the message was read: it says the same.
        ASSERT_TRUE(file.append("K3LATE"));
        EXPECT_EQ(file.readAll().message, read.message);
        // The mend the message gives, made after the save: every intact
        // record stays, the late one too, and nothing else.
        const auto mended = file.mend();
        ASSERT_TRUE(mended) << mended.message;
        EXPECT_EQ(mended.removedCount, static_cast<long>(read.damaged.size()));
        const auto after = file.readAll();
        std::vector<std::string> expected = read.records;
        expected.push_back("K3LATE" + std::string(19, ' '));
        EXPECT_TRUE(after.ok()) << after.message;
        EXPECT_EQ(after.records, expected);
        EXPECT_EQ(after.torn, "");  // the save was written over a torn piece
        EXPECT_EQ(bytesOf(at("RECORDS.DAT")).size(), expected.size() * 25);
    }
}

TEST_F(RecordFileTest, AppendWritesAtTheNextRecordNumber) {
    auto file = records25();
    struct Case {
        std::string before;
        std::string record;
        std::string after;
    } cases[] = {
        {"", "A", "A" + std::string(24, ' ')},                             // missing file: record 1
        {records("K3", 10), records("X", 1), records("K3", 10) + records("X", 1)},  // 250 bytes: record 11
        {records("K3", 1) + "torn", records("X", 1), records("K3", 1) + records("X", 1)},  // partial overwritten
        {"", std::string(30, 'L'), std::string(25, 'L')},               // cut to the record length
    };
    for (const Case& c : cases) {
        QFile::remove(at("RECORDS.DAT"));
        if (!c.before.empty()) writeBytes(at("RECORDS.DAT"), c.before);
        ASSERT_TRUE(file.append(c.record));
        EXPECT_EQ(bytesOf(at("RECORDS.DAT")), c.after);
    }
}

TEST_F(RecordFileTest, ReplaceLeavesNoTemporaryFileAndKeepsOrder) {
    auto file = records25();
    writeBytes(at("RECORDS.DAT"), records("A", 3) + records("B", 2));
    ASSERT_TRUE(file.update([](std::vector<std::string> all) {
        std::vector<std::string> kept;
        for (auto& r : all)
            if (r[0] != 'A') kept.push_back(r);
        return kept;
    }));
    EXPECT_EQ(bytesOf(at("RECORDS.DAT")), records("B", 2));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"RECORDS.DAT"});

    ASSERT_TRUE(file.replaceAll({}));
    EXPECT_TRUE(QFile::exists(at("RECORDS.DAT")));
    EXPECT_EQ(bytesOf(at("RECORDS.DAT")), "");
}

// A change that returns nothing leaves the file as it was: not even rewritten.
// A held file keeps its lock across its replace, on the new content, until
// it is let go: no other copy acts on it in between.
TEST_F(RecordFileTest, ARefusedChangeWritesNothingAndAHeldFileStaysLocked) {
    auto file = records25();
    writeBytes(at("RECORDS.DAT"), records("A", 2));
    struct stat before {};
    ASSERT_EQ(::stat(at("RECORDS.DAT").toLocal8Bit().constData(), &before), 0);
    ASSERT_TRUE(file.update([](std::vector<std::string>) { return std::optional<std::vector<std::string>>(); }));
    struct stat after {};
    ASSERT_EQ(::stat(at("RECORDS.DAT").toLocal8Bit().constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    platform::setLockWaitMilliseconds(50);
    {
        platform::HeldFile held;
        ASSERT_TRUE(file.hold(held));
        EXPECT_EQ(held.records().size(), 2u);
        EXPECT_EQ(file.append("B").error, platform::FileError::Locked);
        ASSERT_TRUE(held.replace({records("C", 1)}));
        EXPECT_EQ(file.append("B").error, platform::FileError::Locked);
        EXPECT_EQ(bytesOf(at("RECORDS.DAT")), records("C", 1));
    }
    EXPECT_TRUE(file.append("B"));
    EXPECT_EQ(file.readAll().records.size(), 2u);
}

// Two layouts of one record length whose entries overlap: "A123" is an
// entry of both, so a file of such records cannot be told from the other's.
// A change that would leave such a file is not made: its readers would
// refuse it whole, with the record changed.
TEST_F(RecordFileTest, AChangeThatLeavesAFileAnotherLayoutReadsAsWellIsNotMade) {
    struct Rules {
        static bool ours(std::string_view r) {
            return r.size() == 4 && r[0] == 'A' && std::all_of(r.begin() + 1, r.end(), ::isdigit);
        }
        static bool theirs(std::string_view r) {
            return r.size() == 4 && r[0] >= 'A' && r[0] <= 'C' && std::all_of(r.begin() + 1, r.end(), ::isdigit);
        }
        static bool begins(std::string_view) { return true; }
    };
    const platform::RecordFile::EntryRules ours{Rules::ours, Rules::begins, 4}, theirs{Rules::theirs, Rules::begins, 4};
    const platform::RecordFile file =
        platform::RecordFile(dir.path().toStdString() + "/", "CODES.DAT", 4, 100, Rules::ours)
            .identifiedBy(ours, "the code list", {{4, 100, Rules::theirs, theirs, "the other list", "Keep it."}});
    const QString path = at("CODES.DAT");
    struct Case {
        const char* what;
        std::string before;
        std::function<platform::FileResult()> change;
    } cases[] = {
        {"an append", "", [&] { return file.append("A123"); }},
        {"a change of the whole list", "", [&] {
             return file.update([](std::vector<std::string>) { return std::optional(std::vector<std::string>{"A123"}); });
         }},
        {"a mend that takes out a crash's zeros", std::string("A123") + std::string(4, '\0'),
         [&] { return platform::FileResult(file.mend()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path, c.before);
        ASSERT_TRUE(file.readAll().readable());
        const platform::FileResult r = c.change();
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.message.find("cannot be told"), std::string::npos) << r.message;
        EXPECT_EQ(bytesOf(path), c.before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }
}

TEST_F(RecordFileTest, AHeldLockGivesAClearResultNotAnEnd) {
    auto file = records25();
    writeBytes(at("RECORDS.DAT"), records("A", 1));
    int fd = ::open(at("RECORDS.DAT").toLocal8Bit().constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    platform::setLockWaitMilliseconds(50);

    auto appended = file.append("B");
    EXPECT_EQ(appended.error, platform::FileError::Locked);
    EXPECT_EQ(appended.message,
              "RECORDS.DAT is in use by another program, or by another copy of this one. Please try again in a "
              "moment.");
    EXPECT_EQ(file.replaceAll({}).error, platform::FileError::Locked);
    EXPECT_EQ(bytesOf(at("RECORDS.DAT")), records("A", 1));
    EXPECT_EQ(file.readAll().records.size(), 1u);  // reading takes no lock

    ::close(fd);
    EXPECT_TRUE(file.append("B"));
}

TEST_F(RecordFileTest, AReadOnlyFolderGivesAClearResult) {
    writeBytes(at("RECORDS.DAT"), records("A", 1));
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    bool canWrite = ::access(dir.path().toLocal8Bit().constData(), W_OK) == 0;
    if (canWrite) {
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    auto file = records25();
    auto replaced = file.replaceAll({});
    EXPECT_EQ(replaced.error, platform::FileError::ReadOnly);
    EXPECT_NE(replaced.message.find("which do not let user"), std::string::npos) << replaced.message;
    EXPECT_NE(replaced.message.find("add files to it."), std::string::npos) << replaced.message;
    EXPECT_EQ(platform::RecordFile(dir.path().toStdString(), "STUDENTS.DAT", 25).append("x").error,
              platform::FileError::ReadOnly);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(bytesOf(at("RECORDS.DAT")), records("A", 1));
}

TEST_F(RecordFileTest, AFolderThatCannotHoldFilesGivesAClearResult) {
    platform::RecordFile file("/proc/", "RECORDS.DAT", 25);
    auto appended = file.append("A");
    EXPECT_FALSE(appended.ok());
    EXPECT_FALSE(appended.message.empty());
    EXPECT_TRUE(file.readAll().ok());  // missing reads as empty
}

// Counts each record of the file; a torn record shows as a key of its own.
std::map<std::string, int> tally(const std::string& bytes) {
    std::map<std::string, int> seen;
    for (size_t at = 0; at + 25 <= bytes.size(); at += 25) ++seen[bytes.substr(at, 25)];
    return seen;
}

TEST_F(RecordFileTest, TwoCopiesAppendingAtOnceLoseNothing) {
    QString folder = dir.path() + "/";
    auto* a = helper({"append", folder, "records.dat", "25", "AAAA", "300"});
    auto* b = helper({"append", folder, "RECORDS.DAT", "25", "BBBB", "300"});
    ASSERT_TRUE(a->waitForFinished(60000));
    ASSERT_TRUE(b->waitForFinished(60000));
    EXPECT_EQ(a->exitCode(), 0);
    EXPECT_EQ(b->exitCode(), 0);

    std::string bytes = bytesOf(at("RECORDS.DAT"));
    EXPECT_EQ(bytes.size(), 600u * 25);
    auto seen = tally(bytes);
    auto expected = tally(records("AAAA", 300) + records("BBBB", 300));
    EXPECT_EQ(seen, expected);
}

TEST_F(RecordFileTest, AppendersAndAnEraserKeepEveryRecordNotErased) {
    QString folder = dir.path() + "/";
    writeBytes(at("RECORDS.DAT"), records("KEEP", 50) + records("GONE", 50));
    auto* a = helper({"append", folder, "RECORDS.DAT", "25", "AAAA", "250"});
    auto* b = helper({"append", folder, "RECORDS.DAT", "25", "BBBB", "250"});
    // The eraser removes GONE records again and again while the others append.
    auto* e = helper({"erase", folder, "RECORDS.DAT", "25", "GONE", "-", "40"});
    for (QProcess* p : {a, b, e}) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0);
    }
    auto seen = tally(bytesOf(at("RECORDS.DAT")));
    auto expected = tally(records("KEEP", 50) + records("AAAA", 250) + records("BBBB", 250));
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"RECORDS.DAT"});
}

// An erase, a mend that takes out a piece after the last record, or a
// restore of a kept file, killed at any step of its rewrite: the file holds
// its old or its new content, the file it is restored from stays as it was,
// and a file kept of it holds the old content whole.
TEST_F(RecordFileTest, AnEraseKilledAtAnyStepLeavesTheOldOrTheNewContent) {
    QString folder = dir.path() + "/";
    const char* kKeptEarlier = "RECORDS.DAT.before-mend-20261201-120000";
    struct Case {
        const char* step;
        bool replaced;
        bool kept;  // the file as it was lies beside it, whole
    };
    struct Change {
        const char* command;
        std::string before, after;
        std::vector<Case> steps;
        std::string argument = "GONE";
        std::string keptEarlier = {};  // a file a mend kept before, to restore
    } changes[] = {
        {"erase", records("KEEP", 20) + records("GONE", 20) + records("KEEP", 3),
         records("KEEP", 20) + records("KEEP", 3),
         {{"locked", false, false}, {"temp-written", false, false}, {"temp-synced", false, false},
          {"renamed", true, false}}},
        {"mend", records("KEEP", 20) + "PIECE", records("KEEP", 20),
         {{"locked", false, false}, {"temp-written", false, false}, {"temp-synced", false, false},
          {"kept", false, true}, {"renamed", true, true}}},
        {"restore", records("NOW", 7), records("KEEP", 3) + "PIECE",
         {{"locked", false, false}, {"temp-written", false, false}, {"temp-synced", false, false},
          {"kept", false, true}, {"renamed", true, true}},
         kKeptEarlier, records("KEEP", 3) + "PIECE"},
    };
    for (const Change& change : changes) {
        for (const Case& c : change.steps) {
            SCOPED_TRACE(std::string(change.command) + " killed at " + c.step);
            for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) QFile::remove(dir.filePath(name));
            writeBytes(at("RECORDS.DAT"), change.before);
            if (!change.keptEarlier.empty()) writeBytes(at(kKeptEarlier), change.keptEarlier);
            auto* e = helper({change.command, folder, "RECORDS.DAT", "25", QString::fromStdString(change.argument),
                              c.step});
            ASSERT_TRUE(e->waitForFinished(30000));
            EXPECT_EQ(e->exitStatus(), QProcess::CrashExit);
            EXPECT_EQ(bytesOf(at("RECORDS.DAT")), c.replaced ? change.after : change.before);
            if (!change.keptEarlier.empty()) {
                EXPECT_EQ(bytesOf(at(kKeptEarlier)), change.keptEarlier);
            }
            QStringList kept = QDir(dir.path()).entryList({"RECORDS.DAT.before-*"}, QDir::Files);
            kept.removeAll(kKeptEarlier);
            ASSERT_EQ(kept.size(), c.kept ? 1 : 0) << kept.join(" ").toStdString();
            if (c.kept) {
                EXPECT_EQ(bytesOf(dir.filePath(kept.front())), change.before);
            }
            if (!change.keptEarlier.empty()) kept.prepend(kKeptEarlier);
            // The dead copy's lock went with it: the next change goes through,
            // and clears what the dead one left behind, an append as a rewrite.
            platform::setLockWaitMilliseconds(200);
            EXPECT_TRUE(records25().append("NEXT"));
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"RECORDS.DAT"} + kept);
            EXPECT_TRUE(records25().update([](std::vector<std::string> all) { return all; }));
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"RECORDS.DAT"} + kept);
        }
    }
}

// The file as it was, kept by a mend beside it: a second link to it, or,
// where the folder allows none, a copy with its owner (where root mends),
// group and permissions. Mends in one second keep each their own file, and
// the clean-up of leftovers never takes one.
TEST_F(RecordFileTest, AMendKeepsTheFileAsItWasByALinkOrACopy) {
    for (const bool byCopy : {false, true}) {
        SCOPED_TRACE(byCopy ? "by a copy" : "by a link");
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) QFile::remove(dir.filePath(name));
        platform::setKeepByCopyForTests(byCopy);
        std::vector<std::string> before;
        for (int round = 0; round < 3; ++round) {
            before.push_back(records("KEEP", 3 + round) + "PIECE");
            writeBytes(at("RECORDS.DAT"), before.back());
            ::chmod(at("RECORDS.DAT").toLocal8Bit().constData(), 0604);
            if (::geteuid() == 0) ::chown(at("RECORDS.DAT").toLocal8Bit().constData(), 61005, 61006);
            struct stat was {};
            ::stat(at("RECORDS.DAT").toLocal8Bit().constData(), &was);
            const platform::MendResult mended = records25().mend();
            ASSERT_TRUE(mended.ok()) << mended.message;
            struct stat kept {};
            ASSERT_EQ(::lstat(mended.keptPath.c_str(), &kept), 0) << mended.keptPath;
            EXPECT_EQ(kept.st_ino == was.st_ino, !byCopy);
            EXPECT_EQ(kept.st_mode & 07777, 0604u);
            EXPECT_EQ(kept.st_uid, was.st_uid);
            EXPECT_EQ(kept.st_gid, was.st_gid);
        }
        platform::setKeepByCopyForTests(false);
        const auto kept = records25().keptFiles();
        ASSERT_EQ(kept.size(), 3u);
        for (size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(bytesOf(QString::fromStdString(kept[i].path)), before[i]) << kept[i].name;
            EXPECT_EQ(kept[i].bytes, static_cast<long long>(before[i].size()));
        }
        EXPECT_TRUE(records25().append("NEXT"));
        EXPECT_EQ(records25().keptFiles().size(), 3u);
    }
}

// A change that cannot keep the file as it was makes none: where every name
// that a file kept in this second can take is taken (by earlier mends, or by
// anyone), a mend and a restore refuse and say why, and the data file and
// every file beside it stay as they were.
TEST_F(RecordFileTest, AChangeThatCannotKeepTheFileAsItWasChangesNothing) {
    const char* kKeptEarlier = "RECORDS.DAT.before-mend-20261201-120000";
    for (const bool byCopy : {false, true}) {
        for (const std::string_view change : {"mend", "restore"}) {
            SCOPED_TRACE(std::string(change) + (byCopy ? " by a copy" : " by a link"));
            for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) QFile::remove(dir.filePath(name));
            const std::string before = records("KEEP", 3) + "PIECE";
            writeBytes(at("RECORDS.DAT"), before);
            writeBytes(at(kKeptEarlier), records("OLD", 2));
            // Every name of the second the change is made in.
            const char* kStamp = "20261201-130000";
            platform::setKeptStampForTests(kStamp);
            const QString first =
                QString("RECORDS.DAT.before-%1-%2").arg(QString::fromUtf8(change.data(), change.size()), kStamp);
            for (int n = 1; n <= 999; ++n)
                writeBytes(dir.filePath(n == 1 ? first : first + "-" + QString::number(n)), "taken");
            const QStringList files = QDir(dir.path()).entryList(QDir::Files);
            struct stat was {};
            ::stat(at("RECORDS.DAT").toLocal8Bit().constData(), &was);
            platform::setKeepByCopyForTests(byCopy);
            const platform::FileResult done = change == "mend"
                                                  ? platform::FileResult(records25().mend())
                                                  : platform::FileResult(records25().restore(kKeptEarlier));
            platform::setKeepByCopyForTests(false);
            platform::setKeptStampForTests({});
            EXPECT_FALSE(done.ok());
            EXPECT_NE(done.message.find("is taken already, so the file as it was cannot be kept beside it"),
                      std::string::npos)
                << done.message;
            EXPECT_EQ(bytesOf(at("RECORDS.DAT")), before);
            struct stat after {};
            ::stat(at("RECORDS.DAT").toLocal8Bit().constData(), &after);
            EXPECT_EQ(after.st_ino, was.st_ino);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), files);
        }
    }
}

// The clean-up of what a killed rewrite left removes only a file that can be
// such a leftover: a person's files named like temporary files stay byte for
// byte, whichever change (an append or a rewrite) meets them.
TEST_F(RecordFileTest, TheCleanUpOfLeftoversLeavesAPersonsFilesAlone) {
    const QString folder = dir.path() + "/";
    const std::string prefix = platform::temporaryFilePrefix("RECORDS.DAT");
    struct Kept {
        std::string name;
        std::string bytes;
        QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    };
    const std::vector<Kept> kept = {
        {"RECORDS.TMP.backup", records("OLD", 4)},
        {"STUDENTS.TMP.Copy01", "Ann                  1 99"},
        {"RECORDS.TMP.AbC123", records("OLD", 1)},
        {prefix + "notes", "five letters where the program puts six"},
        {prefix + "Ab-123", "a character the program never puts there"},
        {prefix + "Script", "#!/bin/sh\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner},
        // Of the leftovers' form, mode and owner, but larger than the data
        // file may be: no rewrite of it wrote that.
        {prefix + "Big001", records("OLD", 11)},
    };
    // A file of at most ten records: 250 bytes.
    const platform::RecordFile capped(dir.path().toStdString() + "/", "RECORDS.DAT", 25, 10);
    const std::pair<const char*, std::function<platform::FileResult()>> changes[] = {
        {"an append", [&] { return capped.append("NEXT"); }},
        {"a rewrite", [&] { return capped.update([](std::vector<std::string> all) { return all; }); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files)) QFile::remove(at(f.toUtf8()));
        writeBytes(at("RECORDS.DAT"), records("KEEP", 3) + records("GONE", 2));
        auto* e = helper({"erase", folder, "RECORDS.DAT", "25", "GONE", "temp-written"});
        ASSERT_TRUE(e->waitForFinished(30000));
        ASSERT_EQ(QDir(dir.path()).entryList({temporaryFiles()}, QDir::Files).size(), 1);  // the leftover
        for (const Kept& k : kept) {
            writeBytes(at(k.name.c_str()), k.bytes);
            QFile::setPermissions(at(k.name.c_str()), k.mode);
        }
        platform::setLockWaitMilliseconds(200);
        ASSERT_TRUE(change());
        QStringList expected{"RECORDS.DAT"};
        for (const Kept& k : kept) {
            EXPECT_EQ(bytesOf(at(k.name.c_str())), k.bytes) << k.name;
            expected << QString::fromStdString(k.name);
        }
        expected.sort();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expected);
    }
}

// The clean-up of leftovers takes no account of a copy that is creating the
// missing file, whose temporary file it may remove before it takes the name:
// the creation starts again and the record is kept.
TEST_F(RecordFileTest, ACreationWhoseTemporaryFileIsClearedAwayStillCreates) {
    int cleared = 0;
    platform::setReplaceStepHook([&](std::string_view step) {
        if (step != "create-temp" || cleared++ > 0) return;
        for (const QString& temp : QDir(dir.path()).entryList({temporaryFiles()}, QDir::Files))
            ASSERT_TRUE(QFile::remove(at(temp.toUtf8())));
    });
    ASSERT_TRUE(records25().append("FIRST"));
    EXPECT_EQ(cleared, 2);
    EXPECT_EQ(bytesOf(at("RECORDS.DAT")), "FIRST" + std::string(20, ' '));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"RECORDS.DAT"});
}

std::vector<std::string> withoutGone(std::vector<std::string> all) {
    std::vector<std::string> kept;
    for (auto& r : all)
        if (r.rfind("GONE", 0) != 0) kept.push_back(r);
    return kept;
}

// In a network installation every student can write the data folder: a link
// planted where a rewrite puts its temporary file must not lead it elsewhere.
TEST_F(RecordFileTest, ALinkPlantedAtATemporaryNameLeavesItsTargetAlone) {
    QTemporaryDir elsewhere;
    const QString privateFile = elsewhere.filePath("private.txt");
    writeBytes(privateFile, "secret");
    QFile::setPermissions(privateFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const auto privateMode = QFile::permissions(privateFile);
    writeBytes(at("RECORDS.DAT"), records("KEEP", 2) + records("GONE", 2));
    const std::string temporaryName = platform::temporaryFilePrefix("RECORDS.DAT") + "AAAAAA";
    for (const std::string& planted : {std::string("RECORDS.TMP"), temporaryName, std::string("records.tmp")})
        ASSERT_TRUE(QFile::link(privateFile, at(planted.c_str())));

    ASSERT_TRUE(records25().update(withoutGone));
    ASSERT_TRUE(records25().append("LATER"));
    EXPECT_EQ(bytesOf(at("RECORDS.DAT")), records("KEEP", 2) + ("LATER" + std::string(20, ' ')));
    EXPECT_FALSE(QFileInfo(at("RECORDS.DAT")).isSymLink());
    EXPECT_EQ(bytesOf(privateFile), "secret");
    EXPECT_EQ(QFile::permissions(privateFile), privateMode);
    EXPECT_TRUE(QFileInfo(at(temporaryName.c_str())).isSymLink());  // the clean-up removes no link
}

// A data file kept in a shared folder behind a link: rewrites and appends meet
// in that one file, and the link stays a link.
TEST_F(RecordFileTest, ALinkedDataFileIsRewrittenWhereItLies) {
    QTemporaryDir shared;
    const QString real = shared.filePath("RECORDS.DAT");
    writeBytes(real, records("KEEP", 3) + records("GONE", 2));
    ASSERT_TRUE(QFile::link(real, at("RECORDS.DAT")));

    ASSERT_TRUE(records25().update(withoutGone));
    ASSERT_TRUE(records25().append("LATER"));
    EXPECT_TRUE(QFileInfo(at("RECORDS.DAT")).isSymLink());
    EXPECT_EQ(bytesOf(real), records("KEEP", 3) + ("LATER" + std::string(20, ' ')));
    EXPECT_EQ(QDir(shared.path()).entryList(QDir::Files), QStringList{"RECORDS.DAT"});
}

// A pipe would block the program for ever, a device would never end: both get
// a clear message at once, whichever operation meets them.
TEST_F(RecordFileTest, ADataFileThatIsNotARegularFileGivesAClearMessage) {
    const QString pipe = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0666), 0);
    struct Case {
        const char* what;
        QString target;
    } cases[] = {{"a named pipe", pipe}, {"a link to a device", "/dev/zero"}, {"a folder", dir.path() + "/sub"}};
    QDir(dir.path()).mkdir("sub");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(at("RECORDS.DAT"));
        ASSERT_TRUE(QFile::link(c.target, at("RECORDS.DAT")));
        auto file = records25();
        const auto read = file.readAll();
        EXPECT_EQ(read.error, platform::FileError::Failed);
        EXPECT_NE(read.message.find("not a regular file"), std::string::npos) << read.message;
        for (const platform::FileResult& r : {static_cast<platform::FileResult>(file.append("X")),
                                              static_cast<platform::FileResult>(file.update(withoutGone))}) {
            EXPECT_FALSE(r.ok());
            EXPECT_NE(r.message.find("not a regular file"), std::string::npos) << r.message;
        }
    }
}

// The raw bytes of a file, for what its readers cannot tell, come only from
// a regular file in its own place: a pipe is never waited on, a device never
// read, a link never followed (whoever planted it); a file longer than the
// cap is not read whole.
TEST_F(RecordFileTest, RawBytesComeOnlyFromARegularFileAndNotMuchPastTheCap) {
    const std::string list = records("LIST", 3) + "torn";
    writeBytes(at("LIST.DAT"), list);
    ASSERT_TRUE(QFile::link(at("LIST.DAT"), at("LINK.DAT")));
    ASSERT_EQ(::mkfifo(at("pipe").toLocal8Bit().constData(), 0666), 0);
    struct Case {
        const char* what;
        QString path;
        std::optional<std::string> bytes;
    } cases[] = {
        {"a regular file", at("LIST.DAT"), list}, {"a link to it", at("LINK.DAT"), std::nullopt},
        {"a named pipe", at("pipe"), std::nullopt}, {"a device", "/dev/zero", std::nullopt},
        {"a folder", dir.path(), std::nullopt},    {"no such file", at("NONE.DAT"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::readRawFile(c.path.toStdString(), 1000), c.bytes);
    }
    const std::string large = records("LARGE", 20000);
    writeBytes(at("LARGE.DAT"), large);
    const std::optional<std::string> read = platform::readRawFile(at("LARGE.DAT").toStdString(), 1000);
    ASSERT_TRUE(read);
    EXPECT_GE(read->size(), 1000u);
    EXPECT_LT(read->size(), large.size());
    EXPECT_EQ(*read, large.substr(0, read->size()));
}

// Only whole records on the length's own boundaries are looked at: one that
// a piece puts off them, and the bytes after the last, are none of them.
TEST(RecordsOnBoundaries, OnlyWholeRecordsOnTheLengthsBoundariesAreLookedAt) {
    const std::string bytes = std::string("AAAA") + "BBBB" + "x" + "AAAA" + "AA";
    std::vector<std::string> looked;
    const std::vector<std::string> kept = platform::recordsOnBoundaries(bytes, 4, [&](std::string_view record) {
        looked.emplace_back(record);
        return record.front() == 'A';
    });
    EXPECT_EQ(looked, (std::vector<std::string>{"AAAA", "BBBB", "xAAA"}));
    EXPECT_EQ(kept, std::vector<std::string>{"AAAA"});
}

// A temporary file left by a copy killed mid-rewrite that this user cannot
// remove (another user's, or a folder in its place) blocks no later rewrite.
TEST_F(RecordFileTest, AnUnremovableLeftoverBlocksNothing) {
    writeBytes(at("RECORDS.DAT"), records("KEEP", 1) + records("GONE", 1));
    QDir(dir.path()).mkdir("RECORDS.TMP");
    QDir(dir.path()).mkdir(QString::fromStdString(platform::temporaryFilePrefix("RECORDS.DAT") + "QWERTY"));
    ASSERT_TRUE(records25().update(withoutGone));
    EXPECT_EQ(bytesOf(at("RECORDS.DAT")), records("KEEP", 1));
}

// A planted sparse file (no disk blocks, any size) is refused before it is
// read, with the same kind of message as other bad files, and is left alone.
TEST_F(RecordFileTest, AFileLargerThanItsFormatHoldsIsRefusedUnread) {
    struct Case {
        int length;
        long maxRecords;
        off_t size;
        bool ok;
    } cases[] = {
        {32, 99, 99 * 32, true},
        {32, 99, 100 * 32 - 1, true},  // 99 records and a torn piece
        {32, 99, 100 * 32, false},
        {32, 99, off_t{4} << 30, false},
        {25, platform::RecordFile::kDefaultMaxRecords, off_t{4} << 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes");
        QFile::remove(at("CLASSES.DAT"));
        {
            QFile f(at("CLASSES.DAT"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_TRUE(f.resize(c.size));
        }
        platform::RecordFile file(dir.path().toStdString(), "CLASSES.DAT", c.length, c.maxRecords);
        const auto read = file.readAll();
        EXPECT_EQ(read.ok(), c.ok) << read.message;
        size_t taken = 0;  // reading record by record holds to the same cap
        const platform::FileResult each = file.readEach([&](std::string_view) { ++taken; });
        EXPECT_EQ(each.message, read.message);
        EXPECT_EQ(taken, c.ok ? 99u : 0u);
        if (c.ok) {
            EXPECT_EQ(read.records.size(), 99u);
            continue;
        }
        EXPECT_TRUE(read.records.empty());
        const std::string tooLarge = "Cannot read " + file.path() +
                                     ": it is larger than such a file can be (more than " +
                                     std::to_string(c.maxRecords) + " records). The " + std::to_string(c.maxRecords) +
                                     " records it may hold end at byte " + std::to_string(c.maxRecords * c.length) +
                                     ". ";
        EXPECT_EQ(read.message.substr(0, tooLarge.size()), tooLarge);
        for (const platform::FileResult& r : {static_cast<platform::FileResult>(file.append("X")),
                                              static_cast<platform::FileResult>(file.update(withoutGone))}) {
            EXPECT_EQ(r.error, platform::FileError::TooLarge);
            EXPECT_NE(r.message.find("larger than such a file can be"), std::string::npos) << r.message;
        }
        EXPECT_EQ(QFileInfo(at("CLASSES.DAT")).size(), c.size);
    }
}

// A file at its cap takes no more records, by an append or by a rewrite.
TEST_F(RecordFileTest, AFileAtItsCapTakesNoMoreRecords) {
    platform::RecordFile file(dir.path().toStdString(), "STUDENTS.DAT", 25, 3);
    writeBytes(at("STUDENTS.DAT"), records("S", 3));
    const auto appended = file.append("S4");
    EXPECT_EQ(appended.error, platform::FileError::Failed);
    EXPECT_NE(appended.message.find("already holds 3 records"), std::string::npos) << appended.message;
    auto grown = file.update([](std::vector<std::string> all) {
        all.push_back("S4");
        return all;
    });
    EXPECT_FALSE(grown.ok());
    EXPECT_EQ(bytesOf(at("STUDENTS.DAT")), records("S", 3));
    EXPECT_TRUE(file.update(withoutGone));
}

// A crash can leave a file longer by a few file-system blocks of zeros, past
// its cap: within the bound, records past the cap that the check refuses are
// damage, whose advice, followed, leaves the file whole. An intact record past
// the cap, or a file past the bound, is too large: its message names the byte
// where the cap ends, and a file of zeros past there, cut there, is whole.
// Neither takes an append past the cap; both can be emptied.
TEST_F(RecordFileTest, ACrashsTailPastTheCapIsDamageWithinTheBound) {
    constexpr long kCap = 3;
    const platform::RecordFile file(dir.path().toStdString(), "STUDENTS.DAT", 25, kCap,
                                    [](std::string_view r) { return r.find('\0') == std::string_view::npos; });
    const std::string three = records("S", 3), zeros(25, '\0');
    const size_t bound = kCap * 25 + platform::RecordFile::kCrashTailBytes;
    ASSERT_EQ(file.maxBytes(), static_cast<long>(bound));
    struct Case {
        const char* what;
        std::string content;
        size_t listed;  // 0 with `where` empty: refused as too large
        std::string where;
    } cases[] = {
        {"a block of zeros after three records", three + std::string(4096, '\0'), 3,
         "records 4 to 166 are bytes 76 to 4150"},
        {"zeros from within the cap to the bound", records("S", 1) + std::string(bound - 25, '\0'), 1,
         "records 2 to 1313 are bytes 26 to 32825"},
        {"one zero record past the cap", three + zeros, 3, "record 4 is bytes 76 to 100"},
        {"a zero record within the cap and one past it", records("S", 2) + zeros + zeros, 2,
         "records 3 to 4 are bytes 51 to 100"},
        {"a byte past the bound", three + std::string(bound - 75 + 1, '\0'), 0, ""},
        {"an intact record past the cap", three + zeros + records("T", 1), 0, ""},
        {"an intact record last within the bound", three + std::string(bound / 25 * 25 - 100, '\0') + records("T", 1),
         0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(at("STUDENTS.DAT"), c.content);
        const auto read = file.readAll();
        size_t taken = 0;
        const auto each = file.readEach([&](std::string_view) { ++taken; });
        platform::HeldFile held;
        const auto changed = file.hold(held);
        const auto appended = file.append("LATE");
        EXPECT_EQ(each.message, read.message);
        EXPECT_EQ(bytesOf(at("STUDENTS.DAT")), c.content);
        if (c.where.empty()) {
            const std::string tooLarge =
                ": it is larger than such a file can be (more than 3 records). The 3 records it may hold end at byte "
                "75. Where the bytes after that hold no intact record, only damage such as the zeros a crash can "
                "leave, the command \"geometry --mend STUDENTS.DAT\" takes them out, with any damaged records before "
                "them, and keeps every other record; otherwise restore it from a backup.";
            EXPECT_EQ(read.message, "Cannot read " + file.path() + tooLarge);
            EXPECT_TRUE(read.records.empty());
            EXPECT_EQ(taken, 0u);
            EXPECT_EQ(changed.message, "Cannot write " + file.path() + tooLarge);
            EXPECT_EQ(appended.message, "Cannot write " + file.path() + tooLarge);
            // The mend keeps the records within the cap where only zeros
            // follow them, and refuses a file with an intact record past it.
            const auto mended = file.mend();
            if (c.content.find_first_not_of('\0', 75) == std::string::npos) {
                EXPECT_TRUE(mended.ok()) << mended.message;
                const auto cut = file.readAll();
                EXPECT_TRUE(cut.ok()) << cut.message;
                EXPECT_EQ(bytesOf(at("STUDENTS.DAT")), three);
                writeBytes(at("STUDENTS.DAT"), c.content);
            } else {
                EXPECT_FALSE(mended.ok());
                EXPECT_NE(mended.message.find("lies past the 3 records such a file may hold"), std::string::npos)
                    << mended.message;
                EXPECT_EQ(bytesOf(at("STUDENTS.DAT")), c.content);
            }
        } else {
            EXPECT_EQ(changed.message, read.message);
            EXPECT_EQ(appended.message, read.message);
            EXPECT_EQ(read.error, platform::FileError::Damaged);
            EXPECT_EQ(read.records, splitRecords(c.content.substr(0, c.listed * 25)));
            EXPECT_EQ(taken, c.listed);
            EXPECT_NE(read.message.find("(each record is 25 bytes long: " + c.where + " of the file)"),
                      std::string::npos)
                << read.message;
            // The advice followed: the damage and any piece after it taken out.
            ASSERT_TRUE(file.mend());
            const auto mended = file.readAll();
            EXPECT_TRUE(mended.ok()) << mended.message;
            EXPECT_EQ(mended.records, read.records);
            EXPECT_EQ(mended.torn, "");
            writeBytes(at("STUDENTS.DAT"), c.content);
        }
        // Emptying holds any of them, and reads nothing of it.
        platform::HeldFile emptied;
        ASSERT_TRUE(file.hold(emptied, platform::RecordFile::HoldFor::Emptying));
        EXPECT_TRUE(emptied.records().empty());
        ASSERT_TRUE(emptied.replace({}));
        EXPECT_EQ(bytesOf(at("STUDENTS.DAT")), "");
    }
}

// An erase of a large file may hold the lock for seconds: an append waits for
// it, in the kernel's queue, and goes on as soon as it is released. The lock
// is let go four seconds after the append has joined the queue, and only if
// it still waits there then.
TEST_F(RecordFileTest, AnAppendWaitsForALockHeldForSeconds) {
    platform::setLockWaitMilliseconds(60000);
    writeBytes(at("RECORDS.DAT"), records("A", 1));
    int fd = ::open(at("RECORDS.DAT").toLocal8Bit().constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const auto start = std::chrono::steady_clock::now();
    bool queued = false, stillQueued = false;
    std::thread holder([&] {
        queued = testsupport::waitUntilLockAwaited(at("RECORDS.DAT"));
        if (queued) std::this_thread::sleep_for(std::chrono::milliseconds(4000));
        stillQueued = testsupport::lockAwaited(at("RECORDS.DAT"));
        ::close(fd);
    });
    const auto appended = records25().append("B");
    const auto done = std::chrono::steady_clock::now();
    holder.join();
    EXPECT_TRUE(appended) << appended.message;
    EXPECT_TRUE(queued) << "the append never waited in the kernel's queue";
    EXPECT_TRUE(stillQueued) << "the append left the queue while the lock was held";
    EXPECT_GE(done - start, std::chrono::milliseconds(4000));
    EXPECT_EQ(bytesOf(at("RECORDS.DAT")), records("A", 1) + "B" + std::string(24, ' '));
}

// A change that is refused or finds nothing to change creates no file; one
// that writes, and an append, create it as ever.
TEST_F(RecordFileTest, AChangeThatWritesNothingCreatesNoFile) {
    using Records = std::vector<std::string>;
    const auto refuse = [](Records) { return std::optional<Records>(); };
    struct Case {
        const char* what;
        std::function<platform::FileResult(const platform::RecordFile&)> change;
        bool created;
    } cases[] = {
        {"a refused update", [&](const platform::RecordFile& f) { return f.update(refuse); }, false},
        {"an update that keeps nothing", [](const platform::RecordFile& f) { return f.update(withoutGone); }, false},
        {"emptied", [](const platform::RecordFile& f) { return f.replaceAll({}); }, false},
        {"held and let go", [](const platform::RecordFile& f) {
             platform::HeldFile held;
             return f.hold(held);
         }, false},
        {"held, then let go for another file", [&](const platform::RecordFile& f) {
             platform::HeldFile held;
             if (auto r = f.hold(held); !r) return r;
             return platform::RecordFile(dir.path().toStdString(), "OTHER.DAT", 25).hold(held);
         }, false},
        {"held and emptied", [](const platform::RecordFile& f) {
             platform::HeldFile held;
             if (auto r = f.hold(held); !r) return r;
             return held.replace({});
         }, false},
        {"a refused append", [](const platform::RecordFile& f) {
             const auto r = f.append("A", [] { return platform::FileResult{platform::FileError::Failed, "no"}; });
             EXPECT_EQ(r.message, "no");
             return platform::FileResult{};
         }, false},
        {"an append", [](const platform::RecordFile& f) { return f.append("A"); }, true},
        {"an update that adds", [](const platform::RecordFile& f) { return f.replaceAll({"A"}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(at("RECORDS.DAT"));
        EXPECT_TRUE(c.change(records25()));
        EXPECT_EQ(QFile::exists(at("RECORDS.DAT")), c.created);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), c.created ? QStringList{"RECORDS.DAT"} : QStringList{});
    }

    // An append that waited for the lock of a file that then went creates it
    // anew: its record is kept.
    QFile::remove(at("RECORDS.DAT"));
    std::optional<platform::HeldFile> held(std::in_place);
    ASSERT_TRUE(records25().hold(*held));
    platform::FileResult appended;
    std::thread other([&] { appended = records25().append("B"); });
    EXPECT_TRUE(testsupport::waitUntilLockAwaited(at("RECORDS.DAT")));
    held.reset();
    other.join();
    EXPECT_TRUE(appended) << appended.message;
    EXPECT_EQ(bytesOf(at("RECORDS.DAT")), "B" + std::string(24, ' '));
}

// Whoever may write the folder may swap the temporary file of a rewrite for a
// link or a pipe, which the rename then puts under the data file's name: the
// rewrite reports that it failed, never success, and follows nothing.
TEST_F(RecordFileTest, ATemporaryFileSwappedForALinkOrAPipeIsNoSuccess) {
    QTemporaryDir elsewhere;
    const QString privateFile = elsewhere.filePath("private.txt");
    struct Case {
        const char* step;
        const char* planted;
    } cases[] = {{"temp-written", "link"}, {"temp-synced", "link"}, {"temp-written", "pipe"}, {"temp-synced", "pipe"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.planted) + " at " + c.step);
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files | QDir::System)) QFile::remove(at(f.toUtf8()));
        writeBytes(privateFile, "secret");
        writeBytes(at("RECORDS.DAT"), records("KEEP", 2) + records("GONE", 2));
        bool renamedStep = false;
        platform::setReplaceStepHook([&](std::string_view step) {
            renamedStep = renamedStep || step == "renamed";
            if (step != c.step) return;
            const QStringList temps = QDir(dir.path()).entryList({temporaryFiles()}, QDir::Files);
            ASSERT_EQ(temps.size(), 1);
            const std::string temp = at(temps[0].toUtf8()).toStdString();
            ASSERT_EQ(::rename(temp.c_str(), at("STOLEN").toLocal8Bit().constData()), 0);
            if (std::string_view(c.planted) == "link")
                ASSERT_EQ(::symlink(privateFile.toLocal8Bit().constData(), temp.c_str()), 0);
            else
                ASSERT_EQ(::mkfifo(temp.c_str(), 0666), 0);
        });
        const auto result = records25().update(withoutGone);
        platform::setReplaceStepHook(nullptr);
        EXPECT_EQ(result.error, platform::FileError::Failed);
        EXPECT_EQ(result.message,
                  "Cannot replace " + at("RECORDS.DAT").toStdString() +
                      ": another program put a file of its own in the place of the new copy while it was being "
                      "written, and that file now has its name. The change was not saved; please ask the network "
                      "administrator to check the data folder.");
        EXPECT_FALSE(renamedStep);
        EXPECT_EQ(bytesOf(privateFile), "secret");
    }
}

// A write past the file-size limit (ulimit -f) names both causes of a lack of
// room, not a full disk alone, and leaves the file as it was: a partial
// record is taken back.
TEST_F(RecordFileTest, AWritePastTheFileSizeLimitNamesBothCausesOfALackOfRoom) {
    const std::string before = records("KEEP", 4);  // 100 bytes
    writeBytes(at("RECORDS.DAT"), before);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        const struct rlimit limit = {110, 110};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
        std::string said = records25().append("NEW").message + "\n";
        said += records25().replaceAll(withoutGone(std::vector<std::string>(5, records("ALL", 1)))).message + "\n";
        if (::write(pipeFds[1], said.data(), said.size()) != static_cast<ssize_t>(said.size())) ::_exit(3);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string said;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string path = at("RECORDS.DAT").toStdString();
    const std::string noRoom = "Cannot write " + path +
                               ": there is no room left for it: the disk is full, or the file has reached the largest "
                               "size this user may write.\n";
    EXPECT_EQ(said, noRoom + noRoom);
    EXPECT_EQ(bytesOf(at("RECORDS.DAT")), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"RECORDS.DAT"});
}

}  // namespace
