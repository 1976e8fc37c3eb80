/*
 * Tests for the student roster, the records manager, the login list and the records display, each
 * run against a fresh data folder from DataFolder in which STUDENTS.DAT and RECORDS.DAT are
 * written with the fixture's student and session helpers. Answers to input boxes and message boxes
 * are queued before the click that asks for them, and are consumed in turn. Forms shown modally
 * are driven from a ScriptedStudent callback that runs while showModal or a click blocks. Each
 * test then checks the file bytes, the prompts shown, the list entries, the enabled buttons or the
 * focused widget.
 */
#include "RecordsFixture.h"
#include "records/ModRecords.h"
#include "records/RecordLines.h"
#include "records/RecordsForms.h"

#include "platform/Cp1252.h"
#include "platform/Dialogs.h"
#include "platform/RecordFile.h"
#include "platform/testsupport/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

using recordstest::answerInputBoxes;
using recordstest::press;
using recordstest::session;
using recordstest::pad;
using recordstest::prompts;
using recordstest::student;


// What a failure names a control by: a button's caption, else its kind.
std::string named(const QWidget* w) {
    // A null widget reads "nothing", so a comparison with no focused widget still prints. Buttons
    // are told apart by caption, but any other widget only by class name, so two lists of the same
    // class read the same.
    if (!w) return "nothing";
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return "\"" + b->text().toStdString() + "\"";
    return w->metaObject()->className();
}

// The captions of the buttons that keys pressed in the boxes answered.
std::vector<std::string> pressed(const std::vector<testsupport::KeysAtMessageBoxes::Answered>& boxes) {
    // Keeps the order in which the boxes were answered, so a test can expect "No" before "Cancel".
    std::vector<std::string> captions;
    for (const auto& box : boxes) captions.push_back(box.pressed);
    return captions;
}

// The result follows the order of the initializer list, so expected vectors must list the buttons
// the same way.
std::vector<bool> enabled(std::initializer_list<QPushButton*> buttons) {
    std::vector<bool> on;
    for (auto* b : buttons) on.push_back(b->isEnabled());
    return on;
}


// In these tests cmdStudent[1] adds, [2] renames, [3] deletes and [4] erases every student;
// buttons() reports those four in that order.
class Roster : public recordstest::DataFolder {
protected:
    std::vector<bool> buttons(geo::FrmStudents& f) {
        return enabled({f.cmdStudent[1], f.cmdStudent[2], f.cmdStudent[3], f.cmdStudent[4]});
    }
};

// Each click takes the next queued answer: "  Lee" is kept with its leading blanks as number 1,
// and the blank and all-space answers add nothing. So the long name gets number 2 and is cut to 21
// characters. Afterwards nothing is selected, so only Add and Erase All are usable; on the empty
// list at the start, only Add is.
TEST_F(Roster, AddingKeepsNamesAsTypedAndIgnoresBlankAnswers) {
    geo::FrmStudents form;
    EXPECT_EQ(buttons(form), (std::vector<bool>{true, false, false, false}));
    answerInputBoxes({"  Lee", "   ", "", "Maximilian Alexander Humboldt"});
    for (int i = 0; i < 4; ++i) form.cmdStudent[1]->click();
    EXPECT_EQ(bytes("STUDENTS.DAT"), student("  Lee", "1 ") + student("Maximilian Alexander Humboldt", "2 "));
    ASSERT_EQ(form.lstStudents->count(), 2);
    EXPECT_EQ(form.lstStudents->item(1)->text().toStdString(), "Maximilian Alexander ");
    EXPECT_EQ(buttons(form), (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(platform::shownMessageBoxes().front().title, "Add Student");
    testsupport::saveScreenshot(&form, "records_roster");
}

// Another program (flock(1)) holds STUDENTS.DAT as the teacher adds a
// student: the roster keeps taking events while the change waits, a notice
// names the file, and the student is added once it goes. The other program
// lets go once the notice is up and the roster has taken events meanwhile.
TEST_F(Roster, AChangeWaitingForAnotherProgramsLockKeepsTheRosterAnswering) {
    // Cy holds number 1 already, so the added student must take number 2.
    write("STUDENTS.DAT", student("Cy", "1 "));
    // A minute of waiting: the test only fails by timeout if the other program is never told to
    // let go.
    platform::setLockWaitMilliseconds(60000);
    testsupport::LockHeldElsewhere holder(at("STUDENTS.DAT"));
    ASSERT_TRUE(holder.holds());

    geo::FrmStudents form;
    form.show();
    int ticksInWait = 0;
    std::vector<std::string> notices;
    // The ticker fires only if the roster's event loop keeps running while the click is blocked in
    // the wait. Ticks count only while the lock is both held and awaited.
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!holder.holds() || !testsupport::lockAwaited(at("STUDENTS.DAT"))) return;  // not in the wait
        ++ticksInWait;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "waitingNotice" && w->isVisible() && notices.empty())
                notices.push_back(w->findChild<QLabel*>()->text().toStdString());
        // At the 50 ms tick, three ticks mean at least about 150 ms of waiting with events handled
        // before the lock is released.
        if (!notices.empty() && ticksInWait >= 3) holder.letGo();
    });
    ticker.start(50);
    answerInputBoxes({"Lee"});
    // The click returns only once the change has been written, after holder lets go.
    form.cmdStudent[1]->click();
    ticker.stop();
    EXPECT_FALSE(holder.holds()) << "the change did not wait for the other program to let go";
    EXPECT_GE(ticksInWait, 3);
    EXPECT_EQ(notices, std::vector<std::string>{"Waiting for STUDENTS.DAT, which another program, or another copy "
                                                "of this one, is using..."});
    // Lee takes number 2, the lowest number not in use.
    EXPECT_EQ(bytes("STUDENTS.DAT"), student("Cy", "1 ") + student("Lee", "2 "));
    EXPECT_EQ(form.lstStudents->count(), 2);
}

