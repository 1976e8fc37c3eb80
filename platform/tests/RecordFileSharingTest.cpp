// One data folder shared by several users, as a network installation has it:
// a teacher and students of one group, each running a copy of the program.
// Run as root, the tests play those users with numeric ids of their own (no
// accounts are made); run as an ordinary user, the tests that need other
// users are skipped and the other owner is root, whose files every system has.
#include "platform/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kTeacher = 61001, kAlice = 61002, kBob = 61003;
constexpr gid_t kClass = 61010;

bool isRoot() { return ::geteuid() == 0; }

// Runs the rest of the scope as another user, with that user's own group as
// primary group and the supplementary groups given; root only.
class AsUser {
public:
    AsUser(uid_t uid, std::vector<gid_t> groups) {
        if (!isRoot()) return;
        saved_.resize(static_cast<size_t>(::getgroups(0, nullptr)));
        ::getgroups(static_cast<int>(saved_.size()), saved_.data());
        groups.push_back(static_cast<gid_t>(uid));
        EXPECT_EQ(::setgroups(groups.size(), groups.data()), 0);
        EXPECT_EQ(::setegid(static_cast<gid_t>(uid)), 0);
        EXPECT_EQ(::seteuid(uid), 0);
        active_ = true;
    }
    ~AsUser() {
        if (!active_) return;
        ::seteuid(0);
        ::setegid(0);
        ::setgroups(saved_.size(), saved_.data());
    }
    AsUser(const AsUser&) = delete;
    AsUser& operator=(const AsUser&) = delete;

private:
    std::vector<gid_t> saved_;
    bool active_ = false;
};

std::string bytesOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll().toStdString();
}

std::string record(const char* text) { return (std::string(text) + std::string(25, ' ')).substr(0, 25); }

struct stat statOf(const QString& path) {
    struct stat st {};
    ::lstat(path.toLocal8Bit().constData(), &st);
    return st;
}

std::vector<std::string> unchanged(std::vector<std::string> all) { return all; }

