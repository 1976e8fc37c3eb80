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
#include "platform/Wait.h"
#include "presentation/ProgramState.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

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

namespace {

// The student list of the record-keeping mode, judged by the fields that say
// whose record it is, and whether a record of it names the student logged in.
platform::RecordFile loginStudentFile() {
    return G.gRecordMode == 3 ? networkStudentsFileByName(G.gDataPath) : StudentFile();
}

// The record of the student logged in, where the list holds it: their
// number and name (and class) as at login.
const std::string* ownRecord(const std::vector<std::string>& students) {
    const bool network = G.gRecordMode == 3;
    for (const std::string& r : students)
        if (StudentNumberOf(r) == G.gStudentNum && StudentNameOf(r) == PadField(G.gStudentName, kStudentName.width) &&
            (!network || StudentClassOf(r) == G.gClassNum))
            return &r;
    return nullptr;
}

bool listsLoggedInStudent(const std::vector<std::string>& students) { return ownRecord(students) != nullptr; }

// Whether a student record carries the number (and class) of the student
// logged in.
bool holdsTheirNumber(std::string_view student) {
    return StudentNumberOf(student) == G.gStudentNum && (G.gRecordMode != 3 || StudentClassOf(student) == G.gClassNum);
}

// The name of a student whom the list gives the number (and class) of the
// student logged in, where it does not list them.
std::optional<std::string> holderOfNumber(const std::vector<std::string>& students) {
    for (const std::string& r : students)
        if (holdsTheirNumber(r)) return vb::RTrim(StudentNameOf(r));
    return std::nullopt;
}

// A read's whole records in file order, with nothing where one is damaged.
using Places = std::vector<std::optional<std::string>>;
Places placesOf(const platform::ReadResult& read) {
    Places places;
    auto intact = read.records.begin();
    auto damaged = read.damaged.begin();
    for (long n = 1; intact != read.records.end() || damaged != read.damaged.end(); ++n) {
        if (damaged != read.damaged.end() && (*damaged == n || intact == read.records.end())) {
            places.emplace_back();
            ++damaged;
        } else {
            places.emplace_back(*intact++);
        }
    }
    return places;
}

// The place among `places` of the record `own` of the read's records.
std::size_t placeOf(const Places& places, const std::vector<std::string>& records, const std::string* own) {
    std::size_t intact = 0;
    const auto wanted = static_cast<std::size_t>(own - records.data());
    for (std::size_t at = 0; at < places.size(); ++at)
        if (places[at] && intact++ == wanted) return at;
    return places.size();
}

// When the file `path` was made, where the file system keeps it, and it is
// still the file `stamp` read (0 otherwise): a file number that the system
// gives again to a new file comes with a new birth.
std::int64_t bornNs(const std::string& path, const platform::FileStamp& stamp) {
    struct statx st {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &st) != 0 ||
        !(st.stx_mask & STATX_BTIME) || st.stx_ino != stamp.inode)
        return 0;
    return static_cast<std::int64_t>(st.stx_btime.tv_sec) * 1'000'000'000 + st.stx_btime.tv_nsec;
}

// The list as this read shows the student in it (their own record `own`);
// the kept files are looked for only when the list has changed since.
void noteSeen(const platform::ReadResult& read, const std::string* own, ProgramState::PlaceInList::Seen& seen) {
    const bool changed = !seen.known || seen.stamp != read.stamp;
    seen.records = placesOf(read);
    seen.at = placeOf(seen.records, read.records, own);
    if (changed) {
        const platform::RecordFile file = loginStudentFile();
        seen.bornNs = bornNs(file.path(), read.stamp);
        seen.kept.clear();
        for (const platform::KeptFile& kept : file.keptFiles()) seen.kept.push_back(kept.name);
    }
    seen.stamp = read.stamp;
    seen.known = true;
}

// What a read of the list shows of the place of the student logged in. One
// that lists them shows it whole, and their own record damaged only in its
// password field (which the check does not judge) is taken out by a mend all
// the same. One that lacks them and is damaged may have lost their record to
// the damage, unless a whole list showed them gone before; a whole one that
// gives their number to someone else shows them gone.
void notePlace(const platform::ReadResult& read) {
    auto& place = G.gPlaceInList;
    if (const std::string* own = ownRecord(read.records)) {
        ProgramState::PlaceInList::Seen seen = std::move(place.seen);
        const bool atTheEnd = place.atTheEnd;
        place = {};
        place.atTheEnd = atTheEnd;
        place.damaged = G.gRecordMode == 3 && !NetworkStudentRecordWhole(*own);
        noteSeen(read, own, seen);
        place.seen = std::move(seen);
        return;
    }
    if (read.error == platform::FileError::Damaged && !place.left) place.damaged = true;
    if (holderOfNumber(read.records)) {
        place.numberWasAnothers = true;
        if (read.ok()) place.left = true;
    }
}

