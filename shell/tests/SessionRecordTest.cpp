#include "lessons/LessonRegistry.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EndProgram.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"
#include "shell/PackageData.h"
#include "shell/PracticeMenu.h"
#include "shell/SessionRecords.h"
#include "platform/testsupport/TestSupport.h"

#include "records/DataFiles.h"
#include "records/ModRecords.h"
#include "records/RecordFields.h"
#include "records/Records.h"
#include "platform/RecordFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <fcntl.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

using namespace geo;

namespace {

struct RecordCase {
    SessionRecordFields fields;
    const char* expected;
};

TEST(SessionRecord, FieldsAreZeroPaddedAndClampedToTheirWidth) {
    const QDate dec11(2024, 12, 11);
    const RecordCase cases[] = {
        {{99, 5, dec11, kPracticeKind, 5, 12, 9, 14}, "K3990512112499050120090" "14"},
        {{0, 0, QDate(2025, 1, 2), kTestKind, 0, 7, 5, 1}, "K3000001022598000070050" "01"},
        // A count or duration past three digits no longer breaks the record.
        {{99, 5, dec11, kPracticeKind, 33, 1000, 1234, 1500}, "K3990512112499339999999" "99"},
    };
    for (const auto& c : cases) {
        const std::string r = BuildSessionRecord(c.fields);
        EXPECT_EQ(r, c.expected);
        EXPECT_EQ(r.size(), 25u);
    }
    // ... and the records file reads each as one of its records.
    QTemporaryDir dir;
    const platform::RecordFile file = geo::sessionRecordsFile(dir.path().toStdString(), 2);
    for (const auto& c : cases) ASSERT_TRUE(file.append(BuildSessionRecord(c.fields)));
    const auto read = file.readAll();
    EXPECT_TRUE(read) << read.message;
    EXPECT_EQ(read.records.size(), std::size(cases));
}

TEST(SessionRecord, MinutesCountStartedMinutesAndCrossMidnight) {
    struct {
        double start, end;
        int minutes;
    } cases[] = {
        {1000, 1059, 1},
        {1000, 1060, 2},
        {1000, 1119, 2},
        {1000, 1058.5, 1},    // a half second rounds to the even neighbour: 58
        {1000, 1059.5, 2},    // ... and here to 60
        {86370, 40, 3},       // 30 s before midnight to 40 s after
        {0, 86399, 1440},
    };
    for (const auto& c : cases) EXPECT_EQ(SessionMinutes(c.start, c.end), c.minutes) << c.start << " to " << c.end;
}

// What the student sees while a save waits: the events the program takes (a
// tick each 50 ms, which repaints the form watched) and the paints of that
// form, counted, and each notice, noted as it is shown.
class WaitWatch : public QObject {
public:
    explicit WaitWatch(std::function<void(const WaitWatch&)> atTick = {}) : atTick_(std::move(atTick)) {
        QCoreApplication::instance()->installEventFilter(this);
        ticker_.setInterval(50);
        connect(&ticker_, &QTimer::timeout, this, [this] { tick(); });
        ticker_.start();
    }
    ~WaitWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    void watchPaints(QWidget* form) { form_ = form; }
    bool eventFilter(QObject* target, QEvent* e) override {
        if (e->type() == QEvent::Paint && target == form_) ++paints_;
        if (e->type() == QEvent::Show && target->objectName() == "waitingNotice")
            if (const auto* label = target->findChild<QLabel*>()) {
                const std::string text = label->text().toStdString();
                if (std::find(notices_.begin(), notices_.end(), text) == notices_.end()) notices_.push_back(text);
            }
        return false;
    }
    int ticks() const { return ticks_; }
    int paints() const { return paints_; }
    const std::vector<std::string>& notices() const { return notices_; }

private:
    void tick() {
        ++ticks_;
        if (form_) form_->update();
        if (atTick_) atTick_(*this);
    }

    QTimer ticker_;
    QPointer<QWidget> form_;
    std::function<void(const WaitWatch&)> atTick_;
    int ticks_ = 0, paints_ = 0;
    std::vector<std::string> notices_;
};

class StoringRecords : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramState();
        LoadPackageData();
        ASSERT_TRUE(dir.isValid());
        G.gDataPath = dir.path().toStdString() + "/";
        platform::setClock(&clock);
    }
    void TearDown() override { platform::setClock(nullptr); }

    QByteArray fileBytes(const char* name = "RECORDS.DAT") {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Each case of a table starts afresh: Alice logged in, no records, no messages.
    void aliceStartsASession() {
        resetProgramState();
        G.gDataPath = dir.path().toStdString() + "/";
        platform::clearShownMessageBoxes();
        QFile::remove(dir.filePath("RECORDS.DAT"));
        G.gStartTime = 36000;
        logInAlice();
    }
    // Eve, student 3 of class 5, logged in by the network login.
    void eveStartsASessionByClass() {
        aliceStartsASession();
        G.gRecordMode = 3;
        G.gClassName = "Period 5";
        G.gClassNum = 5;
        G.gStudentName = "Eve";
        G.gStudentNum = 3;
    }
    // Lists the student of G in the student file of the mode: a record is
    // appended only for a student still listed.
    void listLoggedInStudent() {
        QByteArray name = QByteArray::fromStdString(G.gStudentName).leftJustified(21, ' ', true);
        QByteArray number = QByteArray::number(G.gStudentNum).leftJustified(2, ' ', true);
        if (G.gRecordMode == 3)
            writeFile("STUDENTS.DAT", name + number + QByteArray::number(G.gClassNum).rightJustified(2, '0') + "      ");
        else
            writeFile("STUDENTS.DAT", name + number + "99");
    }

    // A record of the stand-alone student list.
    static QByteArray listed(const char* name, int number) {
        return QByteArray(name).leftJustified(21, ' ') + QByteArray::number(number).leftJustified(2, ' ') + "99";
    }
    // A record of the network list, as the school's tool writes it.
    static QByteArray networkListed(const char* name, int number, int cls, const QByteArray& password = "      ") {
        return QByteArray(name).leftJustified(21, ' ') + QByteArray::number(number).leftJustified(2, ' ') +
               QByteArray::number(cls).rightJustified(2, '0') + password;
    }
    // Access and modification times `offset` seconds from now, as a file
    // server whose clock lags or runs ahead sets them.
    struct Times {
        struct timespec times[2] {};
    };
    static Times timesFromNow(int offset) {
        Times t;
        ::clock_gettime(CLOCK_REALTIME, &t.times[0]);
        t.times[0].tv_sec += offset;
        t.times[1] = t.times[0];
        return t;
    }

    // The student list as another program writes it in place, without our
    // lock, setting the file's time `offset` seconds from now after each
    // write, as a server whose clock lags or runs ahead does.
    class ListWrittenInPlace {
    public:
        ListWrittenInPlace(const QString& path, int offset)
            : fd_(::open(path.toLocal8Bit().constData(), O_WRONLY)), offset_(offset) {
            EXPECT_GE(fd_, 0);
        }
        ~ListWrittenInPlace() { ::close(fd_); }
        void put(const QByteArray& bytes, int at) const {
            EXPECT_EQ(::pwrite(fd_, bytes.constData(), bytes.size(), at), bytes.size());
            stamp();
        }
        void truncate() const {
            EXPECT_EQ(::ftruncate(fd_, 0), 0);
            stamp();
        }

    private:
        void stamp() const { ::futimens(fd_, timesFromNow(offset_).times); }
        int fd_, offset_;
    };

    // RECORDS.DAT's lock taken on a descriptor of its own, as another copy
    // takes it while it writes; let go when the descriptor is closed.
    int holdRecordsFile() {
        const int fd = ::open(dir.filePath("RECORDS.DAT").toLocal8Bit().constData(), O_RDWR | O_CREAT, 0666);
        EXPECT_EQ(::flock(fd, LOCK_EX), 0);
        return fd;
    }
    // One record of Alice's kept unsaved, so that the end has one to save:
    // RECORDS.DAT was held by another copy when her run ended.
    void aRecordWaits() {
        platform::setLockWaitMilliseconds(100);
        const int held = holdRecordsFile();
        StoreSessionRecord(kPracticeKind, 1, 1, 1);
        ::close(held);
        platform::setLockWaitMilliseconds(60000);
        ASSERT_EQ(G.gUnsavedRecords.size(), 1u);
        platform::clearShownMessageBoxes();
    }

    void logInAlice() {
        G.gRecordMode = 2;
        G.gClassName = "Non-Network";
        G.gClassNum = 99;
        G.gStudentName = "Alice";
        G.gStudentNum = 1;
    }

    static std::vector<std::string> prompts() {
        std::vector<std::string> texts;
        for (const auto& box : platform::shownMessageBoxes()) texts.push_back(box.prompt);
        return texts;
    }

    QTemporaryDir dir;
    platform::FixedClock clock{QDate(2024, 12, 11), 36000};
};

