/*
 * Builds two record dialogs and the code between them: a sortable list of record lines, and the
 * manager that opens it, prints records or erases them. The manager's buttons call
 * FillRecordsDisplay, which gathers records with GatherRecords, reports any problem, and makes
 * RecordLinesModel reset its row count. The model formats each row on demand from G.RecordLines.
 * The display form lives in displayForm: frmDisplay creates it on first use, and showDisplay
 * destroys it after its modal run. The sort order is kept in G.SortBy and G.SortDir, which the
 * sort options write before refilling for the same student.
 */
#include "LessonTitles.h"
#include "ModRecords.h"
#include "RecordLines.h"
#include "RecordFields.h"
#include "RecordsForms.h"
#include "RecordsUi.h"

#include "platform/CaptionButton.h"
#include "platform/Cp1252.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "platform/Vb.h"
#include "presentation/ProgramState.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <memory>

namespace geo {

// --- the records display

namespace {
// Owner of the one display form, or null when none is loaded; frmDisplay creates it and
// unloadFrmDisplay resets it.
std::unique_ptr<FrmDisplay> displayForm;

// The parent takes the label, so callers may drop the returned pointer, as the constructor does.
QLabel* heading(QWidget* parent, const char* text, double left, double top, double width, double height) {
    auto* label = new QLabel(text, parent);
    platform::placeTwips(label, left, top, width, height);
    platform::setControlFont(label, {"MS Sans Serif", 8.25, true});
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet("color: #ff0000;");
    return label;
}
}  // namespace

// The headings are placed in twips above the list. The list uses the fixed-pitch Courier New, so
// each column of every line falls at the same place under its heading.
FrmDisplay::FrmDisplay() : RecordsDialog("Student Records", 9090, 5115) {
    heading(this, "Name", 240, 255, 1935, 255);
    heading(this, "Date", 2280, 255, 855, 255);
    heading(this, "Problem Type", 3480, 250, 1455, 250);
    heading(this, "Probs Att.", 5600, 120, 650, 375);
    heading(this, "Probs Corr.", 6240, 120, 645, 375);
    heading(this, "Pct. Corr.", 6950, 120, 645, 375);
    heading(this, "Grd", 7550, 300, 375, 250);
    heading(this, "Mins.", 8050, 300, 450, 250);

    lstRecords = new QListView(this);
    platform::placeTwips(lstRecords, 120, 600, 8775, 3660);
    platform::setControlFont(lstRecords, {"Courier New", 9.75, true});
    // Every line has the one font: the list need not measure each.
    lstRecords->setUniformItemSizes(true);
    records = new RecordLinesModel(lstRecords);
    lstRecords->setModel(records);

    auto* frame2 = new QGroupBox("Sort By:", this);
    platform::setControlFont(frame2, {});
    platform::placeTwips(frame2, 120, 4440, 3855, 615);
    // Entry 0 is unused, so that index i is the option number 1 to 4 kept in G.SortBy.
    const char* sortNames[] = {"", "Name", "Percent", "Date", "Lesson"};
    const double sortLeft[] = {0, 120, 960, 2040, 2880}, sortWidth[] = {0, 735, 855, 735, 855};
    for (int i = 1; i <= 4; ++i) {
        optSort[i] = new QRadioButton(sortNames[i], frame2);
        // The height is 195 × 1.6 = 312 twips.
        platform::placeTwips(optSort[i], sortLeft[i], 240, sortWidth[i], 195 * 1.6);
        // Selecting an option also sends toggled(false) from the one it replaces; only the option
        // turned on acts.
        connect(optSort[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optSort_Click(i);
        });
    }
    auto* frame3 = new QGroupBox("Sort Direction:", this);
    platform::setControlFont(frame3, {});
    platform::placeTwips(frame3, 4560, 4440, 2655, 615);
    const char* dirNames[] = {"", "Increasing", "Decreasing"};
    const double dirLeft[] = {0, 120, 1320}, dirWidth[] = {0, 1095, 1215};
    for (int i = 1; i <= 2; ++i) {
        optSortDir[i] = new QRadioButton(dirNames[i], frame3);
        platform::placeTwips(optSortDir[i], dirLeft[i], 240, dirWidth[i], 195 * 1.6);
        connect(optSortDir[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optSortDir_Click(i);
        });
    }
    // The options of the order in use, selected without counting as a click.
    for (QRadioButton* b : {optSort[G.SortBy >= 1 && G.SortBy <= 4 ? G.SortBy : 1],
                            optSortDir[G.SortDir == 2 ? 2 : 1]}) {
        // Without the blocker, the click handler would call FillRecordsDisplay and then frmDisplay
        // while displayForm is still null, so a second form would be built inside the first. An
        // out-of-range G.SortBy, such as 0, checks Name but leaves G.SortBy unchanged.
        QSignalBlocker quiet(b);
        b->setChecked(true);
    }

    cmdOK = new platform::CaptionButton("Done", this);
    platform::placeTwips(cmdOK, 7560, 4560, 735, 375);
    cmdOK->setDefault(true);
    // Done only hides the form; showDisplay destroys it after showModal returns.
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::hide);
}

