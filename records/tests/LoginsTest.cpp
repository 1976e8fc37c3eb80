#include "RecordsFixture.h"
#include "records/DataFiles.h"
#include "records/Records.h"
#include "records/RecordsForms.h"

#include "platform/Dialogs.h"
#include "platform/EndProgram.h"
#include "platform/Vb.h"
#include "platform/testsupport/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>
#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using recordstest::pad;
using recordstest::press;
using recordstest::prompts;
using recordstest::student;


std::vector<std::string> shownNames(const geo::EntryList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.count(); ++i) names.push_back(list.item(i)->text().toStdString());
    return names;
}

// Network files: a class (32 bytes) and a student (31 bytes; the password
// field holds each character's code raised by 17).
std::string classRecord(const std::string& name, const std::string& number) {
    return pad(name, 25) + "xxxxx" + number;
}
std::string networkStudent(const std::string& name, const std::string& number, const std::string& cls,
                           const std::string& password) {
    std::string field;
    for (char c : password) field += static_cast<char>(c + 17);
    return pad(name, 21) + number + cls + pad(field, 6);
}

class Login : public recordstest::DataFolder {
protected:
    void TearDown() override {
        geo::setLogoForm(nullptr);
        DataFolder::TearDown();
    }
};

TEST_F(Login, ListsStudentsAlphabeticallyAndLogsTheChosenOneIn) {
    // Two Bens, each with their number; a torn trailing record is not a student.
    write("STUDENTS.DAT", student("Cy", "1 ") + student("Ben", "12") + student("Al", "3 ") + student("Ben", "4 ") +
                              "Dee             ");
    int logos = 0;
    geo::setLogoForm([&] { ++logos; });
    geo::FrmLogin form;
    form.Form_Load();
    EXPECT_EQ(logos, 1);
    EXPECT_EQ(form.mStudentCount, 4);
    EXPECT_EQ(shownNames(*form.lstStudents),
              (std::vector<std::string>{pad("Al", 21), pad("Ben", 21), pad("Ben", 21), pad("Cy", 21)}));

    testsupport::ScriptedStudent user;
    user.then([&](std::string_view what) {
        EXPECT_EQ(what, "frmLogin");
        form.cmdLogin->click();  // nothing chosen: a warning, and the form stays
        EXPECT_TRUE(form.isVisible());
        form.lstStudents->setCurrentRow(2);
        testsupport::saveScreenshot(&form, "records_login");
        form.cmdLogin->click();
    });
    form.showModal("frmLogin");
    ASSERT_EQ(platform::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::shownMessageBoxes()[0].prompt, "Be sure to select a student before clicking the LOGIN button");
    EXPECT_EQ(platform::shownMessageBoxes()[0].title, "Login Warning");
    EXPECT_EQ(geo::G.gClassName, "Non-Network");
    EXPECT_EQ(geo::G.gClassNum, 99);
    EXPECT_EQ(geo::G.gStudentName, pad("Ben", 21));
    EXPECT_EQ(geo::G.gStudentNum, 4);  // entries sort by their whole text: "12" before "4 "
}

// The login notes where the list shows the student it logs in: a mend that
// takes her zeroed record out before any save of hers has read the list is
// told from a delete by the list it kept, and her results are filed under her
// number, where a delete keeps them back.
TEST_F(Login, TheLoginNotesTheStudentsPlaceSoThatAMendBeforeAnySaveIsToldFromADelete) {
    const std::string list = student("Cy", "2 ") + student("Alice", "1 ") + student("Dee", "3 ");
    struct Case {
        const char* what;
        std::string after;  // the list after the login; mended where damaged
        bool filed;
    } cases[] = {
        {"her record zeroed and mended away", student("Cy", "2 ") + std::string(25, '\0') + student("Dee", "3 "), true},
        {"deleted", student("Cy", "2 ") + student("Dee", "3 "), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("STUDENTS.DAT", list);
        geo::G.gRecordMode = 2;
        geo::FrmLogin form;
        form.Form_Load();
        testsupport::ScriptedStudent user;
        user.then([&](std::string_view) {
            ASSERT_TRUE(form.lstStudents->selectStartingWith("Alice"));
            form.cmdLogin->click();
        });
        form.showModal("frmLogin");
        ASSERT_EQ(geo::G.gStudentNum, 1);
        write("STUDENTS.DAT", c.after);
        if (geo::studentsFile(geo::G.gDataPath).readAll().error == platform::FileError::Damaged) {
            ASSERT_TRUE(geo::studentsFile(geo::G.gDataPath).mend().changed());
        }
        const platform::FileResult looked =
            geo::LoggedInStudentGone(std::chrono::milliseconds(200), std::chrono::steady_clock::now() + std::chrono::seconds(2));
        EXPECT_EQ(looked.ok(), c.filed) << looked.message;
        EXPECT_EQ(geo::FiledUnderNumberNotice().empty(), !c.filed);
        if (!c.filed) {
            EXPECT_EQ(looked.message, "Alice is no longer in the student list under the number used at login: the "
                                      "student has been deleted or renamed since.");
        }
    }
}

// A list of this program's with a few bytes overwritten (none of them zeros)
// is the class's own list all the same: its intact student is listed and
// logs in, and the message names the damaged records and the mend.
TEST_F(Login, AListWithAFewBytesOverwrittenListsItsIntactStudent) {
    std::string list = student("Pupil Aaa", "1 ") + student("Pupil Aab", "2 ") + student("Pupil Aac", "3 ");
    list[3] = '\x07';
    list.replace(50, 8, "\x1B#\x1B#\x1B#\x1B#");
    write("STUDENTS.DAT", list);
    geo::setLogoForm([] {});
    geo::FrmLogin form;
    form.Form_Load();
    EXPECT_EQ(shownNames(*form.lstStudents), std::vector<std::string>{pad("Pupil Aab", 21)});
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].rfind(at("STUDENTS.DAT").toStdString() + " is damaged: records 1 and 3 hold", 0), 0u)
        << prompts()[0];
    EXPECT_NE(prompts()[0].find("--mend STUDENTS.DAT"), std::string::npos);
    testsupport::ScriptedStudent user;
    user.then([&](std::string_view) {
        form.lstStudents->setCurrentRow(0);
        testsupport::saveScreenshot(&form, "records_login_damaged_list");
        form.cmdLogin->click();
    });
    form.showModal("frmLogin");
    EXPECT_EQ(geo::G.gStudentName, pad("Pupil Aab", 21));
    EXPECT_EQ(geo::G.gStudentNum, 2);
    EXPECT_EQ(bytes("STUDENTS.DAT"), list);
}

