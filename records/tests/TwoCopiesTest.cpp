#include "RecordsFixture.h"
#include "records/ModRecords.h"
#include "records/Records.h"
#include "records/RecordsForms.h"

#include "platform/Dialogs.h"
#include "platform/testsupport/TestSupport.h"

#include <QPushButton>
#include <QTimer>
#include <QDir>
#include <functional>
#include <sys/stat.h>

// Two copies of the program on one data folder: each has its own forms, read
// when they opened. What one copy shows may be out of date by the time the
// teacher acts on it.
namespace {

using recordstest::answerInputBoxes;
using recordstest::pad;
using recordstest::prompts;
using recordstest::session;
using recordstest::student;

std::vector<std::string> listed(const geo::EntryList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.count(); ++i) names.push_back(list.item(i)->text().trimmed().toStdString());
    return names;
}

class TwoCopies : public recordstest::DataFolder {
protected:
    const std::string alice = session("01", "010224", "99", "02", "005", "003");
    const std::string cy = session("02", "010324", "99", "04", "006", "006");
    const std::string bob = session("01", "020524", "99", "07", "010", "009");

    // Alice (1) and Cy (2), each with a record.
    void aliceAndCy() {
        write("STUDENTS.DAT", student("Alice", "1 ") + student("Cy", "2 "));
        write("RECORDS.DAT", alice + cy);
    }

    // The other copy deletes Alice and adds Bob, who gets her number and a record.
    void otherCopyReplacesAliceByBob() {
        geo::FrmStudents other;
        recordstest::deleteAndAdd(other, "Alice", "Bob");
        ASSERT_EQ(bytes("STUDENTS.DAT"), student("Cy", "2 ") + student("Bob", "1 "));
        ASSERT_TRUE(platform::RecordFile(geo::G.gDataPath, "RECORDS.DAT", 25).append(bob));
        ASSERT_EQ(bytes("RECORDS.DAT"), cy + bob);
        platform::clearShownMessageBoxes();
    }
};

// "Delete a Student", "Edit Student Name" and "Erase Records for Selected
// Student" for the Alice this copy still shows leave Bob and his records alone,
// say why, and show the list as it is now. Refused, they write nothing: both
// files keep their inodes (and so their owners and modes).
TEST_F(TwoCopies, AStudentDeletedElsewhereIsNotConfusedWithTheOneWhoGotTheNumber) {
    struct Case {
        const char* action;
        std::function<void(geo::FrmStudents&, geo::FrmRecords&)> act;
        bool roster;
    } cases[] = {
        {"delete",
         [](geo::FrmStudents& roster, geo::FrmRecords&) {
             testsupport::answerMessageBoxes({platform::vbYes});
             roster.cmdStudent[3]->click();
         },
         true},
        {"rename",
         [](geo::FrmStudents& roster, geo::FrmRecords&) {
             answerInputBoxes({"Alicia"});
             roster.cmdStudent[2]->click();
         },
         true},
        {"erase records",
         [](geo::FrmStudents&, geo::FrmRecords& manager) {
             testsupport::answerMessageBoxes({platform::vbYes});
             manager.cmdSelected[3]->click();
         },
         false},
    };
    for (const Case& c : cases) {
        aliceAndCy();
        geo::FrmStudents roster;
        geo::FrmRecords manager;
        otherCopyReplacesAliceByBob();

        geo::EntryList* list = c.roster ? roster.lstStudents : manager.lstStudents;
        ASSERT_TRUE(list->selectStartingWith("Alice")) << c.action;
        const ino_t students = inode("STUDENTS.DAT"), records = inode("RECORDS.DAT");
        c.act(roster, manager);
        EXPECT_EQ(inode("STUDENTS.DAT"), students) << c.action;
        EXPECT_EQ(inode("RECORDS.DAT"), records) << c.action;
        EXPECT_EQ(bytes("STUDENTS.DAT"), student("Cy", "2 ") + student("Bob", "1 ")) << c.action;
        EXPECT_EQ(bytes("RECORDS.DAT"), cy + bob) << c.action;
        EXPECT_EQ(prompts().back(),
                  "The student list has changed since it was shown: Alice is no longer listed under that number "
                  "(another copy of the program has deleted or renamed the student). Nothing was changed; the list "
                  "has been read again.")
            << c.action;
        EXPECT_EQ(listed(*list), (std::vector<std::string>{"Bob", "Cy"})) << c.action;
        EXPECT_EQ(files(), (QStringList{"RECORDS.DAT", "STUDENTS.DAT"})) << c.action;
        platform::clearShownMessageBoxes();
    }
}