bool sameStudentNumber(std::string_view a, std::string_view b) {
    return StudentNumberOf(a) == StudentNumberOf(b) && (G.gRecordMode != 3 || StudentClassOf(a) == StudentClassOf(b));
}

// How the student logged in left the list, by a file that a mend kept of it
// (`places`), which does not list them, against the list as last seen
// (`before`, theirs at `at`). Records keep their order: a delete or a crash
// takes none out of its place, an add appends. So the nearest records seen on
// either side of theirs that the kept file still holds whole (by number and
// class, whatever their names) enclose where their record was: nothing there
// damaged, it had gone before the mend; every record seen in between there,
// damaged, theirs went with the mend. Records in between that are gone leave
// it open which went; so do records after the last one seen, where records
// added since may lie, damaged too: there only the very file seen tells
// (`sameFile`), which no delete or add leaves, each writing a new file.
enum class Departure { Left, TakenOutByMend, Unclear };

Departure departureIn(const Places& places, const Places& before, std::size_t at, bool sameFile) {
    constexpr std::size_t kAdded = std::string::npos;
    // Where each whole record of the kept file stood in the list as seen, in
    // order; an added one stood nowhere.
    std::vector<std::size_t> from(places.size(), kAdded);
    std::size_t next = 0;
    for (std::size_t k = 0; k < places.size(); ++k) {
        if (!places[k]) continue;
        for (std::size_t i = next; i < before.size(); ++i)
            if (i != at && before[i] && sameStudentNumber(*places[k], *before[i])) {
                from[k] = i;
                next = i + 1;
                break;
            }
    }
    std::optional<std::size_t> lo, hi;
    for (std::size_t k = 0; k < places.size(); ++k) {
        if (from[k] == kAdded) continue;
        if (from[k] < at) lo = k;
        else if (!hi) hi = k;
    }
    std::size_t damaged = 0;
    bool added = false;
    for (std::size_t k = lo ? *lo + 1 : 0; k < (hi ? *hi : places.size()); ++k) {
        if (places[k])
            added = true;
        else
            ++damaged;
    }
    if (damaged == 0) return Departure::Left;
    if (!hi) return sameFile ? Departure::TakenOutByMend : Departure::Unclear;
    const std::size_t between = from[*hi] - (lo ? from[*lo] + 1 : 0);  // theirs and the others seen there
    return !added && damaged == between ? Departure::TakenOutByMend : Departure::Unclear;
}

// The files that mends and restores kept of the list since a read last
// showed the student logged in there, oldest first.
std::vector<platform::KeptFile> keptSinceSeen(const platform::RecordFile& file) {
    const auto& seen = G.gPlaceInList.seen;
    std::vector<platform::KeptFile> kept = file.keptFiles();
    std::erase_if(kept, [&](const platform::KeptFile& k) {
        return std::find(seen.kept.begin(), seen.kept.end(), k.name) != seen.kept.end();
    });
    return kept;
}

// The bytes of a student list (or a kept copy of it) as they stand, up to a
// little past the largest list: a pipe or a device in its place is no list,
// never waited on.
std::optional<std::string> rawList(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[1 << 16];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0 &&
                    bytes.size() <= static_cast<size_t>(kMaxNetworkStudents) * kNetworkStudentRecordLength;)
        bytes.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    return bytes;
}

// The records of the list's bytes that stand whole, by the fields that say
// whose they are, on the list's own boundaries.
std::vector<std::string> wholeOnBoundaries(const std::string& bytes, const platform::RecordFile& file) {
    const auto length = static_cast<size_t>(file.recordLength());
    std::vector<std::string> onBoundaries;
    for (size_t at = 0; at + length <= bytes.size(); at += length)
        if (StudentRecordWholeByName(std::string_view(bytes).substr(at, length), G.gRecordMode))
            onBoundaries.push_back(bytes.substr(at, length));
    return onBoundaries;
}