TEST_F(Login, AnEmptyStudentFileShowsWelcomeAndRosterFirst) {
    testsupport::ScriptedStudent user;
    platform::setInputBoxResponder([](const platform::MessageBoxRequest&) { return std::string("Ann"); });
    std::string heading;
    user.then([&](std::string_view what) {
            EXPECT_EQ(what, "frmWelcome");
            auto* welcome = qobject_cast<geo::FrmWelcome*>(QApplication::activeModalWidget());
            ASSERT_TRUE(welcome);
            heading = welcome->Label1->text().toStdString();
            testsupport::saveScreenshot(welcome, "records_welcome");
            welcome->cmdOK->click();
        })
        .then([&](std::string_view what) {
            EXPECT_EQ(what, "frmStudents");
            auto* roster = qobject_cast<geo::FrmStudents*>(QApplication::activeModalWidget());
            ASSERT_TRUE(roster);
            roster->cmdStudent[1]->click();
            roster->cmdMenu->click();
        })
        .then([&](std::string_view what) {
            EXPECT_EQ(what, "frmLogin");
            auto* login = qobject_cast<geo::FrmLogin*>(QApplication::activeModalWidget());
            ASSERT_TRUE(login);
            EXPECT_EQ(login->lstStudents->count(), 1);
            login->cmdSkip->click();
        });
    geo::showLogin();
    EXPECT_EQ(heading, "Welcome to GEOMETRY");
    EXPECT_EQ(bytes("STUDENTS.DAT"), student("Ann", "1 "));
    EXPECT_EQ(geo::G.gStudentName, "");  // skipped: nobody logged in
    EXPECT_EQ(geo::G.gClassNum, 0);
}

class NetworkLogin : public recordstest::DataFolder {
protected:
    void SetUp() override {
        DataFolder::SetUp();
        geo::G.gRecordMode = 3;
        write("CLASSES.DAT", classRecord("Period 5", "05") + classRecord("Algebra", "12") +
                                 classRecord("Empty class", "07") + "Torn class");
        write("STUDENTS.DAT", networkStudent("Zed", "01", "05", "") + networkStudent("Amy", "02", "5 ", "AB1") +
                                  networkStudent("Kim", "03", " 5", "") + networkStudent("Other", "04", "12", "") +
                                  networkStudent("Max", "05", "51", "") + "Torn                 0605");
    }
    void choose(geo::FrmNetworkLogin& form, const std::string& cls, const std::string& name = {}) {
        ASSERT_TRUE(form.lstClasses->selectStartingWith(cls));
        if (!name.empty()) {
            ASSERT_TRUE(form.lstStudents->selectStartingWith(name));
        }
    }
};