// A student renamed elsewhere is refused in the same way; the same student
// under the same name is acted on, whatever else changed in the list.
TEST_F(TwoCopies, ActsWhileTheNumberStillCarriesTheNameShown) {
    aliceAndCy();
    geo::FrmStudents roster;
    ASSERT_TRUE(geo::FileEditStudent(2, "Cyrus"));
    ASSERT_TRUE(geo::FileAddStudent("Dee"));
    ASSERT_TRUE(roster.lstStudents->selectStartingWith("Cy"));
    testsupport::answerMessageBoxes({platform::vbYes});
    roster.cmdStudent[3]->click();
    EXPECT_EQ(bytes("RECORDS.DAT"), alice + cy);
    EXPECT_EQ(listed(*roster.lstStudents), (std::vector<std::string>{"Alice", "Cyrus", "Dee"}));

    ASSERT_TRUE(roster.lstStudents->selectStartingWith("Alice"));
    testsupport::answerMessageBoxes({platform::vbYes});
    roster.cmdStudent[3]->click();
    EXPECT_EQ(bytes("STUDENTS.DAT"), student("Cyrus", "2 ") + student("Dee", "3 "));
    EXPECT_EQ(bytes("RECORDS.DAT"), cy);
}

// The verdict on the student logged in as a session record's append reaches
// it: one look under the lock and, when that does not list them, looks every
// tenth of a second until the list has stayed the same without them for a
// second, for three seconds at most.
// `meanwhile` runs after 300 ms and, when `again`, every 150 ms after that.
platform::FileResult checkLoggedInStudent(const std::function<void()>& meanwhile = {}, bool again = false) {
    platform::FileResult allowed = geo::LoggedInStudentListed();
    if (allowed) return allowed;
    QTimer writer;
    if (meanwhile) {
        QObject::connect(&writer, &QTimer::timeout, [&] {
            meanwhile();
            if (again) writer.start(150);
        });
        writer.setSingleShot(true);
        writer.start(300);
    }
    return geo::LoggedInStudentGone(std::chrono::seconds(1),
                                    std::chrono::steady_clock::now() + std::chrono::seconds(3));
}

