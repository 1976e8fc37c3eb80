#pragma once
#include "platform/Dialogs.h"
#include "platform/testsupport/TestSupport.h"
#include "presentation/ProgramState.h"
#include "records/RecordsForms.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>

namespace recordstest {

// A fresh data folder for each test, named by gDataPath.
class DataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        geo::resetProgramState();
        geo::G.gDataPath = dir.path().toStdString() + "/";
        geo::G.gRecordMode = 2;
    }
    void TearDown() override { geo::resetProgramState(); }

    QString at(const std::string& name) const { return dir.filePath(QString::fromStdString(name)); }

    void write(const std::string& name, const std::string& bytes) {
        QFile f(at(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    std::string bytes(const std::string& name) const {
        QFile f(at(name));
        if (!f.open(QIODevice::ReadOnly)) return "<missing>";
        return f.readAll().toStdString();
    }

    // The file's inode: a rewrite gives it a new one.
    ino_t inode(const std::string& name) const {
        struct stat st {};
        return ::stat(at(name).toLocal8Bit().constData(), &st) == 0 ? st.st_ino : 0;
    }

    bool exists(const std::string& name) const { return QFile::exists(at(name)); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
};

// A stand-alone student record: name (21), number (2), "99".
inline std::string student(const std::string& name, const std::string& number) {
    return (name + std::string(21, ' ')).substr(0, 21) + number + "99";
}

// A session record of this program for a student, date mmddyy.
inline std::string session(const std::string& number, const std::string& mmddyy, const std::string& kind,
                           const std::string& type, const std::string& att, const std::string& cor,
                           const std::string& mins = "005", const std::string& product = "K3",
                           const std::string& cls = "99") {
    return product + cls + number + mmddyy + kind + type + att + cor + mins;
}

// A text cut or blank-padded to n characters.
inline std::string pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

// Answers the input boxes asked next, in turn; any asked after them are cancelled.
inline void answerInputBoxes(std::vector<std::string> answers) {
    auto queue = std::make_shared<std::vector<std::string>>(std::move(answers));
    platform::setInputBoxResponder([queue](const platform::MessageBoxRequest&) {
        if (queue->empty()) return std::string();
        std::string a = queue->front();
        queue->erase(queue->begin());
        return a;
    });
}

// In a roster: deletes the first student whose entry starts with `deleted`,
// the question answered Yes, then adds a student named `added`.
inline void deleteAndAdd(geo::FrmStudents& roster, const std::string& deleted, const std::string& added) {
    ASSERT_TRUE(roster.lstStudents->selectStartingWith(deleted));
    testsupport::answerMessageBoxes({platform::vbYes});
    roster.cmdStudent[3]->click();
    answerInputBoxes({added});
    roster.cmdStudent[1]->click();
}

// The prompts of the message boxes shown so far.
inline void press(QWidget* target, int key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

inline std::vector<std::string> prompts() {
    std::vector<std::string> out;
    for (const auto& box : platform::shownMessageBoxes()) out.push_back(box.prompt);
    return out;
}

// The lines the records display lists, top to bottom.
inline std::vector<std::string> shownLines(const geo::FrmDisplay& d) {
    std::vector<std::string> lines;
    for (int row = 0; row < d.records->rowCount(); ++row) lines.push_back(d.records->text(row).toStdString());
    return lines;
}

// Names typed with letters the student file cannot hold, and those letters as
// the refusal names them.
struct LettersNotHeld {
    const char16_t* typed;
    const char16_t* named;
};
inline const LettersNotHeld kLettersNotHeld[] = {
    {u"\u0141ukasz", u"\u0141"},
    {u"\u03a9mega \u0141ukasz \u03a9", u"\u03a9 \u0141"},
    {u"\u0418\u0432\u0430\u043d", u"\u0418 \u0432 \u0430 \u043d"},
    {u"Jos\u00e9 \u0141ukasz", u"\u0141"},
};
inline QString notHeldRefusal(const char16_t* named) {
    return "This name has letters that the student file cannot store (" + QString::fromUtf16(named) +
           "): it keeps the letters of Western European languages only. Please type the name with those letters.";
}

}  // namespace recordstest