TEST_F(NetworkLogin, ClassNumbersMatchByValueAndABlankPasswordNeedsNoForm) {
    geo::FrmNetworkLogin form;
    form.Form_Load();
    EXPECT_EQ(shownNames(*form.lstClasses),
              (std::vector<std::string>{pad("Algebra", 25), pad("Empty class", 25), pad("Period 5", 25)}));
    EXPECT_EQ(form.lstStudents->count(), 0);

    choose(form, "Period 5");
    EXPECT_EQ(geo::G.gClassNum, 5);
    EXPECT_EQ(shownNames(*form.lstStudents), (std::vector<std::string>{pad("Amy", 21), pad("Kim", 21), pad("Zed", 21)}));
    EXPECT_EQ(form.mStudentRecCount, 5);
    EXPECT_EQ(form.mStudentCount, 3);

    choose(form, "Empty class");
    EXPECT_EQ(form.lstStudents->count(), 0);
    form.cmdLogin->click();
    EXPECT_EQ(platform::shownMessageBoxes().back().prompt, "You must first select a class and then\r\nselect your name");

    choose(form, "Period 5", "Kim");
    testsupport::saveScreenshot(&form, "records_network_login");
    form.cmdLogin->click();  // no password: no password form
    EXPECT_EQ(geo::G.gClassName, pad("Period 5", 25));
    EXPECT_EQ(geo::G.gClassNum, 5);
    EXPECT_EQ(geo::G.gStudentName, pad("Kim", 21));
    EXPECT_EQ(geo::G.gStudentNum, 3);
}

TEST_F(NetworkLogin, SkipClearsAChosenClass) {
    geo::FrmNetworkLogin form;
    form.Form_Load();
    choose(form, "Algebra");
    EXPECT_EQ(geo::G.gClassNum, 12);
    form.cmdSkip->click();
    EXPECT_EQ(geo::G.gClassNum, 0);
    EXPECT_EQ(geo::G.gClassName, "");
    EXPECT_EQ(geo::G.gStudentName, "");
}

TEST_F(NetworkLogin, MissingFilesListNothingAndAreNotCreated) {
    QFile::remove(at("CLASSES.DAT"));
    QFile::remove(at("STUDENTS.DAT"));
    geo::FrmNetworkLogin form;
    form.Form_Load();
    EXPECT_EQ(form.lstClasses->count(), 0);
    EXPECT_TRUE(files().isEmpty());
}

// A sparse file of any size costs a student nothing to plant: the lists hold
// 99 classes and 99 students a class, and a file larger than that and a
// crash's tail is refused unread.
TEST_F(NetworkLogin, AFileLargerThanTheListsHoldIsRefusedUnread) {
    struct Case {
        const char* file;
        qint64 size;
    } cases[] = {{"CLASSES.DAT", 99 * 32 + platform::RecordFile::kCrashTailBytes + 1},
                 {"CLASSES.DAT", qint64{4} << 30},
                 {"STUDENTS.DAT", qint64{4} << 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " of " + std::to_string(c.size) + " bytes");
        SetUp();
        ASSERT_TRUE(QFile::resize(at(c.file), c.size));
        platform::clearShownMessageBoxes();
        geo::FrmNetworkLogin form;
        form.Form_Load();
        if (std::string(c.file) == "STUDENTS.DAT") {
            EXPECT_EQ(form.lstClasses->count(), 3);
            choose(form, "Period 5");
        }
        EXPECT_EQ((std::string(c.file) == "CLASSES.DAT" ? form.lstClasses : form.lstStudents)->count(), 0);
        ASSERT_EQ(platform::shownMessageBoxes().size(), 1u);
        const bool classes = std::string(c.file) == "CLASSES.DAT";
        const std::string limit = classes ? "99" : "9801", end = classes ? "3168" : "303831";
        EXPECT_EQ(platform::shownMessageBoxes()[0].prompt.rfind(
                      "Cannot read " + at(c.file).toStdString() + ": it is larger than such a file can be (more than " +
                          limit + " records). The " + limit + " records it may hold end at byte " + end + ".",
                      0),
                  0u)
            << platform::shownMessageBoxes()[0].prompt;
        EXPECT_EQ(QFileInfo(at(c.file)).size(), c.size);
    }
}

// A crash's block of zeros after the class list takes it past its 99 classes:
// the classes are listed after the one message of the damage, and the class's
// students log in.
TEST_F(NetworkLogin, AClassListWithACrashsBlockOfZerosListsItsClasses) {
    const std::string classes = classRecord("Period 5", "05") + classRecord("Algebra", "12") +
                                classRecord("Empty class", "07");
    write("CLASSES.DAT", classes + std::string(4096, '\0'));
    geo::FrmNetworkLogin form;
    form.Form_Load();
    EXPECT_EQ(shownNames(*form.lstClasses),
              (std::vector<std::string>{pad("Algebra", 25), pad("Empty class", 25), pad("Period 5", 25)}));
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].rfind(at("CLASSES.DAT").toStdString() + " is damaged: records 4 to 131 hold", 0), 0u)
        << prompts()[0];
    EXPECT_NE(prompts()[0].find("records 4 to 131 are bytes 97 to 4192"), std::string::npos) << prompts()[0];
    choose(form, "Period 5", "Kim");
    form.cmdLogin->click();
    EXPECT_EQ(geo::G.gStudentName, pad("Kim", 21));
    EXPECT_EQ(geo::G.gClassNum, 5);
    EXPECT_EQ(bytes("CLASSES.DAT"), classes + std::string(4096, '\0'));
}

