// The data-file commands as a teacher or an administrator runs them: the
// installed program started as a process, with no display, its geometry.ini
// beside it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/testsupport/TestSupport.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

std::string padded(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

// Records as the school's files hold them.
std::string student(const std::string& name, int number) {  // stand-alone list
    return padded(name, 21) + padded(std::to_string(number), 2) + "99";
}
std::string networkStudent(const std::string& name, int number, int classNumber, const std::string& password = "") {
    return padded(name, 21) + padded(std::to_string(number), 2) + padded(std::to_string(classNumber), 2) +
           padded(password, 6);
}
std::string classRecord(const std::string& name, int number) { return padded(name, 30) + padded(std::to_string(number), 2); }
std::string result(int student, int type, int minutes = 4) {
    char text[32];
    std::snprintf(text, sizeof text, "K399%02d121426990%d008006%03d", student % 100, type % 10, minutes % 1000);
    return text;
}
std::string zeros(size_t n) { return std::string(n, '\0'); }
std::string repeated(const std::function<std::string(int)>& make, int count) {
    std::string all;
    for (int i = 1; i <= count; ++i) all += make(i);
    return all;
}

bool isRoot() { return ::geteuid() == 0; }

std::string readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll().toStdString();
}
void writeFile(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The command that a report gives in quotes just before `follows`.
std::string commandIn(const std::string& report, const std::string& follows) {
    const size_t end = report.find("\" " + follows);
    const size_t start = end == std::string::npos || end == 0 ? std::string::npos : report.rfind('"', end - 1);
    return start == std::string::npos ? "<none>" : report.substr(start + 1, end - start - 1);
}

struct Ran {
    int status = -1;
    std::string out, err;
};

class DataFileCommands : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // One copy of the program for the suite; each school links to it.
        installed = new QTemporaryDir;
        ::chmod(installed->path().toLocal8Bit().constData(), 0755);
        const QString copy = installed->filePath("geometry");
        ASSERT_TRUE(QFile::copy(GEOMETRY_PROGRAM, copy));
        QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ExeOther | QFileDevice::ReadOther);
    }
    static void TearDownTestSuite() {
        delete installed;
        installed = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(school.isValid());
        ::chmod(school.path().toLocal8Bit().constData(), 0755);
    }

    // The program in school/program, its data folder school/program (mode 2)
    // or school (mode 3).
    void install(int mode) {
        mode_ = mode;
        QDir(school.path()).mkpath("program");
        const QString program = school.filePath("program/geometry");
        QFile::remove(program);
        if (::link(installed->filePath("geometry").toLocal8Bit().constData(), program.toLocal8Bit().constData()) != 0) {
            ASSERT_TRUE(QFile::copy(installed->filePath("geometry"), program));
        }
        QFile ini(school.filePath("program/geometry.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QByteArray("[Geometry]\nRecordMode=") + QByteArray::number(mode) + "\n");
    }
    QString dataFolder() const { return mode_ == 3 ? school.path() : school.filePath("program"); }
    QString at(const std::string& name) const { return dataFolder() + "/" + QString::fromStdString(name); }

    void write(const std::string& name, const std::string& bytes) {
        QFile f(at(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    void append(const std::string& name, const std::string& bytes) {  // as `cat >>` does
        QFile f(at(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    std::string bytes(const std::string& name) const {
        QFile f(at(name));
        if (!f.open(QIODevice::ReadOnly)) return "<missing>";
        return f.readAll().toStdString();
    }
    struct stat statOf(const std::string& name) const {
        struct stat st {};
        ::lstat(at(name).toLocal8Bit().constData(), &st);
        return st;
    }
    // The files that mends and restores kept of the data file `name`.
    QStringList keptFiles(const std::string& name) const {
        return QDir(dataFolder())
            .entryList({QString::fromStdString(name) + ".before-*"}, QDir::Files | QDir::System, QDir::Name);
    }
    QStringList everything() const {
        QStringList all;
        for (const QString& folder : {school.path(), school.filePath("program")})
            for (const QString& entry : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
                all << folder + "/" + entry;
        return all;
    }

    // The program started as a user starts it from a terminal without a
    // display; `asUser`, when root runs the tests, is another user's id.
    static QProcessEnvironment withoutDisplay() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(display);
        return env;
    }
    void start(QProcess& process, const QStringList& args, uid_t asUser = 0, const QString& workingFolder = {}) const {
        process.setProcessEnvironment(withoutDisplay());
        if (!workingFolder.isEmpty()) process.setWorkingDirectory(workingFolder);
        if (asUser != 0)
            process.setChildProcessModifier([asUser] {
                ::setgroups(0, nullptr);
                if (::setgid(asUser) != 0 || ::setuid(asUser) != 0) ::_exit(126);
            });
        process.start(school.filePath("program/geometry"), args);
    }
    // What the program started said, once it ends (within a minute).
    static Ran finish(QProcess& process) {
        Ran ran;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            ran.err = "did not finish";
            return ran;
        }
        ran.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        ran.out = process.readAllStandardOutput().toStdString();
        ran.err = process.readAllStandardError().toStdString();
        return ran;
    }
    Ran run(const QStringList& args, uid_t asUser = 0, const QString& workingFolder = {}) const {
        QProcess process;
        start(process, args, asUser, workingFolder);
        return finish(process);
    }
    Ran mend(const std::string& file) const { return run({"--mend", QString::fromStdString(file)}); }
    // A command copied from a report and run by the shell in `workingFolder`.
    static Ran runCopied(const std::string& command, const QString& workingFolder) {
        QProcess process;
        process.setProcessEnvironment(withoutDisplay());
        process.setWorkingDirectory(workingFolder);
        process.start("/bin/sh", {"-c", QString::fromStdString(command)});
        return finish(process);
    }

    static inline QTemporaryDir* installed = nullptr;
    QTemporaryDir school;
    int mode_ = 2;
};

std::string said(const Ran& ran) { return ran.out + ran.err; }

// The mend of each kind of damage, in each file it can meet. Run twice, at
// once: the second run finds the file whole and changes nothing.
struct MendCase {
    const char* what;
    int mode;
    const char* file;  // as the teacher types it
    std::string before, after;
    int status;
    const char* says;
};

const std::string kResults5 = repeated([](int i) { return result(i, i); }, 5);
const std::string kStudents3 = student("Ann", 1) + student("Bo", 2) + student("Cy", 3);
const std::string kNetwork3 =
    networkStudent("Ann", 1, 5) + networkStudent("Bo", 2, 5, "SRTU") + networkStudent("Cy", 3, 6);

std::vector<MendCase> mendCases() {
    const std::string r = kResults5;
    std::string kOverwritten = student("Ann", 1) + student("Bo", 2) + student("Cy", 3);
    kOverwritten[3] = '\x07';
    kOverwritten.replace(50, 8, "\x1B#\x1B#\x1B#\x1B#");
    auto kClasses = [](int count) {
        return repeated([](int i) { return classRecord("Class " + std::to_string(i), i); }, count);
    };
    auto rec = [&](int k) { return r.substr(static_cast<size_t>(k - 1) * 25, 25); };
    const std::string fullNetwork =
        repeated([](int i) { return networkStudent("S" + std::to_string(i), i % 99 + 1, i / 99 + 1); }, 99 * 99);
    return {
        {"a damaged record", 2, "RECORDS.DAT", rec(1) + zeros(25) + rec(3) + rec(4) + rec(5),
         rec(1) + rec(3) + rec(4) + rec(5), 0, "the damaged record 2 (1 record, 25 bytes)"},
        {"several runs", 3, "RECORDS.DAT", rec(1) + zeros(25) + rec(2) + zeros(50) + rec(3),
         rec(1) + rec(2) + rec(3), 0, "records 2 and 4 to 5 (3 records, 75 bytes)"},
        {"a crash's tail on the records", 3, "records.dat", r + zeros(4096), r, 0,
         "records 6 to 168 (163 records, 4075 bytes) and a piece of 21 bytes"},
        {"a crash's tail on the stand-alone list", 2, "STUDENTS.DAT", kStudents3 + zeros(4096), kStudents3, 0,
         "records 4 to 166"},
        {"zeros past the stand-alone list's cap", 2, "Students.Dat", kStudents3 + zeros(36864), kStudents3, 0,
         "records 4 to 1477 (1474 records, 36850 bytes) and a piece of 14 bytes"},
        {"zeros past the class list's cap", 3, "CLASSES.DAT",
         classRecord("Five", 5) + classRecord("Six", 6) + zeros(36864), classRecord("Five", 5) + classRecord("Six", 6),
         0, "records 3 to 1154"},
        {"a crash's tail on the network list", 3, "STUDENTS.DAT", kNetwork3 + zeros(4096), kNetwork3, 0,
         "records 4 to 135"},
        {"zeros past the network list's cap", 3, "STUDENTS.DAT", fullNetwork + zeros(4096), fullNetwork, 0,
         "records 9802 to 9933"},
        {"a piece after the damage", 2, "RECORDS.DAT", rec(1) + zeros(25) + rec(3) + "K30101", rec(1) + rec(3), 0,
         "the damaged record 2 (1 record, 25 bytes) and a piece of 6 bytes after the last whole record"},
        {"a piece alone", 3, "STUDENTS.DAT", kNetwork3 + "Dee       ", kNetwork3, 0,
         "took out a piece of 10 bytes after the last whole record"},
        // Another program's files under a data file's name: no mend empties them.
        {"another program's text as the student list", 2, "STUDENTS.DAT",
         "name,number,class\nAnn Lee,1,5\nBob Ray,2,5\nCy,3,5\nDee Fox,4,5\n",
         "name,number,class\nAnn Lee,1,5\nBob Ray,2,5\nCy,3,5\nDee Fox,4,5\n",
         1, "it does not seem to be a data file of this program"},
        {"another program's bytes as the records", 3, "RECORDS.DAT", std::string(300, '\xA5'), std::string(300, '\xA5'),
         1, "it does not seem to be a data file of this program"},
        // A piece of a network student's record, whose class a stand-alone
        // list never has, is no stand-alone student.
        {"only a piece of a student's record", 3, "STUDENTS.DAT", kNetwork3.substr(0, 27), "", 0,
         "took out a piece of 27 bytes after the last whole record"},
        // A student of this list with a piece that would end it as the other
        // mode's, without damage: which it is cannot be told, and the mend
        // leaves it as it is.
        {"a student and a piece that reads as a password", 2, "STUDENTS.DAT", student("Ann", 1) + "RST   ",
         student("Ann", 1) + "RST   ", 1, "it seems to be the network student list of record-keeping mode 3"},
        {"a password field that a crash zeroed", 3, "STUDENTS.DAT",
         networkStudent("Ann", 1, 5) + padded("Bo", 21) + "2 5 " + zeros(6) + networkStudent("Cy", 3, 6),
         networkStudent("Ann", 1, 5) + networkStudent("Cy", 3, 6), 0, "the damaged record 2"},
        {"an intact record past the cap", 2, "STUDENTS.DAT",
         repeated([](int i) { return student("S" + std::to_string(i), i); }, 100),
         repeated([](int i) { return student("S" + std::to_string(i), i); }, 100), 1,
         "record 100 lies past the 99 records such a file may hold and is not damaged"},
        {"an intact record past the cap behind damage", 3, "CLASSES.DAT",
         repeated([](int i) { return classRecord("C", i); }, 98) + zeros(32) + classRecord("C", 99),
         repeated([](int i) { return classRecord("C", i); }, 98) + zeros(32) + classRecord("C", 99), 1,
         "record 100 lies past the 99 records"},
        {"the one intact record kept", 2, "RECORDS.DAT", zeros(25) + rec(1), rec(1), 0,
         "took out the damaged record 1 (1 record, 25 bytes); its intact record is kept as it was."},
        {"nothing intact", 3, "RECORDS.DAT", zeros(50), "", 0,
         "took out the damaged records 1 to 2 (2 records, 50 bytes); it held no intact record."},
        // The school's list with a few bytes overwritten, none of them
        // zeros: its intact student stays, the damage goes.
        {"a list with overwritten bytes", 2, "STUDENTS.DAT", kOverwritten, student("Bo", 2), 0,
         "the damaged records 1 and 3 (2 records, 50 bytes)"},
        // A list of one student, of the other mode's layout or followed by a
        // crash's zeros: refused by the mode whose list it is not, mended by
        // the one whose list it is.
        {"a stand-alone student in mode 3", 3, "STUDENTS.DAT", student("Ann", 1), student("Ann", 1), 1,
         "it seems to be the stand-alone student list of record-keeping mode 2"},
        {"a stand-alone student and a crash's zeros in mode 3", 3, "STUDENTS.DAT", student("Ann", 1) + zeros(25),
         student("Ann", 1) + zeros(25), 1, "it seems to be the stand-alone student list of record-keeping mode 2"},
        {"five stand-alone students, four zeroed, in mode 3", 3, "STUDENTS.DAT", student("Ann", 1) + zeros(100),
         student("Ann", 1) + zeros(100), 1, "it seems to be the stand-alone student list of record-keeping mode 2"},
        {"a stand-alone student and a crash's zeros in mode 2", 2, "STUDENTS.DAT", student("Ann", 1) + zeros(25),
         student("Ann", 1), 0, "the damaged record 2"},
        {"a network student in mode 2", 2, "STUDENTS.DAT", networkStudent("Ann", 1, 5), networkStudent("Ann", 1, 5),
         1, "it seems to be the network student list of record-keeping mode 3"},
        {"a network student and zeroed records in mode 2", 2, "STUDENTS.DAT", networkStudent("Ann", 1, 5) + zeros(62),
         networkStudent("Ann", 1, 5) + zeros(62), 1, "it seems to be the network student list of record-keeping mode 3"},
        {"a network student and zeroed records in mode 3", 3, "STUDENTS.DAT", networkStudent("Ann", 1, 5) + zeros(62),
         networkStudent("Ann", 1, 5), 0, "the damaged records 2 to 3"},
        // Another of the program's files under the student list's name.
        {"a class list as the network list", 3, "STUDENTS.DAT", kClasses(1), kClasses(1), 1,
         "it seems to be the class list of record-keeping mode 3"},
        {"thirty classes as the network list", 3, "STUDENTS.DAT", kClasses(30), kClasses(30), 1,
         "it seems to be the class list of record-keeping mode 3"},
        {"ninety-nine classes as the network list", 3, "STUDENTS.DAT", kClasses(99), kClasses(99), 1,
         "it seems to be the class list of record-keeping mode 3"},
        {"a class list as the stand-alone list", 2, "STUDENTS.DAT", kClasses(12), kClasses(12), 1,
         "it seems to be the class list of record-keeping mode 3"},
        {"results as the class list", 3, "CLASSES.DAT", r, r, 1, "it seems to be a results file"},
        // A write cut short, whole records appended after it: the piece goes
        // where it lies, every whole record stays on its own boundary.
        {"a piece between network students", 3, "STUDENTS.DAT",
         kNetwork3 + networkStudent("Dee", 4, 6) + "Eve       " + networkStudent("Fay", 6, 6) +
             networkStudent("Gus", 7, 6),
         kNetwork3 + networkStudent("Dee", 4, 6) + networkStudent("Fay", 6, 6) + networkStudent("Gus", 7, 6), 0,
         "a piece of 10 bytes between records 4 and 5 (bytes 125 to 134)"},
        {"a piece between stand-alone students", 2, "STUDENTS.DAT",
         student("Ann", 1) + student("Bo", 2) + "Cy    " + student("Dee", 4) + student("Eve", 5) + student("Fay", 6),
         student("Ann", 1) + student("Bo", 2) + student("Dee", 4) + student("Eve", 5) + student("Fay", 6), 0,
         "a piece of 6 bytes between records 2 and 3 (bytes 51 to 56)"},
        {"a piece between results", 2, "RECORDS.DAT",
         r.substr(0, 75) + result(9, 9).substr(0, 10) + r.substr(75) + result(6, 6) + result(7, 7),
         r + result(6, 6) + result(7, 7), 0, "a piece of 10 bytes between records 3 and 4 (bytes 76 to 85)"},
        {"a whole file", 2, "RECORDS.DAT", r, r, 0, "is whole (5 intact records): nothing needed mending"},
        {"an empty file", 3, "RECORDS.DAT", "", "", 0, "is whole (0 intact records)"},
    };
}

TEST_F(DataFileCommands, AMendTakesOutTheDamageAndKeepsEveryIntactRecordAndASecondChangesNothing) {
    for (const MendCase& c : mendCases()) {
        SCOPED_TRACE(c.what);
        install(c.mode);
        const std::string name = QFileInfo(c.file).fileName().toUpper().toStdString();
        write(name, c.before);
        ::chmod(at(name).toLocal8Bit().constData(), 0640);
        const ino_t before = statOf(name).st_ino;
        const Ran first = mend(c.file);
        EXPECT_EQ(first.status, c.status) << said(first);
        EXPECT_NE(said(first).find(c.says), std::string::npos) << said(first);
        if (c.status != 0) {
            EXPECT_NE(first.err.find("The file is as it was."), std::string::npos) << said(first);
        }
        EXPECT_TRUE(bytes(name) == c.after) << "left " << bytes(name).size() << " bytes";
        // Only a file that changed is written anew, with its permissions.
        EXPECT_EQ(statOf(name).st_ino == before, c.before == c.after);
        EXPECT_EQ(statOf(name).st_mode & 07777, 0640u);
        // ... and the file as it was is kept beside it: the same file, a
        // second name of it.
        const QStringList kept = keptFiles(name);
        ASSERT_EQ(kept.size(), c.before == c.after ? 0 : 1) << kept.join(" ").toStdString();
        if (!kept.empty()) {
            EXPECT_TRUE(bytes(kept.front().toStdString()) == c.before);
            EXPECT_EQ(statOf(kept.front().toStdString()).st_ino, before);
            EXPECT_NE(first.out.find("The file as it was before this mend is kept as " +
                                     at(kept.front().toStdString()).toStdString()),
                      std::string::npos)
                << said(first);
        }

        const Ran second = mend(c.file);
        EXPECT_EQ(second.status, c.status) << said(second);
        EXPECT_TRUE(bytes(name) == c.after);
        if (c.status == 0) {
            EXPECT_NE(second.out.find("nothing needed mending"), std::string::npos) << said(second);
            const Ran checked = run({"--check"});
            EXPECT_EQ(checked.status, 0) << said(checked);
        }
        EXPECT_EQ(keptFiles(name), kept);  // a second mend keeps nothing more
        QFile::remove(at(name));
        for (const QString& k : kept) QFile::remove(at(k.toStdString()));
    }
}

// What a mend takes out is never lost: the file as it was lies beside it, with
// its owner, group and permissions, never changed or removed by the program;
// the check lists it; a restore puts it back under the file's lock, keeping
// what the file held until then in turn, and a second restore changes
// nothing. A file that is not a kept file of a data file is not put back.
TEST_F(DataFileCommands, AMendKeepsTheFileAsItWasAndARestorePutsItBack) {
    install(3);
    const std::string before = kResults5.substr(0, 50) + zeros(25) + kResults5.substr(50) + "K3990";
    write("RECORDS.DAT", before);
    ::chmod(at("RECORDS.DAT").toLocal8Bit().constData(), 0640);
    if (isRoot()) ::chown(at("RECORDS.DAT").toLocal8Bit().constData(), 61003, 61004);
    const struct stat was = statOf("RECORDS.DAT");
    ASSERT_EQ(mend("RECORDS.DAT").status, 0);
    const QStringList kept = keptFiles("RECORDS.DAT");
    ASSERT_EQ(kept.size(), 1);
    const std::string keptName = kept.front().toStdString();
    EXPECT_TRUE(std::regex_match(keptName, std::regex("RECORDS\\.DAT\\.before-mend-\\d{8}-\\d{6}"))) << keptName;
    const struct stat keptStat = statOf(keptName);
    EXPECT_EQ(keptStat.st_mode & 07777, 0640u);
    EXPECT_EQ(keptStat.st_uid, was.st_uid);
    EXPECT_EQ(keptStat.st_gid, was.st_gid);
    ASSERT_EQ(bytes("RECORDS.DAT"), kResults5);

    const Ran checked = run({"--check"});
    EXPECT_EQ(checked.status, 0) << said(checked);
    const std::string restoreCommand =
        school.filePath("program/geometry").toStdString() + " --restore " + at(keptName).toStdString();
    EXPECT_NE(checked.out.find("  " + at(keptName).toStdString() + " (" + std::to_string(before.size()) + " bytes): \"" +
                               restoreCommand + "\" puts it back in the place of " +
                               at("RECORDS.DAT").toStdString()),
              std::string::npos)
        << checked.out;

    // A save after the mend, then the restore: the save is kept in turn.
    append("RECORDS.DAT", result(6, 6));
    const std::string mendedAndSaved = kResults5 + result(6, 6);
    const Ran restored = run({"--restore", QString::fromStdString(keptName)});
    EXPECT_EQ(restored.status, 0) << said(restored);
    EXPECT_TRUE(bytes("RECORDS.DAT") == before);
    EXPECT_EQ(statOf("RECORDS.DAT").st_mode & 07777, 0640u);
    QStringList keptNow = keptFiles("RECORDS.DAT");
    ASSERT_EQ(keptNow.size(), 2) << keptNow.join(" ").toStdString();
    const std::string keptByRestore = keptNow.filter("before-restore").value(0).toStdString();
    EXPECT_EQ(bytes(keptByRestore), mendedAndSaved);
    EXPECT_NE(restored.out.find("kept as " + at(keptByRestore).toStdString()), std::string::npos) << said(restored);

    // Again, at once or by path: nothing more changes, nothing more is kept.
    for (const QString& again : {QString::fromStdString(keptName), at(keptName)}) {
        const Ran twice = run({"--restore", again});
        EXPECT_EQ(twice.status, 0) << said(twice);
        EXPECT_NE(twice.out.find(at("RECORDS.DAT").toStdString() + " already holds what " +
                                 at(keptName).toStdString() + " holds: nothing was changed"),
                  std::string::npos)
            << said(twice);
    }
    EXPECT_EQ(keptFiles("RECORDS.DAT"), keptNow);
    EXPECT_TRUE(bytes(keptName) == before);  // the kept file itself is never changed

    // What a restore refuses, leaving the data file as it is.
    ASSERT_TRUE(QFile::link(at("RECORDS.DAT"), at("RECORDS.DAT.before-mend-20261201-120000")));
    write("RECORDS.DAT.before-mend-20261202-120000",
          "name,number,class\nAnn Lee,1,5\nBob Ray,2,5\nCy,3,5\nDee Fox,4,5\nEve Day,5,5\n");
    struct Refused {
        QString kept;
        int status;
        const char* says;
    } refusals[] = {
        {"RECORDS.DAT.before-mend-20261201-120000", 1, "it is a link, not a kept file"},
        {"RECORDS.DAT.before-mend-20261202-120000", 1, "it does not seem to be a data file of this program"},
        {"RECORDS.DAT.before-mend-20261203-120000", 1, "there is no such file"},
        {"RECORDS.DAT", 2, "is not a file that a mend kept of a data file of this installation"},
        {"NOTES.TXT.before-mend-20261201-120000", 2, "is not a file that a mend kept"},
    };
    for (const Refused& r : refusals) {
        SCOPED_TRACE(r.kept.toStdString());
        const Ran refused = run({"--restore", r.kept});
        EXPECT_EQ(refused.status, r.status) << said(refused);
        EXPECT_NE(refused.err.find(r.says), std::string::npos) << said(refused);
        EXPECT_TRUE(bytes("RECORDS.DAT") == before);
    }
}

// A report's command names each file by its full path, so that, copied from
// the report, it acts on that file from any working folder. A backup's
// RECORDS.DAT and the data folder's, mended in one second, keep their files
// under one name, each beside its own: the backup's restore puts back the
// backup's file and leaves the live one, and what was saved to it since,
// alone; so does the undo that the restore's report offers.
TEST_F(DataFileCommands, AReportsCommandCopiedToAnyFolderActsOnTheFileItNames) {
    install(2);
    const QString backup = school.filePath("backup");
    QDir().mkpath(backup);
    const std::string backupMended = repeated([](int i) { return result(i + 10, i); }, 3);
    const std::string backupBefore = backupMended.substr(0, 25) + zeros(25) + backupMended.substr(25);
    Ran backupMend;
    QStringList keptHere, keptThere;
    for (int attempt = 0; attempt < 5 && (keptHere.isEmpty() || keptHere != keptThere); ++attempt) {
        for (const QString& kept : QDir(backup).entryList({"RECORDS.DAT.before-*"}, QDir::Files))
            QFile::remove(backup + "/" + kept);
        for (const QString& kept : keptFiles("RECORDS.DAT")) QFile::remove(at(kept.toStdString()));
        writeFile(backup + "/RECORDS.DAT", backupBefore);
        write("RECORDS.DAT", kResults5 + zeros(25));
        backupMend = run({"--mend", "backup/RECORDS.DAT"}, 0, school.path());
        const Ran liveMend = mend("RECORDS.DAT");
        ASSERT_EQ(backupMend.status, 0) << said(backupMend);
        ASSERT_EQ(liveMend.status, 0) << said(liveMend);
        keptThere = QDir(backup).entryList({"RECORDS.DAT.before-*"}, QDir::Files);
        keptHere = keptFiles("RECORDS.DAT");
    }
    ASSERT_EQ(keptThere.size(), 1);
    ASSERT_EQ(keptHere, keptThere) << "no two mends fell in one second";
    append("RECORDS.DAT", result(6, 6));  // a save since the mend
    const std::string liveNow = kResults5 + result(6, 6);

    const std::string program = school.filePath("program/geometry").toStdString();
    const std::string backupFile = backup.toStdString() + "/RECORDS.DAT";
    const std::string keptPath = backup.toStdString() + "/" + keptThere.front().toStdString();
    const std::string restore = commandIn(backupMend.out, "puts it back");
    EXPECT_EQ(restore, program + " --restore " + keptPath);
    const Ran restored = runCopied(restore, "/");
    EXPECT_EQ(restored.status, 0) << said(restored);
    EXPECT_NE(restored.out.find("Put back " + keptPath + " in the place of " + backupFile + " (100 bytes)."),
              std::string::npos)
        << said(restored);
    EXPECT_TRUE(readFile(backup + "/RECORDS.DAT") == backupBefore);
    EXPECT_EQ(bytes("RECORDS.DAT"), liveNow);

    const std::string undo = commandIn(restored.out, "puts that back");
    EXPECT_EQ(undo.rfind(program + " --restore " + backupFile + ".before-restore-", 0), 0u) << undo;
    const Ran undone = runCopied(undo, "/");
    EXPECT_EQ(undone.status, 0) << said(undone);
    EXPECT_EQ(readFile(backup + "/RECORDS.DAT"), backupMended);
    EXPECT_EQ(bytes("RECORDS.DAT"), liveNow);
}

// A file named by a path is named in every report, and in every command a
// report gives, by its full path through its folder's real path, however the
// path reached it and whatever the working folder: a mend and a restore in
// another folder say which folder's file they wrote, and the data folder's
// files stay as they are.
TEST_F(DataFileCommands, AFileNamedByAPathIsNamedByItsFullPathInEveryReport) {
    install(2);
    const QString backup = school.filePath("backup");
    QDir().mkpath(backup);
    ASSERT_TRUE(QFile::link(backup, school.filePath("linked")));
    write("RECORDS.DAT", kResults5);
    const QStringList dataFolderBefore = QDir(dataFolder()).entryList(QDir::Files);
    const std::string program = school.filePath("program/geometry").toStdString();
    const std::string folder = backup.toStdString() + "/", file = folder + "RECORDS.DAT";
    struct Way {
        const char* what;
        QString folder;  // as given
        QString workingFolder;
    };
    const Way ways[] = {
        {"a full path", backup + "/", {}},
        {"a path from the working folder", "backup/", school.path()},
        {"a path from the working folder through ..", "../backup/", school.filePath("program")},
        {"a full path through ..", school.filePath("program/../backup/"), {}},
        {"a path through a linked folder", "linked/", school.path()},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        for (const QString& name : QDir(backup).entryList(QDir::Files)) QFile::remove(backup + "/" + name);
        writeFile(backup + "/RECORDS.DAT", kResults5 + zeros(25));
        const Ran mended = run({"--mend", way.folder + "RECORDS.DAT"}, 0, way.workingFolder);
        ASSERT_EQ(mended.status, 0) << said(mended);
        const QStringList kept = QDir(backup).entryList({"RECORDS.DAT.before-mend-*"}, QDir::Files);
        ASSERT_EQ(kept.size(), 1);
        const std::string keptPath = folder + kept.front().toStdString();
        EXPECT_EQ(mended.out.find("Mended " + file + ": took out the damaged record 6"), 0u) << said(mended);
        EXPECT_NE(mended.out.find("is kept as " + keptPath + ". The command \"" + program + " --restore " + keptPath +
                                  "\" puts it back"),
                  std::string::npos)
            << said(mended);

        writeFile(backup + "/RECORDS.DAT", kResults5 + result(6, 6));  // a save since
        const Ran restored = run({"--restore", way.folder + kept.front()}, 0, way.workingFolder);
        ASSERT_EQ(restored.status, 0) << said(restored);
        const QStringList keptByRestore = QDir(backup).entryList({"RECORDS.DAT.before-restore-*"}, QDir::Files);
        ASSERT_EQ(keptByRestore.size(), 1);
        const std::string keptByRestorePath = folder + keptByRestore.front().toStdString();
        EXPECT_EQ(restored.out, "Put back " + keptPath + " in the place of " + file + " (150 bytes). What " + file +
                                    " held until now is kept as " + keptByRestorePath + ": the command \"" + program +
                                    " --restore " + keptByRestorePath + "\" puts that back.\n");
        EXPECT_TRUE(readFile(backup + "/RECORDS.DAT") == kResults5 + zeros(25));
        EXPECT_EQ(readFile(QString::fromStdString(keptByRestorePath)), kResults5 + result(6, 6));
        EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), dataFolderBefore);
        EXPECT_EQ(bytes("RECORDS.DAT"), kResults5);
    }

    // A restore into a folder without the data file makes it, and says which.
    for (const QString& name : QDir(backup).entryList(QDir::Files)) QFile::remove(backup + "/" + name);
    const std::string keptPath = folder + "RECORDS.DAT.before-mend-20261201-120000";
    writeFile(QString::fromStdString(keptPath), kResults5 + zeros(25));
    const Ran made = run({"--restore", "backup/RECORDS.DAT.before-mend-20261201-120000"}, 0, school.path());
    EXPECT_EQ(made.status, 0) << said(made);
    EXPECT_EQ(made.out, "Put back " + keptPath + " in the place of " + file + " (150 bytes). There was no file " +
                            file + " until now: the restore made it.\n");
    EXPECT_TRUE(readFile(backup + "/RECORDS.DAT") == kResults5 + zeros(25));
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), dataFolderBefore);
}

// A mend reads and writes a file a piece at a time: mending a million
// records takes little more memory than the program's start, where one that
// held the file (25 MB) would take that much more.
TEST_F(DataFileCommands, AMendOfAMillionRecordsTakesTheMemoryOfAPieceOfIt) {
    install(2);
    {
        QFile f(at("RECORDS.DAT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const std::string thousand = repeated([](int i) { return result(i, i); }, 1000);
        for (int k = 0; k < 1000; ++k) {
            const std::string piece = k == 500 ? zeros(25) + thousand.substr(25) : thousand;
            ASSERT_EQ(f.write(piece.data(), static_cast<qint64>(piece.size())), static_cast<qint64>(piece.size()));
        }
    }
    // The peak memory of the program run with `args`, in KiB, as the kernel
    // counts it for the child alone.
    auto peak = [&](const std::vector<std::string>& args) {
        const std::string program = school.filePath("program/geometry").toStdString();
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        int status = 0;
        struct rusage usage {};
        ::wait4(child, &status, 0, &usage);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << args.front();
        return usage.ru_maxrss;
    };
    const long started = peak({"--help"});
    const long mended = peak({"--mend", "RECORDS.DAT"});
    ASSERT_EQ(QFileInfo(at("RECORDS.DAT")).size(), 999'999 * 25);
    EXPECT_LT(mended - started, 12 * 1024) << "the program's start took " << started << " KiB, the mend " << mended;
}

// The student lists of modes 2 and 3 share a name but not a layout. A list of
// the other mode, named by path (another installation's, a backup) or lying in
// the data folder (copied over when the school changed modes), is never cut
// into this mode's records: the mend refuses and says whose list it seems to
// be, and the check says the same. A list of this mode's layout with a
// crash's zeros is mended as ever.
TEST_F(DataFileCommands, AStudentListOfTheOtherModeIsNeverCutDown) {
    const std::string students5 = repeated([](int i) { return student("Pupil " + std::to_string(i), i); }, 5);
    const std::string network5 =
        repeated([](int i) { return networkStudent(std::string(1, "ABCDE"[i - 1]) + "ee", i, 5, i == 2 ? "SRT" : ""); }, 5);
    struct Case {
        const char* what;
        int mode;
        bool byPath;  // else in the data folder
        std::string before, after;
        int status;
        const char* says;
    } cases[] = {
        {"a network list named by path in mode 2", 2, true, network5, network5, 1,
         "seems to be the network student list of record-keeping mode 3 (records of 31 bytes)"},
        {"a network list in mode 2's data folder", 2, false, network5, network5, 1,
         "seems to be the network student list of record-keeping mode 3"},
        {"a network list with a crash's zeros in mode 2", 2, false, network5 + zeros(4096), network5 + zeros(4096), 1,
         "seems to be the network student list of record-keeping mode 3"},
        {"a stand-alone list named by path in mode 3", 3, true, students5, students5, 1,
         "seems to be the stand-alone student list of record-keeping mode 2 (records of 25 bytes)"},
        {"a stand-alone list in mode 3's data folder", 3, false, students5, students5, 1,
         "seems to be the stand-alone student list of record-keeping mode 2"},
        {"a stand-alone list with a crash's zeros in mode 2", 2, false, students5 + zeros(4096), students5, 0,
         "took out the damaged records 6 to 168"},
        {"a network list with a crash's zeros in mode 3", 3, true, network5 + zeros(4096), network5, 0,
         "took out the damaged records 6 to 137"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        install(c.mode);
        // A backup of the other installation, or this one's own data file.
        const QString backups = school.filePath("backup");
        QDir().mkpath(backups);
        const QString path = c.byPath ? backups + "/STUDENTS.DAT" : at("STUDENTS.DAT");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.before.data(), static_cast<qint64>(c.before.size()));
        f.close();
        const Ran mended = run({"--mend", c.byPath ? path : "STUDENTS.DAT"});
        EXPECT_EQ(mended.status, c.status) << said(mended);
        EXPECT_NE(said(mended).find(c.says), std::string::npos) << said(mended);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().toStdString() == c.after) << "left " << f.size() << " bytes";
        f.close();
        if (c.status != 0) {
            EXPECT_NE(mended.err.find("The file is as it was."), std::string::npos) << said(mended);
            EXPECT_NE(mended.err.find("A copy of the program installed in record-keeping mode"), std::string::npos);
        }
        if (!c.byPath && c.status != 0) {
            const Ran checked = run({"--check"});
            EXPECT_EQ(checked.status, 1) << said(checked);
            EXPECT_NE(checked.out.find("STUDENTS.DAT: cannot be read.\n  Cannot read"), std::string::npos)
                << checked.out;
            EXPECT_NE(checked.out.find(c.says), std::string::npos) << checked.out;
        }
        QFile::remove(path);
        QFile::remove(at("STUDENTS.DAT"));
    }
}

// Every mend the messages give is safe while the class saves: appends from
// other copies wait for the lock, and each one is kept.
TEST_F(DataFileCommands, SavesFromOtherCopiesDuringMendsAreAllKept) {
    install(3);
    const std::string r = kResults5;
    write("RECORDS.DAT", r.substr(0, 50) + zeros(25) + r.substr(50) + zeros(4096));
    // Each copy's results, as the program writes them: its class and
    // student, a date, then the copy's count.
    const char* const kCopies[] = {"K30101121526", "K30202121526", "K30303121526"};
    // Each copy saves half its records, waits at a gate until the first mend
    // has started, then saves the rest while mends go on: the order of
    // events, not the speed of the machine, puts saves beside the mends.
    const std::string gate = school.path().toStdString() + "/gate";
    std::vector<std::unique_ptr<QProcess>> copies;
    for (const char* prefix : kCopies) {
        auto copy = std::make_unique<QProcess>();
        copy->start(RECORDFILE_HELPER, {"append", dataFolder(), "RECORDS.DAT", "25", prefix, "300", "150",
                                        QString::fromStdString(gate)});
        copies.push_back(std::move(copy));
    }
    for (const char* prefix : kCopies)
        while (!QFile::exists(QString::fromStdString(gate + "." + prefix + ".half"))) QThread::msleep(5);
    QProcess first;
    start(first, {"--mend", "RECORDS.DAT"});
    ASSERT_TRUE(first.waitForStarted());
    QFile go(QString::fromStdString(gate + ".go"));
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.close();
    EXPECT_EQ(finish(first).status, 0);
    for (bool running = true; running;) {
        const Ran mended = mend("RECORDS.DAT");
        ASSERT_EQ(mended.status, 0) << said(mended);
        running = false;
        for (auto& copy : copies)  // the state is learnt by asking: no event loop runs here
            running = running || (copy->state() != QProcess::NotRunning && !copy->waitForFinished(0));
    }
    for (auto& copy : copies) {
        ASSERT_TRUE(copy->state() == QProcess::NotRunning || copy->waitForFinished(60000));
        EXPECT_EQ(copy->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(copy->exitCode(), 0);
    }
    ASSERT_EQ(mend("RECORDS.DAT").status, 0);
    const std::string after = bytes("RECORDS.DAT");
    ASSERT_EQ(after.size() % 25, 0u);
    EXPECT_EQ(after.substr(0, r.size()), r);
    for (const char* prefix : kCopies)
        for (int i = 1; i <= 300; ++i) {
            char number[8];
            std::snprintf(number, sizeof number, "%06d", i);
            const std::string saved = padded(prefix + std::string(number), 25);
            size_t found = 0;
            for (size_t at = 0; at < after.size(); at += 25) found += after.compare(at, 25, saved) == 0;
            ASSERT_EQ(found, 1u) << saved;
        }
}

// A mend waits for a lock that another program holds, says what it waits
// for, and mends once the lock goes. The other program has the lock before
// the mend starts, and lets go only once the mend has said that it waits.
TEST_F(DataFileCommands, AMendWaitsForAnotherProgramsLockAndSaysSo) {
    install(2);
    write("RECORDS.DAT", kResults5 + zeros(25));
    testsupport::LockHeldElsewhere holder(at("RECORDS.DAT"));
    ASSERT_TRUE(holder.holds());
    QProcess mending;
    mending.setReadChannel(QProcess::StandardError);  // where the notice goes
    start(mending, {"--mend", "RECORDS.DAT"});
    const std::string notice =
        "Waiting for RECORDS.DAT, which another program, or another copy of this one, is using...";
    std::string saidWhileHeld;
    while (saidWhileHeld.find(notice) == std::string::npos && mending.waitForReadyRead(30000))
        saidWhileHeld += mending.readAllStandardError().toStdString();
    EXPECT_NE(saidWhileHeld.find(notice), std::string::npos) << saidWhileHeld;
    EXPECT_EQ(bytes("RECORDS.DAT"), kResults5 + zeros(25));  // nothing mended while the lock is held
    holder.letGo();
    const Ran mended = finish(mending);
    EXPECT_EQ(mended.status, 0) << saidWhileHeld << said(mended);
    EXPECT_EQ(bytes("RECORDS.DAT"), kResults5);
}

// After a mend, what the school's tool and the series' other programs append
// by hand lands on a record's boundary and reads whole.
TEST_F(DataFileCommands, WhatIsAppendedByHandAfterAMendReadsWhole) {
    install(3);
    write("CLASSES.DAT", classRecord("Five", 5));
    write("STUDENTS.DAT", kNetwork3 + zeros(36864));
    write("RECORDS.DAT", kResults5 + "K3990");
    ASSERT_EQ(run({"--check"}).status, 1);
    ASSERT_EQ(mend("STUDENTS.DAT").status, 0);
    ASSERT_EQ(mend("RECORDS.DAT").status, 0);
    append("STUDENTS.DAT", networkStudent("Dee", 4, 5));
    append("RECORDS.DAT", "K1" + result(4, 3).substr(2));
    const Ran checked = run({"--check"});
    EXPECT_EQ(checked.status, 0) << said(checked);
    EXPECT_NE(checked.out.find("STUDENTS.DAT: whole (4 records)"), std::string::npos) << checked.out;
    EXPECT_NE(checked.out.find("RECORDS.DAT: whole (6 records)"), std::string::npos) << checked.out;
}

// A file the mend may not or need not change is left exactly as it is, and a
// missing one is not made.
TEST_F(DataFileCommands, AMissingOrUnwritableFileIsLeftAsItIs) {
    install(2);
    Ran missing = mend("RECORDS.DAT");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("There is no file " + at("RECORDS.DAT").toStdString()), std::string::npos)
        << said(missing);
    EXPECT_FALSE(QFile::exists(at("RECORDS.DAT")));

    const std::string damaged = kStudents3.substr(0, 25) + zeros(25) + kStudents3.substr(25);
    write("STUDENTS.DAT", damaged);
    // Another user, where root runs the tests: the file is root's and not
    // theirs to write; otherwise a file without write bits.
    uid_t other = 0;
    if (isRoot()) {
        other = 61002;
        ::chmod(dataFolder().toLocal8Bit().constData(), 0755);
        ::chmod(at("STUDENTS.DAT").toLocal8Bit().constData(), 0644);
    } else {
        ::chmod(at("STUDENTS.DAT").toLocal8Bit().constData(), 0444);
    }
    const Ran refused = run({"--mend", "STUDENTS.DAT"}, other);
    EXPECT_EQ(refused.status, 1) << said(refused);
    EXPECT_NE(refused.err.find("Cannot write " + at("STUDENTS.DAT").toStdString()), std::string::npos)
        << said(refused);
    EXPECT_NE(refused.err.find("The file is as it was."), std::string::npos) << said(refused);
    EXPECT_EQ(bytes("STUDENTS.DAT"), damaged);
}

// A mend that its folder refuses at the last step (a sticky folder, where
// only the file's owner may replace it) leaves the file as it was and keeps
// nothing: no second name of the live file stays behind.
TEST_F(DataFileCommands, AMendRefusedAtTheLastStepKeepsNothing) {
    if (!isRoot()) GTEST_SKIP() << "needs two users";
    install(2);
    const std::string damaged = kResults5 + zeros(25);
    write("RECORDS.DAT", damaged);
    ::chmod(dataFolder().toLocal8Bit().constData(), 01777);
    ::chmod(at("RECORDS.DAT").toLocal8Bit().constData(), 0666);
    ::chown(at("RECORDS.DAT").toLocal8Bit().constData(), 61007, 61007);
    const Ran refused = run({"--mend", "RECORDS.DAT"}, 61008);
    EXPECT_EQ(refused.status, 1) << said(refused);
    EXPECT_NE(refused.err.find("its folder has the sticky bit"), std::string::npos) << said(refused);
    EXPECT_EQ(bytes("RECORDS.DAT"), damaged);
    EXPECT_EQ(QDir(dataFolder()).entryList({"RECORDS.DAT*"}, QDir::Files | QDir::System).join(' ').toStdString(),
              "RECORDS.DAT");
}

// A data file that is a link is mended where it lies; the link stays.
TEST_F(DataFileCommands, ALinkedFileIsMendedWhereItLies) {
    install(3);
    QDir(school.path()).mkpath("kept");
    const QString target = school.filePath("kept/RECORDS.DAT");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const std::string content = kResults5 + zeros(4096);
        f.write(content.data(), static_cast<qint64>(content.size()));
    }
    ASSERT_TRUE(QFile::link("kept/RECORDS.DAT", at("RECORDS.DAT")));
    const Ran mended = mend("RECORDS.DAT");
    EXPECT_EQ(mended.status, 0) << said(mended);
    EXPECT_TRUE(S_ISLNK(statOf("RECORDS.DAT").st_mode));
    EXPECT_EQ(bytes("RECORDS.DAT"), kResults5);
}

// The file is named as the messages name it, in any case, or by a path.
TEST_F(DataFileCommands, TheFileIsNamedAsAMessageNamesItOrByAPath) {
    install(2);
    const std::string damaged = kResults5 + zeros(25);
    struct Named {
        QStringList args;
        QString workingFolder;
    };
    for (const Named& n : {Named{{"--mend", "records.dat"}, {}}, Named{{"--mend", at("RECORDS.DAT")}, {}},
                           Named{{"--mend", "./RECORDS.DAT"}, dataFolder()},
                           Named{{"--mend", "program/Records.Dat"}, school.path()},
                           Named{{"--mend=records.dat"}, {}}, Named{{"--mend=" + at("RECORDS.DAT")}, {}},
                           Named{{"--mend=program/Records.Dat"}, school.path()}}) {
        SCOPED_TRACE(n.args.join(' ').toStdString());
        write("RECORDS.DAT", damaged);
        const Ran mended = run(n.args, 0, n.workingFolder);
        EXPECT_EQ(mended.status, 0) << said(mended);
        EXPECT_EQ(bytes("RECORDS.DAT"), kResults5);
    }
}

// A wrong argument changes nothing, says what is wanted, and exits 2; the
// mode without records says it keeps none.
TEST_F(DataFileCommands, AWrongArgumentOrAnInstallationWithoutRecordsSaysSo) {
    struct Wrong {
        int mode;
        QStringList args;
        int status;
        const char* says;
    };
    const Wrong cases[] = {
        {2, {"--mend"}, 2, "geometry --mend takes one data file"},
        {2, {"--mend", "RECORDS.DAT", "STUDENTS.DAT"}, 2, "geometry --mend takes one data file"},
        {2, {"--mend="}, 2, "geometry --mend takes one data file"},
        {2, {"--mend=RECORDS.DAT", "STUDENTS.DAT"}, 2, "geometry --mend takes one data file"},
        {2, {"--mend", "NOTES.TXT"}, 2, "give STUDENTS.DAT or RECORDS.DAT, or a path to such a file"},
        {2, {"--mend", "CLASSES.DAT"}, 2, "is not a data file of this installation (record-keeping mode 2)"},
        {3, {"--mend", "program/"}, 2, "give CLASSES.DAT, STUDENTS.DAT or RECORDS.DAT"},
        {2, {"--check", "RECORDS.DAT"}, 2, "geometry --check takes no further argument"},
        {1, {"--mend", "RECORDS.DAT"}, 1, "keeps no student records"},
        {1, {"--check"}, 0, "keeps no student records"},
        {2, {"--restore"}, 2, "geometry --restore takes one kept file"},
        {2, {"--restore="}, 2, "geometry --restore takes one kept file"},
        {3, {"--restore", "CLASSES.DAT.before-mend-20261215-093012", "x"}, 2, "geometry --restore takes one kept file"},
        {2, {"--restore", "CLASSES.DAT.before-mend-20261215-093012"}, 2,
         "is not a file that a mend kept of a data file of this installation (record-keeping mode 2)"},
        {2, {"--restore=STUDENTS.DAT.before-mend-2026"}, 2, "is not a file that a mend kept"},
        {1, {"--restore", "RECORDS.DAT.before-mend-20261215-093012"}, 1, "keeps no student records"},
    };
    for (const Wrong& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        install(c.mode);
        const QStringList before = everything();
        const Ran ran = run(c.args);
        EXPECT_EQ(ran.status, c.status) << said(ran);
        EXPECT_NE(said(ran).find(c.says), std::string::npos) << said(ran);
        EXPECT_EQ(everything(), before);
    }
    const Ran help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* named : {"--check", "--mend FILE", "--restore KEPT", "--help", "geometry.ini"})
        EXPECT_NE(help.out.find(named), std::string::npos) << named;
}

// An argument that is none of the program's commands and none of Qt's options
// (a mistyped command above all) is refused with the usage, exit status 2 and
// no window: run() gives no display, so a start of the windows would abort.
TEST_F(DataFileCommands, AnArgumentThatIsNoCommandIsRefusedWithoutAWindow) {
    install(2);
    const std::string damaged = kResults5 + zeros(25);
    write("RECORDS.DAT", damaged);
    const QStringList before = everything();
    struct Refused {
        QStringList args;
        std::string says;
    };
    const Refused cases[] = {
        {{"--chek"}, "geometry: unknown option \"--chek\"."},
        {{"-check"}, "geometry: unknown option \"-check\"."},
        {{"--version"}, "geometry: unknown option \"--version\"."},
        {{"-"}, "geometry: unknown option \"-\"."},
        {{"--chek", "-style", "fusion"}, "geometry: unknown option \"--chek\"."},
        {{"-platform=offscreen"}, "geometry: unknown option \"-platform=offscreen\"."},  // no form Qt reads
        {{"check"}, "geometry: unexpected argument \"check\"."},
        {{"-style", "fusion", "mend", "RECORDS.DAT"}, "geometry: unexpected argument \"mend\"."},
        {{"RECORDS.DAT", "--check"}, "geometry: unexpected argument \"RECORDS.DAT\"."},
        {{"-platform"}, "geometry: Qt's option -platform needs a value."},
        {{"--check", "--chek"}, "geometry --check takes no further argument."},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Ran ran = run(c.args);
        EXPECT_EQ(ran.status, 2) << said(ran);
        EXPECT_EQ(ran.err.find(c.says), 0u) << said(ran);
        EXPECT_NE(ran.err.find("\n\nUsage: geometry [--check | --mend FILE | --restore KEPT | --help]\n"), std::string::npos)
            << said(ran);
        EXPECT_EQ(ran.out, "");
        EXPECT_EQ(everything(), before);
        EXPECT_EQ(bytes("RECORDS.DAT"), damaged);
    }
}

// Qt's own options, with one dash or two and with their values, go to Qt: a
// platform that does not exist makes Qt stop at once and name it, which shows
// that the arguments reached it. Beside a command they change nothing.
TEST_F(DataFileCommands, QtsOwnOptionsGoToQtAndLeaveACommandAsItIs) {
    install(2);
    const QStringList noPlatform = {"-platform", "nosuchplatform"};
    const QStringList toQt[] = {
        noPlatform,
        {"--platform", "nosuchplatform"},
        QStringList{"-style", "fusion", "--stylesheet=none.qss", "-reverse", "-widgetcount"} + noPlatform,
        QStringList{"-qwindowtitle", "--check"} + noPlatform,  // a title, not the command
        QStringList{"-display", ":99", "-geometry", "640x480", "--session", "s1", "-plugin", "none"} + noPlatform,
        QStringList{"-platformtheme", "none", "-qwindowicon", "none.png", "-title", "T", "-nograb"} + noPlatform,
    };
    for (const QStringList& args : toQt) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Ran ran = run(args);
        EXPECT_NE(ran.status, 0);
        EXPECT_NE(ran.status, 2) << said(ran);
        EXPECT_NE(ran.err.find("Qt platform plugin \"nosuchplatform\""), std::string::npos) << said(ran);
    }

    const std::string damaged = kResults5 + zeros(25);
    write("RECORDS.DAT", damaged);
    for (const QStringList& args :
         {QStringList{"-style", "fusion", "--check"}, QStringList{"--check", "-platform", "offscreen"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Ran checked = run(args);
        EXPECT_EQ(checked.status, 1) << said(checked);
        EXPECT_NE(checked.out.find("RECORDS.DAT: damaged."), std::string::npos) << said(checked);
    }
    const Ran mended = run({"-reverse", "--mend", "RECORDS.DAT", "-style=fusion"});
    EXPECT_EQ(mended.status, 0) << said(mended);
    EXPECT_EQ(bytes("RECORDS.DAT"), kResults5);
}

// Only a missing geometry.ini means mode 1. One that is there but cannot be
// read or names no mode would have the class's results silently go unkept:
// both commands name the file and what is wrong, change nothing, and exit 1.
TEST_F(DataFileCommands, ASettingsFileThatNamesNoModeIsNamedAndNothingIsDone) {
    install(2);
    ::chmod(dataFolder().toLocal8Bit().constData(), 0755);
    const QString ini = school.filePath("program/geometry.ini");
    const std::string path = ini.toStdString();
    const std::string damaged = kResults5 + zeros(25);
    write("RECORDS.DAT", damaged);
    auto writeIni = [&](const std::string& content) {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content.data(), static_cast<qint64>(content.size()));
    };
    const std::string mustBe = " RecordMode must be 1, 2 or 3";
    struct Broken {
        const char* what;
        std::function<void()> make;
        std::string says;
        bool unreadable = false;
    };
    const Broken cases[] = {
        {"a value that is no mode", [&] { writeIni("RecordMode=4\n"); },
         path + ": line 1, \"RecordMode=4\", names no record-keeping mode." + mustBe + "."},
        {"a word", [&] { writeIni("[Geometry]\r\nRecordMode=network\r\n"); },
         path + ": line 2, \"RecordMode=network\", names no record-keeping mode." + mustBe + "."},
        {"no RecordMode line", [&] { writeIni("[Geometry]\nMode=2\n"); },
         path + " names no record-keeping mode: it has no RecordMode line." + mustBe + "."},
        {"two modes", [&] { writeIni("RecordMode=2\n\nRecordMode = 3\n"); },
         path + " names two record-keeping modes: line 1, \"RecordMode=2\", and line 3, \"RecordMode = 3\"." +
             mustBe + ", given once."},
        {"too large", [&] { writeIni("RecordMode=2\n" + std::string(70000, '\n')); },
         "Cannot read " + path + ": it is too large."},
        {"a folder", [&] { QDir().mkdir(ini); }, "Cannot read " + path + ": it is not a regular file."},
        // Never waited on: no program writes into it.
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(ini.toLocal8Bit().constData(), 0666), 0); },
         "Cannot read " + path + ": it is not a regular file."},
        {"no read permission", [&] {
             writeIni("RecordMode=2\n");
             ::chmod(ini.toLocal8Bit().constData(), isRoot() ? 0600 : 0);
         },
         "Cannot read " + path + ": access is denied.", true},
    };
    for (const Broken& c : cases) {
        for (const QStringList& args : {QStringList{"--check"}, QStringList{"--mend", "RECORDS.DAT"}}) {
            SCOPED_TRACE(c.what + (" " + args.join(' ').toStdString()));
            QFile::remove(ini);
            QDir().rmdir(ini);
            c.make();
            const QStringList before = everything();
            // Root reads any file: another user is kept out.
            const Ran ran = run(args, c.unreadable && isRoot() ? 61003 : 0);
            EXPECT_EQ(ran.status, 1) << said(ran);
            EXPECT_EQ(ran.err, c.says + "\nWithout the record-keeping mode the data folder and its files are not "
                                        "known: nothing was checked or changed.\n");
            EXPECT_EQ(ran.out, "");
            EXPECT_EQ(everything(), before);
            EXPECT_EQ(bytes("RECORDS.DAT"), damaged);
        }
    }
    QDir().rmdir(ini);
    QFile::remove(ini);
    const Ran missing = run({"--check"});
    EXPECT_EQ(missing.status, 0) << said(missing);
    EXPECT_NE(missing.out.find("keeps no student records"), std::string::npos) << said(missing);
}