void FrmDisplay::optSort_Click(int index) {
    // Choosing the order already in use changes nothing, so nothing is gathered again.
    if (index == G.SortBy) return;
    G.SortBy = static_cast<std::int16_t>(index);
    // -99 refills for G.LastStudentShown in the new order, as a fill that is not fresh.
    FillRecordsDisplay(-99);
}

void FrmDisplay::optSortDir_Click(int index) {
    if (index == G.SortDir) return;
    G.SortDir = static_cast<std::int16_t>(index);
    FillRecordsDisplay(-99);
}

// Later calls return the same form until unloadFrmDisplay.
FrmDisplay& frmDisplay() {
    if (!displayForm) displayForm = std::make_unique<FrmDisplay>();
    return *displayForm;
}
bool frmDisplayLoaded() { return displayForm != nullptr; }
void unloadFrmDisplay() { displayForm.reset(); }

// Returns true when the list is not to be filled. With damaged data that still holds, for example,
// 3 intact records, a re-sort says nothing and returns false, so those 3 are shown.
bool ShowGatherProblem(const platform::FileResult& gathered, bool fresh) {
    const bool damaged = gathered.error == platform::FileError::Damaged;
    // Failures other than damage are always reported; damage is reported only on a fresh fill.
    if (!gathered && (fresh || !damaged)) platform::MsgBox(gathered.message);
    if (!gathered && !damaged) return true;
    // Success, or damage with intact records left, fills the list.
    if (G.RecordCount > 0) return false;
    // The damage message already said why none are shown.
    if (!damaged) platform::MsgBox("No records found.");
    return true;
}

// student is -1 for all students, -99 for the last student shown, or else one student's number.
void FillRecordsDisplay(int student) {
    // A new order of the same records does not repeat what their first fill said.
    const bool fresh = student != -99;
    // Remembered, so that a later re-sort gathers the same records again.
    if (student == -99) student = G.LastStudentShown;
    G.LastStudentShown = static_cast<std::int16_t>(student);
    if (ShowGatherProblem(GatherRecords(student), fresh)) return;
    FrmDisplay& form = frmDisplay();
    // The option stays disabled for this form's lifetime; the next showing builds a new form.
    if (student != -1) {
        // One student's records by name would all tie: they turn to the date,
        // and that option's click fills the list.
        form.optSort[1]->setEnabled(false);
        // For example, Name is checked, so setChecked(3) runs optSort_Click(3), which sets
        // G.SortBy to 3 and calls FillRecordsDisplay(-99). That nested fill gathers and fills the
        // list without repeating messages; returning here keeps it from being filled twice.
        if (form.optSort[1]->isChecked()) {
            form.optSort[3]->setChecked(true);
            return;
        }
    }
    form.records->refill();
    // No line stays selected from the previous order.
    form.lstRecords->setCurrentIndex({});
    // A new order is read from its beginning.
    form.lstRecords->scrollToTop();
    // Columns start from the left edge, not the previous horizontal scroll position.
    form.lstRecords->horizontalScrollBar()->setValue(0);
}

