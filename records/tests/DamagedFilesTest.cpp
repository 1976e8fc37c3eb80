#include "RecordsFixture.h"
#include "records/ModRecords.h"
#include "records/Records.h"
#include "records/RecordsForms.h"

#include "platform/Dialogs.h"
#include "platform/testsupport/TestSupport.h"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>

namespace {

using recordstest::pad;
using recordstest::prompts;
using recordstest::session;
using recordstest::student;

// A record of zeros, as a crash leaves it, first, in the middle or last of a
// file whose other records are students Ann (1) and Bo (2), or a record of
// each of them.
struct Fixture {
    const char* file;   // as it is placed in the data folder
    const char* where;  // first, middle, last
    int damaged;        // the record's number
};
const Fixture kFixtures[] = {
    {"STUDENTS.DAT", "first", 1}, {"STUDENTS.DAT", "middle", 2}, {"STUDENTS.DAT", "last", 3},
    {"RECORDS.DAT", "first", 1},  {"RECORDS.DAT", "middle", 2},  {"RECORDS.DAT", "last", 3},
};

const std::string kAnn = student("Ann", "1 "), kBo = student("Bo", "2 ");
const std::string kAnnsRecord = session("01", "010224", "99", "02", "005", "003");
const std::string kBosRecord = session("02", "010324", "99", "02", "010", "009", "007");
// A record of student 3, whom no intact record of a damaged list names.
const std::string kRecordOfThree = session("03", "010424", "99", "02", "004", "004");

class DamagedFiles : public recordstest::DataFolder {
protected:
    void TearDown() override {
        geo::unloadFrmDisplay();
        geo::setLogoForm(nullptr);
        DataFolder::TearDown();
    }
    // The fixture in place, the other file whole.
    void place(const Fixture& f) {
        const bool students = std::string(f.file) == "STUDENTS.DAT";
        write("STUDENTS.DAT", kAnn + kBo);
        write("RECORDS.DAT", kAnnsRecord + kBosRecord + (students ? kRecordOfThree : ""));
        QFile::remove(at(f.file));
        ASSERT_TRUE(QFile::copy(QString(RECORDS_FIXTURES "/") + (students ? "STUDENTS" : "RECORDS") + "-zeros-" +
                                    f.where + ".DAT",
                                at(f.file)));
        QFile(at(f.file)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        platform::clearShownMessageBoxes();
    }
    // The message every reader of the file gives.
    std::string message(const Fixture& f) const {
        return (std::string(f.file) == "STUDENTS.DAT" ? geo::StudentFile() : geo::RecordsFile()).readAll().message;
    }
    static std::vector<std::string> names(const geo::EntryList& list) {
        std::vector<std::string> shown;
        for (int i = 0; i < list.count(); ++i) shown.push_back(list.item(i)->text().trimmed().toStdString());
        return shown;
    }
};

// The message names the damaged record and the three ways to mend the file.
TEST_F(DamagedFiles, TheMessageNamesTheRecordAndWhatTheTeacherCanDo) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.file + std::string(" ") + f.where);
        place(f);
        const std::string text = message(f);
        const std::string start = at(f.file).toStdString() + " is damaged: record " + std::to_string(f.damaged) + " holds";
        EXPECT_EQ(text.substr(0, start.size()), start);
        for (const char* remedy : {"restore the file from a backup", "remove the damaged record", "\"Erase All Students\""})
            EXPECT_NE(text.find(remedy), std::string::npos) << remedy;
        EXPECT_EQ(text.find("Erase Records for All Students") != std::string::npos,
                  std::string(f.file) == "RECORDS.DAT");
    }
}