// The check says of every data file of the mode what it is, changes nothing,
// and exits 0 only when each is whole or missing.
TEST_F(DataFileCommands, TheCheckSaysWhatEachFileIsAndChangesNothing) {
    install(3);
    const std::string classes = classRecord("Five", 5) + classRecord("Six", 6);
    write("CLASSES.DAT", classes);
    const QStringList wholeAndMissing = everything();
    Ran checked = run({"--check"});
    EXPECT_EQ(checked.status, 0) << said(checked);
    const std::string folder = school.path().toStdString();
    EXPECT_NE(checked.out.find("Data folder " + folder + "/ (record-keeping mode 3)"), std::string::npos)
        << checked.out;
    EXPECT_NE(checked.out.find(folder + "/CLASSES.DAT: whole (2 records)."), std::string::npos) << checked.out;
    EXPECT_NE(checked.out.find(folder + "/STUDENTS.DAT: missing."), std::string::npos) << checked.out;
    EXPECT_NE(checked.out.find(folder + "/RECORDS.DAT: missing."), std::string::npos) << checked.out;
    EXPECT_EQ(everything(), wholeAndMissing);

    struct Found {
        const char* what;
        std::string students, records;
        std::string says;
    };
    const Found found[] = {
        {"damaged", kNetwork3.substr(0, 31) + zeros(31) + kNetwork3.substr(31), kResults5,
         "STUDENTS.DAT: damaged.\n  " },
        {"the command the damage message gives", kNetwork3 + zeros(62), kResults5,
         "with the command \"" + school.filePath("program/geometry").toStdString() + " --mend " + folder +
             "/STUDENTS.DAT\""},
        {"too large", repeated([](int i) { return networkStudent("S", i % 99 + 1, i / 99 + 1); }, 9802), kResults5,
         "STUDENTS.DAT: too large.\n  "},
        {"a piece after the last record", kNetwork3, kResults5 + "K3", "RECORDS.DAT: whole records (5 records) and a "
         "piece of 2 bytes after the last one"},
        {"a piece between records", kNetwork3, kResults5.substr(0, 50) + "K39903" + kResults5.substr(50),
         "RECORDS.DAT: damaged.\n  " + folder + "/RECORDS.DAT is damaged: a piece of 6 bytes between records 2 "
         "and 3, the start of a record: \"K39903\", left by a write cut short with whole records written after it, puts the records after it off the "
         "places their length gives them (each is read on its own boundary). Its records are read as usual, but no "
         "change that keeps them is made until the file is mended. To mend it, restore the file from a backup, or "
         "remove the piece (each record is 25 bytes long: the piece after record 2 is bytes 51 to 56 of the file) "
         "with the command \"" + school.filePath("program/geometry").toStdString() + " --mend " + folder +
         "/RECORDS.DAT\", which "
         "keeps every other record, each on its own boundary, and keeps the file as it was beside it (as "
         "RECORDS.DAT.before-mend- and the date and time)."},
    };
    for (const Found& f : found) {
        SCOPED_TRACE(f.what);
        write("STUDENTS.DAT", f.students);
        write("RECORDS.DAT", f.records);
        const QStringList before = everything();
        checked = run({"--check"});
        EXPECT_EQ(checked.status, 1) << said(checked);
        EXPECT_NE(checked.out.find(f.says), std::string::npos) << checked.out;
        EXPECT_EQ(everything(), before);
        EXPECT_EQ(bytes("STUDENTS.DAT"), f.students);
    }
    QFile::remove(at("RECORDS.DAT"));
    QDir(dataFolder()).mkdir("RECORDS.DAT");
    write("STUDENTS.DAT", kNetwork3);
    checked = run({"--check"});
    EXPECT_EQ(checked.status, 1);
    EXPECT_NE(checked.out.find("RECORDS.DAT: cannot be read.\n  Cannot read " + folder +
                               "/RECORDS.DAT: it is not a regular file."),
              std::string::npos)
        << checked.out;
}

}  // namespace