// rows_ is captured only during a reset, so the view's row count changes only inside
// beginResetModel and endResetModel.
void RecordLinesModel::refill() {
    beginResetModel();
    rows_ = static_cast<int>(G.RecordLines.size());
    endResetModel();
}

// A flat list: only the invisible root has rows.
int RecordLinesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant RecordLinesModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return text(index.row());
}

// Each line is formatted only when the view asks for it, and its Cp1252 bytes are converted to a
// QString.
QString RecordLinesModel::text(int row) const {
    // Only a fill changes G.RecordLines while the display is loaded; the check is for safety.
    if (row < 0 || row >= rows_ || static_cast<size_t>(row) >= G.RecordLines.size()) return {};
    return platform::fromCp1252(FormatDisplayLine(G.RecordLines[static_cast<size_t>(row)]));
}

// --- the records manager

FrmRecords::FrmRecords() : RecordsDialog("Managing Student Records", 7515, 6525) {
    // Like the display form, the manager places its controls in twips.
    lstStudents = addStudentList(this, 2040, 3135);

    const char* allCaptions[] = {"", "Display Records for All Students", "Print Records for All Students",
                                 "Erase Records for All Students"};
    const char* selectedCaptions[] = {"", "Display Records for Selected Student", "Print Records for Selected Student",
                                      "Erase Records for Selected Student"};
    // Entry 0 is unused; the rows of paired buttons sit 840 twips apart.
    const double tops[] = {0, 3120, 3960, 4800};
    for (int i = 1; i <= 3; ++i) {
        cmdAll[i] = new platform::CaptionButton(allCaptions[i], this);
        platform::placeTwips(cmdAll[i], 240, tops[i], 3135, 615);
        cmdSelected[i] = new platform::CaptionButton(selectedCaptions[i], this);
        platform::placeTwips(cmdSelected[i], 4080, tops[i], 3135, 615);
        for (QPushButton* b : {cmdAll[i], cmdSelected[i]}) {
            // A focused button of these is not pressed by Enter.
            b->setAutoDefault(false);
            platform::setControlFont(b, {"MS Sans Serif", 9.75, true});
        }
    }
    connect(cmdAll[1], &QPushButton::clicked, this, [this] { DisplayAll(); });
    connect(cmdAll[2], &QPushButton::clicked, this, [this] { PrintAll(); });
    connect(cmdAll[3], &QPushButton::clicked, this, [this] { EraseAll(); });
    connect(cmdSelected[1], &QPushButton::clicked, this, [this] { DisplayRecords(); });
    connect(cmdSelected[2], &QPushButton::clicked, this, [this] { PrintRecords(); });
    connect(cmdSelected[3], &QPushButton::clicked, this, [this] { EraseRecords(); });

    cmdMenu = new platform::CaptionButton("Return to Menu", this);
    platform::placeTwips(cmdMenu, 2760, 5760, 1815, 495);
    platform::setControlFont(cmdMenu, {"MS Sans Serif", 9.75, true});
    cmdMenu->setAutoDefault(false);
    connect(cmdMenu, &QPushButton::clicked, this, &QWidget::hide);
    // Any change of the selection counts: a click, the arrow keys, typing a letter.
    connect(lstStudents, &QListWidget::itemSelectionChanged, this, [this] {
        // Selecting a student turns on the three selected-student buttons; a cleared selection
        // leaves them as they are.
        if (lstStudents->selectedEntry()) SetRecordButtons(1, 1, 1, 1, 1, 1);
    });

    // At first only the all-student buttons are on, until a student is selected.
    UpdateStudentList();
    SetRecordButtons(1, 1, 1, 0, 0, 0);
    // Titles must be loaded before any record line is formatted.
    LoadLessonTitles();
    // Each manager starts with name order, increasing.
    G.SortBy = 1;
    G.SortDir = 1;
}

