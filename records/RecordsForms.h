#pragma once
#include "platform/RecordFile.h"

#include <QAbstractListModel>
#include <QDialog>
#include <QListView>
#include <QListWidget>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The dialogs of the student records. Each is shown modally through
// platform::runModal under its own name ("frmStudents", "frmLogin", ...), so
// that tests drive them with a scripted student.
namespace geo {

// A sorted list box whose items carry a whole entry (name, 100 blanks, number
// and so on) and show only its first `shown` characters: the rest rides along
// out of sight and is read back from the entry.
class EntryList : public QListWidget {
    Q_OBJECT
public:
    EntryList(QWidget* parent, int shown);
    void setEntries(const std::vector<std::string>& entries);
    std::optional<std::string> selectedEntry() const;
    std::string entryAt(int row) const;
    // Selects the first item whose entry starts with the text (for tests and keys).
    bool selectStartingWith(const std::string& text);
    // Shows the entries when they are not those shown already (in any order),
    // keeping the entry selected where it is still listed, without a signal
    // of the change of selection. False when nothing changed.
    bool showAfresh(const std::vector<std::string>& entries);
    // The room an item's text has, from the list's left edge to its right (or its scroll bar).
    int textRoom() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    // With no entry selected, the first Up or Down selects the entry the list
    // stands on (the first when none), instead of moving past it.
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Letters of a fixed-pitch font close up as far as needed for the shown
    // characters of an entry to fit the list's width.
    void fitShownCharacters();
    int shown_;
    bool fitting_ = false;
};

// A fixed dialog that hides on Esc and on its window frame's close.
class RecordsDialog : public QDialog {
    Q_OBJECT
public:
    RecordsDialog(const char* caption, double widthTwips, double heightTwips);
    // Shows it modally under its form name until it is hidden.
    void showModal(const char* name);

protected:
    // Esc and the window frame's close: hiding, unless a form says otherwise.
    void reject() override { onCancel(); }
    // Enter presses the focused button, else the default one.
    void keyPressEvent(QKeyEvent* e) override;
    virtual void onCancel() { hide(); }
};

// --- the student roster
class FrmStudents : public RecordsDialog {
    Q_OBJECT
public:
    FrmStudents();
    EntryList* lstStudents;
    std::array<QPushButton*, 5> cmdStudent{};  // 1 to 4
    QPushButton* cmdMenu;

    // Reads the list again; a read that fails says why once (fillStudentList).
    void UpdateStudentList(const std::string& said = {});
    void SetStudentButtons(int add, int edit, int del, int eraseAll);
    void AddStudent();
    void EditStudent();
    void DeleteStudent();
    void EraseAllStudents();

private:
    // Says why a change failed, once, and reads the list again.
    void AfterChange(const platform::FileResult& changed);
    std::string listSaid_;
};

// --- the records display

// The display's record lines, each formatted only when the list shows it: a
// million records list at once. The lines are those of G.RecordLines when the
// list was last filled.
class RecordLinesModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    // Lists the record lines that G.RecordLines holds now.
    void refill();
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The display line of a row, as the list shows it.
    QString text(int row) const;

private:
    int rows_ = 0;
};

class FrmDisplay : public RecordsDialog {
    Q_OBJECT
public:
    FrmDisplay();
    QListView* lstRecords;
    RecordLinesModel* records;
    std::array<QRadioButton*, 5> optSort{};     // 1 to 4
    std::array<QRadioButton*, 3> optSortDir{};  // 1 to 2
    QPushButton* cmdOK;

    void optSort_Click(int index);
    void optSortDir_Click(int index);
};

// The records display, loaded on first use until "Done" unloads it.
FrmDisplay& frmDisplay();
bool frmDisplayLoaded();
void unloadFrmDisplay();

// Fills the display with the records of a student number, -1 for all, or -99
// for the same choice as last time; says "No records found." when there are none.
void FillRecordsDisplay(int student);
// Says what the display and the printout say of a gathering (GatherRecords):
// why it failed, that a file is damaged (only when `fresh`: a new order of
// the same records does not say it again), or "No records found.". True when
// there is nothing to show.
bool ShowGatherProblem(const platform::FileResult& gathered, bool fresh = true);

// --- the records manager
class FrmRecords : public RecordsDialog {
    Q_OBJECT
public:
    FrmRecords();
    EntryList* lstStudents;
    std::array<QPushButton*, 4> cmdAll{};       // 1 to 3
    std::array<QPushButton*, 4> cmdSelected{};  // 1 to 3
    QPushButton* cmdMenu;