class SharedFolder : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setLockWaitMilliseconds(3000);
        ASSERT_TRUE(base.isValid());
        ::chmod(base.path().toLocal8Bit().constData(), 0755);
        oldMask = ::umask(077);  // the users' own umask must not matter
    }
    void TearDown() override {
        ::umask(oldMask);
        platform::setReplaceStepHook(nullptr);
    }

    QString at(const QString& relative) const { return base.filePath(relative); }
    std::string local(const QString& relative) const { return at(relative).toStdString(); }

    void makeDir(const QString& relative, uid_t uid, gid_t gid, mode_t mode) {
        ASSERT_TRUE(QDir(base.path()).mkpath(relative));
        if (isRoot()) {
            ASSERT_EQ(::chown(local(relative).c_str(), uid, gid), 0);
        }
        ASSERT_EQ(::chmod(local(relative).c_str(), mode), 0);
    }
    void makeFile(const QString& relative, const std::string& bytes, uid_t uid, gid_t gid, mode_t mode) {
        QFile f(at(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        f.close();
        if (isRoot()) {
            ASSERT_EQ(::chown(local(relative).c_str(), uid, gid), 0);
        }
        ASSERT_EQ(::chmod(local(relative).c_str(), mode), 0);
    }
    // A link made by `owner` (as root; otherwise by the user running the test).
    void plantLink(const std::string& target, const QString& relative, uid_t owner) {
        ASSERT_EQ(::symlink(target.c_str(), local(relative).c_str()), 0);
        if (isRoot()) {
            ASSERT_EQ(::lchown(local(relative).c_str(), owner, static_cast<gid_t>(-1)), 0);
        }
    }
    platform::RecordFile recordsIn(const QString& folder) const { return {local(folder), "RECORDS.DAT", 25}; }

    QTemporaryDir base;
    mode_t oldMask = 0;
};

// A student links RECORDS.DAT to a file the student does not own: neither a
// read, an append nor a rewrite by anyone goes through it.
TEST_F(SharedFolder, ALinkToAnotherOwnersFileIsRefused) {
    makeDir("shared", 0, kClass, 02777);
    const std::string victim = "/etc/passwd";  // root's, on every system
    const std::string before = bytesOf(QString::fromStdString(victim));
    plantLink(victim, "shared/RECORDS.DAT", kAlice);
    AsUser alice(kAlice, {kClass});
    auto file = recordsIn("shared");
    const auto read = file.readAll();
    for (const platform::FileResult& r : {static_cast<platform::FileResult>(read),
                                          file.append("K3"), file.update(unchanged)}) {
        EXPECT_EQ(r.error, platform::FileError::Failed);
        EXPECT_NE(r.message.find("is a link of user"), std::string::npos) << r.message;
        EXPECT_NE(r.message.find("a link is followed only to a file of its own owner"), std::string::npos);
    }
    EXPECT_TRUE(read.records.empty());
    EXPECT_EQ(bytesOf(QString::fromStdString(victim)), before);
}

// Links of every owner: a link leads only to a file of its own owner (or was
// made by root), through a chain as well; a link to nothing creates nothing.
TEST_F(SharedFolder, LinksAreFollowedOnlyToFilesOfTheirOwners) {
    if (!isRoot()) GTEST_SKIP() << "needs root to play the teacher and the students";
    struct Case {
        const char* what;
        uid_t linkOwner;
        const char* target;      // relative to the base folder
        uid_t chainOwner;        // 0: no second link in between
        bool followed;
        bool rewritten;          // by the teacher, through the link
    } cases[] = {
        {"a student's link to the teacher's private file", kAlice, "teacher/private.txt", 0, false, false},
        {"a student's link through the teacher's link", kAlice, "teacher/private.txt", kTeacher, false, false},
        {"a student's link to a missing file of the teacher", kAlice, "teacher/new.dat", 0, false, false},
        {"the teacher's link to the teacher's file", kTeacher, "teacher/records.dat", 0, true, true},
        {"root's link to the teacher's file", 0, "teacher/records.dat", 0, true, true},
        // The teacher's copy would belong to the teacher: refused, so that the
        // student's link still leads to the file.
        {"a student's link to the student's own file", kAlice, "alice/own.dat", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(base.path()).removeRecursively();
        QDir().mkpath(base.path());
        ::chmod(base.path().toLocal8Bit().constData(), 0755);
        makeDir("shared", 0, kClass, 02775);
        makeDir("teacher", kTeacher, kTeacher, 0700);
        makeDir("alice", kAlice, kAlice, 0777);
        makeFile("teacher/private.txt", "secret", kTeacher, kTeacher, 0600);
        makeFile("teacher/records.dat", record("K3GONE") + record("K3KEEP"), kTeacher, kTeacher, 0600);
        makeFile("alice/own.dat", record("K3GONE") + record("K3KEEP"), kAlice, kAlice, 0666);
        std::string target = local(c.target);
        if (c.chainOwner) {
            plantLink(target, "shared/T.LNK", c.chainOwner);
            target = local("shared/T.LNK");
        }
        plantLink(target, "shared/RECORDS.DAT", c.linkOwner);
        const QString real = at(c.target);
        const std::string before = bytesOf(real);
        const struct stat statBefore = statOf(real);

        AsUser teacher(kTeacher, {kClass});
        auto file = recordsIn("shared");
        const auto read = file.readAll();
        EXPECT_EQ(read.ok(), c.followed) << read.message;
        const auto appended = file.append("K3NEW");
        EXPECT_EQ(appended.ok(), c.followed) << appended.message;
        const auto rewritten = file.update([](std::vector<std::string> all) {
            std::vector<std::string> kept;
            for (auto& r : all)
                if (r.rfind("K3GONE", 0) != 0) kept.push_back(r);
            return kept;
        });
        EXPECT_EQ(rewritten.ok(), c.rewritten) << rewritten.message;
        if (!c.followed) {
            EXPECT_NE(read.message.find("link"), std::string::npos) << read.message;
            EXPECT_EQ(bytesOf(real), before);
            EXPECT_EQ(statOf(real).st_mode, statBefore.st_mode);
            EXPECT_EQ(statOf(real).st_uid, statBefore.st_uid);
        } else if (c.rewritten) {
            EXPECT_EQ(bytesOf(real), record("K3KEEP") + record("K3NEW"));
            EXPECT_EQ(statOf(real).st_uid, statBefore.st_uid);
            EXPECT_TRUE(QFileInfo(at("shared/RECORDS.DAT")).isSymLink());
        } else {
            EXPECT_NE(rewritten.message.find("no longer lead"), std::string::npos) << rewritten.message;
            EXPECT_EQ(bytesOf(real), before + record("K3NEW"));
        }
        EXPECT_FALSE(QFile::exists(at("teacher/new.dat")));
    }
}

// A link swapped between the lock and the rename (the issue of a link
// resolved twice): the rewrite goes to the file that was opened and locked.
TEST_F(SharedFolder, ALinkSwappedDuringARewriteLeavesTheNewTargetAlone) {
    makeDir("shared", ::geteuid(), ::getegid(), 0777);
    makeDir("elsewhere", ::geteuid(), ::getegid(), 0700);
    makeFile("elsewhere/private.txt", "secret", ::geteuid(), ::getegid(), 0600);
    makeFile("elsewhere/REAL.DAT", record("K3GONE") + record("K3KEEP"), ::geteuid(), ::getegid(), 0600);
    ASSERT_EQ(::symlink(local("elsewhere/REAL.DAT").c_str(), local("shared/RECORDS.DAT").c_str()), 0);
    platform::setReplaceStepHook([&](std::string_view step) {
        if (step != "locked") return;
        ::symlink(local("elsewhere/private.txt").c_str(), local("shared/swap").c_str());
        ::rename(local("shared/swap").c_str(), local("shared/RECORDS.DAT").c_str());
    });
    ASSERT_TRUE(recordsIn("shared").update([](std::vector<std::string> all) {
        all.erase(all.begin());
        return all;
    }));
    EXPECT_EQ(bytesOf(at("elsewhere/private.txt")), "secret");
    EXPECT_EQ(statOf(at("elsewhere/private.txt")).st_mode & 0777, 0600u);
    EXPECT_EQ(bytesOf(at("elsewhere/REAL.DAT")), record("K3KEEP"));
}

// Something that renames another file over the data file without the lock,
// while a rewrite is under way: that file is not overwritten.
TEST_F(SharedFolder, AFileRenamedOverTheDataFileDuringARewriteIsKept) {
    makeDir("shared", ::geteuid(), ::getegid(), 0777);
    makeFile("shared/RECORDS.DAT", record("K3GONE"), ::geteuid(), ::getegid(), 0666);
    makeFile("shared/OTHER", record("K3OTHER"), ::geteuid(), ::getegid(), 0666);
    platform::setReplaceStepHook([&](std::string_view step) {
        if (step == "temp-synced") ::rename(local("shared/OTHER").c_str(), local("shared/RECORDS.DAT").c_str());
    });
    const auto result = recordsIn("shared").replaceAll({});
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.message.find("another program replaced it"), std::string::npos) << result.message;
    EXPECT_EQ(bytesOf(at("shared/RECORDS.DAT")), record("K3OTHER"));
    EXPECT_EQ(QDir(at("shared")).entryList(QDir::Files), QStringList{"RECORDS.DAT"});
}

// The first student to save a result creates RECORDS.DAT; every other member
// of the folder's group must still write it, also after the teacher's rewrite.
TEST_F(SharedFolder, FilesStayWritableByEveryoneWhoMayWriteTheFolder) {
    if (!isRoot()) GTEST_SKIP() << "needs root to play the teacher and the students";
    struct Case {
        const char* what;
        gid_t folderGroup;
        mode_t folderMode;
        mode_t fileMode;
        gid_t fileGroup;  // 0: any
    } cases[] = {
        {"a group folder with the setgid bit", kClass, 02775, 0664, kClass},
        {"a group folder without it", kClass, 0775, 0664, kClass},
        {"a folder everyone may write", 0, 0777, 0666, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(at("shared")).removeRecursively();
        makeDir("shared", 0, c.folderGroup, c.folderMode);
        auto file = recordsIn("shared");
        auto expectShared = [&](const char* when) {
            const struct stat st = statOf(at("shared/RECORDS.DAT"));
            EXPECT_EQ(st.st_mode & 07777, c.fileMode) << when;
            // A group that grants no more than everyone has may change.
            if (c.folderGroup) {
                EXPECT_EQ(st.st_gid, c.fileGroup) << when;
            }
        };
        {
            AsUser alice(kAlice, {kClass});
            ASSERT_TRUE(file.append("K3ALICE"));
        }
        expectShared("created");
        {
            AsUser bob(kBob, {kClass});
            EXPECT_TRUE(file.append("K3BOB"));
        }
        {
            AsUser teacher(kTeacher, {kClass});
            EXPECT_TRUE(file.update(unchanged));
        }
        expectShared("rewritten");
        {
            AsUser bob(kBob, {kClass});
            EXPECT_TRUE(file.append("K3BOB2"));
        }
        EXPECT_EQ(bytesOf(at("shared/RECORDS.DAT")), record("K3ALICE") + record("K3BOB") + record("K3BOB2"));
    }
}

// What cannot be written is said with its real cause: the file's or the
// folder's owner, group and permissions, and the user that they keep out.
TEST_F(SharedFolder, AFileThatCannotBeWrittenNamesItsOwnerAndMode) {
    const bool root = isRoot();
    const uid_t me = root ? kBob : ::geteuid();
    const std::string owner = root ? "61002" : "";
    makeDir("shared", 0, kClass, 02777);
    makeFile("shared/RECORDS.DAT", record("K3ALICE"), kAlice, kAlice, root ? 0644 : 0444);
    makeDir("closed", 0, kClass, 0555);
    AsUser bob(me, {kClass});
    if (::faccessat(AT_FDCWD, local("closed").c_str(), W_OK, AT_EACCESS) == 0) GTEST_SKIP() << "running with rights that ignore permissions";
    const auto appended = recordsIn("shared").append("K3BOB");
    EXPECT_EQ(appended.error, platform::FileError::ReadOnly);
    EXPECT_NE(appended.message.find(": the file belongs to user " + owner), std::string::npos) << appended.message;
    EXPECT_NE(appended.message.find(root ? "with permissions rw-r--r--" : "with permissions r--r--r--"),
              std::string::npos)
        << appended.message;
    EXPECT_NE(appended.message.find("do not let user " + (root ? std::string("61003") : std::string())),
              std::string::npos)
        << appended.message;
    EXPECT_NE(appended.message.find("write it."), std::string::npos) << appended.message;
    EXPECT_EQ(appended.message.find("read-only"), std::string::npos) << appended.message;

    const auto created = recordsIn("closed").append("K3BOB");
    EXPECT_EQ(created.error, platform::FileError::ReadOnly);
    EXPECT_NE(created.message.find(": the data folder " + local("closed") + "/ belongs to user"), std::string::npos)
        << created.message;
    EXPECT_NE(created.message.find("with permissions r-xr-xr-x"), std::string::npos) << created.message;
    EXPECT_NE(created.message.find("add files to it."), std::string::npos) << created.message;
    EXPECT_EQ(bytesOf(at("shared/RECORDS.DAT")), record("K3ALICE"));
}

// A rewrite that cannot give the new copy the file's group (its user left the
// group) is refused while the group has rights the others lack.
TEST_F(SharedFolder, ARewriteThatWouldLoseTheGroupIsRefused) {
    if (!isRoot()) GTEST_SKIP() << "needs root to play a student outside the group";
    makeDir("shared", 0, 0, 01777);
    makeFile("shared/RECORDS.DAT", record("K3GONE"), kAlice, kClass, 0660);
    AsUser alice(kAlice, {});
    const auto result = recordsIn("shared").replaceAll({});
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.message.find("could not be given its group 61010"), std::string::npos) << result.message;
    EXPECT_EQ(bytesOf(at("shared/RECORDS.DAT")), record("K3GONE"));
    EXPECT_EQ(statOf(at("shared/RECORDS.DAT")).st_gid, kClass);
}

// In a folder with the sticky bit only a file's owner may replace it: the
// message says so rather than blaming access in general.
TEST_F(SharedFolder, ARewriteInAStickyFolderNamesWhoMayDoIt) {
    if (!isRoot()) GTEST_SKIP() << "needs root to play two students";
    makeDir("shared", 0, kClass, 01777);
    makeFile("shared/RECORDS.DAT", record("K3GONE"), kAlice, kClass, 0666);
    AsUser bob(kBob, {kClass});
    const auto result = recordsIn("shared").replaceAll({});
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.message.find("sticky bit, so that only user 61002, who owns the file, may replace it."),
              std::string::npos)
        << result.message;
    EXPECT_EQ(bytesOf(at("shared/RECORDS.DAT")), record("K3GONE"));
    EXPECT_EQ(QDir(at("shared")).entryList(QDir::Files), QStringList{"RECORDS.DAT"});
}