// The school's tool appends students to the network list as plain bytes.
// After the mend the damage message gives, such a student lands on a
// record's boundary and logs in: neither a crash's zeros nor a piece of one
// is left for the new record to land across.
TEST_F(NetworkLogin, AStudentAppendedByHandAfterAMendLogsIn) {
    const std::string three = networkStudent("Zed", "01", "05", "") + networkStudent("Amy", "02", "05", "AB1") +
                              networkStudent("Kim", "03", "05", "");
    for (const std::string& crashed : {three + std::string(36864, '\0'), three + std::string(4096, '\0'),
                                       three + "Torn                 0605"}) {
        SCOPED_TRACE(crashed.size());
        write("STUDENTS.DAT", crashed);
        const platform::MendResult mended = geo::networkStudentsFile(geo::G.gDataPath).mend();
        ASSERT_TRUE(mended) << mended.message;
        EXPECT_EQ(bytes("STUDENTS.DAT"), three);
        QFile list(at("STUDENTS.DAT"));
        ASSERT_TRUE(list.open(QIODevice::Append));
        list.write(QByteArray::fromStdString(networkStudent("Lee", "04", "05", "")));
        list.close();

        platform::clearShownMessageBoxes();
        geo::FrmNetworkLogin form;
        form.Form_Load();
        choose(form, "Period 5", "Lee");
        form.cmdLogin->click();
        EXPECT_EQ(prompts(), std::vector<std::string>{});
        EXPECT_EQ(geo::G.gStudentName, pad("Lee", 21));
        EXPECT_EQ(geo::G.gStudentNum, 4);
    }
}

// A file that a crash left zero-filled, or with a letter in a number, lists
// its intact classes or students, never a blank one: the login says which
// record is damaged.
TEST_F(NetworkLogin, ADamagedFileListsItsIntactRecordsAndSaysSo) {
    struct Case {
        const char* file;
        std::string content;
        int record;
        std::vector<std::string> listed;
    } cases[] = {
        {"CLASSES.DAT", std::string(32, '\0') + classRecord("Period 5", "05"), 1, {"Period 5"}},
        {"STUDENTS.DAT", networkStudent("Amy", "02", "05", "AB1") + std::string(31, '\0'), 2, {"Amy"}},
        {"STUDENTS.DAT", networkStudent("Amy", "02", "O5", "AB1"), 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + (" record " + std::to_string(c.record)));
        SetUp();
        write(c.file, c.content);
        platform::clearShownMessageBoxes();
        geo::FrmNetworkLogin form;
        form.Form_Load();
        const bool students = std::string(c.file) == "STUDENTS.DAT";
        if (students) choose(form, "Period 5");
        std::vector<std::string> listed;
        for (const std::string& name : shownNames(*(students ? form.lstStudents : form.lstClasses)))
            listed.push_back(vb::RTrim(name));
        EXPECT_EQ(listed, c.listed);
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_EQ(prompts()[0].rfind(at(c.file).toStdString() + " is damaged: record " + std::to_string(c.record) +
                                         " holds characters that no record of such a file holds",
                                     0),
                  0u)
            << prompts()[0];
        EXPECT_EQ(bytes(c.file), c.content);
    }
}

// Zeros that a crash left in a password field make a password nobody can
// type: the record is damage, named in the one message, and the class's
// other students are listed and log in as usual.
TEST_F(NetworkLogin, ZerosInAPasswordFieldAreDamageNamedByTheLogin) {
    QFile::remove(at("STUDENTS.DAT"));
    ASSERT_TRUE(QFile::copy(RECORDS_FIXTURES "/NETWORK-STUDENTS-password-zeros.DAT", at("STUDENTS.DAT")));
    QFile(at("STUDENTS.DAT")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const std::string content = bytes("STUDENTS.DAT");
    platform::clearShownMessageBoxes();
    geo::FrmNetworkLogin form;
    form.Form_Load();
    choose(form, "Period 5");
    std::vector<std::string> listed;
    for (const std::string& name : shownNames(*form.lstStudents)) listed.push_back(vb::RTrim(name));
    EXPECT_EQ(listed, (std::vector<std::string>{"Amy", "Cy"}));
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].rfind(at("STUDENTS.DAT").toStdString() +
                                     " is damaged: record 2 holds characters that no record of such a file holds",
                                 0),
              0u)
        << prompts()[0];

    choose(form, "Period 5", "Amy");
    testsupport::ScriptedStudent user;
    user.then([&](std::string_view) {
        auto* pw = qobject_cast<geo::FrmPassword*>(QApplication::activeModalWidget());
        ASSERT_TRUE(pw);
        pw->txtPassword->setText("AB1");
        pw->cmdOK->click();
    });
    form.cmdLogin->click();
    EXPECT_EQ(geo::G.gStudentName, pad("Amy", 21));
    EXPECT_EQ(prompts().size(), 1u);  // nothing more said
    EXPECT_EQ(bytes("STUDENTS.DAT"), content);
}

