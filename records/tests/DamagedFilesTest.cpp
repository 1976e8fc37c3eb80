#include "RecordsFixture.h"
#include "records/ModRecords.h"
#include "records/Records.h"
#include "records/RecordsForms.h"

#include "platform/Dialogs.h"
#include "platform/testsupport/TestSupport.h"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <regex>
#include <unistd.h>

namespace {

using recordstest::answerInputBoxes;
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

// A crash's block of zeros after three students takes the list past its 99
// records: the login and the roster list the three after the one message of
// damage to the end of the file; Add says it; the bytes it names, cut off
// with truncate, leave the three whole; and "Erase All Students" empties it.
TEST_F(DamagedFiles, AListWithACrashsBlockOfZerosListsItsStudentsAndCanBeErased) {
    const std::string three = kAnn + kBo + student("Cy", "3 "), crashed = three + std::string(4096, '\0');
    const std::vector<std::string> listed{"Ann", "Bo", "Cy"};
    write("STUDENTS.DAT", crashed);
    write("RECORDS.DAT", kAnnsRecord + kBosRecord);
    const std::string said = geo::StudentFile().readAll().message;
    EXPECT_EQ(said.rfind(at("STUDENTS.DAT").toStdString() + " is damaged: records 4 to 166 hold", 0), 0u) << said;
    {
        platform::clearShownMessageBoxes();
        geo::FrmLogin login;
        login.Form_Load();
        EXPECT_EQ(names(*login.lstStudents), listed);
        EXPECT_EQ(prompts(), std::vector<std::string>{said});
    }
    platform::clearShownMessageBoxes();
    geo::FrmStudents roster;
    EXPECT_EQ(names(*roster.lstStudents), listed);
    EXPECT_EQ(prompts(), std::vector<std::string>{said});
    platform::clearShownMessageBoxes();
    roster.cmdStudent[1]->click();
    EXPECT_EQ(prompts(), std::vector<std::string>{said});
    EXPECT_EQ(bytes("STUDENTS.DAT"), crashed);

    std::smatch named;
    ASSERT_TRUE(std::regex_search(said, named, std::regex("records 4 to 166 are bytes (\\d+) to the end"))) << said;
    ASSERT_EQ(::truncate(at("STUDENTS.DAT").toLocal8Bit().constData(), std::stol(named[1]) - 1), 0);
    EXPECT_EQ(bytes("STUDENTS.DAT"), three);
    EXPECT_TRUE(geo::StudentFile().readAll());

    write("STUDENTS.DAT", crashed);
    roster.UpdateStudentList();
    ASSERT_TRUE(roster.cmdStudent[4]->isEnabled());
    platform::clearShownMessageBoxes();
    testsupport::answerMessageBoxes({platform::vbYes});
    roster.cmdStudent[4]->click();
    EXPECT_EQ(prompts(), std::vector<std::string>{"Are you sure you want to delete ALL students?"});
    EXPECT_EQ(bytes("STUDENTS.DAT"), "");
    EXPECT_EQ(bytes("RECORDS.DAT"), "");
}

// A file larger than such a file can be is refused by every reader, yet the
// erase-alls, always offered, empty it: a list of 100 students and a planted
// sparse records file of 4 GiB.
TEST_F(DamagedFiles, FilesLargerThanTheyMayBeCanBeErased) {
    std::string hundred;
    for (int n = 1; n <= 100; ++n) hundred += geo::MakeStudentRecord("S" + std::to_string(n), n % 100);
    struct Case {
        const char* what;
        std::function<void()> place;
        std::function<QPushButton*(geo::FrmStudents&, geo::FrmRecords&)> button;
        std::string asked;
    } cases[] = {
        {"the student list", [&] { write("STUDENTS.DAT", hundred); },
         [](geo::FrmStudents& roster, geo::FrmRecords&) { return roster.cmdStudent[4]; },
         "Are you sure you want to delete ALL students?"},
        {"the records file", [&] { ASSERT_TRUE(QFile::resize(at("RECORDS.DAT"), qint64{4} << 30)); },
         [](geo::FrmStudents&, geo::FrmRecords& manager) { return manager.cmdAll[3]; },
         "Are you sure you want to erase the records for ALL students?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("STUDENTS.DAT", kAnn);
        write("RECORDS.DAT", kAnnsRecord);
        c.place();
        geo::FrmStudents roster;
        geo::FrmRecords manager;
        QPushButton* button = c.button(roster, manager);
        ASSERT_TRUE(button->isEnabled());
        platform::clearShownMessageBoxes();
        testsupport::answerMessageBoxes({platform::vbYes});
        button->click();
        EXPECT_EQ(prompts(), std::vector<std::string>{c.asked});
        EXPECT_EQ(bytes("RECORDS.DAT"), "");
        EXPECT_TRUE(geo::StudentFile().readAll());
    }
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

// With both files damaged, a refused change says its one refusal: the damage
// of the list was said when the form opened, and is not said again as the
// list is read after the refusal.
TEST_F(DamagedFiles, ARefusedChangeOnBothDamagedFilesSaysOneMessage) {
    // After the form's own messages: Bo chosen, the button clicked and its question answered Yes.
    auto refuse = [](geo::EntryList& list, QPushButton* button) {
        platform::clearShownMessageBoxes();
        ASSERT_TRUE(list.selectStartingWith("Bo"));
        testsupport::answerMessageBoxes({platform::vbYes});
        button->click();
    };
    struct Case {
        const char* what;
        std::function<void()> act;  // opens the form and refuses there
        std::string asked;
    } cases[] = {
        {"the roster's delete",
         [&] {
             geo::FrmStudents roster;
             refuse(*roster.lstStudents, roster.cmdStudent[3]);
         },
         "Are you sure you want to delete this student?\r\n\r\n" + pad("Bo", 21)},
        {"the manager's erase of one student's records",
         [&] {
             geo::FrmRecords manager;
             refuse(*manager.lstStudents, manager.cmdSelected[3]);
         },
         "Are you sure you want to erase this student's records?\r\n\r\nBo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place({"STUDENTS.DAT", "middle", 2});
        QFile::remove(at("RECORDS.DAT"));
        ASSERT_TRUE(QFile::copy(RECORDS_FIXTURES "/RECORDS-zeros-middle.DAT", at("RECORDS.DAT")));
        QFile(at("RECORDS.DAT")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const std::string students = bytes("STUDENTS.DAT"), records = bytes("RECORDS.DAT");
        c.act();
        EXPECT_EQ(prompts(), (std::vector<std::string>{c.asked, geo::RecordsFile().readAll().message}));
        EXPECT_EQ(bytes("STUDENTS.DAT"), students);
        EXPECT_EQ(bytes("RECORDS.DAT"), records);
    }
}

// A damaged student record removed by hand, as the message advises, or a list
// restored from a backup older than the records file: the results of the
// student no longer listed stay in RECORDS.DAT under their number, and a
// student added next starts with none of them.
TEST_F(DamagedFiles, AStudentAddedAfterARecordIsRemovedByHandStartsWithoutResults) {
    const std::string results = [] {
        QFile f(RECORDS_FIXTURES "/RECORDS-two-results-each.DAT");  // Ann 1, Bo 2 and Cy 3, two each
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }();
    ASSERT_EQ(results.size(), 150u);
    struct Case {
        const char* what;
        std::function<void()> students;
        std::string number;  // the new student's
    } cases[] = {
        {"Bo's zeroed record removed as the message says",
         [&] {
             QFile::remove(at("STUDENTS.DAT"));
             ASSERT_TRUE(QFile::copy(RECORDS_FIXTURES "/STUDENTS-zeros-second-of-three.DAT", at("STUDENTS.DAT")));
             QFile(at("STUDENTS.DAT")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
             const std::string message = geo::StudentFile().readAll().message;
             EXPECT_NE(message.find("results"), std::string::npos) << message;
             std::smatch bytesNamed;
             ASSERT_TRUE(std::regex_search(message, bytesNamed, std::regex("record 2 is bytes (\\d+) to (\\d+)")))
                 << message;
             std::string list = bytes("STUDENTS.DAT");
             const size_t from = std::stoul(bytesNamed[1]) - 1, to = std::stoul(bytesNamed[2]);
             write("STUDENTS.DAT", list.erase(from, to - from));
             EXPECT_TRUE(geo::StudentFile().readAll());
         },
         "4 "},
        {"a list restored from before Cy was added",
         [&] { write("STUDENTS.DAT", kAnn + kBo); }, "4 "},
        {"the files as the program leaves them", [&] {
             write("STUDENTS.DAT", kAnn + student("Cy", "3 "));
             write("RECORDS.DAT", results.substr(0, 25) + results.substr(50, 50) + results.substr(125));
         }, "2 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("RECORDS.DAT", results);
        c.students();
        const std::string before = bytes("RECORDS.DAT"), listed = bytes("STUDENTS.DAT");
        geo::FrmStudents roster;
        platform::clearShownMessageBoxes();
        answerInputBoxes({"Dee"});
        roster.cmdStudent[1]->click();
        EXPECT_EQ(prompts(), std::vector<std::string>{"Type the name of the student you would like to add"});
        EXPECT_EQ(bytes("STUDENTS.DAT"), listed + student("Dee", c.number));
        EXPECT_EQ(bytes("RECORDS.DAT"), before);  // nothing of it lost
        // Dee's display: nothing.
        platform::clearShownMessageBoxes();
        geo::FillRecordsDisplay(std::stoi(c.number));
        EXPECT_EQ(prompts(), std::vector<std::string>{"No records found."});
        EXPECT_FALSE(geo::frmDisplayLoaded());
    }
}

}  // namespace