TEST_F(StoringRecords, ModeOneKeepsTheRecordInMemoryOnly) {
    G.gRecordMode = 1;
    G.gStartTime = 36000 - 59;
    StoreSessionRecord(kPracticeKind, 5, 12, 9);
    ASSERT_EQ(G.gSessionRecordCount, 1);
    EXPECT_EQ(G.gSessionRecords[0], "K3000012112499050120090" "01");
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(StoringRecords, AppendsOnlyWhenSomebodyIsLoggedIn) {
    struct {
        int mode;
        const char* className;
        const char* studentName;
        bool appended;
    } cases[] = {
        {2, "", "", false},  // skipped the login
        {2, "Non-Network", "Ann", true},
        {3, "", "Ann", false},
        {3, "Class 7", "", false},
        {3, "Class 7", "Ann", true},
    };
    for (const auto& c : cases) {
        QFile::remove(dir.filePath("RECORDS.DAT"));
        G.gRecordMode = c.mode;
        G.gClassName = c.className;
        G.gStudentName = c.studentName;
        G.gClassNum = 99;
        G.gStudentNum = 4;
        G.gStartTime = 36000;
        listLoggedInStudent();
        StoreSessionRecord(kTestKind, 0, 7, 5);
        EXPECT_EQ(fileBytes().size(), c.appended ? 25 : 0) << "mode " << c.mode;
    }
    EXPECT_EQ(G.gSessionRecordCount, 5);
    EXPECT_EQ(fileBytes(), QByteArray("K3990412112498000070050" "01"));
}

TEST_F(StoringRecords, AppendWritesAfterTheLastWholeRecordOfAFileInAnyCase) {
    const QByteArray record = "K3990412112499050120090" "14";
    struct {
        int existing;
        int expectedSize;
    } cases[] = {{0, 25}, {250, 275}, {251, 275}};  // an incomplete last record is written over
    // Other programs' results before it.
    const QByteArray others = QByteArray("T4990312112498000070050" "01").repeated(11);
    for (const auto& c : cases) {
        QFile::remove(dir.filePath("records.dat"));
        writeFile("records.dat", others.left(c.existing));
        AppendRecordToFile(record.toStdString());
        const QByteArray bytes = fileBytes("records.dat");
        ASSERT_EQ(bytes.size(), c.expectedSize) << c.existing << " bytes before";
        EXPECT_EQ(bytes.right(25), record);
        const int kept = std::min(250, c.existing);
        EXPECT_EQ(bytes.left(kept), others.left(kept));
    }
}

TEST_F(StoringRecords, AFileThatCannotBeWrittenIsReportedWithItsCauseAndTheRunGoesOn) {
    G.gDataPath = dir.path().toStdString() + "/no-such-folder/";
    G.gRecordMode = 2;
    G.gStudentName = "Ann";
    StoreSessionRecord(kPracticeKind, 3, 2, 1);
    EXPECT_EQ(G.gSessionRecordCount, 1);
    ASSERT_EQ(platform::shownMessageBoxes().size(), 1u);
    const std::string& prompt = platform::shownMessageBoxes()[0].prompt;
    EXPECT_EQ(prompt.rfind(std::string(kRecordNotSaved) + "\r\n\r\n", 0), 0u) << prompt;
    EXPECT_NE(prompt.find("no-such-folder/RECORDS.DAT: No such file or directory."), std::string::npos) << prompt;
    EXPECT_EQ(G.gUnsavedRecords.size(), 1u);
}

// A record that meets a held lock is kept and saved before the next one, so
// the file keeps the order of the runs; at the end of the program what still
// cannot be saved is said to be lost.
TEST_F(StoringRecords, ARecordThatCouldNotBeSavedIsTriedAgainLaterAndAtTheEnd) {
    const QByteArray before = QByteArray("T4990312112498000070050" "01").repeated(2);
    writeFile("RECORDS.DAT", before);
    platform::setLockWaitMilliseconds(100);
    G.gRecordMode = 2;
    G.gStudentName = "Ann";
    G.gStudentNum = 4;
    G.gClassNum = 99;
    G.gStartTime = 36000;
    listLoggedInStudent();
    auto holdLock = [&] {
        const int fd = ::open(dir.filePath("RECORDS.DAT").toLocal8Bit().constData(), O_RDWR);
        EXPECT_EQ(::flock(fd, LOCK_EX), 0);
        return fd;
    };

    int fd = holdLock();
    StoreSessionRecord(kPracticeKind, 3, 2, 1);
    ASSERT_EQ(platform::shownMessageBoxes().size(), 1u);
    EXPECT_NE(platform::shownMessageBoxes()[0].prompt.find("in use by another program, or by another copy of this one"),
              std::string::npos);
    EXPECT_EQ(fileBytes().size(), 50);
    ::close(fd);
    StoreSessionRecord(kTestKind, 0, 7, 5);
    EXPECT_EQ(platform::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(fileBytes(), before + "K3990412112499030020010" "01" + "K3990412112498000070050" "01");
    EXPECT_TRUE(G.gUnsavedRecords.empty());

    // Saved at the end when the lock is free by then...
    fd = holdLock();
    StoreSessionRecord(kPracticeKind, 5, 1, 1);
    ::close(fd);
    EXPECT_THROW(platform::endProgram(), platform::ProgramEnded);
    EXPECT_EQ(fileBytes().size(), 50 + 3 * 25);
    EXPECT_EQ(platform::shownMessageBoxes().size(), 2u);

    // ... and said lost when it still is not.
    fd = holdLock();
    StoreSessionRecord(kPracticeKind, 5, 1, 1);
    StoreSessionRecord(kPracticeKind, 6, 1, 1);
    EXPECT_THROW(platform::endProgram(), platform::ProgramEnded);
    ::close(fd);
    ASSERT_EQ(platform::shownMessageBoxes().size(), 5u);
    const std::string& last = platform::shownMessageBoxes()[4].prompt;
    // Nothing can be tried again at the end: the message says why they are lost.
    EXPECT_EQ(last, std::string(kResultsLost) + "\r\n\r\n" + kRecordsHeldAtTheEnd);
    EXPECT_EQ(fileBytes().size(), 50 + 3 * 25);
    platform::setLockWaitMilliseconds(60000);
}

TEST_F(StoringRecords, MoreThanAHundredRecordsKeepGoing) {
    G.gRecordMode = 2;
    G.gStudentName = "Ann";
    G.gStudentNum = 1;
    listLoggedInStudent();
    for (int i = 0; i < 130; ++i) StoreSessionRecord(kPracticeKind, 1, 1, 1);
    EXPECT_EQ(G.gSessionRecordCount, 130);
    EXPECT_EQ(fileBytes().size(), 130 * 25);
}

// Deleted by another copy while logged in here, and a new student has the
// number: the run's records wait in memory, never under the new student, and
// are given up when the program ends, with the reason.
TEST_F(StoringRecords, ARecordOfAStudentNoLongerListedWaitsAndIsGivenUpOnlyAtTheEnd) {
    logInAlice();
    listLoggedInStudent();
    StoreSessionRecord(kPracticeKind, 3, 2, 1);
    EXPECT_EQ(fileBytes().size(), 25);

    writeFile("STUDENTS.DAT", "Bob                  1 99");
    const std::string gone =
        "Alice is no longer in the student list under the number used at login: the student has been deleted or "
        "renamed since.";
    StoreSessionRecord(kPracticeKind, 3, 4, 4);
    StoreSessionRecord(kPracticeKind, 4, 4, 4);
    EXPECT_EQ(G.gSessionRecordCount, 3);
    EXPECT_EQ(G.gUnsavedRecords.size(), 2u);
    EXPECT_EQ(fileBytes().size(), 25);
    EXPECT_EQ(prompts(), (std::vector<std::string>(2, std::string(kRecordNotSaved) + "\r\n\r\n" + gone)));

    platform::clearShownMessageBoxes();
    EXPECT_THROW(platform::endProgram(), platform::ProgramEnded);
    EXPECT_EQ(fileBytes().size(), 25);
    EXPECT_EQ(prompts(), std::vector<std::string>{std::string(kResultsLost) + "\r\n\r\n" + gone});
}

// The records of a student who left the list wait; at the end another
// program holds RECORDS.DAT past the limit. Where the list still does not
// show her, the message gives both reasons; where it shows her again, only
// the lock.
TEST_F(StoringRecords, TheEndSaysBothReasonsWhenTheLockWasHeldAndTheStudentLeftTheList) {
    const std::string gone =
        "Alice is no longer in the student list under the number used at login: the student has been deleted or "
        "renamed since.";
    struct {
        const char* what;
        QByteArray listAtTheEnd;
        std::string why;
    } cases[] = {
        {"still not listed", listed("Bob", 1), std::string(kRecordsHeldAtTheEnd) + "\r\n\r\n" + gone},
        {"listed again", listed("Alice", 1), kRecordsHeldAtTheEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        aliceStartsASession();
        writeFile("STUDENTS.DAT", listed("Bob", 1));
        const WaitWatch watch;
        StoreSessionRecord(kPracticeKind, 1, 1, 1);
        ASSERT_EQ(prompts(), std::vector<std::string>{std::string(kRecordNotSaved) + "\r\n\r\n" + gone});
        // The save looked at the list for a second, and said so.
        EXPECT_EQ(watch.notices(), std::vector<std::string>{"Waiting for the student list STUDENTS.DAT to show "
                                                            "Alice, as another program may be changing it..."});
        platform::clearShownMessageBoxes();
        writeFile("STUDENTS.DAT", c.listAtTheEnd);
        platform::setLockWaitMilliseconds(100);
        const int held = holdRecordsFile();
        EXPECT_THROW(platform::endProgram(), platform::ProgramEnded);
        ::close(held);
        platform::setLockWaitMilliseconds(60000);
        EXPECT_EQ(prompts(), std::vector<std::string>{std::string(kResultLost) + "\r\n\r\n" + c.why});
        EXPECT_EQ(fileBytes(), QByteArray());
    }
}

// Run 2 ends while the student list cannot be read, or cannot be trusted:
// its record is kept and saved, in its place, after run 3.
TEST_F(StoringRecords, ARecordWaitsWhileTheStudentListCannotBeRead) {
    const QByteArray alice = "Alice                1 99";
    QByteArray hundred = alice;
    for (int n = 2; n <= 100; ++n) hundred += QByteArray("S").leftJustified(21, ' ') + QByteArray::number(n).left(2).leftJustified(2, ' ') + "99";
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        const char* why = "";  // in the message
    } cases[] = {
        {"a folder", [&] { QDir(dir.path()).mkdir("STUDENTS.DAT"); }},
        {"a pipe", [&] { ::mkfifo(dir.filePath("STUDENTS.DAT").toLocal8Bit().constData(), 0666); }},
        {"over its cap", [&] { writeFile("STUDENTS.DAT", hundred); }},
        // Where the student stood: the intact students cannot show them listed.
        {"zero-filled by a crash", [&] { writeFile("STUDENTS.DAT", "Cy                   2 99" + QByteArray(25, '\0')); },
         "STUDENTS.DAT is damaged: record 2 holds characters that no record of such a file holds"},
        {"empty", [&] { writeFile("STUDENTS.DAT", ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        aliceStartsASession();
        auto listAlice = [&] {
            QFile::remove(dir.filePath("STUDENTS.DAT"));
            QDir(dir.path()).rmdir("STUDENTS.DAT");
            writeFile("STUDENTS.DAT", alice);
        };
        listAlice();
        StoreSessionRecord(kPracticeKind, 1, 1, 1);
        QFile::remove(dir.filePath("STUDENTS.DAT"));
        c.breakIt();
        StoreSessionRecord(kPracticeKind, 2, 2, 2);
        ASSERT_EQ(platform::shownMessageBoxes().size(), 1u);
        EXPECT_EQ(platform::shownMessageBoxes()[0].prompt.rfind(std::string(kRecordNotSaved) + "\r\n\r\n", 0), 0u)
            << platform::shownMessageBoxes()[0].prompt;
        EXPECT_NE(platform::shownMessageBoxes()[0].prompt.find(c.why), std::string::npos);
        listAlice();
        StoreSessionRecord(kPracticeKind, 3, 3, 3);
        EXPECT_EQ(fileBytes(), QByteArray("K3990112112499010010010" "01") + "K3990112112499020020020" "01" +
                                   "K3990112112499030030030" "01");
        EXPECT_TRUE(G.gUnsavedRecords.empty());
        EXPECT_EQ(platform::shownMessageBoxes().size(), 1u);
    }
}

// A crash of the program that writes the student list can leave another
// student's record zero-filled: whether Alice is listed is a question about
// her own record, so her results are filed all the same. Her own record
// damaged tells nothing: they wait.
TEST_F(StoringRecords, ADamagedRecordOfAnotherStudentKeepsNoResultsFromTheFile) {
    const QByteArray alice = "Alice                1 99", cy = "Cy                   2 99", zeros(25, '\0');
    struct Case {
        const char* what;
        QByteArray list;
        bool saved;
    } cases[] = {
        {"zeros first", zeros + alice + cy, true},
        {"zeros in the middle", cy + zeros + alice, true},
        {"zeros last", alice + cy + zeros, true},
        {"Alice's own record zeros", cy + zeros, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        aliceStartsASession();
        writeFile("STUDENTS.DAT", c.list);
        StoreSessionRecord(kPracticeKind, 1, 1, 1);
        StoreSessionRecord(kPracticeKind, 2, 2, 2);
        EXPECT_EQ(fileBytes().size(), c.saved ? 50 : 0);
        if (c.saved) {
            EXPECT_TRUE(prompts().empty());
        } else {
            ASSERT_EQ(prompts().size(), 2u);
            EXPECT_EQ(prompts()[0].rfind(std::string(kRecordNotSaved) + "\r\n\r\n", 0), 0u) << prompts()[0];
            EXPECT_NE(prompts()[0].find("STUDENTS.DAT is damaged: record 2"), std::string::npos) << prompts()[0];
            EXPECT_EQ(G.gUnsavedRecords.size(), 2u);
            G.gUnsavedRecords.clear();  // not left for the next case's end
        }
        EXPECT_EQ(fileBytes("STUDENTS.DAT"), c.list);
    }
}

// Another program rewrites the student list in place, without our lock,
// writing the same bytes on every pass, with the file's time in the past or
// the future. Every record of the student, who is
// listed all along, is saved by the end, and none is said to be lost.
TEST_F(StoringRecords, AStudentListRewrittenInPlaceLosesNoRecord) {
    QByteArray others;
    for (int n = 2; n <= 8; ++n) others += listed(("S" + std::to_string(n)).c_str(), n);
    const QByteArray list = others + listed("Alice", 1);  // Alice last: missing until a pass ends
    using namespace std::chrono_literals;
    using Writer = std::function<void(const ListWrittenInPlace& file, const std::atomic<bool>& stop)>;
    struct Case {
        const char* what;
        Writer writer;
        bool endWhileWriting;  // the program ends while the list is being written
    } cases[] = {
        {"record by record, a second a pass",
         [&](auto& file, auto& stop) {
             while (!stop) {
                 file.truncate();
                 for (int i = 0; i < 8 && !stop; ++i) {
                     file.put(list.mid(25 * i, 25), 25 * i);
                     std::this_thread::sleep_for(125ms);
                 }
             }
         },
         true},
        {"two pieces with rests",
         [&](auto& file, auto& stop) {
             for (int pass = 0; !stop; ++pass) {
                 file.truncate();
                 file.put(list.left(100), 0);
                 std::this_thread::sleep_for(50ms);
                 file.put(list.mid(100), 100);
                 std::this_thread::sleep_for(std::chrono::milliseconds(100 + pass * 70 % 200));
             }
         },
         true},
        {"record by record without rests",
         [&](auto& file, auto& stop) {
             while (!stop) {
                 file.truncate();
                 for (int i = 0; i < 8; ++i) file.put(list.mid(25 * i, 25), 25 * i);
             }
         },
         true},
        {"one slow rewrite that leaves the student out for 1.5 s",
         [&](auto& file, auto&) {
             file.truncate();
             file.put(others, 0);
             std::this_thread::sleep_for(1500ms);
             file.put(list, 0);
         },
         true},
    };
    for (const Case& c : cases)
        for (int offset : {-5, 5}) {
            SCOPED_TRACE(std::string(c.what) + ", file time " + std::to_string(offset) + " s from now");
            aliceStartsASession();
            writeFile("STUDENTS.DAT", list);
            const ListWrittenInPlace file(dir.filePath("STUDENTS.DAT"), offset);
            std::atomic<bool> stop = false, finished = false;
            auto startWriter = [&] {
                finished = false;
                return std::thread([&] {
                    c.writer(file, stop);
                    finished = true;
                });
            };
            std::thread writer = startWriter();
            int runs = 0;
            for (const auto until = std::chrono::steady_clock::now() + 2s; std::chrono::steady_clock::now() < until;
                 ++runs)
                StoreSessionRecord(kPracticeKind, 1, 1, 1);
            if (c.endWhileWriting) {
                if (finished) {  // the slow rewrite again, the end falling while it leaves Alice out
                    writer.join();
                    writer = startWriter();
                    std::this_thread::sleep_for(100ms);
                }
                StoreSessionRecord(kPracticeKind, 1, 1, 1);
                ++runs;
                EXPECT_THROW(platform::endProgram(), platform::ProgramEnded);
            }
            stop = true;
            writer.join();
            if (!c.endWhileWriting) {
                EXPECT_THROW(platform::endProgram(), platform::ProgramEnded);
            }
            EXPECT_EQ(fileBytes().size(), runs * 25);
            for (const std::string& prompt : prompts())
                EXPECT_EQ(prompt.rfind(kRecordNotSaved, 0), 0u) << prompt;
        }
}

// Records still waiting when the program ends while another program writes
// the student list the way a simple tool does, emptying it first, and sets the
// file's time as a server whose clock lags or runs ahead does: a read that
// finds it empty, or without the student, is waited on like one that lacks
// them, and every record is filed.
TEST_F(StoringRecords, WaitingRecordsAreFiledWhenTheProgramEndsWhileTheListIsEmptied) {
    const QByteArray list = listed("S2", 2) + listed("S3", 3) + listed("Alice", 1);
    using namespace std::chrono_literals;
    using Writer = std::function<void(const ListWrittenInPlace& file, const std::atomic<bool>& stop)>;
    struct Case {
        const char* what;
        int ends;  // ends of the program, each with a record waiting
        Writer writer;
    } cases[] = {
        {"emptied from 0.1 s before the end until 0.7 s into it", 1,
         [&](auto& file, auto&) {
             file.truncate();
             std::this_thread::sleep_for(800ms);
             file.put(list, 0);
         }},
        {"truncated, then written a record each 50 ms, resting 200 ms", 10,
         [&](auto& file, auto& stop) {
             while (!stop) {
                 file.truncate();
                 for (int i = 0; i < 3; ++i) {
                     std::this_thread::sleep_for(50ms);
                     file.put(list.mid(25 * i, 25), 25 * i);
                 }
                 std::this_thread::sleep_for(200ms);
             }
         }},
    };
    for (const Case& c : cases)
        for (int offset : {-5, 5}) {
            SCOPED_TRACE(std::string(c.what) + ", file time " + std::to_string(offset) + " s from now");
            aliceStartsASession();
            writeFile("STUDENTS.DAT", list);
            const ListWrittenInPlace file(dir.filePath("STUDENTS.DAT"), offset);
            std::atomic<bool> stop = false;
            std::thread writer;
            int waited = 0;
            writeFile("RECORDS.DAT", "");
            platform::setLockWaitMilliseconds(100);
            for (int end = 0; end < c.ends; ++end) {
                // RECORDS.DAT held by another copy for one save: its record waits for the end.
                const int held = ::open(dir.filePath("RECORDS.DAT").toLocal8Bit().constData(), O_RDWR);
                EXPECT_EQ(::flock(held, LOCK_EX), 0);
                StoreSessionRecord(kPracticeKind, 1, 1, 1);
                ::close(held);
                EXPECT_EQ(G.gUnsavedRecords.size(), 1u);
                ++waited;
                if (end == 0) writer = std::thread([&] { c.writer(file, stop); });
                std::this_thread::sleep_for(c.ends == 1 ? 100ms : std::chrono::milliseconds(37 * end));
                platform::clearShownMessageBoxes();
                EXPECT_THROW(platform::endProgram(), platform::ProgramEnded);
                EXPECT_TRUE(prompts().empty()) << prompts().front();
                EXPECT_EQ(fileBytes().size(), waited * 25);
                G.gUnsavedRecords.clear();  // what an end that failed left behind
            }
            stop = true;
            writer.join();
            platform::setLockWaitMilliseconds(60000);
        }
}

// The end's message counts the records it gives up, not those that waited.
TEST_F(StoringRecords, TheEndSaysHowManyRecordsAreLost) {
    aliceStartsASession();
    writeFile("STUDENTS.DAT", listed("Alice", 1));
    ASSERT_TRUE(QDir(dir.path()).mkdir("RECORDS.DAT"));
    StoreSessionRecord(kPracticeKind, 1, 1, 1);
    StoreSessionRecord(kPracticeKind, 2, 2, 2);
    ASSERT_TRUE(QDir(dir.path()).rmdir("RECORDS.DAT"));
    ASSERT_EQ(G.gUnsavedRecords.size(), 2u);
    // Room for one more record: the first is saved at the end, the second lost.
    const long full = 1'000'000;
    writeFile("RECORDS.DAT", "");
    ASSERT_TRUE(QFile::resize(dir.filePath("RECORDS.DAT"), (full - 1) * 25));
    platform::clearShownMessageBoxes();
    EXPECT_THROW(platform::endProgram(), platform::ProgramEnded);
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].rfind(std::string(kResultLost) + "\r\n\r\n", 0), 0u) << prompts()[0];
    EXPECT_EQ(fileBytes().size(), full * 25);
    EXPECT_EQ(fileBytes().right(25), "K3990112112499010010010" "01");
}

// A crash leaves four results and a block of zeros; the teacher reads the
// message, a student saves, and the teacher then makes the mend the message
// gives: every result stays, the one saved since too, and the file is whole.
// The same mend again changes nothing.
TEST_F(StoringRecords, TheMendMadeAfterASaveKeepsTheResultSavedSince) {
    aliceStartsASession();
    writeFile("STUDENTS.DAT", listed("Alice", 1));
    const QByteArray four = QByteArray("K3990112112499010010010" "01").repeated(4);
    writeFile("RECORDS.DAT", four + QByteArray(4096, '\0'));
    const std::string said = geo::sessionRecordsFile(G.gDataPath, G.gRecordMode).readAll().message;
    EXPECT_NE(said.find("records 5 to 167 are bytes 101 to 4175"), std::string::npos) << said;
    EXPECT_NE(said.find("\"geometry --mend RECORDS.DAT\""), std::string::npos) << said;
    StoreSessionRecord(kTestKind, 0, 20, 17);
    ASSERT_TRUE(G.gUnsavedRecords.empty());
    EXPECT_EQ(prompts(), std::vector<std::string>{});
    EXPECT_EQ(geo::sessionRecordsFile(G.gDataPath, G.gRecordMode).readAll().message, said);

    const platform::MendResult mendedOnce = geo::sessionRecordsFile(G.gDataPath, G.gRecordMode).mend();
    ASSERT_TRUE(mendedOnce) << mendedOnce.message;
    EXPECT_EQ(mendedOnce.removedCount, 163);
    EXPECT_EQ(mendedOnce.kept, 5);
    const auto mended = geo::sessionRecordsFile(G.gDataPath, G.gRecordMode).readAll();
    EXPECT_TRUE(mended) << mended.message;
    EXPECT_EQ(mended.torn, "");
    EXPECT_EQ(fileBytes(), four + "K3990112112498000200170" "01");
    const platform::MendResult mendedTwice = geo::sessionRecordsFile(G.gDataPath, G.gRecordMode).mend();
    EXPECT_TRUE(mendedTwice);
    EXPECT_FALSE(mendedTwice.changed());
    EXPECT_EQ(fileBytes(), four + "K3990112112498000200170" "01");
}

// RECORDS.DAT full to its cap, with a crash's tail after it: a save is
// refused with the damage message that every read gives, whose advice makes
// room; the record waits.
TEST_F(StoringRecords, ARecordsFileAtItsCapWithACrashsTailGivesItsDamageMessageAtASave) {
    aliceStartsASession();
    writeFile("STUDENTS.DAT", listed("Alice", 1));
    writeFile("RECORDS.DAT", QByteArray("K3990112112499010010010" "01").repeated(1'000'000) + QByteArray(4096, '\0'));
    const std::string said = geo::sessionRecordsFile(G.gDataPath, G.gRecordMode).readAll().message;
    EXPECT_NE(said.find("records 1000001 to 1000163 are bytes 25000001 to 25004075"), std::string::npos) << said;
    StoreSessionRecord(kTestKind, 0, 20, 17);
    EXPECT_EQ(G.gUnsavedRecords.size(), 1u);
    EXPECT_EQ(prompts(), std::vector<std::string>{std::string(kRecordNotSaved) + "\r\n\r\n" + said});
}

// A student who has really left the list, whatever its file time says: their
// records are never filed under the number, and are given up at the end with
// the reason.
TEST_F(StoringRecords, AStudentWhoLeftTheListIsToldSoAndNothingIsFiledUnderTheNumber) {
    const std::string gone =
        "Alice is no longer in the student list under the number used at login: the student has been deleted or "
        "renamed since.";
    struct Case {
        const char* what;
        QByteArray list;
        bool aMomentAgo;  // written just before the save, else left alone for a while
    } cases[] = {
        {"deleted", listed("Cy", 2), false},
        {"deleted a moment ago", listed("Cy", 2), true},
        {"the number given to someone else", listed("Cy", 2) + listed("Bob", 1), true},
    };
    const std::string path = dir.filePath("STUDENTS.DAT").toStdString();
    for (const Case& c : cases)
        for (int offset : {-5, 5}) {
            SCOPED_TRACE(std::string(c.what) + ", file time " + std::to_string(offset) + " s from now");
            aliceStartsASession();
            writeFile("STUDENTS.DAT", c.list);
            ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), timesFromNow(offset).times, 0), 0);
            if (!c.aMomentAgo) std::this_thread::sleep_for(std::chrono::milliseconds(1100));
            StoreSessionRecord(kPracticeKind, 1, 1, 1);
            EXPECT_EQ(prompts(), std::vector<std::string>{std::string(kRecordNotSaved) + "\r\n\r\n" + gone});
            platform::clearShownMessageBoxes();
            EXPECT_THROW(platform::endProgram(), platform::ProgramEnded);
            EXPECT_EQ(prompts(), std::vector<std::string>{std::string(kResultLost) + "\r\n\r\n" + gone});
            EXPECT_EQ(fileBytes(), QByteArray());
        }
}

// A crash of the tool that writes the network list can zero a password
// field while the name, number and class beside it stay whole: the student
// logged in is still listed, whatever the login would make of that field, and
// their results are filed at a save and at the end. A record that no longer
// says whose it is still tells nothing: the results wait.
TEST_F(StoringRecords, ANetworkStudentWhosePasswordFieldIsDamagedKeepsTheirResults) {
    auto student = [](const char* name, const char* number, const QByteArray& classAndPassword) {
        return QByteArray(name).leftJustified(21, ' ') + number + classAndPassword;
    };
    const QByteArray zeros(6, '\0');
    struct Case {
        const char* what;
        QByteArray list;
        bool saved;
    } cases[] = {
        {"her password field zeros", student("Bo", "02", "05      ") + student("Eve", "03", "05" + zeros), true},
        {"half of it zeros", student("Eve", "03", "05" + QByteArray("ABC").append(3, '\0')), true},
        {"another's password field zeros", student("Bo", "02", "05" + zeros) + student("Eve", "03", "05      "),
         true},
        {"her class field zeros", student("Eve", "03", QByteArray(2, '\0') + "      "), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eveStartsASessionByClass();
        writeFile("STUDENTS.DAT", c.list);
        StoreSessionRecord(kPracticeKind, 1, 1, 1);
        if (!c.saved) {
            ASSERT_EQ(prompts().size(), 1u);
            EXPECT_NE(prompts()[0].find("STUDENTS.DAT is damaged: record 1"), std::string::npos) << prompts()[0];
            EXPECT_EQ(fileBytes(), QByteArray());
            G.gUnsavedRecords.clear();  // not left for the next case's end
            continue;
        }
        EXPECT_TRUE(prompts().empty()) << prompts().front();
        aRecordWaits();
        EXPECT_THROW(platform::endProgram(), platform::ProgramEnded);
        EXPECT_TRUE(prompts().empty()) << prompts().front();
        EXPECT_EQ(fileBytes(), QByteArray("K3050312112499010010010" "01").repeated(2));
    }
}

// Eve's record lies after a piece that a write cut short left, as the school
// appended her by hand; after her login a crash zeroes her password field,
// and the list's records about the piece can no longer be told. The very
// file she was seen in, which nothing wrote anew since, still holds her name,
// number and class: her run is filed. A list written anew (by a delete or an
// add) tells nothing so, and the run waits.
TEST_F(StoringRecords, ARunIsFiledWhereTheListCannotBeToldButTheFileSeenStillHoldsTheStudent) {
    auto student = [](const char* name, const char* number, const QByteArray& classAndPassword) {
        return QByteArray(name).leftJustified(21, ' ') + number + classAndPassword;
    };
    const QByteArray list =
        student("Bo", "2 ", "05RB    ") + student("Late", "1 ", "05      ").left(23) + student("Eve", "3 ", "05      ");
    for (const bool writtenAnew : {false, true}) {
        SCOPED_TRACE(writtenAnew ? "the list written anew" : "the very file seen");
        eveStartsASessionByClass();
        QFile::remove(dir.filePath("STUDENTS.DAT"));
        writeFile("STUDENTS.DAT", list);
        NoteLoginPlace();
        QByteArray damaged = list;
        damaged.replace(list.size() - 6, 6, QByteArray(6, '\0'));
        if (writtenAnew) QFile::remove(dir.filePath("STUDENTS.DAT"));
        {
            QFile f(dir.filePath("STUDENTS.DAT"));  // in place, as a crash leaves it
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.write(damaged);
        }
        platform::setLockWaitMilliseconds(100);
        StoreSessionRecord(kPracticeKind, 1, 1, 1);
        platform::setLockWaitMilliseconds(60000);
        if (writtenAnew) {
            EXPECT_EQ(fileBytes(), QByteArray());
            EXPECT_EQ(G.gUnsavedRecords.size(), 1u);
            G.gUnsavedRecords.clear();  // not left for the next case's end
            continue;
        }
        EXPECT_TRUE(prompts().empty()) << prompts().front();
        EXPECT_EQ(fileBytes(), QByteArray("K3050312112499010010010" "01"));
    }
}

// A list written anew since the login whose records after hers the readers
// cannot tell (a piece of a byte or two before a student with numbers padded
// on the left, and a student whose class is damaged, read as well a byte
// further on): her record stands whole on the list's own boundaries, so her
// run is filed.
TEST_F(StoringRecords, ARunIsFiledWhereAListWrittenAnewCannotBeToldButHoldsTheStudentWhole) {
    auto student = [](const char* name, const char* number, const QByteArray& classAndPassword) {
        return QByteArray(name).leftJustified(21, ' ') + number + classAndPassword;
    };
    const QByteArray eve = student("Eve", "3 ", "05bE    ");
    const QByteArray cannotBeTold = eve + "D" + student("Ray", " 2", " 5      ") + student("Zoe", " 3", ".2      ");
    // Seen in a list that was whole at the login, or never seen in a whole one.
    for (const QByteArray& atLogin : {eve, cannotBeTold}) {
        SCOPED_TRACE(atLogin == eve ? "seen at the login" : "never seen listed");
        eveStartsASessionByClass();
        QFile::remove(dir.filePath("RECORDS.DAT"));
        QFile::remove(dir.filePath("STUDENTS.DAT"));
        writeFile("STUDENTS.DAT", atLogin);
        NoteLoginPlace();
        QFile::remove(dir.filePath("STUDENTS.DAT"));
        writeFile("STUDENTS.DAT", cannotBeTold);
        const auto read = geo::networkStudentsFile(dir.path().toStdString()).readAll();
        ASSERT_NE(read.message.find("cannot be told"), std::string::npos) << read.message;
        platform::setLockWaitMilliseconds(100);
        StoreSessionRecord(kPracticeKind, 1, 1, 1);
        platform::setLockWaitMilliseconds(60000);
        EXPECT_TRUE(prompts().empty()) << prompts().front();
        EXPECT_EQ(fileBytes(), QByteArray("K3050312112499010010010" "01"));
    }
}

// Eve logged in from a list with pieces before and after Bo: the read by
// name, which does not judge passwords, tells its records as the login's read
// does (a password tells no record's place). The file is unchanged since
// the login: her run is filed at the save and nothing is lost at the end.
TEST_F(StoringRecords, ARunIsFiledFromTheListSheLoggedInFromWhereTheReadByNameTellsItsRecordsAsTheLogins) {
    auto student = [](const char* name, const char* number, const QByteArray& classAndPassword) {
        return QByteArray(name).leftJustified(21, ' ') + number + classAndPassword;
    };
    const QByteArray list = student("Late", "1 ", "05      ").left(29) + student("Bo7", "2 ", "05      ") +
                            QByteArray(4, '\0') + student("Eve", "3 ", "05bE    ");
    eveStartsASessionByClass();
    writeFile("STUDENTS.DAT", list);
    const std::string folder = dir.path().toStdString();
    const std::vector<std::string> listed{list.mid(29, 31).toStdString(), list.right(31).toStdString()};
    ASSERT_EQ(geo::networkStudentsFileByName(folder).readAll().records, listed);
    ASSERT_EQ(geo::networkStudentsFile(folder).readAll().records, listed);
    NoteLoginPlace();
    platform::setLockWaitMilliseconds(100);
    StoreSessionRecord(kPracticeKind, 1, 1, 1);
    StoreSessionRecord(kPracticeKind, 1, 2, 2);
    platform::setLockWaitMilliseconds(60000);
    EXPECT_TRUE(prompts().empty()) << prompts().front();
    EXPECT_THROW(platform::endProgram(), platform::ProgramEnded);
    EXPECT_TRUE(prompts().empty()) << prompts().front();
    EXPECT_EQ(fileBytes(), QByteArray("K3050312112499010010010" "01" "K3050312112499010020020" "01"));
    EXPECT_EQ(fileBytes("STUDENTS.DAT"), list);
}

// Her damaged record is mended out and she is listed again at a save; then
// records after hers (a damaged student, and one whose name holds "2 99"
// with its number damaged, read as well as a piece and a student made of
// the two's bytes) leave the list unable to be told. The list still holds
// her record (whose name another program gave a letter far out in its
// blanks) on its boundaries: the next save files her run without listing
// her a second time.
TEST_F(StoringRecords, AStudentListedAgainIsNotListedAgainWhereTheListCannotBeToldButHoldsHer) {
    aliceStartsASession();
    G.gStudentName = "S2          i";
    G.gStudentNum = 2;
    const QByteArray her = listed("S2          i", 2);
    writeFile("STUDENTS.DAT", listed("S1", 1) + her);
    NoteLoginPlace();
    writeFile("STUDENTS.DAT", listed("S1", 1) + QByteArray(25, '\0'));
    ASSERT_TRUE(studentsFile(G.gDataPath).mend().changed());
    platform::setLockWaitMilliseconds(100);
    StoreSessionRecord(kPracticeKind, 1, 1, 1);
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_NE(prompts()[0].find("has been listed again under the same student number, 2"), std::string::npos)
        << prompts()[0];
    platform::clearShownMessageBoxes();
    const QByteArray relisted = listed("S1", 1) + her;
    ASSERT_EQ(fileBytes("STUDENTS.DAT"), relisted);
    const QByteArray untold = QByteArray("Ann\x01").leftJustified(21, ' ') + "3 99" + "Bo Ray Moss Leeee2 99" + "4x99";
    writeFile("STUDENTS.DAT", relisted + untold);
    const auto read = studentsFile(G.gDataPath).readAll();
    ASSERT_NE(read.message.find("cannot be told"), std::string::npos) << read.message;
    StoreSessionRecord(kPracticeKind, 1, 2, 2);
    platform::setLockWaitMilliseconds(60000);
    EXPECT_TRUE(prompts().empty()) << prompts().front();
    EXPECT_THROW(platform::endProgram(), platform::ProgramEnded);
    EXPECT_TRUE(prompts().empty()) << prompts().front();
    EXPECT_EQ(fileBytes(), QByteArray("K3990212112499010010010" "01" "K3990212112499010020020" "01"));
    EXPECT_EQ(fileBytes("STUDENTS.DAT"), relisted + untold);
}

// Where the list cannot be told, only a record of hers that the readers
// take lists her: her name over a damaged number ("1A") is no record of
// hers, and her run is not filed as if she were listed.
TEST_F(StoringRecords, HerDamagedRecordInAListThatCannotBeToldDoesNotListHer) {
    aliceStartsASession();
    const QByteArray list = QByteArray("Alice").leftJustified(21, ' ') + "1A99" +
                            QByteArray("Ann\x01").leftJustified(21, ' ') + "3 99" + "Bo Ray Moss Leeee2 99" + "4x99";
    writeFile("STUDENTS.DAT", list);
    const auto read = geo::studentsFile(dir.path().toStdString()).readAll();
    ASSERT_NE(read.message.find("cannot be told"), std::string::npos) << read.message;
    platform::setLockWaitMilliseconds(100);
    StoreSessionRecord(kPracticeKind, 1, 1, 1);
    platform::setLockWaitMilliseconds(60000);
    EXPECT_FALSE(prompts().empty());  // she is not listed: the save says so, whatever it does with the run
}

// A crash zeroes the record of the student logged in (Alice, 1, or Eve,
// class 5, number 3) after the login; a save finds it damaged and its message
// offers the mend, which the teacher makes. The mend takes her record out of
// the list, and her run goes under her number, as her earlier results do,
// where nobody listed then holds it (and class), at the save after the mend
// or at the end, with a message that says so; in mode 2 she is listed again
// under it. Where a listed student holds it, the run is given up. A mend made
// before any save saw the damage tells itself by the list it kept.
TEST_F(StoringRecords, ARunIsFiledUnderTheNumberOfAStudentWhoseDamagedRecordAMendTookOut) {
    const std::string run1 = "K3990112112499010010010" "01", run2 = "K3990112112499020020020" "01";
    const std::string eve1 = "K3050312112499010010010" "01", eve2 = "K3050312112499020020020" "01";
    const std::string list = dir.filePath("STUDENTS.DAT").toStdString();
    const std::string aliceFiled =
        "The record of Alice in the student list " + list + " was found damaged, and has since been taken out of "
        "the list (as the mend of a damaged list does). Alice has been listed again under the same student number, "
        "1, and the results of this session are saved under it, with the earlier results of Alice.";
    const std::string eveFiled =
        "The record of Eve in the student list " + list + " was found damaged, and has since been taken out of the "
        "list (as the mend of a damaged list does). The results of this session are saved in the records file under "
        "the class and student number of Eve (class 5, number 3), with the earlier results kept under them, and are "
        "shown without a name until Eve is listed again under them. The school lists Eve again with the tool that "
        "writes the network student list: the name Eve, class 5, student number 3, and a password of its choosing. "
        "Give no other student that class and number: they would be shown these results as their own.";
    const std::string eveNotListedAgain =
        "The record of Eve in the student list " + list + " was found damaged, and has since been taken out of the "
        "list (as the mend of a damaged list does). The results of this session are saved under the class and student "
        "number of Eve (class 5, number 3), with the earlier results kept under them, and are shown without a name: "
        "since Eve was last seen in the list, another student may have been listed under that class and number, whose "
        "results may be saved under it too, so Eve should not be listed again under it with the school's tool, which "
        "would show them as Eve's.";
    const std::string eveNumberGiven =
        "Eve is no longer in the student list under the number used at login (class 5, number 3): the record of Eve "
        "in the list " + list + " was found damaged, and the list now gives that number to Dan, so the results cannot "
        "be filed under it.";
    // The save's message says first what the mend it offers costs the run.
    const std::string aliceKept =
        "The record of Alice may be one of the damaged records of the student list. If a mend takes it out, Alice "
        "is listed again under the same student number, 1, at the next save or when the program ends, and the "
        "results of this session are saved under it. A student added to the list before then may be given that "
        "number, which keeps them from being saved, and they are lost: to keep them, add no student until then."
        "\r\n\r\n";
    const std::string eveKept =
        "The record of Eve may be one of the damaged records of the student list. If a mend takes it out, the "
        "results of this session are saved under the class and student number of Eve (class 5, number 3) at the "
        "next save or when the program ends. A student whom the school lists under that class and number before "
        "then keeps them from being saved, and they are lost: to keep them, let the school give that class and "
        "number to nobody until then.\r\n\r\n";
    const std::string notSaved = std::string(kRecordNotSaved) + "\r\n\r\n";
    const std::string lost = std::string(kResultLost) + "\r\n\r\n";
    const std::string damage = "<the damaged list's message>";
    struct Case {
        const char* what;
        int mode;
        QByteArray atLogin;
        int crashAt, crashBytes;  // her record, or a field of it, zeroed after the login
        bool saveBeforeTheMend, saveAfterTheMend;
        QByteArray listedAfterTheMend;  // appended to the list then
        std::vector<std::string> atTheSaves, atTheEnd;
        std::string filed;  // RECORDS.DAT at the end
        QByteArray appendedBeforeTheMend = {};  // after the crash
    } cases[] = {
        {"mode 2, filed at the end", 2, listed("Cy", 2) + listed("Alice", 1), 25, 25, true, false, "",
         {notSaved + aliceKept + damage}, {aliceFiled}, run1},
        {"mode 2, filed at the next save", 2, listed("Alice", 1) + listed("Cy", 2), 0, 25, true, true, "",
         {notSaved + aliceKept + damage, aliceFiled}, {}, run1 + run2},
        // Another class's number 3 is no holder of hers.
        {"mode 3, filed at the end", 3, networkListed("Bo", 2, 5) + networkListed("Eve", 3, 5), 31, 31, true, false,
         networkListed("Dan", 3, 6), {notSaved + eveKept + damage}, {eveFiled}, eve1},
        // Only its password field: the save files her run, and the mend
        // takes her record out all the same, leaving the list empty.
        {"mode 3, her password field zeros", 3, networkListed("Eve", 3, 5, "ABC   "), 25, 6, true, true, "", {eveFiled},
         {}, eve1 + eve2},
        {"mode 3, her class and number given to another", 3,
         networkListed("Bo", 2, 5) + networkListed("Eve", 3, 5), 31, 31,
         true, false, networkListed("Dan", 3, 5), {notSaved + eveKept + damage}, {lost + eveNumberGiven}, ""},
        {"mode 2, mended before any save", 2, listed("Cy", 2) + listed("Alice", 1), 25, 25, false, true, "",
         {aliceFiled}, {}, run2},
        // An append cut short under her class and number, which a crash's
        // zero completes to a record whose password field is damaged: no
        // sign that she left, but a sign that someone may hold her number.
        {"mode 3, an append under her class and number cut short", 3,
         networkListed("Bo", 2, 5) + networkListed("Eve", 3, 5) + networkListed("Cy", 4, 5), 31, 31, false, true, "",
         {eveNotListedAgain}, {}, eve2,
         networkListed("Late", 3, 5).left(30) + '\0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.mode == 3)
            eveStartsASessionByClass();
        else
            aliceStartsASession();
        writeFile("STUDENTS.DAT", c.atLogin);
        NoteLoginPlace();
        const QByteArray zeros(c.crashBytes, '\0');
        writeFile("STUDENTS.DAT",
                  QByteArray(c.atLogin).replace(c.crashAt, c.crashBytes, zeros) + c.appendedBeforeTheMend);
        const platform::RecordFile students =
            c.mode == 3 ? networkStudentsFile(G.gDataPath) : studentsFile(G.gDataPath);
        std::vector<std::string> saves;
        if (c.saveBeforeTheMend) {
            StoreSessionRecord(kPracticeKind, 1, 1, 1);
            saves = prompts();
            platform::clearShownMessageBoxes();
        }
        const std::string said = students.readAll().message;
        EXPECT_NE(said.find("\"geometry --mend STUDENTS.DAT\""), std::string::npos) << said;
        if (c.mode == 2) {
            EXPECT_NE(said.find("Removing the damaged records loses nothing else"), std::string::npos) << said;
        }
        const platform::MendResult mended = students.mend();
        ASSERT_TRUE(mended.changed()) << mended.message;
        if (!c.listedAfterTheMend.isEmpty())
            writeFile("STUDENTS.DAT", fileBytes("STUDENTS.DAT") + c.listedAfterTheMend);
        if (c.saveAfterTheMend) {
            StoreSessionRecord(kPracticeKind, 2, 2, 2);
            for (const std::string& p : prompts()) saves.push_back(p);
            platform::clearShownMessageBoxes();
        }
        std::vector<std::string> expected = c.atTheSaves;
        for (std::string& e : expected)
            if (const auto at = e.find(damage); at != std::string::npos) e.replace(at, damage.size(), said);
        EXPECT_EQ(saves, expected);
        EXPECT_THROW(platform::endProgram(), platform::ProgramEnded);
        EXPECT_EQ(prompts(), c.atTheEnd);
        EXPECT_EQ(fileBytes().toStdString(), c.filed);
        // Filed in mode 2, she is listed again under her number.
        if (c.mode == 2 && !c.filed.empty()) {
            EXPECT_TRUE(fileBytes("STUDENTS.DAT").endsWith(listed("Alice", 1))) << fileBytes("STUDENTS.DAT").data();
        }
        G.gUnsavedRecords.clear();  // not left for the next case's end
    }
}

// After Eve's login another program overwrites her password field with
// bytes no password holds, and an append cut short lies after her record:
// the list the mend keeps cannot tell the records about the piece, hers
// among them. Her record stands there on the list's boundaries, damaged in
// its password field: the mend took it out, and her run is filed under her
// class and number (not "deleted or renamed").
TEST_F(StoringRecords, ARunIsFiledWhereTheListAMendKeptCannotTellTheRecordsAboutHers) {
    eveStartsASessionByClass();
    const QByteArray others =
        networkListed("S1", 1, 1) + networkListed("S3", 2, 2) + networkListed("S4", 3, 2, "XB    ");
    writeFile("STUDENTS.DAT", others + networkListed("Eve", 3, 5));
    NoteLoginPlace();
    writeFile("STUDENTS.DAT", others + networkListed("Eve", 3, 5, "  -%  ") + networkListed("Late", 1, 5).left(22));
    const platform::MendResult mended = networkStudentsFile(G.gDataPath).mend();
    ASSERT_TRUE(mended.changed()) << mended.message;
    ASSERT_EQ(fileBytes("STUDENTS.DAT"), others);
    platform::setLockWaitMilliseconds(100);
    StoreSessionRecord(kPracticeKind, 1, 1, 1);
    platform::setLockWaitMilliseconds(60000);
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_NE(prompts()[0].find("was found damaged, and has since been taken out of the list"), std::string::npos)
        << prompts()[0];
    EXPECT_EQ(fileBytes(), QByteArray("K3050312112499010010010" "01"));
}

// A list put back from a copy taken before she was added gives her number to
// another student, whose record a mend then takes out as damaged: results
// under that number may be the other student's. Her run is still filed under
// it, not lost, but she is not listed again under it, where she would be
// shown the other's results as her own. What tells is a list that a save read
// (damaged elsewhere), or one a mend kept: the other whole under her number,
// or damaged with a name nobody in the list she was seen in had. A damaged
// record of her own, or of a classmate she was seen beside, tells nothing of
// the kind: she is listed again. A piece that a write cut short left before
// the damaged record puts it off the list's own boundaries: its own bytes tell.
TEST_F(StoringRecords, HerRunIsFiledWithoutListingHerAgainWhereARestoredListGaveHerNumberToAnother) {
    const std::string run1 = "K3990112112499010010010" "01";
    const QByteArray zeros(25, '\0');
    auto numberOverwritten = [](QByteArray record) { return record.replace(21, 2, "A "); };
    const std::string list = dir.filePath("STUDENTS.DAT").toStdString();
    const std::string takenOut = "The record of Alice in the student list " + list + " was found damaged, and has "
                                 "since been taken out of the list (as the mend of a damaged list does). ";
    const std::string notListedAgain =
        takenOut + "The results of this session are saved under the student number of Alice (number 1), with the "
        "earlier results kept under it, and are shown without a name: since Alice was last seen in the list, another "
        "student may have been listed under that number, whose results may be saved under it too, so Alice is not "
        "listed again under it, which would show them as Alice's.";
    const std::string listedAgain = takenOut + "Alice has been listed again under the same student number, 1, and "
                                               "the results of this session are saved under it, with the earlier "
                                               "results of Alice.";
    const QByteArray aliceAndCy = listed("Alice", 1) + listed("Cy", 2);
    const QByteArray betweenCyAndDee = listed("Cy", 2) + listed("Alice", 1) + listed("Dee", 3);
    struct Case {
        const char* what;
        bool herRecordMendedOutFirst, saveReadsIt;
        QByteArray seen;          // the list at the login
        QByteArray after;         // the list after the login, mended
        QByteArray thenMended;    // and then this, mended too (none: nothing more)
        bool listed;              // she is listed again
    } cases[] = {
        {"a save read the restored list", false, true, aliceAndCy, listed("Bo", 1) + zeros + listed("Dee", 3),
         zeros + listed("Dee", 3), false},
        {"a mend kept the restored list", true, false, aliceAndCy, listed("Bo", 1) + zeros + listed("Dee", 3),
         zeros + listed("Dee", 3), false},
        {"a mend kept the restored list, the other's number damaged", false, false, aliceAndCy,
         numberOverwritten(listed("Bo", 1)) + listed("Cy", 2), {}, false},
        {"her own number damaged", false, false, aliceAndCy,
         numberOverwritten(listed("Alice", 1)) + listed("Cy", 2), {}, true},
        {"her record zeroed, her classmate's number damaged", false, false, aliceAndCy,
         zeros + numberOverwritten(listed("Cy", 2)), {}, true},
        {"a mend kept the restored list, the other's number damaged after a piece", false, false, betweenCyAndDee,
         "Ann" + listed("Cy", 2) + numberOverwritten(listed("Bo", 1)) + listed("Dee", 3), {}, false},
        {"her own number damaged after a piece", false, false, betweenCyAndDee,
         "Ann" + listed("Cy", 2) + numberOverwritten(listed("Alice", 1)) + listed("Dee", 3), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        aliceStartsASession();
        writeFile("STUDENTS.DAT", c.seen);
        NoteLoginPlace();
        const platform::RecordFile students = studentsFile(G.gDataPath);
        if (!c.saveReadsIt) aRecordWaits();
        if (c.herRecordMendedOutFirst) {
            writeFile("STUDENTS.DAT", zeros + listed("Cy", 2));
            ASSERT_TRUE(students.mend().changed());
        }
        writeFile("STUDENTS.DAT", c.after);
        if (c.saveReadsIt) {
            StoreSessionRecord(kPracticeKind, 1, 1, 1);
            ASSERT_EQ(fileBytes().size(), 0);
            platform::clearShownMessageBoxes();
        }
        ASSERT_TRUE(students.mend().changed());
        if (!c.thenMended.isEmpty()) {
            writeFile("STUDENTS.DAT", c.thenMended);
            ASSERT_TRUE(students.mend().changed());
        }
        const QByteArray mended = fileBytes("STUDENTS.DAT");
        EXPECT_THROW(platform::endProgram(), platform::ProgramEnded);
        EXPECT_EQ(prompts(), std::vector<std::string>{c.listed ? listedAgain : notListedAgain});
        EXPECT_EQ(fileBytes().toStdString(), run1);
        EXPECT_EQ(fileBytes("STUDENTS.DAT"), c.listed ? mended + listed("Alice", 1) : mended);
        G.gUnsavedRecords.clear();
    }
}

// Her own record is damaged and mended away before any save of hers saw the
// damage, or she leaves the list by a delete or a rename around a mend of
// another record. The file a mend keeps of the list tells which: where it
// holds her record damaged between the classmates she was seen between, her
// run is filed under her number at once (in mode 2 she is listed again under
// it); a delete or a rename is said as one, and its run given up at the end.
// With her record last, a mend that kept a copy, not the very file she was
// seen in, fits both (her record damaged, or the list without her and a
// damaged record added after it): the run is kept, and the end files it under
// her number, saying why. Nothing is ever filed under
// another student, nor is she listed twice when another copy of her session
// files first.
TEST_F(StoringRecords, AMendIsToldFromADeleteByTheListItKept) {
    using Events = std::function<void(int mode)>;
    enum Outcome { FiledAtTheSave, KeptThenFiledAtTheEnd, Gone, NumberGiven };
    auto network = [](const char* name, int number) {
        return QByteArray(name).leftJustified(21, ' ') + QByteArray::number(number).rightJustified(2, '0') + "05      ";
    };
    // Alice (1) or Eve (class 5, number 3) second of four, or last.
    auto atLogin = [&](int mode, bool herLast) {
        const QByteArray first = mode == 2 ? listed("Cy", 2) : network("Bo", 2);
        const QByteArray herself = mode == 2 ? listed("Alice", 1) : network("Eve", 3);
        const QByteArray others = mode == 2 ? listed("Dee", 3) + listed("Eli", 4) : network("Di", 4) + network("Fay", 6);
        return herLast ? first + others + herself : first + herself + others;
    };
    auto her = [](int mode) { return mode == 2 ? "Alice" : "Eve"; };
    auto first = [](int mode) { return mode == 2 ? "Cy" : "Bo"; };
    auto last = [](int mode) { return mode == 2 ? "Eli" : "Fay"; };
    auto students = [&](int mode) { return mode == 3 ? networkStudentsFile(G.gDataPath) : studentsFile(G.gDataPath); };
    // A crash's zeros over the record of that name, where it lies now.
    auto zero = [&](int mode, const char* name) {
        const int length = mode == 2 ? 25 : 31;
        QByteArray list = fileBytes("STUDENTS.DAT");
        for (int at = 0; at + length <= list.size(); at += length)
            if (list.mid(at, 21) == QByteArray(name).leftJustified(21, ' ')) list.replace(at, length, QByteArray(length, '\0'));
        writeFile("STUDENTS.DAT", list);
    };
    auto mend = [&](int mode) { ASSERT_TRUE(students(mode).mend().changed()); };
    // The roster's delete and rename (mode 2), or the school's tool writing
    // the list anew (mode 3).
    auto writeAnew = [&](const QByteArray& list) {
        QFile::remove(dir.filePath("STUDENTS.DAT"));
        writeFile("STUDENTS.DAT", list);
    };
    auto remove = [&](int mode, const char* name) {
        if (mode == 2) {
            const int number = QByteArray(name) == "Alice" ? 1 : QByteArray(name) == "Cy" ? 2 : 4;
            ASSERT_TRUE(FileDeleteStudentAndRecords({number, PadField(name, 21)}));
            return;
        }
        QByteArray list = fileBytes("STUDENTS.DAT");
        for (int at = 0; at + 31 <= list.size(); at += 31)
            if (list.mid(at, 21) == QByteArray(name).leftJustified(21, ' ')) {
                list.remove(at, 31);
                break;
            }
        writeAnew(list);
    };
    auto renameHer = [&](int mode) {
        if (mode == 2) {
            ASSERT_TRUE(FileEditStudent(ListedStudent{1, PadField("Alice", 21)}, "Alicia"));
            return;
        }
        writeAnew(fileBytes("STUDENTS.DAT").replace(network("Eve", 3), network("Evelyn", 3)));
    };
    // "Add a Student" gives her number, under which no results lie yet; the
    // school's tool appends a student under her class and number.
    auto addDan = [&](int mode) {
        if (mode == 2) {
            ASSERT_TRUE(FileAddStudent("Dan"));
            ASSERT_TRUE(fileBytes("STUDENTS.DAT").endsWith(listed("Dan", 1)));
            return;
        }
        writeFile("STUDENTS.DAT", fileBytes("STUDENTS.DAT") + network("Dan", 3));
    };
    struct Case {
        const char* what;
        Events events;
        Outcome outcome;
        bool keptAsACopy = false;    // the folder allows no second link: the mend copies the list
        bool anotherCopyFirst = false;  // her session on another copy files first
        bool herLast = false;
    } cases[] = {
        {"her record mended away", [&](int m) { zero(m, her(m)); mend(m); }, FiledAtTheSave},
        {"her record mended away, then a classmate deleted",
         [&](int m) { zero(m, her(m)); mend(m); remove(m, first(m)); }, FiledAtTheSave},
        {"her record mended away, her session on another copy filing first",
         [&](int m) { zero(m, her(m)); mend(m); }, FiledAtTheSave, false, true},
        {"a classmate's record mended away, then she is deleted",
         [&](int m) { zero(m, last(m)); mend(m); remove(m, her(m)); }, Gone},
        {"she is deleted, then a classmate's record mended away",
         [&](int m) { remove(m, her(m)); zero(m, last(m)); mend(m); }, Gone},
        {"she is renamed, then a classmate's record mended away",
         [&](int m) { renameHer(m); zero(m, last(m)); mend(m); }, Gone},
        // Her number then held by a student added after her: a record of his
        // that a crash zeroes is not hers.
        {"she is deleted, Dan added under her number, and his record mended away",
         [&](int m) { remove(m, her(m)); addDan(m); zero(m, "Dan"); mend(m); }, Gone},
        {"her record mended away, then Dan added under her number",
         [&](int m) { zero(m, her(m)); mend(m); addDan(m); }, NumberGiven},
        {"her record mended away, the list kept as a copy", [&](int m) { zero(m, her(m)); mend(m); }, FiledAtTheSave,
         true},
        {"her record, the last, mended away", [&](int m) { zero(m, her(m)); mend(m); }, FiledAtTheSave, false, false,
         true},
        {"her record, the last, mended away, the list kept as a copy", [&](int m) { zero(m, her(m)); mend(m); },
         KeptThenFiledAtTheEnd, true, false, true},
        // Her last, the very file she was seen in is the one that Dan's add
        // replaced.
        {"she is deleted, Dan added under her number, last, and his record mended away",
         [&](int m) { remove(m, her(m)); addDan(m); zero(m, "Dan"); mend(m); }, KeptThenFiledAtTheEnd, false, false,
         true},
    };
    const std::string list = dir.filePath("STUDENTS.DAT").toStdString();
    const std::string notSaved = std::string(kRecordNotSaved) + "\r\n\r\n";
    auto filed = [&](int mode) -> std::string {
        const std::string said = std::string("The record of ") + her(mode) + " in the student list " + list +
                                 " was found damaged, and has since been taken out of the list (as the mend of a "
                                 "damaged list does). ";
        if (mode == 2)
            return said + "Alice has been listed again under the same student number, 1, and the results of this "
                          "session are saved under it, with the earlier results of Alice.";
        return said + "The results of this session are saved in the records file under the class and student number "
                      "of Eve (class 5, number 3), with the earlier results kept under them, and are shown without a "
                      "name until Eve is listed again under them. The school lists Eve again with the tool that "
                      "writes the network student list: the name Eve, class 5, student number 3, and a password of "
                      "its choosing. Give no other student that class and number: they would be shown these "
                      "results as their own.";
    };
    auto gone = [&](int mode) {
        return std::string(her(mode)) + " is no longer in the student list under the number used at login: the "
                                        "student has been deleted or renamed since.";
    };
    auto given = [&](int mode) {
        return std::string(her(mode)) + " is no longer in the student list under the number used at login (" +
               (mode == 2 ? "number 1" : "class 5, number 3") + "): the record of " + her(mode) + " in the list " +
               list + " was found damaged and taken out by a mend, and the list now gives that number to Dan, so "
                      "the results cannot be filed under it.";
    };
    auto cannotTell = [&](int mode) -> std::string {
        if (mode == 2)
            return "Alice is no longer in the student list " + list + ", and nobody is listed under the number used "
                   "at login (number 1). The list has been mended since Alice was last seen in it, and the program "
                   "cannot tell whether the mend took out a damaged record of Alice or Alice was deleted before it. "
                   "The results are kept; when the program ends, Alice is listed again under that number and they "
                   "are saved under it. A student added to the list before then may be given that number, which "
                   "keeps them from being saved: to keep them, add no student until then.";
        return "Eve is no longer in the student list " + list + ", and nobody is listed under the class and number "
               "used at login (class 5, number 3). The list has been mended since Eve was last seen in it, and the "
               "program cannot tell whether the mend took out a damaged record of Eve or Eve was taken out of the "
               "list by the school before it. The results are kept, and are saved under that class and number when "
               "the program ends, unless the school lists Eve again under them before then. A student whom the "
               "school lists under that class and number before then keeps them from being saved: to keep them, let "
               "the school give that class and number to nobody else.";
    };
    auto filedUnsure = [&](int mode) -> std::string {
        if (mode == 2)
            return "Alice is no longer in the student list " + list + ", and nobody is listed under the number used "
                   "at login (number 1). The list has been mended since Alice was last seen in it, and the program "
                   "cannot tell whether the mend took out a damaged record of Alice or Alice was deleted before it. "
                   "So that the results of this session are not lost, Alice has been listed again under number 1, "
                   "and they are saved under it. If Alice was meant to leave the list, delete Alice again with "
                   "\"Delete a Student\" in the student roster, which erases these results with the student.";
        return "Eve is no longer in the student list " + list + ", and nobody is listed under the class and number "
               "used at login (class 5, number 3). The list has been mended since Eve was last seen in it, and the "
               "program cannot tell whether the mend took out a damaged record of Eve or Eve was taken out of the "
               "list by the school before it. So that the results of this session are not lost, they are saved in "
               "the records file under that class and number, and are shown without a name until Eve is listed "
               "under them again. If the mend took the record out, the school lists Eve again with the tool that "
               "writes the network student list: the name Eve, class 5, student number 3, and a password of its "
               "choosing. If the school took Eve out of the list, it should give that class and number to no other "
               "student: they would be shown these results as their own.";
    };
    for (const Case& c : cases)
        for (int mode : {2, 3}) {
            SCOPED_TRACE(std::string(c.what) + ", mode " + std::to_string(mode));
            if (mode == 3)
                eveStartsASessionByClass();
            else
                aliceStartsASession();
            for (const QString& name : QDir(dir.path()).entryList({"STUDENTS.DAT*"}, QDir::Files))
                QFile::remove(dir.filePath(name));
            writeFile("STUDENTS.DAT", atLogin(mode, c.herLast));
            NoteLoginPlace();
            const auto otherCopy = G.gPlaceInList;  // her session logged in on another copy too
            platform::setKeepByCopyForTests(c.keptAsACopy);
            c.events(mode);
            platform::setKeepByCopyForTests(false);
            const QByteArray listBefore = fileBytes("STUDENTS.DAT");
            const std::string run = mode == 2 ? "K3990112112499010010010" "01" : "K3050312112499010010010" "01";
            std::string filedRuns = run;
            if (c.anotherCopyFirst) {
                StoreSessionRecord(kPracticeKind, 1, 1, 1);
                EXPECT_EQ(prompts(), std::vector<std::string>{filed(mode)});
                platform::clearShownMessageBoxes();
                G.gPlaceInList = otherCopy;
                filedRuns += run;
            }
            StoreSessionRecord(kPracticeKind, 1, 1, 1);
            const std::vector<std::string> atTheSave = prompts();
            platform::clearShownMessageBoxes();
            EXPECT_THROW(platform::endProgram(), platform::ProgramEnded);
            const std::vector<std::string> atTheEnd = prompts();
            const bool filedSomewhere = c.outcome == FiledAtTheSave || c.outcome == KeptThenFiledAtTheEnd;
            switch (c.outcome) {
                case FiledAtTheSave:
                    // The second copy finds her listed again in mode 2; in
                    // mode 3 it files under her class and number too.
                    EXPECT_EQ(atTheSave, c.anotherCopyFirst && mode == 2 ? std::vector<std::string>{}
                                                                           : std::vector<std::string>{filed(mode)});
                    EXPECT_EQ(atTheEnd, std::vector<std::string>{});
                    break;
                case KeptThenFiledAtTheEnd:
                    EXPECT_EQ(atTheSave, std::vector<std::string>{notSaved + cannotTell(mode)});
                    EXPECT_EQ(atTheEnd, std::vector<std::string>{filedUnsure(mode)});
                    break;
                case Gone:
                    EXPECT_EQ(atTheSave, std::vector<std::string>{notSaved + gone(mode)});
                    EXPECT_EQ(atTheEnd, std::vector<std::string>{std::string(kResultLost) + "\r\n\r\n" + gone(mode)});
                    break;
                case NumberGiven:
                    EXPECT_EQ(atTheSave, std::vector<std::string>{notSaved + given(mode)});
                    EXPECT_EQ(atTheEnd, std::vector<std::string>{std::string(kResultLost) + "\r\n\r\n" + given(mode)});
                    break;
            }
            EXPECT_EQ(fileBytes().toStdString(), filedSomewhere ? filedRuns : "");
            // Listed again once, under her number, in mode 2 only; the school's
            // list is never written.
            const QByteArray relisted = mode == 2 && filedSomewhere ? listed("Alice", 1) : QByteArray();
            EXPECT_EQ(fileBytes("STUDENTS.DAT"), listBefore + relisted);
            G.gUnsavedRecords.clear();  // not left for the next case's end
        }
}

// The list keeps changing without Alice until half a second before the limit
// of a save or of the end; then another copy takes RECORDS.DAT's lock and the
// list shows her again. Neither starts waiting anew: at a save the looks
// after the lock is let go (the list without her again) end with its limit,
// and at the end the wait for the lock does, the record given up with the
// end's message.
TEST_F(StoringRecords, ASaveAndTheEndKeepTheirLimitWhenTheListShowsTheStudentJustBeforeIt) {
    using namespace std::chrono_literals;
    using Clock = std::chrono::steady_clock;
    const QByteArray others = listed("S2", 2) + listed("S3", 3);
    const std::string beingChanged =
        "The student list " + dir.filePath("STUDENTS.DAT").toStdString() +
        " was being changed by another program at that moment.";
    struct Case {
        const char* what;
        bool atTheEnd;  // else at a save
        bool lockHeldPastTheLimit;  // else let go a moment later, the list without Alice again
        std::string message;
    } cases[] = {
        {"a save, the lock let go", false, false, std::string(kRecordNotSaved) + "\r\n\r\n" + beingChanged},
        {"the end, the lock held past its limit", true, true,
         std::string(kResultLost) + "\r\n\r\n" +
             "Another program, or another copy of this one, kept RECORDS.DAT in use for longer than the program can "
             "wait as it ends."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        aliceStartsASession();
        writeFile("STUDENTS.DAT", others + listed("Alice", 1));
        if (c.atTheEnd) aRecordWaits();
        writeFile("STUDENTS.DAT", others);
        const ListWrittenInPlace file(dir.filePath("STUDENTS.DAT"), 0);
        const auto limit = 3 * (c.atTheEnd ? kUnchangedAtTheEnd : kUnchangedAtASave);
        std::atomic<bool> done = false;
        const auto start = Clock::now();
        std::thread otherCopy([&] {
            auto changeWithoutAlice = [&](Clock::time_point until) {
                while (!done && Clock::now() < until) {
                    file.truncate();
                    file.put(others, 0);
                    std::this_thread::sleep_for(20ms);
                }
            };
            changeWithoutAlice(start + limit - 500ms);
            const int held = holdRecordsFile();
            file.put(others + listed("Alice", 1), 0);
            if (c.lockHeldPastTheLimit) {
                while (!done && Clock::now() < start + limit + 5s) std::this_thread::sleep_for(10ms);
            } else {
                std::this_thread::sleep_for(300ms);
                file.truncate();
                file.put(others, 0);
            }
            ::close(held);
            changeWithoutAlice(start + limit + 10s);
        });
        if (c.atTheEnd)
            EXPECT_THROW(platform::endProgram(), platform::ProgramEnded);
        else
            StoreSessionRecord(kPracticeKind, 1, 1, 1);
        const auto took = Clock::now() - start;
        done = true;
        otherCopy.join();
        // A wait started anew once the lock was taken or let go, half a
        // second before the limit or less, would end a whole limit later.
        EXPECT_LT(took, 2 * limit - 1s) << std::chrono::duration<double>(took).count() << " s";
        EXPECT_EQ(prompts(), std::vector<std::string>{c.message});
        EXPECT_EQ(fileBytes(), QByteArray());
        G.gUnsavedRecords.clear();  // not left for the next case's end
    }
}

// Another program truncates the list and writes it again without rest,
// record by record, Alice last: the saves and the end each keep their limit,
// and every record is filed or said to be lost.
TEST_F(StoringRecords, SavesAndTheEndKeepTheirLimitWhileTheListIsRewrittenWithoutRest) {
    using namespace std::chrono_literals;
    using Clock = std::chrono::steady_clock;
    QByteArray list;
    for (int n = 2; n <= 80; ++n) list += listed(("S" + std::to_string(n)).c_str(), n);
    list += listed("Alice", 1);
    aliceStartsASession();
    writeFile("STUDENTS.DAT", list);
    const ListWrittenInPlace file(dir.filePath("STUDENTS.DAT"), 0);
    std::atomic<bool> stop = false;
    std::thread writer([&] {
        while (!stop) {
            file.truncate();
            for (int at = 0; at < list.size(); at += 25) file.put(list.mid(at, 25), at);
        }
    });
    constexpr int kSaves = 6;
    for (int run = 0; run < kSaves; ++run) {
        const auto start = Clock::now();
        StoreSessionRecord(kPracticeKind, 1, 1, 1);
        const auto took = Clock::now() - start;
        EXPECT_LT(took, 3 * kUnchangedAtASave + 1500ms) << std::chrono::duration<double>(took).count() << " s";
    }
    const auto saved = fileBytes().size() / 25;
    const auto waiting = G.gUnsavedRecords.size();
    platform::clearShownMessageBoxes();
    const auto start = Clock::now();
    EXPECT_THROW(platform::endProgram(), platform::ProgramEnded);
    const auto took = Clock::now() - start;
    stop = true;
    writer.join();
    EXPECT_EQ(saved + waiting, kSaves);
    if (waiting > 0) {
        EXPECT_LT(took, 3 * kUnchangedAtTheEnd + 1500ms) << std::chrono::duration<double>(took).count() << " s";
    }
    const auto filed = fileBytes().size() / 25;
    if (filed == kSaves) {
        EXPECT_TRUE(prompts().empty()) << prompts().front();
    } else {
        ASSERT_EQ(prompts().size(), 1u);
        EXPECT_EQ(prompts()[0].rfind(kSaves - filed == 1 ? kResultLost : kResultsLost, 0), 0u) << prompts()[0];
    }
}

// Another copy holds RECORDS.DAT while a tool starts writing the list again
// in place, truncated, record by record, Alice last, and lets it go as the
// rewrite starts: the save that waited for the lock reads the list half
// written. Read again while it keeps changing, it shows her a moment later,
// and every record is filed, at a save and at the end, without a word.
TEST_F(StoringRecords, ASaveThatWaitedForTheLockReadsAListBeingWrittenAgainUntilItShowsTheStudent) {
    using namespace std::chrono_literals;
    QByteArray list;
    for (int n = 2; n <= 8; ++n) list += listed(("S" + std::to_string(n)).c_str(), n);
    list += listed("Alice", 1);
    aliceStartsASession();
    writeFile("STUDENTS.DAT", list);
    writeFile("RECORDS.DAT", "");
    const ListWrittenInPlace file(dir.filePath("STUDENTS.DAT"), 0);
    std::atomic<bool> stop = false;
    std::thread otherCopy([&] {
        while (!stop) {
            const int held = holdRecordsFile();
            std::this_thread::sleep_for(100ms);
            file.truncate();
            file.put(list.left(25), 0);
            ::close(held);
            for (int at = 25; at < list.size(); at += 25) {
                std::this_thread::sleep_for(1ms);
                file.put(list.mid(at, 25), at);
            }
        }
    });
    constexpr int kSaves = 4;
    for (int run = 0; run < kSaves; ++run) StoreSessionRecord(kPracticeKind, 1, 1, 1);
    EXPECT_TRUE(prompts().empty()) << prompts().front();
    EXPECT_EQ(fileBytes().size(), kSaves * 25);
    aRecordWaits();
    EXPECT_THROW(platform::endProgram(), platform::ProgramEnded);
    stop = true;
    otherCopy.join();
    EXPECT_TRUE(prompts().empty()) << prompts().front();
    EXPECT_EQ(fileBytes().size(), (kSaves + 1) * 25);
}

// Another program (flock(1)) holds RECORDS.DAT as Eve ends a practice run in
// mode 3: the save waits for the lock, in the kernel's queue, while the form
// keeps painting and a notice names the file, and the record is filed as
// soon as the lock goes. A close box pressed meanwhile waits for the wait:
// the lesson form refuses it as ever, another window closes once it is over.
// The other program lets go once the wait has shown all that.
TEST_F(StoringRecords, AWaitForAnotherProgramsLockKeepsTheWindowsAnsweringAndSaysWhatItWaitsFor) {
    eveStartsASessionByClass();
    listLoggedInStudent();
    writeFile("RECORDS.DAT", "");
    platform::setLockWaitMilliseconds(60000);
    const QString records = dir.filePath("RECORDS.DAT");
    testsupport::LockHeldElsewhere holder(records);
    ASSERT_TRUE(holder.holds());

    QWidget other;  // a window that takes a close
    other.setWindowTitle("other");
    other.show();
    bool pressed = false, looked = false, closedMidWait = false, lessonFormShownMidWait = false;
    bool queuedAtTheEnd = false;
    int paintsBefore = 0;
    std::unique_ptr<WaitWatch> watch;
    overrideLessonProcedure(5, [&] {
        G.gPracticeAttempted = 3;
        G.gPracticeCorrect = 2;
        watch = std::make_unique<WaitWatch>([&](const WaitWatch& w) {
            if (!holder.holds()) return;
            if (!pressed) {
                if (!testsupport::lockAwaited(records)) return;  // the save has not asked for the lock yet
                pressed = true;
                paintsBefore = w.paints();
                testsupport::pressCloseBox(&frmKW());
                testsupport::pressCloseBox(&other);
                return;
            }
            if (!looked) {
                looked = true;
                closedMidWait = !other.isVisible();
                lessonFormShownMidWait = frmKW().isVisible();
            }
            // The form painted again and again while the save waited, and the notice is up.
            if (w.paints() - paintsBefore < 20 || w.notices().empty()) return;
            queuedAtTheEnd = testsupport::lockAwaited(records);
            holder.letGo();
        });
        watch->watchPaints(&frmKW());
    });
    FrmPracticeMenu& practice = frmPracticeMenu();
    practice.show();
    practice.chkProblem[5]->click();
    practice.cmdDoProblem->click();
    ASSERT_TRUE(watch);
    EXPECT_TRUE(pressed) << "the save took no events while it waited for the lock";
    EXPECT_FALSE(holder.holds()) << "the save did not wait for the other program to let go";
    EXPECT_TRUE(queuedAtTheEnd) << "the save was not waiting in the kernel's queue when the lock went";
    EXPECT_EQ(fileBytes(), QByteArray("K3050312112499050030020" "01"));
    EXPECT_TRUE(G.gUnsavedRecords.empty());
    EXPECT_EQ(prompts(), std::vector<std::string>{});
    EXPECT_GE(watch->paints() - paintsBefore, 20);
    EXPECT_EQ(watch->notices(), std::vector<std::string>{
                                    "Waiting for RECORDS.DAT, which another program, or another copy of this one, is "
                                    "using..."});
    EXPECT_TRUE(lessonFormShownMidWait);
    EXPECT_FALSE(closedMidWait);
    EXPECT_TRUE(practice.isVisible());
    watch.reset();
    // The close box pressed during the wait reaches the other window now.
    EXPECT_TRUE(other.isVisible());
    QCoreApplication::processEvents();
    EXPECT_FALSE(other.isVisible());
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), "waitingNotice");
    practice.hide();
    clearLessonOverrides();
}

// The program ends (the practice menu's close box) while another copy holds
// RECORDS.DAT with a record waiting, and the student, impatient, presses the
// close box again during the end's wait: the end goes on as ever, the record
// filed when the lock goes in time, else said lost. The other copy lets go,
// where it does, once the close has been pressed during the wait and the
// notice has been shown.
TEST_F(StoringRecords, AClosePressedDuringTheEndsWaitForALockLeavesTheEndAsItIs) {
    struct Case {
        const char* what;
        bool letGo;  // else held past the end's limit
    } cases[] = {{"the lock goes in time", true}, {"the lock held past the wait", false}};
    const QString records = dir.filePath("RECORDS.DAT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        aliceStartsASession();
        listLoggedInStudent();
        aRecordWaits();
        // Held past it, the end's limit, shortened: the end gives up then.
        platform::setLockWaitMilliseconds(c.letGo ? 60000 : 4000);
        int held = holdRecordsFile();
        FrmPracticeMenu& practice = frmPracticeMenu();
        practice.show();
        bool pressed = false, letGoInWait = false;
        WaitWatch watch([&](const WaitWatch& w) {
            if (!pressed) {
                if (!testsupport::lockAwaited(records)) return;  // the end has not asked for the lock yet
                pressed = true;
                testsupport::pressCloseBox(&practice);
                return;
            }
            if (c.letGo && held >= 0 && !w.notices().empty()) {
                ::close(std::exchange(held, -1));
                letGoInWait = true;
            }
        });
        EXPECT_THROW(platform::endProgram(), platform::ProgramEnded);
        if (held >= 0) ::close(held);
        platform::setLockWaitMilliseconds(60000);
        EXPECT_TRUE(pressed) << "the end took no events while it waited for the lock";
        EXPECT_EQ(letGoInWait, c.letGo);
        EXPECT_EQ(watch.notices().size(), 1u);
        if (c.letGo) {
            EXPECT_EQ(prompts(), std::vector<std::string>{});
            EXPECT_EQ(fileBytes(), QByteArray("K3990112112499010010010" "01"));
        } else {
            EXPECT_EQ(prompts(),
                      std::vector<std::string>{std::string(kResultLost) + "\r\n\r\n" + kRecordsHeldAtTheEnd});
            EXPECT_EQ(fileBytes(), QByteArray());
        }
        // The program has ended: the close box pressed meanwhile has nothing left to do.
        practice.hide();
        QCoreApplication::processEvents();
    }
}

// Two copies appending at once: every record arrives whole.
TEST_F(StoringRecords, TwoProcessesAppendingAtOnceLoseNoRecord) {
    const QString self = QCoreApplication::applicationFilePath();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("GEOMETRY_APPEND_DIR", dir.path());
    QProcess a, b;
    const char* students[] = {"01", "02"};
    int k = 0;
    for (QProcess* p : {&a, &b}) {
        env.insert("GEOMETRY_APPEND_STUDENT", students[k++]);
        p->setProcessEnvironment(env);
        p->start(self, {"--gtest_filter=AppendWorker.*", "--gtest_also_run_disabled_tests"});
    }
    ASSERT_TRUE(a.waitForFinished(60000));
    ASSERT_TRUE(b.waitForFinished(60000));
    const QByteArray bytes = fileBytes();
    ASSERT_EQ(bytes.size(), 2 * 200 * 25);
    int fromA = 0, fromB = 0;
    for (int i = 0; i < bytes.size(); i += 25) {
        const QByteArray r = bytes.mid(i, 25);
        EXPECT_TRUE(r.startsWith("K30")) << r.constData();
        fromA += r.mid(4, 2) == "01";
        fromB += r.mid(4, 2) == "02";
    }
    EXPECT_EQ(fromA, 200);
    EXPECT_EQ(fromB, 200);
}

TEST(AppendWorker, DISABLED_Appends200Records) {
    const QByteArray folder = qgetenv("GEOMETRY_APPEND_DIR");
    if (folder.isEmpty()) GTEST_SKIP();
    resetProgramState();
    G.gDataPath = folder.toStdString() + "/";
    const std::string student = qgetenv("GEOMETRY_APPEND_STUDENT").toStdString();
    for (int i = 0; i < 200; ++i) AppendRecordToFile("K300" + student + "121124990101001001");
}

}  // namespace