// The student list is read again at each class chosen: a damaged list is
// said once while the form is open, whichever class is chosen and however
// (a click or the arrow keys), and again only when the file has changed.
TEST_F(NetworkLogin, ADamagedStudentListIsSaidOnceUntilTheFileChanges) {
    const std::string damaged = networkStudent("Amy", "02", "05", "AB1") + std::string(31, '\0') +
                                networkStudent("Other", "04", "12", "");
    write("STUDENTS.DAT", damaged);
    platform::clearShownMessageBoxes();
    geo::FrmNetworkLogin form;
    form.Form_Load();
    for (const char* cls : {"Period 5", "Algebra", "Empty class", "Period 5"}) choose(form, cls);
    form.lstClasses->setFocus();
    for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Down}) press(form.lstClasses, key);
    EXPECT_EQ(prompts().size(), 1u);
    EXPECT_NE(prompts()[0].find("is damaged: record 2"), std::string::npos) << prompts()[0];

    // The same bytes written again are a changed file: its damage is said anew.
    // (File times move with the kernel's tick: the writes wait one out.)
    const auto tick = [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };
    tick();
    write("STUDENTS.DAT", damaged);
    choose(form, "Algebra");
    EXPECT_EQ(prompts().size(), 2u);
    choose(form, "Period 5");
    EXPECT_EQ(prompts().size(), 2u);

    // Mended, then damaged again: said again.
    tick();
    write("STUDENTS.DAT", networkStudent("Amy", "02", "05", "AB1"));
    choose(form, "Algebra");
    tick();
    write("STUDENTS.DAT", damaged);
    choose(form, "Period 5");
    EXPECT_EQ(prompts().size(), 3u);
    EXPECT_EQ(bytes("STUDENTS.DAT"), damaged);

    // A login loaded afresh says it once more.
    geo::FrmNetworkLogin again;
    again.Form_Load();
    choose(again, "Period 5");
    EXPECT_EQ(prompts().size(), 4u);
}

// A login opened on a file that it could not read whole, which the teacher
// mends while the window stays open (in a terminal, or over ssh); then a
// student or a class is added as the program's writers add one. Until the
// mend, the student's clicks and keys, Login and coming back to the window
// say the file's message no more while the file is unchanged, and once more
// when it has changed. After it, the student's next use of the window shows
// the list afresh, keeping what was chosen, with no word said (a click or a
// key aimed at the old list is not applied to the new one), and the student
// who was missing logs in.
class LoginAfterAMend : public recordstest::DataFolder {
protected:
    void TearDown() override {
        geo::setLogoForm(nullptr);
        DataFolder::TearDown();
    }
};