    // Reads the list again; a read that fails says why once (fillStudentList).
    void UpdateStudentList(const std::string& said = {});
    void SetRecordButtons(int a1, int a2, int a3, int s1, int s2, int s3);
    void DisplayAll();
    void DisplayRecords();
    void PrintAll();
    void PrintRecords();
    void EraseAll();
    void EraseRecords();

private:
    std::string listSaid_;
};

// Prints the records of a student number, or of all students for -1.
void PrintStudentRecords(int student);
// The header of a printed page.
std::string PrintedPageHeader(const std::string& title, int page);

// --- logins
class FrmWelcome : public RecordsDialog {
    Q_OBJECT
public:
    FrmWelcome();
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* cmdOK;
};

// What a login said of a data file that it could not read whole, and the
// file as it was then: the same message is not said again while the file is
// unchanged.
struct SaidOfFile {
    platform::FileStamp stamp;
    std::string message;
    bool operator==(const SaidOfFile&) const = default;
};

// A login whose lists show data files. While a list shows what a file that
// could not be read whole gave (a damaged, too large or unreadable file), the
// login reads that file again when the student next uses it (its window
// activated again, a click or a key in a list, Login), so that a file that
// the teacher mends meanwhile lists its students without a restart.
class LoginDialog : public RecordsDialog {
    Q_OBJECT
public:
    using RecordsDialog::RecordsDialog;

    // Every use of the window reads again through here (readAgain); returns
    // the lists shown afresh.
    std::vector<const EntryList*> ReadAgainIfIncomplete();

protected:
    // Reads again the form's files whose lists came from a read that was not
    // whole (something was said of them) and shows those lists afresh,
    // keeping what is chosen; returns the lists that changed.
    virtual std::vector<const EntryList*> readAgain() = 0;
    // Watches a list for the student's clicks and keys.
    void watchList(EntryList* list);
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool readingAgain_ = false;
};

class FrmLogin : public LoginDialog {
    Q_OBJECT
public:
    FrmLogin();
    EntryList* lstStudents;
    QPushButton* cmdLogin;
    QPushButton* cmdSkip;
    int mStudentCount = 0;
    // What was said of the student list when it could not be read whole;
    // none while the list shown came from a whole read.
    std::optional<SaidOfFile> mStudentListSaid;

    void Form_Load();
    void ReadStudents();
    void ListStudents();
    void cmdLogin_Click();

protected:
    std::vector<const EntryList*> readAgain() override;

private:
    // Reads the list; a whole list that is empty has names added first,
    // through the welcome and the roster.
    void ReadOrAddStudents();
};

class FrmPassword : public RecordsDialog {
    Q_OBJECT
public:
    // The plain password lives here only while the form is open. `attempts`
    // counts the student's tries at earlier showings of the form in this login.
    explicit FrmPassword(std::string password, int attempts = 0);
    ~FrmPassword() override;
    QLabel* Label1;
    QLineEdit* txtPassword;
    QLabel* Label2;
    QPushButton* cmdOK;
    int mAttemptCount = 0;
    bool passed = false;

    // Changes or drops (0) a typed character code.
    void txtPassword_KeyPress(int& keyAscii);
    void cmdOK_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string password_;
};

class FrmNetworkLogin : public LoginDialog {
    Q_OBJECT
public:
    FrmNetworkLogin();
    EntryList* lstClasses;
    EntryList* lstStudents;
    QPushButton* cmdLogin;
    QPushButton* cmdSkip;
    int mClassCount = 0;
    int mStudentRecCount = 0;
    int mStudentCount = 0;
    // Password tries per student (class and student number) in this login:
    // closing the password form does not start the count again.
    std::map<std::pair<int, int>, int> mPasswordAttempts;
    // What was last said of each list that could not be read whole (the
    // student list is read again at each class chosen too): a damaged or
    // unreadable list is said once while the form is open, and again only
    // when the file has changed.
    std::optional<SaidOfFile> mClassListSaid;
    std::optional<SaidOfFile> mStudentListSaid;

    void Form_Load();
    void ReadClasses();
    void ReadStudents(int classNumber);
    void FillClassList();
    void FillStudentList();
    void lstClasses_Click();
    void cmdLogin_Click();
    void cmdSkip_Click();

protected:
    void onCancel() override { cmdSkip_Click(); }
    std::vector<const EntryList*> readAgain() override;
};

}  // namespace geo
