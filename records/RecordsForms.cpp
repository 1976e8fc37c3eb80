/*
 * Shows whole record entries in sorted list boxes that display only each entry's first `shown`
 * characters, and runs the records dialogs modally under their form names. EntryItem orders the
 * items and keeps each full entry. EntryList reads entries back, selects by prefix and refreshes
 * without firing selection signals, and it tightens a fixed-pitch font's letter spacing whenever
 * its size or font changes. The free functions build and fill the roster's and manager's student
 * list, enable or disable buttons while keeping focus off disabled ones, and show each form
 * through RecordsDialog::showModal.
 */
#include "ModRecords.h"
#include "RecordLines.h"
#include "NameOrder.h"
#include "Records.h"
#include "RecordsForms.h"

#include "platform/Cp1252.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "platform/Wait.h"
#include "presentation/Routines.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace geo {

namespace {

// A list item that sorts by the name it shows alphabetically, capitals and
// small letters alike and accented letters beside their plain ones, as sorted
// list boxes do; names that differ only in case stand in the one order of every
// list of names (NameBefore), and the same name twice by the rest of the entry.
class EntryItem : public QListWidgetItem {
public:
    EntryItem(std::string entry, int shown)
        : QListWidgetItem(platform::fromCp1252(std::string_view(entry).substr(0, static_cast<size_t>(shown)))),
          entry_(std::move(entry)), shown_(static_cast<size_t>(shown)) {}
    // The cast holds because setEntries adds only EntryItems. When NameBefore puts neither name
    // first, the whole entries compare bytewise, so the same name twice is ordered by its number
    // and the rest.
    bool operator<(const QListWidgetItem& other) const override {
        const auto& o = static_cast<const EntryItem&>(other);
        const std::string_view name = shownName(), otherName = o.shownName();
        if (NameBefore(name, otherName)) return true;
        if (NameBefore(otherName, name)) return false;
        return entry_ < o.entry_;
    }
    const std::string& entry() const { return entry_; }

private:
    std::string_view shownName() const { return std::string_view(entry_).substr(0, shown_); }
    std::string entry_;
    size_t shown_;
};

// A function-local static holds the callback from setLogoForm; while it is empty, showLogoForm
// does nothing.
std::function<void()>& logoForm() {
    static std::function<void()> show;
    return show;
}

}  // namespace

EntryList::EntryList(QWidget* parent, int shown) : QListWidget(parent), shown_(shown) {
    // With sorting on, each added item takes its place by EntryItem::operator<.
    setSortingEnabled(true);
    // What lies beyond the shown part of an entry is not for scrolling to.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Text cut by the width shows no ellipsis, which would hide characters that fitShownCharacters
    // makes room for.
    setTextElideMode(Qt::ElideNone);
}

int EntryList::textRoom() const {
    // The focus frame's margin plus one pixel is taken off each side.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return viewport()->width() - 2 * margin;
}

void EntryList::fitShownCharacters() {
    QFont f = font();
    // fitting_ stops re-entry, because setFont raises a FontChange that comes back here through
    // changeEvent. Proportional fonts are left as they are.
    if (fitting_ || !QFontInfo(f).fixedPitch()) return;
    fitting_ = true;
    // The spacing is measured from zero, so an earlier tightening does not skew the advance.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const double advance = QFontMetricsF(f).horizontalAdvance(QString(shown_, 'M')) / shown_;
    const double room = static_cast<double>(textRoom()) / shown_;
    // For example, with 20 shown characters, 'M' advancing 9.6 px and 180 px of room (9.0 each),
    // (9.0 - 9.6) * 4 = -2.4 floors to -3, giving -0.75 px. std::min keeps the letters from ever
    // spreading wider.
    f.setLetterSpacing(QFont::AbsoluteSpacing, std::min(0.0, std::floor((room - advance) * 4) / 4));
    if (f != font()) setFont(f);
    fitting_ = false;
}

void EntryList::resizeEvent(QResizeEvent* e) {
    QListWidget::resizeEvent(e);
    fitShownCharacters();
}

void EntryList::changeEvent(QEvent* e) {
    QListWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange) fitShownCharacters();
}

void EntryList::keyPressEvent(QKeyEvent* e) {
    const bool upOrDown = e->key() == Qt::Key_Up || e->key() == Qt::Key_Down;
    // Keypad arrows carry KeypadModifier, so that modifier alone still counts as a bare Up or
    // Down. A current row of -1 becomes 0.
    if (upOrDown && !(e->modifiers() & ~Qt::KeypadModifier) && count() > 0 && selectedItems().isEmpty()) {
        setCurrentRow(std::max(currentRow(), 0));
        return;
    }
    QListWidget::keyPressEvent(e);
}

void EntryList::setEntries(const std::vector<std::string>& entries) {
    clear();
    for (const std::string& e : entries) addItem(new EntryItem(e, shown_));
    // Adding items can make one current, so both current row and selection are cleared to leave
    // nothing chosen.
    setCurrentRow(-1);
    clearSelection();
}