TEST_F(LoginAfterAMend, TheStudentMissingFromABrokenFileLogsInAtTheWindowLeftOpen) {
    enum class Use { Login, Click, Key, Activate };
    const std::string ann = student("Ann", "1 "), bo = student("Bo", "2 "), cy = student("Cy", "3 ");
    const std::string zed = networkStudent("Zed", "01", "05", ""), kim = networkStudent("Kim", "03", "05", "");
    const std::string classes = classRecord("Period 5", "05") + classRecord("Algebra", "12");
    const std::string zeros25(25, '\0'), zeros32(32, '\0'), zeros31(31, '\0');
    struct Case {
        const char* what;
        int mode;
        platform::RecordFile (*file)(const std::string& folder);
        std::string broken;
        std::string damagedOtherwise;  // none for a file too large, which says the same whatever it holds
        std::string added;             // after the mend
        std::string chosen;            // in the broken file's list before the mend
        Use use;                       // the first use after the mend
        std::string className, name;   // who logs in
    } cases[] = {
        {"stand-alone list past its cap", 2, geo::studentsFile, ann + bo + cy + std::string(36864, '\0'), "",
         student("Lee", "4 "), "", Use::Login, "", "Lee"},
        {"stand-alone list damaged", 2, geo::studentsFile, ann + zeros25 + bo, ann + bo + zeros25,
         student("Lee", "4 "), "Bo", Use::Click, "", "Lee"},
        {"class list past its cap", 3, geo::classesFile, classes + std::string(36864, '\0'), "",
         classRecord("Biology", "14"), "", Use::Click, "Biology", "Lee"},
        {"class list damaged", 3, geo::classesFile,
         classRecord("Period 5", "05") + zeros32 + classRecord("Algebra", "12"), classes + zeros32,
         classRecord("Biology", "14"), "Algebra", Use::Key, "Biology", "Lee"},
        {"network student list past its cap", 3, geo::networkStudentsFile, zed + kim + std::string(337000, '\0'), "",
         networkStudent("Lee", "06", "05", ""), "", Use::Login, "Period 5", "Lee"},
        {"network student list damaged", 3, geo::networkStudentsFile, zed + zeros31 + kim, zed + kim + zeros31,
         networkStudent("Lee", "06", "05", ""), "Kim", Use::Activate, "Period 5", "Lee"},
    };
    QWidget terminal;  // where the teacher mends the file
    terminal.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        geo::G.gRecordMode = c.mode;
        const platform::RecordFile file = c.file(geo::G.gDataPath);
        if (c.mode == 3) {
            write("CLASSES.DAT", classes);
            write("STUDENTS.DAT", zed + kim + networkStudent("Other", "04", "12", "") +
                                      networkStudent("Lee", "06", "14", ""));
        }
        write(file.name(), c.broken);
        const std::string said = file.readAll().message;
        ASSERT_FALSE(said.empty());
        platform::clearShownMessageBoxes();

        std::unique_ptr<QWidget> form;
        geo::EntryList *classList = nullptr, *studentList = nullptr;
        QPushButton* login = nullptr;
        if (c.mode == 2) {
            auto* f = new geo::FrmLogin;
            form.reset(f);
            f->Form_Load();
            studentList = f->lstStudents;
            login = f->cmdLogin;
        } else {
            auto* f = new geo::FrmNetworkLogin;
            form.reset(f);
            f->Form_Load();
            classList = f->lstClasses;
            studentList = f->lstStudents;
            login = f->cmdLogin;
        }
        form->show();
        const bool classFile = file.name() == "CLASSES.DAT";
        geo::EntryList* list = classFile ? classList : studentList;
        if (c.mode == 3 && !classFile) {
            ASSERT_TRUE(classList->selectStartingWith("Period 5"));
        }
        EXPECT_EQ(prompts(), std::vector<std::string>{said});

        const auto use = [&](Use how, int row = -1) {
            switch (how) {
                case Use::Login: login->click(); break;
                case Use::Click: {
                    // Below the items, or where the item of the row stands or would stand.
                    const QRect at = row < 0                ? QRect(2, list->viewport()->height() - 4, 1, 1)
                                     : row < list->count() ? list->visualItemRect(list->item(row))
                                                           : QRect(2, 2, 1, 1);
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
                    break;
                }
                case Use::Key: press(list, Qt::Key_Down); break;
                case Use::Activate:
                    QApplication::setActiveWindow(&terminal);
                    QApplication::setActiveWindow(form.get());
                    break;
            }
        };
        const auto timesSaid = [](const std::string& message) {
            const std::vector<std::string> shown = prompts();
            return std::count(shown.begin(), shown.end(), message);
        };
        for (Use how :
             {Use::Login, Use::Activate, Use::Click, Use::Login, Use::Activate, Use::Click, Use::Key, Use::Key})
            use(how);
        EXPECT_EQ(timesSaid(said), 1);
        EXPECT_EQ(geo::G.gStudentName, "");  // nobody chosen, nobody logged in
        list->clearSelection();              // the keys chose an intact entry
        if (!c.damagedOtherwise.empty()) {
            write(file.name(), c.damagedOtherwise);
            const std::string saidNow = file.readAll().message;
            ASSERT_NE(saidNow, said);
            for (Use how : {Use::Activate, Use::Click, Use::Activate, Use::Login}) use(how);
            EXPECT_EQ(timesSaid(saidNow), 1);
            EXPECT_EQ(timesSaid(said), 1);
        }
        if (!c.chosen.empty()) {
            ASSERT_TRUE(list->selectStartingWith(c.chosen));
        } else {
            list->clearSelection();
        }

        const platform::MendResult mended = file.mend();
        ASSERT_TRUE(mended) << mended.message;
        ASSERT_TRUE(file.append(c.added));
        platform::clearShownMessageBoxes();
        use(c.use, 0);
        EXPECT_EQ(prompts(), std::vector<std::string>{});
        const std::optional<std::string> chosen = list->selectedEntry();
        EXPECT_EQ(chosen ? vb::RTrim(chosen->substr(0, c.chosen.size() + 1)) : "", c.chosen);
        if (c.mode == 3) {
            ASSERT_TRUE(classList->selectStartingWith(c.className));
        }
        ASSERT_TRUE(studentList->selectStartingWith(c.name));
        login->click();
        EXPECT_EQ(prompts(), std::vector<std::string>{});
        EXPECT_EQ(geo::G.gStudentName, pad(c.name, 21));
        EXPECT_EQ(vb::RTrim(geo::G.gClassName), c.mode == 2 ? "Non-Network" : c.className);
        EXPECT_FALSE(form->isVisible());
    }
}

