// The login windows: the welcome, the stand-alone and network logins and the
// password; where the student logged in stands in the list: LoginPlace.cpp.
#include "DataFiles.h"
#include "ModRecords.h"
#include "RecordFields.h"
#include "Records.h"
#include "RecordsForms.h"
#include "RecordsUi.h"

#include "platform/CaptionButton.h"
#include "platform/Cp1252.h"
#include "platform/Dialogs.h"
#include "platform/EndProgram.h"
#include "platform/PictureBox.h"
#include "platform/Vb.h"
#include "presentation/ProgramState.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <algorithm>
#include <optional>

namespace geo {

namespace {

QLabel* label(QWidget* parent, const char* text, double left, double top, double width, double height,
              const platform::FontSpec& font) {
    auto* l = new QLabel(text, parent);
    platform::placeTwips(l, left, top, width, height);
    platform::setControlFont(l, font);
    l->setWordWrap(true);
    return l;
}

QPushButton* button(QWidget* parent, const char* caption, double left, double top, double width, double height) {
    auto* b = new platform::CaptionButton(caption, parent);
    platform::placeTwips(b, left, top, width, height);
    b->setAutoDefault(false);
    return b;
}

void colourLabel(QLabel* l, const char* css) { l->setStyleSheet(css); }

// A text whose items are set apart by runs of blanks, as the password hint is:
// the single blanks inside an item ("A - Z") become no-break spaces, so that
// the text wraps between items only.
QString itemsUnbroken(const QString& text) {
    QString out = text;
    for (qsizetype i = 1; i + 1 < out.size(); ++i)
        if (out[i] == ' ' && out[i - 1] != ' ' && out[i + 1] != ' ') out[i] = QChar::Nbsp;
    return out;
}

// Reads a data file for a login; a file that cannot be read whole is said so
// and lists its intact records. `said` keeps what was said of the file: the
// message is left out when it is what was said before and the file is
// unchanged since. A whole read clears it.
std::vector<std::string> readForLogin(const platform::RecordFile& file, std::optional<SaidOfFile>& said) {
    auto read = file.readAll();
    if (read.ok()) {
        said.reset();
        return std::move(read.records);
    }
    SaidOfFile now{read.stamp, read.message};
    if (!said || *said != now) platform::MsgBox(read.message);
    said = std::move(now);
    return std::move(read.records);
}

// Whether a list shown afresh has something to choose from: then a Login
// that found nothing chosen leaves the choice to the student without a word.
bool choiceShownAfresh(const std::vector<const EntryList*>& afresh) {
    return std::any_of(afresh.begin(), afresh.end(), [](const EntryList* list) { return list->count() > 0; });
}

// The number and password fields of a network student entry (see ReadStudents).
constexpr RecordField kEntryNumber{kStudentName.width + kEntryGap, kStudentNumber.width};
constexpr RecordField kEntryPassword{kEntryNumber.at + kEntryNumber.width, kStudentPassword.width};

}  // namespace

// --- a login's lists read again

std::vector<const EntryList*> LoginDialog::ReadAgainIfIncomplete() {
    // A message said while reading gives the window back its activation:
    // that is no use of the window to read again for.
    if (readingAgain_) return {};
    const QScopedValueRollback reading(readingAgain_, true);
    return readAgain();
}

void LoginDialog::watchList(EntryList* list) {
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
}

bool LoginDialog::event(QEvent* e) {
    // Back at the window after another (a terminal where the file was mended).
    if (e->type() == QEvent::WindowActivate) ReadAgainIfIncomplete();
    return RecordsDialog::event(e);
}

bool LoginDialog::eventFilter(QObject* watched, QEvent* e) {
    EntryList* list = nullptr;
    if (e->type() == QEvent::KeyPress) list = qobject_cast<EntryList*>(watched);
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
        list = qobject_cast<EntryList*>(watched->parent());
        if (list && list->viewport() != watched) list = nullptr;
    }
    if (list) {
        // A click or key aimed at the list as it was is not applied to the
        // list shown afresh, where another name may stand at that place: the
        // student sees the new list first.
        const std::vector<const EntryList*> afresh = ReadAgainIfIncomplete();
        if (std::find(afresh.begin(), afresh.end(), list) != afresh.end()) return true;
    }
    return RecordsDialog::eventFilter(watched, e);
}

// --- welcome