// Records for number 02 appear twice and both go; r1 and r3 stay in their order.
TEST_F(Roster, DeletingAStudentErasesTheirRecordsFirst) {
    write("STUDENTS.DAT", student("Cy", "1 ") + student("Al", "2 ") + student("Bo", "3 "));
    std::string r1 = session("01", "010124", "99", "01", "005", "004");
    std::string r2 = session("02", "010224", "99", "02", "005", "003");
    std::string r3 = session("03", "010324", "98", "00", "007", "005");
    write("RECORDS.DAT", r1 + r2 + r3 + r2);
    geo::FrmStudents form;
    ASSERT_TRUE(form.lstStudents->selectStartingWith("Al"));
    // With a student selected, every button of the roster is usable.
    EXPECT_EQ(buttons(form), (std::vector<bool>{true, true, true, true}));

    testsupport::answerMessageBoxes({platform::vbYes});
    form.cmdStudent[3]->click();
    EXPECT_EQ(platform::shownMessageBoxes().back().prompt,
              "Are you sure you want to delete this student?\r\n\r\n" + pad("Al", 21));
    // Records are erased before the student, and no temporary file is left behind: files() lists
    // only the two data files.
    EXPECT_EQ(bytes("RECORDS.DAT"), r1 + r3);
    EXPECT_EQ(bytes("STUDENTS.DAT"), student("Cy", "1 ") + student("Bo", "3 "));
    EXPECT_EQ(files(), (QStringList{"RECORDS.DAT", "STUDENTS.DAT"}));
    EXPECT_EQ(buttons(form), (std::vector<bool>{true, false, false, true}));

    // Al's freed number 2 is reused, but the new student is appended at the end of the file rather
    // than put back in Al's place.
    answerInputBoxes({"Di"});
    form.cmdStudent[1]->click();
    EXPECT_EQ(bytes("STUDENTS.DAT"), student("Cy", "1 ") + student("Bo", "3 ") + student("Di", "2 "));
}

TEST_F(Roster, ADeclinedDeleteClearsTheSelection) {
    write("STUDENTS.DAT", student("Al", "1 "));
    geo::FrmStudents form;
    // No and Cancel both decline. Each clears the selection, so it must be made again on every
    // pass.
    for (int answer : {platform::vbNo, platform::vbCancel}) {
        ASSERT_TRUE(form.lstStudents->selectStartingWith("Al"));
        testsupport::answerMessageBoxes({answer});
        form.cmdStudent[3]->click();
        EXPECT_FALSE(form.lstStudents->selectedEntry());
        EXPECT_EQ(buttons(form), (std::vector<bool>{true, false, false, true}));
    }
    EXPECT_EQ(bytes("STUDENTS.DAT"), student("Al", "1 "));
}

TEST_F(Roster, RenamingKeepsTheNumberAndTheRecords) {
    write("STUDENTS.DAT", student("Al", "1 ") + student("Bo", "2 "));
    write("RECORDS.DAT", session("02", "010224", "99", "02", "005", "003"));
    geo::FrmStudents form;
    // Called directly rather than through the disabled button, so that the no-selection message
    // can be seen.
    form.EditStudent();  // nothing selected
    EXPECT_EQ(prompts(), std::vector<std::string>{"You must select a student from the class roster."});

    ASSERT_TRUE(form.lstStudents->selectStartingWith("Bo"));
    answerInputBoxes({"Zoe"});
    form.cmdStudent[2]->click();
    EXPECT_EQ(prompts().back(), "Type the new name for the following student:\r\n\r\n" + pad("Bo", 21));
    EXPECT_EQ(bytes("STUDENTS.DAT"), student("Al", "1 ") + student("Zoe", "2 "));
    // Renaming keeps number 02, so the record stored under that number now shows the new name.
    ASSERT_TRUE(geo::GatherRecords(-1));
    EXPECT_EQ(geo::G.RecordLines[0].substr(0, 21), pad("Zoe", 21));
}

TEST_F(Roster, EraseAllEmptiesBothFiles) {
    write("STUDENTS.DAT", student("Al", "1 "));
    write("RECORDS.DAT", session("01", "010224", "99", "02", "005", "003"));
    geo::FrmStudents form;
    testsupport::answerMessageBoxes({platform::vbNo});
    form.cmdStudent[4]->click();
    // Answering No leaves the file untouched.
    EXPECT_EQ(bytes("STUDENTS.DAT"), student("Al", "1 "));

    testsupport::answerMessageBoxes({platform::vbYes});
    form.cmdStudent[4]->click();
    EXPECT_EQ(platform::shownMessageBoxes().back().prompt, "Are you sure you want to delete ALL students?");
    // bytes() would return "<missing>" for a missing file, so "" means that both files still exist
    // but are empty.
    EXPECT_EQ(bytes("STUDENTS.DAT"), "");
    EXPECT_EQ(bytes("RECORDS.DAT"), "");
    EXPECT_EQ(form.lstStudents->count(), 0);
    EXPECT_EQ(buttons(form), (std::vector<bool>{true, false, false, false}));
}