// How the student logged in left a list that lacks them, told by the files
// that mends kept of it since a read last showed them in it. A delete or a
// rename keeps nothing, so with no mend since, or where the first kept file
// that does not list them gives their number to someone else, they were
// deleted or renamed; otherwise that file tells (departureIn). A restore
// since puts back another list: the program cannot tell.
Departure howTheyLeft() {
    const platform::RecordFile file = loginStudentFile();
    const auto& seen = G.gPlaceInList.seen;
    const std::vector<platform::KeptFile> kept = keptSinceSeen(file);
    if (!seen.known) return kept.empty() ? Departure::Left : Departure::Unclear;
    Places before = seen.records;
    std::size_t at = seen.at;
    // The file last seen, while no mend has written another since.
    const platform::FileStamp seenFile = seen.stamp;
    bool seenFileKept = true;
    for (const platform::KeptFile& k : kept) {
        if (vb::LCase(k.name).find(".before-restore-") != std::string::npos) return Departure::Unclear;
        const platform::ReadResult was = file.keptFile(k).readAll();
        if (!was.readable()) return Departure::Unclear;
        if (const std::string* own = ownRecord(was.records)) {
            // Damaged in its password field, their record went with the mend.
            if (G.gRecordMode == 3 && !NetworkStudentRecordWhole(*own)) return Departure::TakenOutByMend;
            // Kept by this mend: the list it wrote holds the records it read whole.
            before.clear();
            for (const std::string& r : was.records) {
                if (&r == own) at = before.size();
                if (G.gRecordMode != 3 || NetworkStudentRecordWhole(r)) before.emplace_back(r);
            }
            seenFileKept = false;
            continue;
        }
        // A network record whose password field is damaged may be an append
        // cut short that the crash's zeros complete, no student the school
        // listed: it shows where the records stood, not that they left.
        if (std::any_of(was.records.begin(), was.records.end(), [](const std::string& r) {
                return holdsTheirNumber(r) && (G.gRecordMode != 3 || NetworkStudentRecordWhole(r));
            }))
            return Departure::Left;
        // Records the kept list cannot tell apart, theirs perhaps among them:
        // their record standing on its boundaries, damaged in its password
        // field, is one the mend took out; otherwise it cannot tell.
        if (!was.uncertain.empty()) {
            const std::optional<std::string> raw = rawList(k.path);
            const std::vector<std::string> onBoundaries = raw ? wholeOnBoundaries(*raw, file) : std::vector<std::string>{};
            const std::string* own = ownRecord(onBoundaries);
            return own && G.gRecordMode == 3 && !NetworkStudentRecordWhole(*own) ? Departure::TakenOutByMend
                                                                                   : Departure::Unclear;
        }
        const std::int64_t keptBorn = bornNs(k.path, was.stamp);
        const bool sameFile = seenFileKept && seenFile.device == was.stamp.device &&
                              seenFile.inode == was.stamp.inode &&
                              (seen.bornNs == 0 || keptBorn == 0 || seen.bornNs == keptBorn);
        return departureIn(placesOf(was), before, at, sameFile);
    }
    return Departure::Left;
}

// Whether a damaged record of a list that lacks the student logged in may
// be another student's under their number (and class): its name shows
// someone who was not in the list as last seen, as in a list put back from
// a copy, and its number (and class) are theirs or cannot be read.
bool mayBeAnothersUnderTheirNumber(std::string_view record) {
    const StudentRecordRemains remains = StudentRecordRemainsOf(record);
    if (remains.name.empty() || remains.name == PadField(G.gStudentName, kStudentName.width)) return false;
    if (remains.number != 0 && remains.number != G.gStudentNum) return false;
    if (G.gRecordMode == 3 && remains.cls != 0 && remains.cls != G.gClassNum) return false;
    const auto& seen = G.gPlaceInList.seen.records;
    return std::none_of(seen.begin(), seen.end(), [&](const std::optional<std::string>& r) {
        return r && StudentNameOf(*r) == remains.name;
    });
}