// The class and the teacher go on with the intact records: each reader lists
// them after the one message, never a blank name, and a reader of the other
// file says nothing.
TEST_F(DamagedFiles, ReadersListTheIntactRecordsAfterOneMessage) {
    const std::vector<std::string> annAndBo{"Ann", "Bo"};
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.file + std::string(" ") + f.where);
        const bool students = std::string(f.file) == "STUDENTS.DAT";
        place(f);
        const std::vector<std::string> said{message(f)};
        {
            geo::FrmLogin login;
            login.Form_Load();
            EXPECT_EQ(names(*login.lstStudents), annAndBo);
            EXPECT_EQ(prompts(), students ? said : std::vector<std::string>{});
        }
        platform::clearShownMessageBoxes();
        {
            geo::FrmStudents roster;
            EXPECT_EQ(names(*roster.lstStudents), annAndBo);
            EXPECT_EQ(prompts(), students ? said : std::vector<std::string>{});
            EXPECT_TRUE(roster.cmdStudent[4]->isEnabled());
        }
        platform::clearShownMessageBoxes();
        geo::FrmRecords manager;
        EXPECT_EQ(names(*manager.lstStudents), annAndBo);
        EXPECT_EQ(prompts(), students ? said : std::vector<std::string>{});

        platform::clearShownMessageBoxes();
        geo::FillRecordsDisplay(-1);
        EXPECT_EQ(prompts(), said);
        ASSERT_TRUE(geo::frmDisplayLoaded());
        std::vector<std::string> lines = recordstest::shownLines(geo::frmDisplay());
        ASSERT_EQ(lines.size(), 2u);  // the record of student 3 is left out, not shown unnamed
        EXPECT_EQ(lines[0].substr(0, 4), "Ann ");
        EXPECT_EQ(lines[1].substr(0, 4), "Bo  ");
        // A new order of the same records says nothing again.
        platform::clearShownMessageBoxes();
        geo::frmDisplay().optSort[3]->setChecked(true);
        EXPECT_EQ(prompts(), std::vector<std::string>{});
        EXPECT_EQ(recordstest::shownLines(geo::frmDisplay()).size(), 2u);
        geo::unloadFrmDisplay();

        // One student's records.
        platform::clearShownMessageBoxes();
        geo::FillRecordsDisplay(2);
        EXPECT_EQ(prompts(), said);
        lines = recordstest::shownLines(geo::frmDisplay());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].substr(0, 4), "Bo  ");
        geo::unloadFrmDisplay();
    }
}

// A file with no intact record lists nothing, yet can be erased: the message
// alone is said, without "No records found.".
TEST_F(DamagedFiles, AFileOfZerosOnlyCanStillBeErased) {
    write("STUDENTS.DAT", std::string(50, '\0'));
    write("RECORDS.DAT", std::string(25, '\0'));
    geo::FrmStudents roster;
    EXPECT_EQ(roster.lstStudents->count(), 0);
    EXPECT_TRUE(roster.cmdStudent[4]->isEnabled());
    platform::clearShownMessageBoxes();
    geo::FillRecordsDisplay(-1);
    // Both files' damage in the one message.
    EXPECT_EQ(prompts(), std::vector<std::string>{geo::StudentFile().readAll().message + "\r\n\r\n" +
                                                  geo::RecordsFile().readAll().message});
    EXPECT_FALSE(geo::frmDisplayLoaded());
    testsupport::answerMessageBoxes({platform::vbYes});
    roster.cmdStudent[4]->click();
    EXPECT_EQ(bytes("STUDENTS.DAT"), "");
    EXPECT_EQ(bytes("RECORDS.DAT"), "");
    EXPECT_FALSE(roster.cmdStudent[4]->isEnabled());
}

// The changes that keep nothing of a file mend it after their usual
// confirmation: "Erase All Students" empties both files, "Erase Records for
// All Students" the records file.
TEST_F(DamagedFiles, ErasingEverythingWorksOnADamagedFile) {
    // What a click confirmed with Yes says.
    auto confirmed = [](QPushButton* button) {
        platform::clearShownMessageBoxes();
        testsupport::answerMessageBoxes({platform::vbYes});
        button->click();
        return prompts();
    };
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.file + std::string(" ") + f.where);
        place(f);
        {
            geo::FrmStudents roster;
            EXPECT_EQ(confirmed(roster.cmdStudent[4]),
                      std::vector<std::string>{"Are you sure you want to delete ALL students?"});
            EXPECT_EQ(bytes("STUDENTS.DAT"), "");
            EXPECT_EQ(bytes("RECORDS.DAT"), "");
        }
        place(f);
        const std::string students = bytes("STUDENTS.DAT");
        geo::FrmRecords manager;
        EXPECT_EQ(confirmed(manager.cmdAll[3]),
                  std::vector<std::string>{"Are you sure you want to erase the records for ALL students?"});
        EXPECT_EQ(bytes("RECORDS.DAT"), "");
        EXPECT_EQ(bytes("STUDENTS.DAT"), students);  // left as it was
    }
}

}  // namespace
