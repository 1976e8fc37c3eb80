#include "RecordsFixture.h"
#include "records/ModRecords.h"
#include "records/Records.h"
#include "records/RecordsForms.h"

#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "platform/testsupport/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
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
        placeFixture((students ? "STUDENTS" : "RECORDS") + std::string("-zeros-") + f.where + ".DAT", f.file);
        platform::clearShownMessageBoxes();
    }
    // The message every reader of the file gives.
    std::string message(const Fixture& f) const {
        return (std::string(f.file) == "STUDENTS.DAT" ? geo::StudentFile() : geo::RecordsFile()).readAll().message;
    }
    // Removes the damaged record that the file's message names, at the bytes it gives.
    void removeAsAdvised(const std::string& file, int record) {
        const std::string message = (file == "STUDENTS.DAT" ? geo::StudentFile() : geo::RecordsFile()).readAll().message;
        std::smatch bytesNamed;
        ASSERT_TRUE(std::regex_search(message, bytesNamed,
                                      std::regex("record " + std::to_string(record) + " is bytes (\\d+) to (\\d+)")))
            << message;
        std::string content = bytes(file);
        const size_t from = std::stoul(bytesNamed[1]) - 1, to = std::stoul(bytesNamed[2]);
        write(file, content.erase(from, to - from));
    }
    void placeFixture(const std::string& fixture, const std::string& file) {
        QFile::remove(at(file));
        ASSERT_TRUE(QFile::copy(QString(RECORDS_FIXTURES "/") + QString::fromStdString(fixture), at(file)));
        QFile(at(file)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    static std::string fixtureBytes(const char* name) {
        QFile f(QString(RECORDS_FIXTURES "/") + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
    // The dates (mmdd) of the records that a student's display shows; none
    // when it finds none.
    std::vector<std::string> shownDates(int number) {
        platform::clearShownMessageBoxes();
        geo::FillRecordsDisplay(number);
        std::vector<std::string> dates;
        if (!geo::frmDisplayLoaded()) return dates;
        for (const std::string& line : recordstest::shownLines(geo::frmDisplay())) dates.push_back(line.substr(18, 4));
        geo::unloadFrmDisplay();
        std::sort(dates.begin(), dates.end());
        return dates;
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
        // Which backups are safe to restore, and what each way costs: the
        // student number alone ties results to a student.
        const bool students = std::string(f.file) == "STUDENTS.DAT";
        for (const std::string& phrase :
             {std::string(students ? "this list" : "this file") +
                  " alone only if no student has been added since it was taken",
              std::string(students ? "(RECORDS.DAT)" : "(STUDENTS.DAT)") +
                  " from backups taken at the same moment, which loses the results saved and the changes to the list "
                  "made since.",
              std::string("Removing the damaged records loses nothing else")})
            EXPECT_NE(text.find(phrase), std::string::npos) << phrase << "\n" << text;
        EXPECT_EQ(text.find("it loses the results saved since.") != std::string::npos, !students);
    }
}

// The longest messages of damaged files, in the program's own message box:
// on the screen whole.
TEST_F(DamagedFiles, TheLongestMessagesFitOnTheScreen) {
    place({"STUDENTS.DAT", "middle", 2});
    placeFixture("RECORDS-zeros-middle.DAT", "RECORDS.DAT");
    const std::string students = geo::StudentFile().readAll().message, records = geo::RecordsFile().readAll().message;
    struct Case {
        const char* what;
        std::function<void()> show;
        std::string said;
    } cases[] = {
        {"both files' damage in the records display", [] { geo::FillRecordsDisplay(-1); },
         students + "\r\n\r\n" + records},
        {"an add refused beside a damaged records file",
         [&] {
             write("STUDENTS.DAT", kAnn + kBo);
             geo::FrmStudents roster;
             roster.cmdStudent[1]->click();
         },
         geo::kRecordsDamagedForAdd + std::string("\r\n\r\n") + records},
    };
    platform::setMessageBoxResponder(nullptr);
    int shot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QRect box, screen;
        QString text;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                look.stop();
                box = shown->frameGeometry();
                screen = shown->screen()->availableGeometry();
                text = shown->text();
                testsupport::saveScreenshot(shown, "records_damaged_files_message_" + std::to_string(++shot));
                shown->accept();
            }
        });
        look.start(10);
        c.show();
        EXPECT_EQ(text.toStdString(), c.said);
        EXPECT_FALSE(box.isEmpty());
        EXPECT_TRUE(screen.contains(box)) << box.width() << "x" << box.height() << " on " << screen.width() << "x"
                                          << screen.height();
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
// the damage; Add says it; the mend it gives leaves the three whole, without
// the piece of zeros after them; and "Erase All Students" empties it.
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

    EXPECT_NE(said.find("records 4 to 166 are bytes 76 to 4150"), std::string::npos) << said;
    EXPECT_NE(said.find("\"geometry --mend STUDENTS.DAT\""), std::string::npos) << said;
    // 4,096 zeros are 163 records and 21 bytes: all go.
    const platform::MendResult mended = geo::StudentFile().mend();
    ASSERT_TRUE(mended) << mended.message;
    EXPECT_EQ(mended.removedCount, 163);
    EXPECT_EQ(mended.pieceBytes, 21);
    EXPECT_EQ(bytes("STUDENTS.DAT"), three);
    EXPECT_TRUE(geo::StudentFile().readAll());
    EXPECT_EQ(names(*geo::FrmStudents().lstStudents), listed);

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

// Three students and 36,864 zeros: longer than a crash's tail past the cap,
// so the list is refused whole. Its message names the byte where the 99
// records end and the mend, which keeps every student and every result, where
// "Erase All Students" would lose them all.
TEST_F(DamagedFiles, AListTooLargeToReadNamesWhereItsRecordsEndAndItsMendKeepsItsStudents) {
    const std::string three = kAnn + kBo + student("Cy", "3 ");
    write("STUDENTS.DAT", three + std::string(36864, '\0'));
    write("RECORDS.DAT", kAnnsRecord + kBosRecord);
    {
        platform::clearShownMessageBoxes();
        geo::FrmStudents roster;
        EXPECT_TRUE(names(*roster.lstStudents).empty());
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_NE(prompts()[0].find("The 99 records it may hold end at byte 2475. Where the bytes after that hold no "
                                    "intact record, only damage such as the zeros a crash can leave, the command "
                                    "\"geometry --mend STUDENTS.DAT\" takes them out"),
                  std::string::npos)
            << prompts()[0];
    }
    const platform::MendResult mended = geo::StudentFile().mend();
    ASSERT_TRUE(mended) << mended.message;
    EXPECT_EQ(bytes("STUDENTS.DAT"), three);
    EXPECT_TRUE(geo::StudentFile().readAll());
    EXPECT_EQ(names(*geo::FrmStudents().lstStudents), (std::vector<std::string>{"Ann", "Bo", "Cy"}));
    EXPECT_EQ(bytes("RECORDS.DAT"), kAnnsRecord + kBosRecord);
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
        placeFixture("RECORDS-zeros-middle.DAT", "RECORDS.DAT");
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
    const std::string results = fixtureBytes("RECORDS-two-results-each.DAT");  // Ann 1, Bo 2 and Cy 3, two each
    ASSERT_EQ(results.size(), 150u);
    struct Case {
        const char* what;
        std::function<void()> students;
        std::string number;  // the new student's
    } cases[] = {
        {"Bo's zeroed record removed as the message says",
         [&] {
             placeFixture("STUDENTS-zeros-second-of-three.DAT", "STUDENTS.DAT");
             const std::string message = geo::StudentFile().readAll().message;
             EXPECT_NE(message.find("results"), std::string::npos) << message;
             removeAsAdvised("STUDENTS.DAT", 2);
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

// Bo's student record and his two results zeroed, or only their minutes (the
// number still reads "02"); his student record removed as its message says.
// A student added now could be given Bo's number, and restoring the records
// file as its message says would show Bo's results as theirs: no student is
// added until the records file is mended, and then the new one starts
// without results.
TEST_F(DamagedFiles, NoStudentIsAddedWhileTheRecordsFileIsDamaged) {
    const std::string results = fixtureBytes("RECORDS-two-results-each.DAT");  // Bo's are records 2 and 5
    ASSERT_EQ(results.size(), 150u);
    struct Case {
        const char* what;
        geo::RecordField zeroed;  // of each of Bo's results
    } cases[] = {
        {"Bo's results zeroed", {0, geo::kSessionRecordLength}},
        {"the minutes of Bo's results zeroed", geo::kSessionMinutes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string damaged = results;
        for (size_t record : {1, 4})
            damaged.replace(record * geo::kSessionRecordLength + c.zeroed.at, c.zeroed.width, c.zeroed.width, '\0');
        write("RECORDS.DAT", damaged);
        placeFixture("STUDENTS-zeros-second-of-three.DAT", "STUDENTS.DAT");
        removeAsAdvised("STUDENTS.DAT", 2);
        const std::string students = bytes("STUDENTS.DAT");
        ASSERT_EQ(students, kAnn + student("Cy", "3 "));

        geo::FrmStudents roster;
        platform::clearShownMessageBoxes();
        answerInputBoxes({"Dee"});
        roster.cmdStudent[1]->click();
        EXPECT_EQ(prompts(), std::vector<std::string>{std::string(geo::kRecordsDamagedForAdd) + "\r\n\r\n" +
                                                      geo::RecordsFile().readAll().message});
        EXPECT_EQ(bytes("STUDENTS.DAT"), students);
        EXPECT_EQ(bytes("RECORDS.DAT"), damaged);

        // Mended as its message says: restored from the copy taken before the damage.
        write("RECORDS.DAT", results);
        platform::clearShownMessageBoxes();
        answerInputBoxes({"Dee"});
        roster.cmdStudent[1]->click();
        EXPECT_EQ(prompts(), std::vector<std::string>{"Type the name of the student you would like to add"});
        EXPECT_EQ(bytes("STUDENTS.DAT"), students + student("Dee", "4 "));  // 2 holds Bo's results
        EXPECT_EQ(bytes("RECORDS.DAT"), results);
        EXPECT_EQ(shownDates(4), std::vector<std::string>{});
    }
}

// Backups of both files taken; Bo (2) deleted, Dee added under his number and
// practising; then a crash zeroes Ann's record of the list. Each way its
// message offers to mend it leaves every listed student shown their own
// results and nobody else's, and loses only what the message says.
TEST_F(DamagedFiles, EachMendTheListsMessageOffersShowsEveryoneTheirOwnResults) {
    const std::string results = fixtureBytes("RECORDS-two-results-each.DAT");
    const std::string cy = student("Cy", "3 "), dee = student("Dee", "2 ");
    const std::string deesPractice = session("02", "020124", "99", "05", "004", "003");
    // By name: the dates (mmdd) of the results that are theirs.
    using Shown = std::map<std::string, std::vector<std::string>>;
    const std::vector<std::string> anns{"0102", "0105"}, bos{"0103", "0106"}, cys{"0104", "0107"}, dees{"0201"};
    struct Case {
        const char* what;
        std::function<void()> mend;
        Shown shown;
        bool deesPracticeKept;
    } cases[] = {
        {"the damaged record removed", [&] { removeAsAdvised("STUDENTS.DAT", 1); }, {{"Cy", cys}, {"Dee", dees}},
         true},
        {"the list alone restored from a backup taken after the last add",
         [&] { write("STUDENTS.DAT", kAnn + cy + dee); }, {{"Ann", anns}, {"Cy", cys}, {"Dee", dees}}, true},
        {"both files restored from backups taken at one moment",
         [&] {
             write("STUDENTS.DAT", kAnn + kBo + cy);
             write("RECORDS.DAT", results);
         },
         {{"Ann", anns}, {"Bo", bos}, {"Cy", cys}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("STUDENTS.DAT", kAnn + kBo + cy);
        write("RECORDS.DAT", results);
        {
            geo::FrmStudents roster;
            recordstest::deleteAndAdd(roster, "Bo", "Dee");
        }
        ASSERT_EQ(bytes("STUDENTS.DAT"), kAnn + cy + dee);
        ASSERT_TRUE(geo::RecordsFile().append(deesPractice));
        const std::string practised = bytes("RECORDS.DAT");
        std::string list = bytes("STUDENTS.DAT");
        write("STUDENTS.DAT", list.replace(0, geo::kStudentRecordLength, geo::kStudentRecordLength, '\0'));

        c.mend();
        ASSERT_TRUE(geo::StudentFile().readAll());
        Shown shown;
        for (const std::string& entry : geo::ReadStudentEntries()) {
            const geo::ListedStudent listed = geo::ListedStudentOf(entry);
            shown[vb::RTrim(listed.name)] = shownDates(listed.number);
        }
        EXPECT_EQ(shown, c.shown);
        // Nothing else lost: Ann's results stay when her record is removed.
        EXPECT_EQ(bytes("RECORDS.DAT"), c.deesPracticeKept ? practised : results);
    }
}

}  // namespace