// Whether a list that a mend or a restore kept since the student logged in
// was last seen gives their number (and class) to another student, or may:
// a damaged record of someone not seen then (mayBeAnothersUnderTheirNumber),
// read where no piece shifts the records.
bool keptListGaveNumberToAnother() {
    const auto& seen = G.gPlaceInList.seen;
    if (!seen.known) return false;
    const platform::RecordFile file = loginStudentFile();
    const auto length = static_cast<std::size_t>(file.recordLength());
    for (const platform::KeptFile& k : keptSinceSeen(file)) {
        const platform::ReadResult was = file.keptFile(k).readAll();
        if (!was.readable() || ownRecord(was.records)) continue;
        if (holderOfNumber(was.records)) return true;
        if (was.damaged.empty() || was.pieces.count > 0 || !was.uncertain.empty()) continue;
        const std::optional<std::string> raw = rawList(k.path);
        if (!raw) continue;
        for (const long n : was.damaged) {
            const auto at = static_cast<std::size_t>(n - 1) * length;
            if (at + length <= raw->size() && mayBeAnothersUnderTheirNumber(std::string_view(*raw).substr(at, length)))
                return true;
        }
    }
    return false;
}

// Whether the results of the student logged in may be filed under their
// number by this read, which does not list them: a whole list that gives
// nobody their number (and class), where their record was taken out by a
// mend: a read that lacked them was damaged and no whole list has shown them
// gone since, or a mend since they were last seen kept the list with their
// record damaged. At the program's end, also where the list cannot tell a
// mend from a delete: the results are kept so, never lost. Their earlier
// results stay under that number too.
enum class Filing { No, TakenOut, Unsure };

Filing filingUnderNumber(const platform::ReadResult& read) {
    const auto& place = G.gPlaceInList;
    if (!read.ok() || listsLoggedInStudent(read.records) || holderOfNumber(read.records)) return Filing::No;
    if (place.damaged && !place.left) return Filing::TakenOut;
    switch (howTheyLeft()) {
        case Departure::TakenOutByMend: return Filing::TakenOut;
        case Departure::Unclear: return place.atTheEnd ? Filing::Unsure : Filing::No;
        case Departure::Left: return Filing::No;
    }
    return Filing::No;
}

bool takenOutAsDamaged(const platform::ReadResult& read) { return filingUnderNumber(read) != Filing::No; }

std::string numberWords() {
    return G.gRecordMode == 3 ? "class " + std::to_string(G.gClassNum) + ", number " + std::to_string(G.gStudentNum)
                              : "number " + std::to_string(G.gStudentNum);
}

// Why a read of the list does not show the student listed: it cannot be
// read, it is damaged where they may stand, it is empty (perhaps a file cut
// short and being written again), or it lacks them. "Deleted or renamed" is
// said only where a delete or a rename took them out: their record found
// damaged before, or kept damaged by a mend since, the list can only say who
// holds their number now; where the files cannot tell, the results wait.
platform::FileResult notListed(const platform::RecordFile& file, const platform::ReadResult& read) {
    if (!read) return read;
    const std::string name = vb::RTrim(G.gStudentName);
    const std::optional<std::string> holder = holderOfNumber(read.records);
    if (holder && G.gPlaceInList.damaged)
        return {platform::FileError::Failed,
                name + " is no longer in the student list under the number used at login (" + numberWords() +
                    "): the record of " + name + " in the list " + file.path() +
                    " was found damaged, and the list now gives that number to " + *holder +
                    ", so the results cannot be filed under it."};
    if (read.records.empty())
        return {platform::FileError::Failed, "The student list " + file.path() +
                                                 " holds no students just now, so it cannot show that " + name +
                                                 " is still listed."};
    const Departure how = howTheyLeft();
    if (holder && how == Departure::TakenOutByMend)
        return {platform::FileError::Failed,
                name + " is no longer in the student list under the number used at login (" + numberWords() +
                    "): the record of " + name + " in the list " + file.path() +
                    " was found damaged and taken out by a mend, and the list now gives that number to " + *holder +
                    ", so the results cannot be filed under it."};
    const std::string since = "The list has been mended since " + name + " was last seen in it, and the program "
                              "cannot tell whether the mend took out a damaged record of " + name + " or " + name +
                              " was ";
    if (holder && how == Departure::Unclear)
        return {platform::FileError::Failed,
                name + " is no longer in the student list under the number used at login (" + numberWords() +
                    "): the list " + file.path() + " now gives that number to " + *holder + ". " + since +
                    "deleted or renamed before it; either way the results cannot be filed under that number."};
    if (how == Departure::Left)
        return {platform::FileError::Failed,
                name + " is no longer in the student list under the number used at login: "
                "the student has been deleted or renamed since."};
    if (G.gRecordMode == 3)
        return {platform::FileError::Failed,
                name + " is no longer in the student list " + file.path() + ", and nobody is listed under the class "
                "and number used at login (" + numberWords() + "). " + since + "taken out of the list by the "
                "school before it. The results are kept, and are saved under that class and number when the "
                "program ends, unless the school lists " + name + " again under them before then. A student whom "
                "the school lists under that class and number before then keeps them from being saved: to keep "
                "them, let the school give that class and number to nobody else."};
    return {platform::FileError::Failed,
            name + " is no longer in the student list " + file.path() + ", and nobody is listed under the number "
            "used at login (" + numberWords() + "). " + since + "deleted before it. The results are kept; when the "
            "program ends, " + name + " is listed again under that number and they are saved under it. A student "
            "added to the list before then may be given that number, which keeps them from being saved: to keep "
            "them, add no student until then."};
}