// A student still logged in on another copy after being deleted there: the
// record of their run is not filed under Bob, who has the number now. Only the
// list itself shows that, left the same for a second without them; a list
// that cannot be read, is empty or keeps changing (another program may be
// writing it in place, even the same bytes again) tells nothing.
TEST_F(TwoCopies, AStudentSeemsGoneOnlyFromAListLeftTheSameWithoutThem) {
    enum Verdict { Appended, Kept, Gone };
    const std::string aliceOnly = student("Cy", "2 ") + student("Alice", "1 ");
    std::string hundred;
    for (int n = 1; n <= 100; ++n) hundred += student(n == 1 ? "Alice" : "S" + std::to_string(n), pad(std::to_string(n), 2));
    const std::string beingChanged =
        "The student list <dir>/STUDENTS.DAT was being changed by another program at that moment.";
    const std::string empty =
        "The student list <dir>/STUDENTS.DAT holds no students just now, so it cannot show that Alice is still "
        "listed.";
    int pass = 0;
    struct Case {
        const char* what;
        std::function<void()> make;
        Verdict verdict;
        std::string message;  // after the data folder's path, for a kept record
        std::function<void()> meanwhile = {};
        bool again = false;
    } cases[] = {
        {"still listed", [&] { write("STUDENTS.DAT", aliceOnly); }, Appended, ""},
        {"number reused", [&] { write("STUDENTS.DAT", student("Cy", "2 ") + student("Bob", "1 ")); }, Gone, ""},
        {"renamed", [&] { write("STUDENTS.DAT", student("Alicia", "1 ") + student("Cy", "2 ")); }, Gone, ""},
        {"deleted", [&] { write("STUDENTS.DAT", student("Cy", "2 ")); }, Gone, ""},
        {"deleted while another student is added", [&] { write("STUDENTS.DAT", student("Cy", "2 ")); }, Gone, "",
         [&] { write("STUDENTS.DAT", student("Cy", "2 ") + student("Dee", "3 ")); }},
        {"missing from a list being written", [&] { write("STUDENTS.DAT", student("Cy", "2 ")); }, Kept, beingChanged,
         [&] { write("STUDENTS.DAT", student("Cy", "2 ") + (++pass % 2 ? student("Dee", "3 ") : "")); }, true},
        {"missing from a list written again with the same bytes", [&] { write("STUDENTS.DAT", student("Cy", "2 ")); },
         Kept, beingChanged, [&] { write("STUDENTS.DAT", student("Cy", "2 ")); }, true},
        {"missing while a record after the last is written",
         [&] { write("STUDENTS.DAT", student("Cy", "2 ") + "Ali"); }, Kept, beingChanged,
         [&] { write("STUDENTS.DAT", student("Cy", "2 ") + (++pass % 2 ? "Alice   " : "Ali")); }, true},
        {"back a moment later", [&] { write("STUDENTS.DAT", student("Cy", "2 ")); }, Appended, "",
         [&] { write("STUDENTS.DAT", aliceOnly); }},
        {"an empty list", [&] { write("STUDENTS.DAT", ""); }, Kept, empty},
        {"emptied a moment later", [&] { write("STUDENTS.DAT", student("Cy", "2 ")); }, Kept, empty,
         [&] { write("STUDENTS.DAT", ""); }},
        // Emptied or unreadable for a moment while another program writes it:
        // looked at again like a list that lacks them.
        {"an empty list written a moment later", [&] { write("STUDENTS.DAT", ""); }, Appended, "",
         [&] { write("STUDENTS.DAT", aliceOnly); }},
        {"a folder in its place, then the list", [&] { QDir(dir.path()).mkdir("STUDENTS.DAT"); }, Appended, "",
         [&] {
             QDir(dir.path()).rmdir("STUDENTS.DAT");
             write("STUDENTS.DAT", aliceOnly);
         }},
        {"no student file", [] {}, Kept, empty},
        {"a folder in its place", [&] { QDir(dir.path()).mkdir("STUDENTS.DAT"); }, Kept,
         "Cannot read <dir>/STUDENTS.DAT: it is not a regular file."},
        {"a pipe in its place", [&] { ::mkfifo(at("STUDENTS.DAT").toLocal8Bit().constData(), 0666); }, Kept,
         "Cannot read <dir>/STUDENTS.DAT: it is not a regular file."},
        {"over its cap", [&] { write("STUDENTS.DAT", hundred); }, Kept,
         "<as a read says>"},
        // A damaged list shows by its intact students that the student is
        // listed; one that lacks them tells nothing: the damaged record may be theirs.
        {"damaged elsewhere", [&] { write("STUDENTS.DAT", aliceOnly + std::string(25, '\0')); }, Appended, ""},
        {"damaged where the student stood", [&] { write("STUDENTS.DAT", student("Cy", "2 ") + std::string(25, '\0')); },
         Kept, "<as a read says>"},
        {"damaged where the student stood, mended a moment later",
         [&] { write("STUDENTS.DAT", student("Cy", "2 ") + std::string(25, '\0')); }, Appended, "",
         [&] { write("STUDENTS.DAT", aliceOnly); }},
        // Her record seen damaged, a list left without her is one that a mend
        // took it out of: filed under her number, unless another holds it.
        {"damaged where the student stood, then mended without her",
         [&] { write("STUDENTS.DAT", student("Cy", "2 ") + std::string(25, '\0')); }, Appended, "",
         [&] { write("STUDENTS.DAT", student("Cy", "2 ")); }},
        {"damaged where the student stood, then her number given to another",
         [&] { write("STUDENTS.DAT", student("Cy", "2 ") + std::string(25, '\0')); }, Kept,
         "Alice is no longer in the student list under the number used at login (number 1): the record of Alice in "
         "the list <dir>/STUDENTS.DAT was found damaged, and the list now gives that number to Bob, so the results "
         "cannot be filed under it.",
         [&] { write("STUDENTS.DAT", student("Cy", "2 ") + student("Bob", "1 ")); }},
    };
    const std::string gone =
        "Alice is no longer in the student list under the number used at login: the student has been deleted or "
        "renamed since.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(at("STUDENTS.DAT"));
        QDir(dir.path()).rmdir("STUDENTS.DAT");
        geo::G.gRecordMode = 2;
        geo::G.gClassName = "Non-Network";
        geo::G.gClassNum = 99;
        geo::G.gStudentName = pad("Alice", 21);
        geo::G.gStudentNum = 1;
        geo::G.gPlaceInList = {};  // as a login leaves it
        c.make();
        const auto allowed = checkLoggedInStudent(c.meanwhile, c.again);
        EXPECT_EQ(allowed.ok(), c.verdict == Appended);
        // The looks' success holds under the lock, where the record is appended.
        if (c.verdict == Appended) {
            EXPECT_TRUE(geo::LoggedInStudentListed());
        }
        std::string expected = c.verdict == Appended ? "" : c.verdict == Gone ? gone : c.message;
        if (auto at = expected.find("<dir>/"); at != std::string::npos) expected.replace(at, 6, geo::G.gDataPath);
        if (expected == "<as a read says>") expected = geo::StudentFile().readAll().message;
        EXPECT_EQ(allowed.message, expected);
    }
}