void FrmRecords::UpdateStudentList(const std::string& said) { fillStudentList(*lstStudents, listSaid_, said); }

// One flag per button: 1 enables it and 0 disables it, in the order all display, print and erase,
// then selected display, print and erase.
void FrmRecords::SetRecordButtons(int a1, int a2, int a3, int s1, int s2, int s3) {
    setButtonStates({cmdAll[1], cmdAll[2], cmdAll[3], cmdSelected[1], cmdSelected[2], cmdSelected[3]},
                    {a1, a2, a3, s1, s2, s3}, safeFocus(*lstStudents, cmdAll[1]));
}

namespace {
// Shows nothing when no records were gathered or the fill built no form, for example after a
// gather problem. Unloading afterwards makes the next showing start with a new form and enabled
// options.
void showDisplay(const std::string& caption) {
    if (G.RecordCount == 0 || !frmDisplayLoaded()) return;
    FrmDisplay& form = frmDisplay();
    form.setWindowTitle(platform::fromCp1252(caption));
    form.showModal("frmDisplay");
    unloadFrmDisplay();
}
}  // namespace

// -1 gathers every student's records.
void FrmRecords::DisplayAll() {
    FillRecordsDisplay(-1);
    showDisplay("STUDENT RECORDS: All Students");
}

void FrmRecords::DisplayRecords() {
    auto entry = lstStudents->selectedEntry();
    if (!entry) return;
    // Name order is set first, but FillRecordsDisplay turns a single student's list to date order,
    // so it always opens sorted by date.
    G.SortBy = 1;
    FillRecordsDisplay(EntryNumber(*entry));
    // The name field's trailing padding is trimmed for the title.
    showDisplay("STUDENT RECORDS: " + vb::RTrim(NameField(*entry)));
}

void FrmRecords::PrintAll() { PrintStudentRecords(-1); }

void FrmRecords::PrintRecords() {
    if (auto entry = lstStudents->selectedEntry()) PrintStudentRecords(EntryNumber(*entry));
}

// vbDefaultButton2 makes No the default answer.
void FrmRecords::EraseAll() {
    // Enter and Esc keep the records: only a Yes chosen on purpose erases them.
    if (platform::MsgBox("Are you sure you want to erase the records for ALL students?",
                         platform::vbYesNoCancel | platform::vbDefaultButton2, kUntitled) == platform::vbYes)
        if (auto erased = FileEraseRecords(0, 2); !erased) platform::MsgBox(erased.message);
    // The focus leaves the erase buttons: the next Enter asks nothing.
    safeFocus(*lstStudents, cmdAll[1])->setFocus(Qt::OtherFocusReason);
}

void FrmRecords::EraseRecords() {
    auto entry = lstStudents->selectedEntry();
    if (!entry) return;
    // The student's name appears below a blank line, with its padding trimmed.
    if (platform::MsgBox("Are you sure you want to erase this student's records?" + std::string(kCr) + kCr +
                             vb::RTrim(NameField(*entry)),
                         platform::vbYesNoCancel, kUntitled) == platform::vbYes)
        if (auto erased = FileEraseRecords(ListedStudentOf(*entry)); !erased) {
            platform::MsgBox(erased.message);
            // A failed erase also refills the student list, passing on the message it gave.
            UpdateStudentList(erased.message);
        }
    // The focus leaves the erase buttons: the next Enter asks nothing.
    safeFocus(*lstStudents, cmdAll[1])->setFocus(Qt::OtherFocusReason);
}

}  // namespace geo