// How long the file times of a list may stay the same while it is written:
// on a file system (or a file server) that keeps whole seconds, a rewrite
// within the same second leaves the stamp as it was, so reads must agree a
// second longer before they tell anything.
std::chrono::milliseconds timeGrain(const platform::FileStamp& stamp) {
    constexpr std::int64_t kSecond = 1'000'000'000;
    const bool wholeSeconds = stamp.size >= 0 && stamp.modifiedNs % kSecond == 0 && stamp.changedNs % kSecond == 0;
    return std::chrono::milliseconds(wholeSeconds ? 1000 : 0);
}

platform::FileResult beingChanged(const platform::RecordFile& file) {
    return {platform::FileError::Failed,
            "The student list " + file.path() + " was being changed by another program at that moment."};
}

}  // namespace

// Whether a list that the readers cannot tell (its records about a piece,
// or whose layout it is) still holds the record of the student logged in:
// a record of theirs (name, number and class) stands whole on the list's
// own boundaries where its bytes cannot be told, or their record as it was
// seen stands anywhere in the very file they were seen in, which no delete,
// rename or add has written anew since (each writes a new file), where only
// damage, appends and crashes have been at it.
bool seenFileStillHoldsThem(const platform::ReadResult& read) {
    const auto& seen = G.gPlaceInList.seen;
    if (read.ok() || read.error == platform::FileError::Locked) return false;
    const bool cannotBeTold = read.layoutCannotBeTold || !read.uncertain.empty();
    const bool seenKnown = seen.known && seen.at < seen.records.size() && seen.records[seen.at];
    if (!cannotBeTold && !seenKnown) return false;
    const platform::RecordFile file = loginStudentFile();
    const std::optional<std::string> raw = rawList(file.path());
    if (!raw) return false;
    const std::string& bytes = *raw;
    if (cannotBeTold && listsLoggedInStudent(wholeOnBoundaries(bytes, file))) return true;
    if (!seenKnown) return false;
    const bool sameFile = seen.bornNs != 0 && read.stamp.inode == seen.stamp.inode &&
                          read.stamp.device == seen.stamp.device && bornNs(file.path(), read.stamp) == seen.bornNs;
    const std::string whose = seen.records[seen.at]->substr(0, kStudentClass.at + kStudentClass.width);
    return sameFile && bytes.find(whose) != std::string::npos;
}

// A list that cannot be told but still holds the student's record (as
// seenFileStillHoldsThem judges) lists them: a record that a mend took out
// has come back (listed again by this program or the school's tool), so
// nothing is listed again for it.
bool stillHoldsThem(const platform::ReadResult& read) {
    if (!seenFileStillHoldsThem(read)) return false;
    G.gPlaceInList.takenOut.reset();
    return true;
}

platform::FileResult LoggedInStudentListed() {
    if (G.gRecordMode != 2 && G.gRecordMode != 3) return {};  // nobody logs in
    const platform::RecordFile file = loginStudentFile();
    platform::ReadResult read = file.readAll();
    // A list that another program is writing that moment may be caught half
    // written: while reads differ, a few more are taken, keeping the caller's
    // lock at most kLookEvery longer.
    for (int more = 0;; ++more) {
        notePlace(read);
        if (listsLoggedInStudent(read.records) || stillHoldsThem(read)) return {};
        // The list as the looks found it, left unchanged without them: no
        // student listed now holds their number.
        const auto& takenOut = G.gPlaceInList.takenOut;
        if (takenOut && read.sameAs(*takenOut) && takenOutAsDamaged(read)) return {};
        if (more == kQuickReads) return beingChanged(file);
        std::this_thread::sleep_for(kLookEvery / kQuickReads);
        platform::ReadResult again = file.readAll();
        // The same list twice tells no more now. One read proves nothing by what it lacks.
        if (again.sameAs(read)) return again && !again.records.empty() ? beingChanged(file) : notListed(file, again);
        read = std::move(again);
    }
}