// The network login's student file names a student by class and number.
TEST_F(TwoCopies, ANetworkStudentIsCheckedByClassNumberAndName) {
    auto networkStudent = [](const std::string& name, const std::string& number, const std::string& cls) {
        return pad(name, 21) + number + cls + std::string(6, ' ');
    };
    struct Case {
        std::string students;
        bool appended;
    } cases[] = {
        {networkStudent("Amy", "02", "05") + networkStudent("Bo", "03", "05"), true},
        {networkStudent("Amy", "2 ", " 5"), true},
        {networkStudent("Amy", "02", "06"), false},
        {networkStudent("Ann", "02", "05"), false},
        {networkStudent("Amy", "03", "05"), false},
    };
    geo::G.gRecordMode = 3;
    geo::G.gClassName = pad("Period 5", 25);
    geo::G.gClassNum = 5;
    geo::G.gStudentName = pad("Amy", 21);
    geo::G.gStudentNum = 2;
    for (const Case& c : cases) {
        write("STUDENTS.DAT", c.students);
        const auto allowed = checkLoggedInStudent();
        EXPECT_EQ(allowed.ok(), c.appended) << c.students;
        EXPECT_EQ(allowed.message.find("Amy is no longer in the student list") == 0, !c.appended) << c.students;
    }
    // A damaged list that lists the student shows them listed; one that lacks
    // them tells nothing: the record waits.
    write("STUDENTS.DAT", networkStudent("Amy", "02", "05") + std::string(31, '\0'));
    EXPECT_TRUE(geo::LoggedInStudentListed());
    write("STUDENTS.DAT", networkStudent("Bo", "03", "05") + std::string(31, '\0'));
    EXPECT_EQ(geo::LoggedInStudentListed().message, geo::networkStudentsFile(geo::G.gDataPath).readAll().message);
}

// A student whose record a mend took out is listed again under their own
// number as an add writes a student, under the list's lock: once, however
// many copies of their session file their run, and never over another
// student's number. A list that cannot take them is left as it is, with why.
TEST_F(TwoCopies, ListingAStudentAgainNeverListsThemTwiceNorUnderAnotherStudentsNumber) {
    std::string ninetyNine;  // numbers 2 to 99, and a second student under 50
    for (int n = 2; n <= 99; ++n) ninetyNine += student("S" + std::to_string(n), pad(std::to_string(n), 2));
    ninetyNine += student("Sam", "50");
    struct Case {
        const char* what;
        std::string list, after;
        std::string message;  // of a refusal
    } cases[] = {
        {"taken out", student("Cy", "2 "), student("Cy", "2 ") + student("Alice", "1 "), ""},
        {"listed again by another copy", student("Cy", "2 ") + student("Alice", "1 "),
         student("Cy", "2 ") + student("Alice", "1 "), ""},
        {"her number given to Bob", student("Cy", "2 ") + student("Bob", "1 "),
         student("Cy", "2 ") + student("Bob", "1 "),
         "Alice could not be listed again under number 1: the student list now gives that number to Bob."},
        {"a full list", ninetyNine, ninetyNine,
         std::string("Alice could not be listed again under number 1: ") + geo::kStudentListFull},
        {"a damaged list", student("Cy", "2 ") + std::string(25, '\0'), student("Cy", "2 ") + std::string(25, '\0'),
         "<as a read says>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("STUDENTS.DAT", c.list);
        std::string expected = c.message == "<as a read says>" ? geo::StudentFile().readAll().message : c.message;
        const platform::FileResult again = geo::FileListStudentAgain({1, pad("Alice", 21)});
        EXPECT_EQ(again.message, expected);
        EXPECT_EQ(bytes("STUDENTS.DAT"), c.after);
        // Asked again, as a second copy does, it changes nothing more.
        EXPECT_EQ(geo::FileListStudentAgain({1, pad("Alice", 21)}).message, expected);
        EXPECT_EQ(bytes("STUDENTS.DAT"), c.after);
    }
}

// The student logged in on this copy and renamed in its own roster is the same
// student: their records keep coming under the new name.
TEST_F(TwoCopies, RenamingTheStudentLoggedInHereKeepsTheirRecordsComing) {
    aliceAndCy();
    geo::G.gRecordMode = 2;
    geo::G.gClassName = "Non-Network";
    geo::G.gClassNum = 99;
    geo::G.gStudentName = pad("Alice", 21);
    geo::G.gStudentNum = 1;
    geo::FrmStudents roster;
    ASSERT_TRUE(roster.lstStudents->selectStartingWith("Alice"));
    answerInputBoxes({"Alicia"});
    roster.cmdStudent[2]->click();
    EXPECT_EQ(geo::G.gStudentName, pad("Alicia", 21));
    EXPECT_TRUE(geo::LoggedInStudentListed());
}

}  // namespace