// A list of zeros only lists nobody, and its mend leaves it empty: the
// student's next use leads to the welcome and the roster, as a start-up on an
// empty list does, and the student added there logs in.
TEST_F(LoginAfterAMend, AListMendedEmptyLeadsToTheWelcomeAndTheRoster) {
    write("STUDENTS.DAT", std::string(75, '\0'));
    geo::FrmLogin form;
    form.Form_Load();
    form.show();
    ASSERT_EQ(prompts().size(), 1u);
    ASSERT_TRUE(geo::studentsFile(geo::G.gDataPath).mend());
    EXPECT_EQ(bytes("STUDENTS.DAT"), "");

    platform::clearShownMessageBoxes();
    recordstest::answerInputBoxes({"Lee"});
    testsupport::ScriptedStudent user;
    user.then([](std::string_view what) {
            EXPECT_EQ(what, "frmWelcome");
            qobject_cast<geo::FrmWelcome*>(QApplication::activeModalWidget())->cmdOK->click();
        })
        .then([](std::string_view what) {
            EXPECT_EQ(what, "frmStudents");
            auto* roster = qobject_cast<geo::FrmStudents*>(QApplication::activeModalWidget());
            roster->cmdStudent[1]->click();
            roster->cmdMenu->click();
        });
    form.cmdLogin->click();
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(prompts(), std::vector<std::string>{"Type the name of the student you would like to add"});
    ASSERT_TRUE(form.lstStudents->selectStartingWith("Lee"));
    form.cmdLogin->click();
    EXPECT_EQ(geo::G.gStudentName, pad("Lee", 21));
}