platform::FileResult LoggedInStudentGone(std::chrono::milliseconds unchangedFor,
                                         std::chrono::steady_clock::time_point giveUpAt) {
    using Clock = std::chrono::steady_clock;
    if (G.gRecordMode != 2 && G.gRecordMode != 3) return {};
    const platform::RecordFile file = loginStudentFile();
    const platform::WaitingNotice notice("Waiting for the student list " + file.fileName() +
                                         " to show " + vb::RTrim(G.gStudentName) +
                                         ", as another program may be changing it...");
    platform::ReadResult unchangedSince;  // the first read that the later ones agree with
    auto unchangedFrom = Clock::now();
    bool changed = false;
    for (bool first = true;; first = false) {
        const auto readAt = Clock::now();
        platform::ReadResult read = file.readAll();
        notePlace(read);
        if (listsLoggedInStudent(read.records) || stillHoldsThem(read)) return {};
        // An unreadable, damaged or empty list is waited on like one that
        // lacks them: another program may be writing it that moment.
        if (first || !read.sameAs(unchangedSince)) {
            changed = changed || !first;
            unchangedSince = std::move(read);
            unchangedFrom = readAt;
        } else if (readAt - unchangedFrom >= unchangedFor + timeGrain(unchangedSince.stamp)) {
            // Left so, the list is not being written: where a mend took out
            // their damaged record, the results go under their number while
            // the list stays as it is (asked again under the lock).
            if (const Filing filing = filingUnderNumber(unchangedSince); filing != Filing::No) {
                G.gPlaceInList.unsure = filing == Filing::Unsure;
                G.gPlaceInList.numberWasAnothers |= keptListGaveNumberToAnother();
                G.gPlaceInList.takenOut = std::move(unchangedSince);
                return {};
            }
            if (unchangedSince.ok()) G.gPlaceInList.left = true;
            return notListed(file, unchangedSince);
        }
        // The limit is the caller's, across everything it waited for before:
        // a list that reads showed the same until then says what it shows,
        // once they agreed for longer than its file times can tell apart. A
        // list that would file the results under their number is never
        // trusted on less than the whole wait.
        const auto now = Clock::now();
        if (now >= giveUpAt) {
            const bool agreed = !first && !changed && readAt - unchangedFrom >= timeGrain(unchangedSince.stamp);
            return agreed && !takenOutAsDamaged(unchangedSince) ? notListed(file, unchangedSince) : beingChanged(file);
        }
        platform::pauseFor(static_cast<int>(
            std::chrono::ceil<std::chrono::milliseconds>(std::min<Clock::duration>(kLookEvery, giveUpAt - now))
                .count()));
    }
}

