#include "RecordsFixture.h"
#include "records/ModRecords.h"
#include "records/RecordFields.h"

#include "platform/RecordFile.h"

#include <QDir>
#include <csignal>
#include <functional>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Deleting a student rewrites two files. Whatever stops it part way, a crash
// or a failed write, no record may stay under a number that no student holds,
// where the next student added would inherit it.
namespace {

using recordstest::pad;
using recordstest::session;
using recordstest::student;

class InterruptedDelete : public recordstest::DataFolder {
protected:
    const std::string amy = session("01", "010224", "99", "02", "005", "003");
    const std::string cy = session("03", "010324", "99", "04", "006", "006");
    const std::string bob1 = session("02", "020524", "99", "07", "010", "009");
    const std::string bob2 = session("02", "020624", "98", "00", "007", "005");
    const std::string bob3 = session("02", "020724", "99", "12", "004", "001");

    // Amy (1), Bob (2) with three records, Cy (3), and `others` more records of Amy.
    void threeStudents(int others = 0) {
        for (const QString& f : files()) QFile::remove(at(f.toStdString()));
        write("STUDENTS.DAT", student("Amy", "1 ") + student("Bob", "2 ") + student("Cy", "3 "));
        std::string more;
        for (int i = 0; i < others; ++i) more += amy;
        write("RECORDS.DAT", amy + bob1 + cy + bob2 + bob3 + more);
    }

    // Deletes Bob in a child process that `prepare` sets up; returns its wait status.
    int deleteBobInAChild(const std::function<void()>& prepare) {
        const pid_t child = ::fork();
        if (child == 0) {
            prepare();
            const bool deleted = geo::FileDeleteStudentAndRecords({2, pad("Bob", 21)}).ok();
            ::_exit(deleted ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }

    // The number the next student added gets, and whether RECORDS.DAT holds a record of it.
    std::pair<int, bool> addDan() {
        EXPECT_TRUE(geo::FileAddStudent("Dan"));
        const std::string students = bytes("STUDENTS.DAT");
        int number = 0;
        for (size_t at = 0; at + 25 <= students.size(); at += 25)
            if (students.compare(at, 21, pad("Dan", 21)) == 0) number = geo::FieldValue(students.substr(at + 21, 2));
        const std::string records = bytes("RECORDS.DAT");
        bool inherited = false;
        for (size_t at = 0; at + 25 <= records.size(); at += 25)
            inherited |= geo::FieldValue(records.substr(at + 4, 2)) == number;
        return {number, inherited};
    }

    // The records of a file, in any order: a rewrite may keep them in another.
    std::multiset<std::string> recordsOf(const std::string& name) const {
        std::multiset<std::string> out;
        const std::string all = bytes(name);
        for (size_t at = 0; at + 25 <= all.size(); at += 25) out.insert(all.substr(at, 25));
        return out;
    }
    const std::multiset<std::string> threeListed{student("Amy", "1 "), student("Bob", "2 "), student("Cy", "3 ")};
};

// Killed after each step in turn (each file locked, its new copy written,
// flushed, renamed into place), then once let run to its end.
TEST_F(InterruptedDelete, KilledAtAnyStepItLeavesNoRecordForTheNextStudent) {
    int killAt = 1;
    for (;; ++killAt) {
        SCOPED_TRACE("killed at step " + std::to_string(killAt));
        threeStudents();
        const int status = deleteBobInAChild([killAt] {
            auto steps = std::make_shared<int>(0);
            platform::setReplaceStepHook([killAt, steps](std::string_view) {
                if (++*steps == killAt) std::raise(SIGKILL);
            });
        });
        const bool finished = WIFEXITED(status);
        if (finished) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        const bool bobListed = bytes("STUDENTS.DAT").find("Bob") != std::string::npos;
        const std::string records = bytes("RECORDS.DAT");
        if (bobListed) {
            EXPECT_TRUE(records == amy + bob1 + cy + bob2 + bob3 || records == amy + cy) << records;
        } else {
            EXPECT_EQ(records, amy + cy);
        }
        EXPECT_EQ(addDan(), std::make_pair(bobListed ? 4 : 2, false));
        if (finished) break;
    }
    EXPECT_EQ(killAt, 9);  // two files of four steps each
}

// Whichever file's rewrite fails, Bob stays listed under his number; his
// records stay unless it was the student list that failed, after they went.
TEST_F(InterruptedDelete, AFailedRewriteKeepsTheStudent) {
    struct Case {
        const char* failing;
        std::vector<std::string> records;  // RECORDS.DAT after the delete
        const char* message;               // how the refusal begins
    };
    const Case cases[] = {
        {"RECORDS.DAT", {amy, bob1, cy, bob2, bob3}, "Cannot replace "},
        {"STUDENTS.DAT", {amy, cy},
         "The student's records were erased, but the student could not be removed from the list: Cannot replace "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("failing ") + c.failing);
        threeStudents();
        // The new copy of the failing file vanishes before it takes the name,
        // so that its rewrite fails and the old file stays.
        const QString temporaryFiles = QString::fromStdString(platform::temporaryFilePrefix(c.failing)) + "*";
        platform::setReplaceStepHook([&](std::string_view step) {
            if (step != "temp-synced") return;
            for (const QString& temp : QDir(dir.path()).entryList({temporaryFiles}, QDir::Files))
                QFile::remove(at(temp.toStdString()));
        });
        const auto deleted = geo::FileDeleteStudentAndRecords({2, pad("Bob", 21)});
        platform::setReplaceStepHook(nullptr);
        EXPECT_FALSE(deleted.ok());
        EXPECT_EQ(deleted.message.rfind(c.message, 0), 0u) << deleted.message;
        EXPECT_NE(deleted.message.find(c.failing), std::string::npos) << deleted.message;
        EXPECT_EQ(recordsOf("STUDENTS.DAT"), threeListed);
        EXPECT_EQ(recordsOf("RECORDS.DAT"), std::multiset<std::string>(c.records.begin(), c.records.end()));
        EXPECT_EQ(files(), (QStringList{"RECORDS.DAT", "STUDENTS.DAT"}));
        EXPECT_EQ(addDan(), std::make_pair(4, false));
    }
}

// A disk too full for the records (here: a file-size limit that the student
// list fits under) keeps Bob and his records.
TEST_F(InterruptedDelete, AFullDiskKeepsTheStudentAndHisRecords) {
    threeStudents(100);
    const auto before = recordsOf("RECORDS.DAT");
    const int status = deleteBobInAChild([] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &small);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(recordsOf("STUDENTS.DAT"), threeListed);
    EXPECT_EQ(recordsOf("RECORDS.DAT"), before);
    EXPECT_EQ(files(), (QStringList{"RECORDS.DAT", "STUDENTS.DAT"}));
}

}  // namespace