// A file whose mode carries the set-user, set-group or sticky bit (or execute
// bits) keeps only its read and write bits when rewritten: a student's 6777
// file never becomes the teacher's set-user program.
TEST_F(SharedFolder, ARewriteKeepsOnlyTheReadAndWriteBits) {
    struct Case {
        const char* what;
        uid_t rewriter;  // 0: root, or the user running the test
        uid_t owner;     // of the new copy
    } cases[] = {
        {"the teacher", kTeacher, kTeacher},
        {"root", 0, kAlice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rewriter != 0 && !isRoot()) continue;
        QDir(at("shared")).removeRecursively();
        makeDir("shared", 0, kClass, 02777);
        for (mode_t mode : {06777, 04766, 02666, 01666, 0777}) {
            makeFile("shared/RECORDS.DAT", record("K3GONE"), kAlice, kClass, mode);
            {
                AsUser user(c.rewriter, {kClass});
                ASSERT_TRUE(recordsIn("shared").replaceAll({record("K3KEEP")}));
            }
            const struct stat st = statOf(at("shared/RECORDS.DAT"));
            EXPECT_EQ(st.st_mode & 07777, mode & 0666) << std::oct << mode;
            if (isRoot()) {
                EXPECT_EQ(st.st_uid, c.owner) << std::oct << mode;
            }
            EXPECT_EQ(bytesOf(at("shared/RECORDS.DAT")), record("K3KEEP"));
        }
    }
}