std::string FiledUnderNumberNotice() {
    const auto& place = G.gPlaceInList;
    if ((G.gRecordMode != 2 && G.gRecordMode != 3) || !place.takenOut) return {};
    const std::string name = vb::RTrim(G.gStudentName), path = loginStudentFile().path();
    const std::string number = std::to_string(G.gStudentNum), cls = std::to_string(G.gClassNum);
    // The school lists a network student with its own tool: what to give them.
    const std::string schoolLists = "school lists " + name + " again with the tool that writes the network "
                                    "student list: the name " + name + ", class " + cls + ", student number " +
                                    number + ", and a password of its choosing. ";
    // Results under the number may be another student's: they stay without a name.
    const std::string keyWords = G.gRecordMode == 3 ? "class and number" : "number";
    const std::string notAgain = ", and are shown without a name: since " + name + " was last seen in the list, "
                                 "another student may have been listed under that " + keyWords + ", whose results "
                                 "may be saved under it too, so " + name +
                                 (G.gRecordMode == 3 ? " should not be listed again under it with the school's "
                                                       "tool, which "
                                                     : " is not listed again under it, which ") +
                                 "would show them as " + name + "'s.";
    if (place.unsure) {
        const std::string said = name + " is no longer in the student list " + path + ", and nobody is listed "
                                 "under the " + (G.gRecordMode == 3 ? "class and number" : "number") + " used at "
                                 "login (" + numberWords() + "). The list has been mended since " + name + " was "
                                 "last seen in it, and the program cannot tell whether the mend took out a damaged "
                                 "record of " + name + " or " + name + " was ";
        if (place.numberWasAnothers)
            return said + (G.gRecordMode == 3 ? "taken out of the list by the school" : "deleted") +
                   " before it. So that the results of this session are not lost, they are saved in the records "
                   "file under that " + keyWords + notAgain;
        if (G.gRecordMode == 3)
            return said + "taken out of the list by the school before it. So that the results of this session are "
                          "not lost, they are saved in the records file under that class and number, and are shown "
                          "without a name until " + name + " is listed under them again. If the mend took the "
                          "record out, the " + schoolLists + "If the school took " + name + " out of the list, it "
                          "should give that class and number to no other student: they would be shown these "
                          "results as their own.";
        return said + "deleted before it. So that the results of this session are not lost, " + name + " has been "
                      "listed again under number " + number + ", and they are saved under it. If " + name +
               " was meant to leave the list, delete " + name + " again with \"Delete a Student\" in the student "
               "roster, which erases these results with the student.";
    }
    const std::string said = "The record of " + name + " in the student list " + path +
                             " was found damaged, and has since been taken out of the list (as the mend of a "
                             "damaged list does). ";
    if (place.numberWasAnothers)
        return said + "The results of this session are saved under the " +
               (G.gRecordMode == 3 ? "class and student number" : "student number") + " of " + name + " (" +
               numberWords() + "), with the earlier results kept under " + (G.gRecordMode == 3 ? "them" : "it") +
               notAgain;
    if (G.gRecordMode == 3)
        return said + "The results of this session are saved in the records file under the class and student "
                      "number of " + name + " (" + numberWords() + "), with the earlier results kept under them, "
                      "and are shown without a name until " + name + " is listed again under them. " +
               "The " + schoolLists + "Give no other student that class and number: they would be shown these results as "
                             "their own.";
    return said + name + " has been listed again under the same student number, " + number + ", and the results of "
           "this session are saved under it, with the earlier results of " + name + ".";
}

platform::FileResult ListTakenOutStudentAgain() {
    // Only the stand-alone list is the program's to write.
    if (G.gRecordMode != 2 || !G.gPlaceInList.takenOut || G.gPlaceInList.numberWasAnothers) return {};
    return FileListStudentAgain({G.gStudentNum, PadField(G.gStudentName, kStudentName.width)});
}

void NoteLoginPlace() {
    G.gPlaceInList = {};
    if (G.gRecordMode != 2 && G.gRecordMode != 3) return;
    // The read by name tells a list's records as the login's read does (a
    // password tells no record's place), and lists whom that lists.
    const platform::ReadResult read = loginStudentFile().readAll();
    if (listsLoggedInStudent(read.records)) notePlace(read);
}

std::string RunKeptThroughAMendNotice() {
    const auto& place = G.gPlaceInList;
    if ((G.gRecordMode != 2 && G.gRecordMode != 3) || !place.damaged || place.left) return {};
    const std::string name = vb::RTrim(G.gStudentName);
    const std::string said = "The record of " + name + " may be one of the damaged records of the student list. If "
                             "a mend takes it out, ";
    if (place.numberWasAnothers) {
        const std::string key = G.gRecordMode == 3 ? "class and number" : "number";
        return said + "the results of this session are saved under the " + key + " of " + name + " (" +
               numberWords() + ") at the next save or when the program ends, without a name: since " + name +
               " was last seen in the list, another student has been listed under that " + key + ". A student "
               "listed under it then keeps them from being saved, and they are lost.";
    }
    if (G.gRecordMode == 3)
        return said + "the results of this session are saved under the class and student number of " + name +
               " (" + numberWords() +
               ") at the next save or when the program ends. A student whom the school lists under that class and "
               "number before then keeps them from being saved, and they are lost: to keep them, let the school give "
               "that class and number to nobody until then.";
    return said + name + " is listed again under the same student number, " + std::to_string(G.gStudentNum) +
           ", at the next save or when the program ends, and the results of this session are saved under it. A "
           "student added to the list before then may be given that "
           "number, which keeps them from being saved, and they are lost: to keep them, add no student until then.";
}

void FrmNetworkLogin::cmdSkip_Click() {
    G.gClassName.clear();
    G.gStudentName.clear();
    G.gClassNum = 0;
    G.gStudentNum = 0;
    hide();
}

}  // namespace geo