FrmWelcome::FrmWelcome() : RecordsDialog("Welcome", 8355, 5430) {
    setBackground(this, platform::RGB(192, 192, 192));
    Label1 = label(this, "Welcome to GEOMETRY", 600, 400, 6975, 450, {"MS Sans Serif", 12, true});
    Label1->setAlignment(Qt::AlignCenter);
    colourLabel(Label1, "color: #ff0000;");
    auto* panel = new QWidget(this);
    platform::placeTwips(panel, 960, 1080, 6375, 3615);
    setBackground(panel, platform::RGB(255, 255, 192));
    const char* paragraphs[] = {
        "Thank you for purchasing this program.  We sincerely hope you will enjoy using it.",
        "In order to keep records on students, you must add names to the student file (which is currently empty).",
        "The next screen that appears will allow you to add one or more names to the student file.",
        "When you are done adding student names, click RETURN TO MENU.",
        "Now, click OK below to proceed to the next screen.",
    };
    QString text;
    for (const char* p : paragraphs) text += (text.isEmpty() ? "" : "\n\n") + QString(p);
    Label2 = label(panel, "", 120, 120, 6135, 3375, {"MS Sans Serif", 9.75, true});
    Label2->setText(text);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdOK = button(this, "OK", 3600, 4920, 1215, 375);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::hide);
}

// --- stand-alone login

FrmLogin::FrmLogin() : LoginDialog("Student Login", 5700, 5010) {
    lstStudents = new EntryList(this, kStudentName.width);
    platform::placeTwips(lstStudents, 1080, 240, 3495, 3900);
    platform::setControlFont(lstStudents, {"MS Sans Serif", 9.75});
    cmdLogin = button(this, "&Login", 1320, 4440, 1215, 375);
    cmdLogin->setDefault(true);
    cmdSkip = button(this, "&Skip Login", 3120, 4440, 1215, 375);
    connect(cmdLogin, &QPushButton::clicked, this, [this] { cmdLogin_Click(); });
    // Skipping, Esc and the window frame all leave nobody logged in.
    connect(cmdSkip, &QPushButton::clicked, this, &QWidget::hide);
    watchList(lstStudents);
}

void FrmLogin::Form_Load() {
    showLogoForm();
    ReadOrAddStudents();
    ListStudents();
}

void FrmLogin::ReadOrAddStudents() {
    ReadStudents();
    // An unreadable file is not an empty one: its message comes with the list.
    if (mStudentListSaid || !G.gStudents.empty()) return;
    FrmWelcome welcome;
    welcome.showModal("frmWelcome");
    FrmStudents roster;
    roster.showModal("frmStudents");
    ReadStudents();
}

void FrmLogin::ReadStudents() {
    G.gStudents.clear();
    for (const std::string& r : readForLogin(StudentFile(), mStudentListSaid))
        G.gStudents.push_back(StudentListEntry(r));
    mStudentCount = static_cast<int>(G.gStudents.size());
}

void FrmLogin::ListStudents() { lstStudents->setEntries(G.gStudents); }

std::vector<const EntryList*> FrmLogin::readAgain() {
    if (!mStudentListSaid) return {};
    ReadOrAddStudents();
    if (!lstStudents->showAfresh(G.gStudents)) return {};
    return {lstStudents};
}

void FrmLogin::cmdLogin_Click() {
    const bool afresh = choiceShownAfresh(ReadAgainIfIncomplete());
    auto entry = lstStudents->selectedEntry();
    if (!entry) {
        if (afresh) return;
        platform::MsgBox("Be sure to select a student before clicking the LOGIN button", platform::vbOKOnly,
                         "Login Warning");
        return;
    }
    G.gClassName = "Non-Network";
    G.gClassNum = 99;
    G.gStudentName = NameField(*entry);
    G.gStudentNum = EntryNumber(*entry);
    NoteLoginPlace();  // listed whole as chosen
    hide();
}

// --- password