// Two students' copies, each with umask 077, start at once on a folder that
// has no RECORDS.DAT yet: whoever creates it, both save every record.
TEST_F(SharedFolder, TwoUsersAppendingAtOnceToANewFileBothSaveEverything) {
    if (!isRoot()) GTEST_SKIP() << "needs root to run copies as two users";
    makeDir("shared", 0, kClass, 02775);
    std::vector<std::unique_ptr<QProcess>> copies;
    for (uid_t user : {kAlice, kBob}) {
        auto p = std::make_unique<QProcess>();
        p->setChildProcessModifier([user] {
            const gid_t groups[] = {static_cast<gid_t>(user), kClass};
            if (::setgroups(2, groups) != 0 || ::setgid(static_cast<gid_t>(user)) != 0 || ::setuid(user) != 0)
                ::_exit(99);
            ::umask(077);
        });
        p->start(RECORDFILE_HELPER,
                 {"append", at("shared"), "RECORDS.DAT", "25", user == kAlice ? "ALICE" : "BOBBY", "300"});
        copies.push_back(std::move(p));
    }
    for (auto& p : copies) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const std::string bytes = bytesOf(at("shared/RECORDS.DAT"));
    ASSERT_EQ(bytes.size(), 600u * 25);
    int alice = 0, bob = 0;
    for (size_t i = 0; i < bytes.size(); i += 25) {
        alice += bytes.compare(i, 5, "ALICE") == 0;
        bob += bytes.compare(i, 5, "BOBBY") == 0;
    }
    EXPECT_EQ(alice, 300);
    EXPECT_EQ(bob, 300);
    EXPECT_EQ(statOf(at("shared/RECORDS.DAT")).st_mode & 07777, 0664u);
    EXPECT_EQ(statOf(at("shared/RECORDS.DAT")).st_gid, kClass);
}