TEST_F(NetworkLogin, TheRightPasswordLogsIn) {
    geo::FrmNetworkLogin form;
    form.Form_Load();
    choose(form, "Period 5", "Amy");
    testsupport::ScriptedStudent user;
    std::string label;
    user.then([&](std::string_view what) {
        EXPECT_EQ(what, "frmPassword");
        auto* pw = qobject_cast<geo::FrmPassword*>(QApplication::activeModalWidget());
        ASSERT_TRUE(pw);
        label = pw->Label1->text().toStdString();
        pw->txtPassword->setText("ab1");
        testsupport::saveScreenshot(pw, "records_password");  // lower case is not what the keys would give
        pw->cmdOK->click();
        pw->txtPassword->setText("AB1");
        pw->cmdOK->click();
    });
    form.cmdLogin->click();
    EXPECT_EQ(label, "Enter Password For:\n" + pad("Amy", 21));
    EXPECT_EQ(platform::shownMessageBoxes().back().prompt, "Password is incorrect.");
    EXPECT_EQ(platform::shownMessageBoxes().back().title, "Password");
    EXPECT_EQ(geo::G.gStudentName, pad("Amy", 21));
    EXPECT_EQ(geo::G.gStudentNum, 2);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(NetworkLogin, ClosingThePasswordFormIsNoWayIn) {
    geo::FrmNetworkLogin form;
    form.Form_Load();
    form.show();
    choose(form, "Period 5", "Amy");
    testsupport::ScriptedStudent user;
    user.then([&](std::string_view) { QApplication::activeModalWidget()->close(); });
    form.cmdLogin->click();
    EXPECT_EQ(geo::G.gStudentName, "");
    EXPECT_EQ(geo::G.gClassName, "");
    EXPECT_TRUE(form.isVisible());  // the student may choose again
}

TEST_F(NetworkLogin, ThreeWrongPasswordsEndTheProgramOnce) {
    geo::FrmNetworkLogin form;
    form.Form_Load();
    choose(form, "Period 5", "Amy");
    testsupport::ScriptedStudent user;
    user.then([&](std::string_view) {
        auto* pw = qobject_cast<geo::FrmPassword*>(QApplication::activeModalWidget());
        ASSERT_TRUE(pw);
        for (int i = 0; i < 2; ++i) {
            pw->txtPassword->setText("WRONG");
            pw->cmdOK->click();
            EXPECT_EQ(pw->txtPassword->text(), "");
        }
        pw->txtPassword->setText("WRONG");
        // The end is caught short of Qt's frames: the two clicks above went through the button.
        EXPECT_THROW(pw->cmdOK_Click(), platform::ProgramEnded);
        pw->hide();
    });
    form.cmdLogin->click();
    std::vector<std::string> prompts;
    for (const auto& box : platform::shownMessageBoxes()) prompts.push_back(box.prompt + "|" + box.title);
    EXPECT_EQ(prompts, (std::vector<std::string>{"Password is incorrect.|Password", "Password is incorrect.|Password",
                                                 "3 Password attempts have failed.|Password"}));
}

// Closing the password form and pressing Login again goes on counting the
// student's tries; another student has tries of their own.
TEST_F(NetworkLogin, PasswordTriesCountAcrossClosingsOfTheForm) {
    write("STUDENTS.DAT", networkStudent("Amy", "02", "05", "AB1") + networkStudent("Bo", "03", "05", "CD2"));
    geo::FrmNetworkLogin form;
    form.Form_Load();
    form.show();
    testsupport::ScriptedStudent user;
    auto tryOnce = [&](const char* name, bool lastTry) {
        choose(form, "Period 5", name);
        user.then([&, lastTry](std::string_view) {
            auto* pw = qobject_cast<geo::FrmPassword*>(QApplication::activeModalWidget());
            ASSERT_TRUE(pw);
            pw->txtPassword->setText("WRONG");
            if (lastTry) {
                EXPECT_THROW(pw->cmdOK_Click(), platform::ProgramEnded);  // not thrown through Qt's frames
                pw->hide();
                return;
            }
            pw->cmdOK->click();
            testsupport::pressCloseBox(pw);
        });
        form.cmdLogin->click();
        EXPECT_TRUE(user.finished());
    };
    tryOnce("Amy", false);
    tryOnce("Amy", false);
    tryOnce("Bo", false);
    tryOnce("Amy", true);
    std::vector<std::string> prompts;
    for (const auto& box : platform::shownMessageBoxes()) prompts.push_back(box.prompt);
    EXPECT_EQ(prompts, (std::vector<std::string>{"Password is incorrect.", "Password is incorrect.",
                                                 "Password is incorrect.", "3 Password attempts have failed."}));
}

// Enter tries the password typed, as OK does; Esc closes the form, as its
// window frame's close does, and the student may choose again.
TEST_F(NetworkLogin, EnterTriesThePasswordAndEscClosesTheForm) {
    geo::FrmNetworkLogin form;
    form.Form_Load();
    form.show();
    testsupport::ScriptedStudent user;
    choose(form, "Period 5", "Amy");
    user.then([&](std::string_view) {
        auto* pw = qobject_cast<geo::FrmPassword*>(QApplication::activeModalWidget());
        ASSERT_TRUE(pw);
        QTest::keyClicks(pw->txtPassword, "ab");
        QTest::keyClick(pw->txtPassword, Qt::Key_Escape);
    });
    form.cmdLogin->click();
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(geo::G.gStudentName, "");
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(platform::shownMessageBoxes().empty());

    choose(form, "Period 5", "Amy");
    user.then([&](std::string_view) {
        auto* pw = qobject_cast<geo::FrmPassword*>(QApplication::activeModalWidget());
        ASSERT_TRUE(pw);
        QTest::keyClicks(pw->txtPassword, "ab2");
        QTest::keyClick(pw->txtPassword, Qt::Key_Return);
        EXPECT_EQ(pw->txtPassword->text(), "");  // wrong: the box is emptied for another try
        QTest::keyClicks(pw->txtPassword, "ab1");
        QTest::keyClick(pw->txtPassword, Qt::Key_Enter, Qt::KeypadModifier);
    });
    form.cmdLogin->click();
    EXPECT_TRUE(user.finished());
    ASSERT_EQ(platform::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::shownMessageBoxes().back().prompt, "Password is incorrect.");
    EXPECT_EQ(geo::G.gStudentName, pad("Amy", 21));
    EXPECT_FALSE(form.isVisible());
}

TEST(PasswordKeys, OnlyLettersAndDigitsReachTheBoxInCapitals) {
    geo::resetProgramState();
    geo::FrmPassword form("X");
    struct Case {
        int typed, entered;
    } cases[] = {{'a', 'A'}, {'z', 'Z'}, {'Q', 'Q'}, {'7', '7'}, {13, 0}, {' ', 0}, {'-', 0}, {'@', 0},
                 {'[', 0},   {'`', 0},   {'{', 0},   {200, 0}};
    for (const Case& c : cases) {
        int k = c.typed;
        form.txtPassword_KeyPress(k);
        EXPECT_EQ(k, c.entered) << c.typed;
    }
    form.txtPassword->setText("AB");
    form.txtPassword->setCursorPosition(0);
    int backspace = 8;
    form.txtPassword_KeyPress(backspace);
    EXPECT_EQ(backspace, 0);
    EXPECT_EQ(form.txtPassword->text(), "A");  // the last character, wherever the cursor was

    // Typed keys: a seventh character is refused.
    form.txtPassword->clear();
    for (QChar c : QString("b1 -cdefg")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(form.txtPassword, &press);
    }
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(form.txtPassword, &back);
    EXPECT_EQ(form.txtPassword->text(), "B1CDE");

    // Tab and Shift+Tab leave the box for the button, and type nothing.
    form.show();
    QApplication::setActiveWindow(&form);
    for (auto [key, focused] : {std::pair<Qt::Key, QWidget*>{Qt::Key_Tab, form.cmdOK},
                                std::pair<Qt::Key, QWidget*>{Qt::Key_Backtab, form.cmdOK}}) {
        form.txtPassword->setFocus();
        QTest::keyClick(form.txtPassword, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(QApplication::focusWidget(), focused) << key;
        EXPECT_EQ(form.txtPassword->text(), "B1CDE");
    }
    form.hide();
}

}  // namespace

namespace {

// The lines a word-wrapped label sets its text in, blanks of every kind collapsed.
QStringList wrappedLines(const QLabel* label) {
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->contentsRect().width());
        lines << label->text().mid(line.textStart(), line.textLength()).simplified();
    }
    layout.endLayout();
    return lines;
}

TEST(PasswordForm, TheHintBreaksBetweenItemsOnly) {
    geo::resetProgramState();
    geo::FrmPassword form("X");
    EXPECT_EQ(wrappedLines(form.Label2), (QStringList{"Allowable", "password", "characters:", "A - Z and", "0 - 9"}));
    form.show();
    testsupport::saveScreenshot(&form, "records_password_hint");
}

}  // namespace