FrmPassword::FrmPassword(std::string password, int attempts)
    : RecordsDialog("Password", 4095, 2205), mAttemptCount(attempts), password_(std::move(password)) {
    Label1 = label(this, "", 600, 120, 3060, 480, {"MS Sans Serif", 9.75, true});
    Label1->setText(platform::fromCp1252("Enter Password For:\n" + G.gStudentName));
    txtPassword = new QLineEdit(this);
    platform::placeTwips(txtPassword, 1200, 840, 1335, 375);
    platform::setControlFont(txtPassword, {"MS Sans Serif", 12, true});
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet("lineedit-password-character: 42;");
    txtPassword->setMaxLength(kStudentPassword.width);
    txtPassword->installEventFilter(this);
    Label2 = label(this, "", 2760, 840, 1095, 1095, {"MS Sans Serif", 8.25, true});
    Label2->setText(itemsUnbroken(" Allowable    password    characters:   A - Z and    0 - 9"));
    Label2->setFrameShape(QFrame::Box);
    colourLabel(Label2, "background: rgb(255, 255, 192);");
    cmdOK = button(this, "OK", 1320, 1560, 1095, 375);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

FrmPassword::~FrmPassword() { std::fill(password_.begin(), password_.end(), '\0'); }

void FrmPassword::txtPassword_KeyPress(int& k) {
    if (k == 8) {
        QString text = txtPassword->text();
        if (!text.isEmpty()) {
            text.chop(1);
            txtPassword->setText(text);
            txtPassword->setCursorPosition(static_cast<int>(text.size()));
        }
    }
    if (k < 48 || (k >= 58 && k <= 64) || (k >= 91 && k <= 96) || k > 122) k = 0;
    if (k >= 97 && k <= 122) k -= 32;
}

bool FrmPassword::eventFilter(QObject* watched, QEvent* event) {
    if (watched != txtPassword || event->type() != QEvent::KeyPress) return RecordsDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Tab moves the focus on, as in any dialog: it is no key typed in the box.
    // Esc closes the form, as its window frame's close does; Enter tries
    // the password, as OK does. Neither is typed into the box.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape) return false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        cmdOK_Click();
        return true;
    }
    int k = key->key() == Qt::Key_Backspace ? 8 : (key->text().isEmpty() ? -1 : key->text().at(0).unicode());
    if (k < 0) return false;  // keys without a character (arrows...) work as usual
    txtPassword_KeyPress(k);
    if (k != 0 && txtPassword->text().size() < txtPassword->maxLength()) {
        txtPassword->setText(txtPassword->text() + QChar(k));
        txtPassword->setCursorPosition(static_cast<int>(txtPassword->text().size()));
    }
    return true;
}

void FrmPassword::cmdOK_Click() {
    ++mAttemptCount;
    std::string entry = vb::Trim(platform::toCp1252(txtPassword->text()));
    if (entry == password_) {
        passed = true;
        hide();
        return;
    }
    if (mAttemptCount < 3) {
        platform::MsgBox("Password is incorrect.", platform::vbOKOnly, "Password");
        txtPassword->clear();
        txtPassword->setFocus();
        return;
    }
    platform::MsgBox("3 Password attempts have failed.", platform::vbOKOnly, "Password");
    platform::endProgram();  // the message above said why
}

// --- network login

FrmNetworkLogin::FrmNetworkLogin() : LoginDialog("QUORVANE (tm) - LOGIN", 8325, 5655) {
    const platform::FontSpec boldFont{"MS Sans Serif", 9.75, true};
    auto* label3 = label(this, "CLASSES", 960, 120, 2415, 255, boldFont);
    label3->setAlignment(Qt::AlignCenter);
    lstClasses = new EntryList(this, kClassName.width);
    platform::placeTwips(lstClasses, 480, 480, 3495, 3660);
    platform::setControlFont(lstClasses, {"MS Sans Serif", 9.75});
    auto* label1 = label(this, "First Select Your Class From The List Above", 960, 4320, 2295, 495, {});
    label1->setAlignment(Qt::AlignCenter);
    label1->setFrameShape(QFrame::Box);
    colourLabel(label1, "background: rgb(128, 255, 255);");
    auto* label4 = label(this, "STUDENTS", 5160, 120, 2055, 255, boldFont);
    label4->setAlignment(Qt::AlignCenter);
    lstStudents = new EntryList(this, kStudentName.width);
    platform::placeTwips(lstStudents, 4320, 480, 3495, 3660);
    platform::setControlFont(lstStudents, {"MS Sans Serif", 9.75});
    auto* label2 = label(this, "Then Select Your Name in the Student List Above", 4800, 4320, 2535, 495, {});
    label2->setAlignment(Qt::AlignCenter);
    label2->setFrameShape(QFrame::Box);
    colourLabel(label2, "background: rgb(255, 255, 128);");
    cmdLogin = button(this, "&Login", 2640, 5040, 1335, 375);
    cmdLogin->setDefault(true);
    cmdSkip = button(this, "&Skip Login", 4320, 5040, 1335, 375);
    setTabOrder(lstStudents, lstClasses);
    connect(lstClasses, &QListWidget::itemSelectionChanged, this, [this] { lstClasses_Click(); });
    connect(cmdLogin, &QPushButton::clicked, this, [this] { cmdLogin_Click(); });
    connect(cmdSkip, &QPushButton::clicked, this, [this] { cmdSkip_Click(); });
    watchList(lstClasses);
    watchList(lstStudents);
}