// A folder that gives others nothing (2770) keeps the grades and the network
// passwords from every user outside the class: no file the program makes
// there, a rewrite's temporary file included, gives others any access.
TEST_F(SharedFolder, AFolderClosedToOthersGetsFilesClosedToOthers) {
    if (!isRoot()) GTEST_SKIP() << "needs root to play the teacher, a student and an outsider";
    makeDir("shared", 0, kClass, 02770);
    auto file = recordsIn("shared");
    {
        AsUser alice(kAlice, {kClass});
        ASSERT_TRUE(file.append("K3ALICE"));
    }
    EXPECT_EQ(statOf(at("shared/RECORDS.DAT")).st_mode & 07777, 0660u);
    EXPECT_EQ(statOf(at("shared/RECORDS.DAT")).st_gid, kClass);
    std::vector<mode_t> tempModes;
    platform::setReplaceStepHook([&](std::string_view step) {
        if (step != "temp-written" && step != "temp-synced") return;
        const QString temporaryFiles = QString::fromStdString(platform::temporaryFilePrefix("RECORDS.DAT")) + "*";
        for (const QString& name : QDir(at("shared")).entryList({temporaryFiles}, QDir::Files))
            tempModes.push_back(statOf(at("shared/" + name)).st_mode & 07777);
    });
    {
        AsUser teacher(kTeacher, {kClass});
        ASSERT_TRUE(file.update(unchanged));
    }
    EXPECT_EQ(tempModes, (std::vector<mode_t>{0660, 0660}));
    EXPECT_EQ(statOf(at("shared/RECORDS.DAT")).st_mode & 07777, 0660u);
    EXPECT_EQ(statOf(at("shared/RECORDS.DAT")).st_gid, kClass);
    {
        AsUser outsider(kBob, {});
        const auto read = file.readAll();
        EXPECT_EQ(read.error, platform::FileError::ReadOnly) << read.message;
        EXPECT_TRUE(read.records.empty());
    }
    EXPECT_EQ(bytesOf(at("shared/RECORDS.DAT")), record("K3ALICE"));
}

}  // namespace