// Said before the teacher types a name: no input box comes.
// A refusal is said once: for an add, before a name is asked for; for a
// rename or a delete, after the question, and not again as the list is read.
TEST_F(Roster, ARefusedChangeSaysWhyOnceAndChangesNothing) {
    std::string full;
    // Students 1 to 99 fill every number the list allows.
    for (int n = 1; n <= 99; ++n) full += geo::MakeStudentRecord("S" + std::to_string(n), n);
    // A valid record for Al followed by a record-length block of NUL bytes, which the student file
    // reader refuses.
    const std::string damaged = student("Al", "1 ") + std::string(25, '\0');
    const std::string fullText =
        "The student list is full: it holds at most 99 students. Delete a student before adding another.";
    const std::string renamePrompt = "Type the new name for the following student:\r\n\r\n" + pad("Al", 21);
    const std::string deletePrompt = "Are you sure you want to delete this student?\r\n\r\n" + pad("Al", 21);
    // Results under every number but Al's, of students no longer listed.
    std::string resultsOfOthers;
    // Numbers 2 to 99 each hold a result, so with Al on 1 no number is free of old results.
    for (int n = 2; n <= 99; ++n) resultsOfOthers += session(pad(std::to_string(n), 2), "010224", "99", "01", "001", "001");
    const std::string al = student("Al", "1 ");
    enum Change { Add = 1, Rename = 2, Delete = 3 };
    struct Case {
        const char* what;
        const std::string& students;
        Change change;
        std::vector<std::string> asked;  // before the refusal
        std::string why;                 // when not the student file's message
        // The default does nothing; only the cases about RECORDS.DAT give it a state of their own.
        std::function<void()> records = [] {};
    } cases[] = {
        {"add to a full list", full, Add, {}, fullText},
        {"add to a damaged list", damaged, Add, {}, ""},
        {"rename in a damaged list", damaged, Rename, {renamePrompt}, ""},
        {"delete from a damaged list", damaged, Delete, {deletePrompt}, ""},
        {"add while every free number holds results", al, Add, {}, geo::kNumbersHoldResults,
         [&] { write("RECORDS.DAT", resultsOfOthers); }},
        {"add while the records file cannot be read", al, Add, {},
         std::string(geo::kRecordsUnreadableForAdd) + "\r\n\r\nCannot read " + at("RECORDS.DAT").toStdString() +
             ": it is not a regular file.",
         [&] { QDir(dir.path()).mkdir("RECORDS.DAT"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("STUDENTS.DAT", c.students);
        // Each case starts with no RECORDS.DAT: rmdir undoes the previous case's directory and
        // remove deletes a leftover file.
        QDir(dir.path()).rmdir("RECORDS.DAT");
        QFile::remove(at("RECORDS.DAT"));
        c.records();
        // An empty why means the refusal text is whatever the student file reader reports for this
        // content, read before the form opens.
        const std::string why = c.why.empty() ? geo::StudentFile().readAll().message : c.why;
        geo::FrmStudents form;
        // Cleared after the form is built, so only boxes caused by the change are counted.
        platform::clearShownMessageBoxes();
        if (c.change != Add) {
            ASSERT_TRUE(form.lstStudents->selectStartingWith("Al"));
        }
        // Both answers are queued so that, if the refusal did not stop the change, the change
        // would go through and STUDENTS.DAT would differ.
        answerInputBoxes({"Extra"});
        testsupport::answerMessageBoxes({platform::vbYes});
        // The Change values 1, 2 and 3 are also the button indices for Add, Rename and Delete.
        form.cmdStudent[c.change]->click();
        std::vector<std::string> said = c.asked;
        said.push_back(why);
        // The questions asked before the refusal, then the refusal exactly once; a second refusal
        // while reading the list would fail this.
        EXPECT_EQ(prompts(), said);
        EXPECT_EQ(bytes("STUDENTS.DAT"), c.students);
    }
}

// Every free number holds the results of students no longer listed: each way
// the refusal offers frees a number, at the cost it states.
TEST_F(Roster, EachWayToFreeANumberCostsWhatTheRefusalSays) {
    // Al holds number 1 and has a result of his own, which the second remedy must erase too.
    const std::string al = student("Al", "1 "), alsResult = session("01", "010124", "99", "01", "005", "004");
    std::string everyone = al, results = alsResult, resultsButTwo = alsResult;
    for (int n = 2; n <= 99; ++n) {
        everyone += geo::MakeStudentRecord("S" + std::to_string(n), n);
        const std::string result = session(pad(std::to_string(n), 2), "010224", "99", "01", "001", "001");
        results += result;
        // resultsButTwo is what remains once the student on number 02 is deleted with their
        // results.
        if (n != 2) resultsButTwo += result;
    }
    const std::string refusal = geo::kNumbersHoldResults;
    // The refusal must name both remedies; each case below then carries one of them out.
    for (const char* says :
         {"restore the backup of the list that names them, if no student has been added since it was taken; the "
          "restore also undoes the renames and deletes made in the list since then) and delete them in the student "
          "roster, which erases their results with them",
          "\"Erase Records for All Students\" in the records manager, which erases the results of every student, "
          "those still in the list as well"})
        EXPECT_NE(refusal.find(says), std::string::npos) << says;
    struct Case {
        const char* what;
        std::function<void()> free;
        std::string resultsLeft;
    } cases[] = {
        {"the list that names them restored and one of them deleted",
         [&] {
             // Writing the full list stands for restoring the backup that still names the students
             // on 2 to 99.
             write("STUDENTS.DAT", everyone);
             geo::FrmStudents roster;
             // The name is padded to 21 so that S2 does not also match S20 to S29.
             ASSERT_TRUE(roster.lstStudents->selectStartingWith(pad("S2", 21)));
             testsupport::answerMessageBoxes({platform::vbYes});
             roster.cmdStudent[3]->click();
         },
         resultsButTwo},
        {"\"Erase Records for All Students\"",
         [&] {
             // The manager erases the results of all students, Al's included.
             geo::FrmRecords manager;
             testsupport::answerMessageBoxes({platform::vbYes});
             manager.cmdAll[3]->click();
         },
         ""},  // Al's result too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the refused state: only Al listed and a result on every number.
        write("STUDENTS.DAT", al);
        write("RECORDS.DAT", results);
        {
            geo::FrmStudents roster;
            platform::clearShownMessageBoxes();
            roster.cmdStudent[1]->click();
            EXPECT_EQ(prompts(), std::vector<std::string>{refusal});
        }
        c.free();
        EXPECT_EQ(bytes("RECORDS.DAT"), c.resultsLeft);
        const std::string listed = bytes("STUDENTS.DAT");
        geo::FrmStudents roster;
        answerInputBoxes({"Extra"});
        roster.cmdStudent[1]->click();
        // Number 2 is the lowest free number after either remedy, so Extra is appended with it.
        EXPECT_EQ(bytes("STUDENTS.DAT"), listed + student("Extra", "2 "));
        // Adding a student does not touch the remaining results.
        EXPECT_EQ(bytes("RECORDS.DAT"), c.resultsLeft);
    }
}

TEST_F(Roster, ANameThatCannotBeStoredIsRefusedWithTheReason) {
    write("STUDENTS.DAT", student("Al", "1 "));
    geo::FrmStudents form;
    // Two clicks take the two answers, each refused with its own reason; the second is refused
    // because it would not show in the list.
    answerInputBoxes({"Ann\tLee", "\xA0\xA0"});
    form.cmdStudent[1]->click();
    EXPECT_EQ(prompts().back().substr(0, 44), "A student's name cannot hold a tab, a line b");
    form.cmdStudent[1]->click();
    EXPECT_EQ(prompts().back().substr(0, 43), "This name would not show in the student lis");

    ASSERT_TRUE(form.lstStudents->selectStartingWith("Al"));
    answerInputBoxes({"Line\nbreak"});
    // Rename checks the new name with the same rule as Add, and the file stays unchanged
    // throughout.
    form.cmdStudent[2]->click();
    EXPECT_EQ(prompts().back().substr(0, 44), "A student's name cannot hold a tab, a line b");
    EXPECT_EQ(bytes("STUDENTS.DAT"), student("Al", "1 "));
}

// Typed into the real input box, letters outside the file's code page are
// marked there and not turned into "?" (two Cyrillic names would otherwise be
// one): the refusal names them.
TEST_F(Roster, LettersTheFileCannotHoldAreRefusedNotReplaced) {
    // With no responder the real QInputDialog opens, and the click blocks until it closes.
    platform::setInputBoxResponder(nullptr);
    geo::FrmStudents form;
    for (const auto& c : recordstest::kLettersNotHeld) {
        const QString name = QString::fromUtf16(c.typed);
        QTimer fill;
        int marked = 0;
        // Polls every 10 ms for the modal box, because nothing else runs while the click is
        // blocked.
        QObject::connect(&fill, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                fill.stop();
                auto* line = box->findChild<QLineEdit*>();
                line->insert(name);  // as typed: keyClicks takes only plain letters
                marked = testsupport::plainlyRedPixels(line->grab().toImage());
                box->accept();
            }
        });
        fill.start(10);
        form.cmdStudent[1]->click();
        // More than 10 plainly red pixels count as the box marking the letters.
        EXPECT_GT(marked, 10) << "no mark in the box";
        // Prompts are stored in the file's code page, so they are converted back before being
        // compared with the UTF-16 refusal.
        EXPECT_EQ(platform::fromCp1252(prompts().back()), recordstest::notHeldRefusal(c.named));
    }
    // No refused name ever caused the student file to be created.
    EXPECT_FALSE(exists("STUDENTS.DAT"));
}

// The data folder is all the manager tests need; the name only groups them.
class Manager : public recordstest::DataFolder {};

// In the shown roster, records manager and login, the list that gets the focus
// stands on its first name with nothing chosen: the first Down chooses that
// name, the next the second; standing on nothing, Up chooses the first too. A name
// chosen with the keys is chosen: the buttons for one student become usable,
// and Enter logs the chosen student in.
TEST_F(Roster, TheFirstArrowKeyChoosesTheFirstName) {
    write("STUDENTS.DAT", student("Cy", "1 ") + student("Al", "2 ") + student("Bo", "3 "));
    write("RECORDS.DAT", session("01", "060124", "99", "01", "005", "005"));
    geo::FrmStudents roster;
    geo::FrmRecords manager;
    geo::FrmLogin login;
    // The login form's list is filled only after these two calls, read and then listed.
    login.ReadStudents();
    login.ListStudents();
    struct Case {
        const char* form;
        geo::RecordsDialog* dialog;
        geo::EntryList* list;
        std::vector<QPushButton*> buttons;
    } cases[] = {
        {"frmStudents", &roster, roster.lstStudents, {roster.cmdStudent[2], roster.cmdStudent[3]}},
        {"frmRecords", &manager, manager.lstStudents,
         {manager.cmdSelected[1], manager.cmdSelected[2], manager.cmdSelected[3]}},
        {"frmLogin", &login, login.lstStudents, {login.cmdLogin}},
    };
    // Two characters are enough to tell Al, Bo and Cy apart; an empty selection reads "nothing".
    auto chosen = [](geo::EntryList* list) {
        auto entry = list->selectedEntry();
        return entry ? entry->substr(0, 2) : std::string("nothing");
    };
    for (const auto& c : cases) {
        testsupport::ScriptedStudent user;
        // Runs once the form shows modally; what is the name that showModal was given.
        user.then([&](std::string_view what) {
            EXPECT_EQ(what, c.form);
            ASSERT_TRUE(QTest::qWaitForWindowActive(c.dialog));
            ASSERT_EQ(QApplication::focusWidget(), c.list) << c.form;
            EXPECT_EQ(chosen(c.list), "nothing") << c.form;
            press(c.list, Qt::Key_Down);
            EXPECT_EQ(chosen(c.list), "Al") << c.form;
            for (auto* b : c.buttons) EXPECT_TRUE(b->isEnabled()) << c.form;
            press(c.list, Qt::Key_Down);
            EXPECT_EQ(chosen(c.list), "Bo") << c.form;
            // Clearing the selection alone would leave a current row that Up would move from.
            c.list->clearSelection();  // as a declined delete leaves it: standing on nothing
            c.list->setCurrentRow(-1);
            press(c.list, Qt::Key_Up);
            EXPECT_EQ(chosen(c.list), "Al") << c.form << ": Up from nothing chosen";
            press(c.list, Qt::Key_Down);
            // In login, Down from Al chooses Bo and Return logs Bo in, closing the form; the other
            // two stay open and are closed with Escape.
            press(c.list, Qt::Key_Return);  // logs in; the roster and manager have no default
            if (c.dialog->isVisible()) press(c.list, Qt::Key_Escape);
        });
        c.dialog->showModal(c.form);
        EXPECT_TRUE(user.finished()) << c.form;
    }
    // Only the login pass logs a student in, so the name is Bo's, padded to 21.
    EXPECT_EQ(geo::G.gStudentName, pad("Bo", 21));
    EXPECT_TRUE(platform::shownMessageBoxes().empty());
}

// Enter presses the focused button of the roster and of the manager, as Space
// does; Esc returns to the menu.
TEST_F(Roster, EnterPressesTheFocusedButton) {
    write("STUDENTS.DAT", student("Al", "1 "));
    geo::FrmStudents roster;
    geo::FrmRecords manager;
    struct Case {
        const char* form;
        geo::RecordsDialog* dialog;
        QPushButton* button;
        const char* shows;  // the title of what the button opens
    } cases[] = {
        {"frmStudents", &roster, roster.cmdStudent[1], "Add Student"},
        {"frmRecords", &manager, manager.cmdAll[3], " "},  // erase all asks first
    };
    for (const auto& c : cases) {
        platform::clearShownMessageBoxes();
        testsupport::ScriptedStudent user;
        user.then([&](std::string_view) {
            // TabFocusReason makes the button the focused one, as keyboard navigation would.
            c.button->setFocus(Qt::TabFocusReason);
            press(c.dialog->focusWidget(), Qt::Key_Return);
            press(c.dialog->focusWidget(), Qt::Key_Escape);
        });
        c.dialog->showModal(c.form);
        EXPECT_TRUE(user.finished()) << c.form;
        // Enter opened exactly one box; it got no queued answer, so nothing changed.
        ASSERT_EQ(platform::shownMessageBoxes().size(), 1u) << c.form;
        EXPECT_EQ(platform::shownMessageBoxes()[0].title, c.shows) << c.form;
    }
    EXPECT_EQ(bytes("STUDENTS.DAT"), student("Al", "1 ")) << "the boxes were answered with nothing";
}

// The tester's three Enters: a student chosen with the keys, the button that
// changes that student pressed with Enter and its question, if any, answered
// Yes with Enter; then Enter twice more. The button, greyed or not, leaves the
// focus on the list, not on the next button of the tab order, which erases
// every student: those Enters ask nothing and change nothing.
TEST_F(Roster, EntersAfterAChangeToOneStudentAskNothingMore) {
    // Al's and Bo's results under numbers 01 and 02.
    const std::string al = session("01", "060124", "99", "01", "005", "005");
    const std::string bo = session("02", "010124", "99", "02", "005", "003");
    const std::string alBo = student("Al", "1 ") + student("Bo", "2 ");
    struct Case {
        const char* what;
        bool roster;  // else the records manager
        std::function<QPushButton*(geo::FrmStudents&, geo::FrmRecords&)> button;
        // Rename asks by input box, answered by the responder, so no message box is pressed.
        std::vector<std::string> pressed;  // in the boxes asked
        std::string students, records;     // afterwards
    } cases[] = {
        {"delete a student", true, [](auto& roster, auto&) { return roster.cmdStudent[3]; }, {"Yes"},
         student("Bo", "2 "), bo},
        {"rename a student", true, [](auto& roster, auto&) { return roster.cmdStudent[2]; }, {},
         student("Cy", "1 ") + student("Bo", "2 "), al + bo},
        {"erase a student's records", false, [](auto&, auto& manager) { return manager.cmdSelected[3]; }, {"Yes"},
         alBo, bo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("STUDENTS.DAT", alBo);
        write("RECORDS.DAT", al + bo);
        geo::FrmStudents roster;
        geo::FrmRecords manager;
        geo::RecordsDialog* dialog = c.roster ? static_cast<geo::RecordsDialog*>(&roster) : &manager;
        geo::EntryList* list = c.roster ? roster.lstStudents : manager.lstStudents;
        answerInputBoxes({"Cy"});
        // Return is pressed at each message box that shows; only the boxes actually asked are
        // reported by answered().
        testsupport::KeysAtMessageBoxes keys({Qt::Key_Return, Qt::Key_Return, Qt::Key_Return});
        QWidget* focused = nullptr;
        testsupport::ScriptedStudent user;
        user.then([&](std::string_view) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            QTest::keyClick(list, Qt::Key_Down);
            ASSERT_EQ(list->selectedEntry().value_or("").substr(0, 2), "Al");
            c.button(roster, manager)->setFocus(Qt::TabFocusReason);
            // Stops early if a press closes the dialog.
            for (int enter = 0; enter < 3 && dialog->isVisible(); ++enter) {
                // Without reactivating the dialog the Enter could go to a window that no longer
                // exists.
                dialog->activateWindow();  // as the window manager does once a box has gone
                ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            // Taken before hide(), because hiding moves the focus.
            focused = dialog->focusWidget();
            dialog->hide();
        });
        dialog->showModal(c.roster ? "frmStudents" : "frmRecords");
        EXPECT_TRUE(user.finished());
        // Compared by name, so any list of the same class as the form's list would pass.
        EXPECT_EQ(named(focused), named(list));
        EXPECT_EQ(pressed(keys.answered()), c.pressed);
        EXPECT_EQ(bytes("STUDENTS.DAT"), c.students);
        EXPECT_EQ(bytes("RECORDS.DAT"), c.records);
    }
}

// The questions that erase every student or every student's results answer No
// to Enter and Cancel to Esc, and the focus leaves the button that asked them.
// Only a Yes chosen on purpose erases; the focus goes to the list then, or to
// Add once the roster is empty.
TEST_F(Roster, TheQuestionsThatEraseAllAnswerNoToEnter) {
    const std::string al = session("01", "060124", "99", "01", "005", "005");
    struct Case {
        const char* what;
        bool roster;  // else the records manager
        std::string question;
        std::string studentsLeft;
    } cases[] = {
        {"Erase All Students", true, "Are you sure you want to delete ALL students?", ""},
        {"Erase Records for All Students", false, "Are you sure you want to erase the records for ALL students?",
         student("Al", "1 ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("STUDENTS.DAT", student("Al", "1 "));
        write("RECORDS.DAT", al);
        geo::FrmStudents roster;
        geo::FrmRecords manager;
        geo::RecordsDialog* dialog = c.roster ? static_cast<geo::RecordsDialog*>(&roster) : &manager;
        geo::EntryList* list = c.roster ? roster.lstStudents : manager.lstStudents;
        // The roster's Erase All Students and the manager's Erase Records for All Students.
        QPushButton* eraseAll = c.roster ? roster.cmdStudent[4] : manager.cmdAll[3];
        std::vector<QWidget*> focused;
        // Each call focuses the erase button, presses Enter and records where the focus went
        // afterwards.
        auto enterAtEraseAll = [&] {
            dialog->activateWindow();  // as the window manager does once a box has gone
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            eraseAll->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            focused.push_back(dialog->focusWidget());
        };
        std::vector<testsupport::KeysAtMessageBoxes::Answered> answered;
        testsupport::ScriptedStudent user;
        user.then([&](std::string_view) {
            {
                // Scoped so the key presses stop before the Yes is queued: the first box gets
                // Return, which answers No, and the second gets Escape, which answers Cancel.
                testsupport::KeysAtMessageBoxes keys({Qt::Key_Return, Qt::Key_Escape});
                enterAtEraseAll();
                enterAtEraseAll();
                answered = keys.answered();
            }
            EXPECT_EQ(bytes("STUDENTS.DAT"), student("Al", "1 "));
            EXPECT_EQ(bytes("RECORDS.DAT"), al);
            testsupport::answerMessageBoxes({platform::vbYes});
            // This third box is answered Yes by the responder and not by a key.
            enterAtEraseAll();
            dialog->hide();
        });
        dialog->showModal(c.roster ? "frmStudents" : "frmRecords");
        EXPECT_TRUE(user.finished());
        EXPECT_EQ(pressed(answered), (std::vector<std::string>{"No", "Cancel"})) << "by Enter, then by Esc";
        for (const auto& box : answered) EXPECT_EQ(box.text, c.question);
        // Erasing every student empties the roster, so the focus moves to Add; the manager's list
        // still holds Al.
        QWidget* afterYes = c.roster ? static_cast<QWidget*>(roster.cmdStudent[1]) : list;
        std::vector<std::string> focusedNames;
        for (QWidget* w : focused) focusedNames.push_back(named(w));
        EXPECT_EQ(focusedNames, (std::vector<std::string>{named(list), named(list), named(afterYes)}));
        EXPECT_EQ(bytes("STUDENTS.DAT"), c.studentsLeft);
        EXPECT_EQ(bytes("RECORDS.DAT"), "");
    }
}

// Names sort alphabetically, capitals and small letters alike, accents beside
// their plain letters; not by character code.
TEST_F(Roster, StudentsSortAlphabeticallyIgnoringCase) {
    // Expected order: Bob before bob, as both compare alike and keep the file's order; é sorts
    // beside e.
    write("STUDENTS.DAT", student("zoe", "1 ") + student("Dave", "2 ") + student("\xE9mile", "3 ") +
                              student("Bob", "4 ") + student("charlie", "5 ") + student("bob", "6 "));
    geo::FrmStudents form;
    std::vector<std::string> names;
    for (int row = 0; row < form.lstStudents->count(); ++row)
        names.push_back(form.lstStudents->item(row)->text().trimmed().toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"Bob", "bob", "charlie", "Dave", "\u00e9mile", "zoe"}));
}

TEST_F(Manager, NoRecordsSaysSoOpensNothingAndCreatesNothing) {
    geo::FrmRecords form;
    // Nothing is selected, so the three per-student buttons start disabled while the all-students
    // ones are usable.
    EXPECT_EQ(enabled({form.cmdAll[1], form.cmdAll[2], form.cmdAll[3], form.cmdSelected[1], form.cmdSelected[2],
                       form.cmdSelected[3]}),
              (std::vector<bool>{true, true, true, false, false, false}));
    form.cmdAll[1]->click();
    EXPECT_EQ(prompts(), std::vector<std::string>{"No records found."});
    // No display form was left loaded and RECORDS.DAT was not created by the check.
    EXPECT_FALSE(geo::frmDisplayLoaded());
    EXPECT_FALSE(exists("RECORDS.DAT"));
}

TEST_F(Manager, OneStudentsDisplayTurnsToDateAndFollowsTheDirection) {
    write("STUDENTS.DAT", student("Al", "1 ") + student("Bo", "2 "));
    write("RECORDS.DAT", session("01", "060124", "99", "01", "005", "005") +
                             session("02", "010124", "99", "02", "005", "003") +
                             session("01", "123199", "99", "03", "010", "007") +
                             session("01", "010105", "98", "00", "007", "005"));
    // Al has three records; Bo's single record must not appear.
    geo::FrmRecords form;
    ASSERT_TRUE(form.lstStudents->selectStartingWith("Al"));
    std::vector<std::string> shown, afterDecreasing;
    std::string caption;
    bool nameEnabled = true;
    testsupport::ScriptedStudent user;
    user.then([&](std::string_view what) {
        ASSERT_EQ(what, "frmDisplay");
        // Reached while the display is modal from the click below.
        geo::FrmDisplay& d = geo::frmDisplay();
        caption = d.windowTitle().toStdString();
        // For one student the name sort is not offered.
        nameEnabled = d.optSort[1]->isEnabled();
        shown = recordstest::shownLines(d);
        d.optSortDir[2]->click();
        for (const std::string& line : recordstest::shownLines(d)) afterDecreasing.push_back(line.substr(18, 6));
        d.cmdOK->click();
    });
    // Blocks until the callback closes the display with OK.
    form.cmdSelected[1]->click();
    EXPECT_EQ(caption, "STUDENT RECORDS: Al");
    EXPECT_FALSE(nameEnabled);
    ASSERT_EQ(shown.size(), 3u);
    // The date sort compares yymmdd, so 010105 (050101) comes before 060124 (240601) and 123199
    // (991231). 5 of 7 correct is 71%, grade C.
    EXPECT_EQ(shown[0], pad("Al", 18) + "010105 " + pad("Test...various prob", 22) + " " + "7    5    71   " +
                            "C" + "  " + "5    ");
    EXPECT_EQ(shown[2].substr(18, 6), "123199");
    EXPECT_EQ(afterDecreasing, (std::vector<std::string>{"123199", "060124", "010105"}));
    // The display leaves the date sort in G.SortBy and unloads itself on OK.
    EXPECT_EQ(geo::G.SortBy, 3);
    EXPECT_FALSE(geo::frmDisplayLoaded());
}

// The display formats only the rows in view; what it shows is what a list
// holding every formatted line showed, at the top and scrolled down.
TEST_F(Manager, TheDisplayShowsWhatAListOfEveryLineShowed) {
    write("STUDENTS.DAT", student("Al", "1 ") + student("Bo Zimmermann-Smith", "2 ") + student("cy", "3 "));
    std::string records;
    // 300 records over numbers 1 to 4, where 4 has no student and shows a blank name, with varied
    // dates, lessons and scores. Every seventh record is of kind 98.
    for (int i = 0; i < 300; ++i) {
        char date[8];
        // For i = 13: month 1+13%12 = 2, day 1+13%28 = 14, year 20+13%6 = 21, giving "021421".
        std::snprintf(date, sizeof date, "%02d%02d%02d", 1 + i % 12, 1 + i % 28, 20 + i % 6);
        records += session(pad(std::to_string(1 + i % 4), 2), date, i % 7 ? "99" : "98", pad(std::to_string(1 + i % 33), 2),
                           "010", pad(std::to_string(i % 11), 3));
    }
    write("RECORDS.DAT", records);
    // Set before opening, so the display opens sorted by title.
    geo::G.SortBy = 4;
    geo::FrmRecords form;
    testsupport::ScriptedStudent user;
    user.then([&](std::string_view) {
        geo::FrmDisplay& d = geo::frmDisplay();
        std::vector<std::string> expected;
        // A reference list with the display list's geometry and font, holding every formatted
        // line, against which both text and pixels are compared.
        auto* stock = new QListWidget(&d);
        stock->setGeometry(d.lstRecords->geometry());
        stock->setFont(d.lstRecords->font());
        for (std::string_view line : geo::G.RecordLines) {
            // Display lines are in the code page and are converted as the display shows them.
            stock->addItem(platform::fromCp1252(geo::FormatDisplayLine(line)));
            expected.push_back(stock->item(stock->count() - 1)->text().toStdString());
        }
        stock->show();
        EXPECT_EQ(recordstest::shownLines(d), expected);
        ASSERT_EQ(expected.size(), 300u);
        QImage before;
        for (int row : {0, 137, 299}) {
            d.lstRecords->scrollTo(d.records->index(row), QAbstractItemView::PositionAtTop);
            stock->scrollToItem(stock->item(row), QAbstractItemView::PositionAtTop);
            const QImage shown = d.lstRecords->grab().toImage();
            EXPECT_EQ(shown, stock->grab().toImage()) << "scrolled to row " << row;
            // Each scroll must change the picture, so that equal images cannot come from an
            // unscrolled view.
            EXPECT_NE(shown, before) << "scrolled to row " << row;
            before = shown;
        }
        d.cmdOK->click();
    });
    form.cmdAll[1]->click();
}

// Scrolled to its end, the list shows its last line whole above the scroll
// bar; a sort shows the top of the new order.
TEST_F(Manager, TheLastLineShowsWholeAndASortShowsTheTop) {
    write("STUDENTS.DAT", student("Al", "1 ") + student("Bo", "2 "));
    std::string records;
    for (int i = 0; i < 120; ++i)
        records += session(i % 2 ? "01" : "02", "0101" + pad(std::to_string(10 + i % 80), 2), "99",
                           pad(std::to_string(1 + i % 33), 2), "010", pad(std::to_string(i % 11), 3));
    write("RECORDS.DAT", records);
    geo::FrmRecords form;
    testsupport::ScriptedStudent user;
    user.then([&](std::string_view) {
        geo::FrmDisplay& d = geo::frmDisplay();
        QListView* list = d.lstRecords;
        // The same checks run before each of three different sorts, each starting from the
        // scrolled end.
        for (int sort : {3, 2, 4}) {
            list->scrollToBottom();
            list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
            // The last row's rectangle in viewport coordinates must end inside the viewport and
            // have a height.
            const QRect last = list->visualRect(d.records->index(d.records->rowCount() - 1));
            EXPECT_LE(last.bottom(), list->viewport()->rect().bottom()) << "before sort " << sort;
            EXPECT_GT(last.height(), 0);
            if (sort == 3) testsupport::saveScreenshot(&d, "records_display_scrolled_to_end");
            // A sort must reset both scroll bars and put row 0 at the top-left.
            d.optSort[sort]->click();
            EXPECT_EQ(list->verticalScrollBar()->value(), 0) << "sort " << sort;
            EXPECT_EQ(list->horizontalScrollBar()->value(), 0) << "sort " << sort;
            EXPECT_EQ(list->indexAt(QPoint(1, 1)).row(), 0) << "sort " << sort;
        }
        testsupport::saveScreenshot(&d, "records_display_sorted_top");
        d.cmdOK->click();
    });
    form.cmdAll[1]->click();
}

TEST_F(Manager, ErasingOneOrAllStudentsRecords) {
    write("STUDENTS.DAT", student("Al", "1 ") + student("Bo", "2 "));
    std::string al = session("01", "060124", "99", "01", "005", "005");
    std::string bo = session("02", "010124", "99", "02", "005", "003");
    write("RECORDS.DAT", al + bo + al);
    geo::FrmRecords form;
    ASSERT_TRUE(form.lstStudents->selectStartingWith("Al"));
    testsupport::answerMessageBoxes({platform::vbYes});
    testsupport::saveScreenshot(&form, "records_manager");
    form.cmdSelected[3]->click();
    // Unlike the roster's prompts, this one shows the name without its padding.
    EXPECT_EQ(prompts().back(), "Are you sure you want to erase this student's records?\r\n\r\nAl");
    // Both of Al's records go; Bo's stays.
    EXPECT_EQ(bytes("RECORDS.DAT"), bo);
    EXPECT_TRUE(form.lstStudents->selectedEntry());  // the list stays as it was

    testsupport::answerMessageBoxes({platform::vbCancel});
    form.cmdAll[3]->click();
    EXPECT_EQ(bytes("RECORDS.DAT"), bo);
    testsupport::answerMessageBoxes({platform::vbYes});
    form.cmdAll[3]->click();
    EXPECT_EQ(prompts().back(), "Are you sure you want to erase the records for ALL students?");
    // Erasing all results leaves an empty file rather than removing it.
    EXPECT_TRUE(exists("RECORDS.DAT"));
    EXPECT_EQ(bytes("RECORDS.DAT"), "");
    form.cmdAll[1]->click();
    EXPECT_EQ(prompts().back(), "No records found.");
    // No temporary or backup file is left behind by the erases.
    EXPECT_EQ(files(), (QStringList{"RECORDS.DAT", "STUDENTS.DAT"}));
}

TEST_F(Manager, AllStudentsDisplayKeepsTheLastSortAndLooksRight) {
    write("STUDENTS.DAT", student("Al", "1 ") + student("Bo", "2 "));
    // Student 7 is not in the student file and carries the legacy T4 code.
    write("RECORDS.DAT", session("01", "060124", "99", "28", "012", "009", "014") +
                             session("02", "010124", "99", "02", "005", "003") +
                             session("07", "010124", "99", "33", "000", "000", "001", "T4"));
    geo::FrmRecords form;
    std::vector<std::string> shown;
    testsupport::ScriptedStudent user;
    user.then([&](std::string_view) {
        geo::FrmDisplay& d = geo::frmDisplay();
        EXPECT_TRUE(d.optSort[1]->isEnabled());
        EXPECT_EQ(d.windowTitle().toStdString(), "STUDENT RECORDS: All Students");
        d.optSort[2]->click();  // by percent
        shown = recordstest::shownLines(d);
        testsupport::saveScreenshot(&d, "records_display_all");
        d.cmdOK->click();
    });
    form.cmdAll[1]->click();
    // By percent: Bo 3/5 = 60, Al 9/12 = 75, and student 7 with 0 of 0 counts as 100.
    ASSERT_EQ(shown.size(), 3u);
    // Bo 60, Al 75, and the unknown student 7 with nothing attempted shows 100.
    EXPECT_EQ(shown[0].substr(0, 2), "Bo");
    EXPECT_EQ(shown[1].substr(0, 2), "Al");
    EXPECT_EQ(shown[2].substr(0, 18), std::string(18, ' '));
    EXPECT_EQ(shown[2].substr(58, 4), "100 ");
}

}  // namespace

namespace {

class LongNames : public recordstest::DataFolder {};

// Every character of a full-length name shows, in a short list and in one long
// enough to need its scroll bar.
TEST_F(LongNames, ShowWholeInTheRosterAndManagerLists) {
    // 21 characters, the most the student file keeps for a name.
    const std::string longest = "Zoe Pythagoras-Hypotw";  // the 21 characters a name keeps
    for (int students : {2, 15}) {
        std::string file = student(longest, "1 ");
        // The second number field is two characters: "2 " for 2 and "15" for 15.
        for (int n = 2; n <= students; ++n) file += student("Student " + std::to_string(n), (std::to_string(n) + " ").substr(0, 2));
        write("STUDENTS.DAT", file);
        geo::FrmStudents roster;
        geo::FrmRecords manager;
        // Each form is shown so that its list is laid out before the width is measured.
        for (QWidget* form : {static_cast<QWidget*>(&roster), static_cast<QWidget*>(&manager)}) {
            auto* list = form == &roster ? roster.lstStudents : manager.lstStudents;
            form->show();
            ASSERT_TRUE(list->selectStartingWith("Zoe"));
            const QString shown = list->currentItem()->text();
            EXPECT_EQ(shown.toStdString(), longest);
            // textRoom is the width the list leaves for text, which with 15 students also has to
            // make room for the scroll bar.
            EXPECT_LE(list->fontMetrics().horizontalAdvance(shown), list->textRoom())
                << form->objectName().toStdString() << " with " << students << " students";
            if (students == 15) {
                testsupport::saveScreenshot(form, form == &roster ? "records_roster_long_names"
                                                                  : "records_manager_long_names");
            }
            form->hide();
        }
    }
}

}  // namespace

namespace {

TEST_F(LongNames, RecordsDisplayKeepsEachColumnApart) {
    write("STUDENTS.DAT", student("Zoe Pythagoras-Hypotw", "1 ") + student("Maximilian Alexander", "2 "));
    write("RECORDS.DAT", session("01", "060525", "99", "28", "012", "009", "014") +
                             session("02", "060525", "98", "00", "010", "008", "022") +
                             session("01", "060625", "99", "04", "005", "005", "003"));
    geo::FrmRecords form;
    std::vector<std::string> shown;
    testsupport::ScriptedStudent user;
    user.then([&](std::string_view) {
        geo::FrmDisplay& d = geo::frmDisplay();
        shown = recordstest::shownLines(d);
        // The whole line shows within the list.
        const int widest = d.lstRecords->fontMetrics().horizontalAdvance(QString(71, 'M'));
        EXPECT_LE(widest, d.lstRecords->viewport()->width());
        testsupport::saveScreenshot(&d, "records_display_long_names");
        d.cmdOK->click();
    });
    form.cmdAll[1]->click();
    ASSERT_EQ(shown.size(), 3u);
    for (const std::string& line : shown) {
        // Each line's name column ends with a blank, so the date at column 18 never joins the
        // name.
        EXPECT_EQ(line[17], ' ') << line;  // the blank before the date
        EXPECT_EQ(line.substr(18, 3), "060") << line;
    }
}

}  // namespace

// The forms' blue backgrounds hide the style's blue focus outline: the
// button the keyboard moves to shows a dark frame on its face instead.
TEST_F(Roster, TheButtonTheKeyboardReachesShowsADarkFrame) {
    write("STUDENTS.DAT", student("Al", "1 "));
    geo::FrmStudents roster;
    geo::FrmRecords manager;
    // Counts dark pixels (gray below 100) on row 4 between 6 pixels from each edge; a frame must
    // cover more than a third of them. For a 100-pixel button, more than 29 of the 88 pixels.
    auto darkOnItsTopInside = [](QPushButton* b) {
        const QImage shown = b->grab().toImage();
        int dark = 0;
        for (int x = 6; x < shown.width() - 6; ++x) dark += qGray(shown.pixel(x, 4)) < 100 ? 1 : 0;
        return dark > (shown.width() - 12) / 3;
    };
    struct Case {
        const char* form;
        geo::RecordsDialog* dialog;
        QWidget* list;
        std::vector<QPushButton*> buttons;
    } cases[] = {
        {"frmStudents", &roster, roster.lstStudents, {roster.cmdStudent[1], roster.cmdStudent[4], roster.cmdMenu}},
        {"frmRecords", &manager, manager.lstStudents, {manager.cmdAll[1], manager.cmdAll[3], manager.cmdMenu}},
    };
    for (const Case& c : cases) {
        testsupport::ScriptedStudent user;
        user.then([&](std::string_view) {
            // Made active so that focus changes take effect while the dialog is modal.
            QApplication::setActiveWindow(c.dialog);
            for (QPushButton* b : c.buttons) {
                c.list->setFocus(Qt::TabFocusReason);
                // While the list has the focus the button shows no frame.
                EXPECT_FALSE(darkOnItsTopInside(b)) << c.form << " " << named(b);
                b->setFocus(Qt::TabFocusReason);
                // Marks the focus change as coming from the keyboard, which is when the frame is
                // drawn.
                c.dialog->setAttribute(Qt::WA_KeyboardFocusChange);
                ASSERT_TRUE(b->hasFocus()) << c.form << " " << named(b);
                EXPECT_TRUE(darkOnItsTopInside(b)) << c.form << " " << named(b);
            }
            c.dialog->hide();
        });
        c.dialog->showModal(c.form);
        EXPECT_TRUE(user.finished()) << c.form;
    }
}