std::optional<std::string> EntryList::selectedEntry() const {
    auto chosen = selectedItems();
    if (chosen.isEmpty()) return std::nullopt;
    return static_cast<const EntryItem*>(chosen.first())->entry();
}

std::string EntryList::entryAt(int row) const {
    auto* it = item(row);
    // A row out of range gives an empty string.
    return it ? static_cast<const EntryItem*>(it)->entry() : std::string();
}

bool EntryList::selectStartingWith(const std::string& text) {
    // rfind(text, 0) == 0 is a prefix test, run in sorted row order. An empty text matches the
    // first row.
    for (int row = 0; row < count(); ++row)
        if (entryAt(row).rfind(text, 0) == 0) {
            setCurrentRow(row);
            item(row)->setSelected(true);
            // The click is emitted by hand so the form's click handlers run as if the student had
            // clicked.
            emit itemClicked(item(row));
            return true;
        }
    return false;
}

bool EntryList::showAfresh(const std::vector<std::string>& entries) {
    std::vector<std::string> shown, fresh = entries;
    for (int row = 0; row < count(); ++row) shown.push_back(entryAt(row));
    // Sorted copies compare the two as multisets: duplicates count, order does not.
    std::sort(shown.begin(), shown.end());
    std::sort(fresh.begin(), fresh.end());
    if (shown == fresh) return false;
    const std::optional<std::string> chosen = selectedEntry();
    // Signals stay blocked until return, through both the refill and the reselection.
    const QSignalBlocker quiet(this);
    setEntries(entries);
    for (int row = 0; chosen && row < count(); ++row)
        if (entryAt(row) == *chosen) {
            setCurrentRow(row);
            item(row)->setSelected(true);
            break;
        }
    return true;
}

RecordsDialog::RecordsDialog(const char* caption, double widthTwips, double heightTwips) {
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The fixed size comes from twips, so every form keeps its proportions.
    setFixedSize(platform::twipsToPixels(widthTwips), platform::twipsToPixels(heightTwips));
}

void RecordsDialog::keyPressEvent(QKeyEvent* e) {
    // A key the focused-button handling does not take goes to QDialog, where Esc reaches reject.
    if (!platform::pressFocusedButton(this, e)) QDialog::keyPressEvent(e);
}

void RecordsDialog::showModal(const char* name) {
    CenterForm(this);
    platform::runModal(this, name);
}

void setLogoForm(std::function<void()> showLogoModally) { logoForm() = std::move(showLogoModally); }

void showLogoForm() {
    if (logoForm()) logoForm()();
}

void showLogin() {
    FrmLogin form;
    // Form_Load must run before showModal so the lists are filled when the form first appears.
    form.Form_Load();
    form.showModal("frmLogin");
}

void showNetworkLogin() {
    FrmNetworkLogin form;
    form.Form_Load();
    form.showModal("frmNetworkLogin");
}

void showStudentRoster() {
    FrmStudents form;
    form.showModal("frmStudents");
}

void showRecordsManager() {
    FrmRecords form;
    form.showModal("frmRecords");
    // After the manager closes, the records display is unloaded and the gathered record lines are
    // released.
    unloadFrmDisplay();
    ReleaseRecordLines();
}

}  // namespace geo

#include "RecordsUi.h"

#include <QLabel>
#include <QPushButton>

namespace geo {

EntryList* addStudentList(QWidget* form, double left, double width) {
    setBackground(form, platform::RGB(49, 173, 206));
    auto* label = new QLabel("Student List", form);
    platform::placeTwips(label, left, 120, 1215, 240);
    platform::setControlFont(label, {"MS Sans Serif", 9.75, true});
    // The list shows as many characters as a student name's width.
    auto* list = new EntryList(form, kStudentName.width);
    platform::placeTwips(list, left, 360, width, 2490);
    platform::setControlFont(list, {"Courier New", 12, true});
    return list;
}

platform::FileResult fillStudentList(EntryList& list, std::string& lastSaid, const std::string& said) {
    platform::FileResult read;
    list.setEntries(ReadStudentEntries(&read));
    // The message box appears only for a failed read whose message differs from both the caller's
    // and the last one.
    if (!read && read.message != said && read.message != lastSaid) platform::MsgBox(read.message);
    // lastSaid takes every read's message, so a repeated failure stays silent until another
    // message comes between.
    lastSaid = read.message;
    return read;
}

void setButtonStates(std::initializer_list<QPushButton*> buttons, std::initializer_list<int> states, QWidget* safe) {
    auto state = states.begin();
    for (QPushButton* b : buttons) {
        // Buttons beyond the last state are left unchanged.
        if (state == states.end()) break;
        // The window's own focus widget, not hasFocus(): the window is not
        // yet active again when a question box has just closed.
        if (*state == 0 && b->window()->focusWidget() == b) safe->setFocus(Qt::OtherFocusReason);
        if (*state == 0) b->setEnabled(false);
        if (*state == 1) b->setEnabled(true);
        ++state;
    }
}

QWidget* safeFocus(EntryList& list, QWidget* otherwise) { return list.count() > 0 ? &list : otherwise; }

}  // namespace geo
