/*
 * Checks the record files of platform/DataFiles against the bytes each kind of data file may hold.
 * Each case empties a temporary folder, writes raw bytes there, builds the RecordFile for one kind
 * from the folder, and runs readAll, readEach, update and, for damage, hold against it. Helpers
 * build fixed-width records by padding fields with blanks, and the fixture compares the file's
 * bytes and inode after the calls.
 */
#include "platform/DataFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>

namespace {

using platform::RecordFile;

// Pads with blanks and then cuts to n: fitted("Bo", 5) gives "Bo   ", while a longer string is
// truncated to its first n bytes.
std::string fitted(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

// A 21-byte name, the number and the class; with a two-byte number and the default class "99" that
// is 25 bytes, the length zeros25 matches.
std::string student(const std::string& name, const std::string& number, const std::string& cls = "99") {
    return fitted(name, 21) + number + cls;
}
// The same fields plus the password: 21 + 2 + 2 + 6 = 31 bytes with the cases' fields, the length
// of the zero-filled network case.
std::string networkStudent(const std::string& name, const std::string& number, const std::string& cls,
                           const std::string& password) {
    return fitted(name, 21) + number + cls + password;
}
// A 25-byte name, five unread bytes and a two-byte number make 32 bytes, the length of the
// zero-filled class case.
std::string classRecord(const std::string& name, const std::string& unread, const std::string& number) {
    return fitted(name, 25) + unread + number;
}

// One whole record of zeros for both STUDENTS.DAT and RECORDS.DAT, whose records here are 25 bytes
// long (23 + 2).
const std::string zeros25(25, '\0');
// "Łukasz" as the name box carried a letter that the code page lacks.
const std::string framedName = "\x1A\xC5\x81\x1Aukasz";

// Pairs a name for the trace with a factory that builds the RecordFile from a folder path ending
// in "/".
struct Kind {
    const char* name;
    std::function<RecordFile(const std::string&)> file;
};
const Kind students{"STUDENTS.DAT", platform::studentsFile};
const Kind network{"STUDENTS.DAT (network)", platform::networkStudentsFile};
const Kind classes{"CLASSES.DAT", platform::classesFile};
const Kind sessions{"RECORDS.DAT", platform::sessionRecordsFile};

class DataFiles : public ::testing::Test {
protected:
    void SetUp() override { platform::setLockWaitMilliseconds(3000); }
    std::string folder() const { return dir.path().toStdString() + "/"; }
    // Truncates, so the file holds the case's bytes alone; the ASSERT leaves only this helper when
    // the open fails.
    void write(const RecordFile& file, const std::string& bytes) {
        QFile f(QString::fromStdString(file.path()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    // Removes every file, so each case starts with no data file and the check for a single file
    // left holds.
    void empty() {
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) QFile::remove(dir.filePath(name));
    }
    // A file that cannot be opened reads as "<missing>", so a removed file never compares equal to
    // any content.
    std::string bytes(const RecordFile& file) const {
        QFile f(QString::fromStdString(file.path()));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<missing>";
    }
    // Returns 0 when stat fails; an inode unchanged after a call shows the file was not replaced
    // by another.
    ino_t inode(const RecordFile& file) const {
        struct stat st {};
        return ::stat(file.path().c_str(), &st) == 0 ? st.st_ino : 0;
    }
    QTemporaryDir dir;
};

// Every record that the program, the earlier program or the network tool
// writes reads as it stands; a torn piece at the end stays ignored, whatever
// it holds.
TEST_F(DataFiles, RecordsThatWritersPutThereRead) {
    struct Case {
        const Kind& kind;
        const char* what;
        std::string content;
        size_t records;
    } cases[] = {
        {students, "plain", student("Ann Lee", "1 ") + student("Bo", "12"), 2},
        {students, "letters of the code page", student("Zo\xEB \xC6r\xF8 \x80\x9F\xFF", "3 "), 1},
        {students, "a letter it lacks, framed", student(framedName, "4 "), 1},
        {students, "a tab and a line break pasted", student("Ann\tLee\r\n", "5 "), 1},
        {students, "numbers blank-padded on either side", student("A", " 5") + student("B", "05"), 2},
        {students, "a torn piece of zeros", student("Ann", "1 ") + std::string(24, '\0'), 1},
        {network, "a disguised password", networkStudent("Amy", "1 ", "05", "RSB   "), 1},
        {network, "a password field of any bytes", networkStudent("Amy", "1 ", " 5", std::string("\0\x01\xFF~ A", 6)), 1},
        {classes, "five unread bytes of anything", classRecord("Period 5", std::string("\0\x7F\xFF\t ", 5), "05"), 1},
        {classes, "a name of the code page", classRecord("Fran\xE7" "ais \xBD", "     ", "12"), 1},
        {sessions, "this program's", "K3990512112499050120090" "14", 1},
        {sessions, "other products'", "D1990512112403020050040" "07" "T4000001022598000070050" "01", 2},
        {sessions, "numbers blank-padded", "k7 55 12112499 5  5  4  7", 1},
        {sessions, "a torn piece of zeros", "K3990512112499050120090" "14" + std::string(24, '\0'), 1},
    };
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
        // An update that returns the records unchanged must write back whole records only: one
        // student record plus 24 zeros leaves the first 1 * 25 bytes.
        EXPECT_TRUE(file.update([](std::vector<std::string> all) { return all; }));
        EXPECT_EQ(bytes(file), c.content.substr(0, c.records * static_cast<size_t>(file.recordLength())));
    }
}

// A record holding what no writer puts there (a crash's zeros, a control
// character in a name, a letter in a number) is damage: every read and every
// change refuses the file with one message naming the record, and a change
// writes nothing.
TEST_F(DataFiles, ADamagedFileIsRefusedWithOneMessageByEveryReadAndChange) {
    std::string many;
    // 4999 good session records, so the zero record appended after them is record 5000 in the
    // message.
    for (int i = 0; i < 4999; ++i) many += "K3990512112499050120090" "14";
    struct Case {
        const Kind& kind;
        const char* what;
        std::string content;
        int record;
    } cases[] = {
        {students, "zero-filled", student("Ann", "1 ") + zeros25 + student("Bo", "2 "), 2},
        {students, "a zero in a name", student(std::string("Ann\0", 4), "1 "), 1},
        {students, "a control character in a name", student("Ann\x1B", "1 "), 1},
        {students, "a letter in the number", student("Ann", "1 ") + student("Bo", "A "), 2},
        {students, "a zero in the class", student("Ann", "1 ", std::string("9\0", 2)), 1},
        {network, "zero-filled", std::string(31, '\0'), 1},
        {network, "a letter in the class", networkStudent("Amy", "1 ", "O5", "      "), 1},
        {classes, "zero-filled", classRecord("Period 5", "     ", "05") + std::string(32, '\0'), 2},
        {classes, "a control character in a name", classRecord("Period\x02", "     ", "05"), 1},
        {classes, "a letter in the number", classRecord("Period 5", "     ", "5x"), 1},
        {sessions, "zero-filled", zeros25, 1},
        {sessions, "a letter in the date", "K399051211x499050120090" "14", 1},
        {sessions, "a zero in the product code", std::string("K\0", 2) + "990512112499050120090" "14", 1},
        {sessions, "zeros after many records", many + zeros25, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind.name) + ": " + c.what);
        empty();
        const RecordFile file = c.kind.file(folder());
        write(file, c.content);
        const ino_t before = inode(file);
        // Every read and change must return this one text, naming the first damaged record by its
        // number counted from 1.
        const std::string damaged = "Cannot read " + file.path() + ": it is damaged: record " +
                                    std::to_string(c.record) +
                                    " holds characters that no record of such a file holds.";
        const auto read = file.readAll();
        EXPECT_EQ(read.error, platform::FileError::Failed);
        EXPECT_EQ(read.message, damaged);
        EXPECT_TRUE(read.records.empty());
        size_t taken = 0;
        EXPECT_EQ(file.readEach([&](std::string_view) { ++taken; }).message, damaged);
        // readEach hands over the records before the damaged one, record - 1 of them, and only
        // then fails.
        EXPECT_EQ(taken, static_cast<size_t>(c.record - 1));  // the caller drops these
        bool asked = false;
        EXPECT_EQ(file.update([&](std::vector<std::string>) {
                          asked = true;
                          return std::vector<std::string>{};
                      }).message,
                  damaged);
        // The change is refused before the caller's function is asked for new records.
        EXPECT_FALSE(asked);
        platform::HeldFile held;
        EXPECT_EQ(file.hold(held).message, damaged);
        EXPECT_TRUE(held.records().empty());
        // Neither the bytes nor the inode may change, so the refused calls neither rewrote nor
        // replaced the file.
        EXPECT_EQ(bytes(file), c.content);
        EXPECT_EQ(inode(file), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);  // nor a temporary file left
    }
}

}  // namespace