void FrmNetworkLogin::Form_Load() {
    mClassListSaid.reset();
    mStudentListSaid.reset();
    showLogoForm();
    ReadClasses();
    FillClassList();
}

void FrmNetworkLogin::ReadClasses() {
    G.gClassName.clear();
    G.gClassNum = 0;
    G.gClasses.clear();
    for (const std::string& r : readForLogin(classesFile(G.gDataPath), mClassListSaid))
        G.gClasses.push_back(std::string(kClassName.of(r)) + std::string(kEntryGap, ' ') +
                             std::string(kClassNumber.of(r)));
    mClassCount = static_cast<int>(G.gClasses.size());
}

void FrmNetworkLogin::FillClassList() { lstClasses->setEntries(G.gClasses); }

void FrmNetworkLogin::ReadStudents(int classNumber) {
    G.gStudentName.clear();
    G.gStudentNum = 0;
    G.gStudents.clear();
    auto records = readForLogin(networkStudentsFile(G.gDataPath), mStudentListSaid);
    mStudentRecCount = static_cast<int>(records.size());
    for (const std::string& r : records)
        if (StudentClassOf(r) == classNumber)
            G.gStudents.push_back(StudentNameOf(r) + std::string(kEntryGap, ' ') + std::string(kStudentNumber.of(r)) +
                                  std::string(kStudentPassword.of(r)));
    mStudentCount = static_cast<int>(G.gStudents.size());
}

void FrmNetworkLogin::FillStudentList() { lstStudents->setEntries(G.gStudents); }

void FrmNetworkLogin::lstClasses_Click() {
    auto entry = lstClasses->selectedEntry();
    if (!entry) return;
    G.gClassNum = EntryNumber(*entry);
    ReadStudents(G.gClassNum);
    FillStudentList();
}

std::vector<const EntryList*> FrmNetworkLogin::readAgain() {
    std::vector<const EntryList*> afresh;
    const std::optional<std::string> chosen = lstClasses->selectedEntry();
    if (mClassListSaid) {
        ReadClasses();
        if (lstClasses->showAfresh(G.gClasses)) afresh.push_back(lstClasses);
    }
    const std::optional<std::string> cls = lstClasses->selectedEntry();
    if (cls) G.gClassNum = EntryNumber(*cls);
    // The students of the class still chosen, or none when it is gone.
    if (mStudentListSaid || cls != chosen) {
        if (cls) {
            ReadStudents(G.gClassNum);
        } else {
            G.gStudents.clear();
            mStudentCount = 0;
        }
        if (lstStudents->showAfresh(G.gStudents)) afresh.push_back(lstStudents);
    }
    return afresh;
}

void FrmNetworkLogin::cmdLogin_Click() {
    const bool afresh = choiceShownAfresh(ReadAgainIfIncomplete());
    auto classEntry = lstClasses->selectedEntry();
    auto studentEntry = lstStudents->selectedEntry();
    if (!classEntry || !studentEntry || vb::Trim(*studentEntry).empty()) {
        if (afresh) return;
        platform::MsgBox("You must first select a class and then" + std::string(kCr) + "select your name");
        return;
    }
    G.gClassName = std::string(kClassName.of(*classEntry));
    G.gClassNum = EntryNumber(*classEntry);
    G.gStudentName = NameField(*studentEntry);
    G.gStudentNum = FieldValue(kEntryNumber.of(*studentEntry));
    NoteLoginPlace();  // listed whole as chosen
    // The plain password is compared on the password form and goes with it.
    std::string password = DecodeShiftedText(kEntryPassword.of(*studentEntry));
    if (!password.empty()) {
        int& attempts = mPasswordAttempts[{G.gClassNum, G.gStudentNum}];
        FrmPassword form(std::move(password), attempts);
        form.showModal("frmPassword");
        attempts = form.mAttemptCount;
        if (!form.passed) {
            // Closing the password form is no way in.
            G.gClassName.clear();
            G.gClassNum = 0;
            G.gStudentName.clear();
            G.gStudentNum = 0;
            return;
        }
    }
    hide();
}

void FrmNetworkLogin::cmdSkip_Click() {
    G.gClassName.clear();
    G.gStudentName.clear();
    G.gClassNum = 0;
    G.gStudentNum = 0;
    hide();
}

}  // namespace geo
