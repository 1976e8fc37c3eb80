#include "ModRecords.h"
#include "RecordFields.h"
#include "RecordsForms.h"
#include "RecordsUi.h"

#include "platform/CaptionButton.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "platform/Vb.h"
#include "presentation/ProgramState.h"

#include <QLabel>
#include <QPushButton>

namespace geo {

FrmStudents::FrmStudents() : RecordsDialog("Managing Student Names", 7515, 6345) {
    lstStudents = addStudentList(this, 2160, 3015);

    const char* captions[] = {"", "Add a Student", "Edit Student Name", "Delete a Student", "Erase All Students"};
    const double places[][2] = {{0, 0}, {240, 3480}, {240, 4440}, {4080, 3480}, {4080, 4440}};
    for (int i = 1; i <= 4; ++i) {
        cmdStudent[i] = new platform::CaptionButton(captions[i], this);
        platform::placeTwips(cmdStudent[i], places[i][0], places[i][1], 3135, 615);
        platform::setControlFont(cmdStudent[i], {"MS Sans Serif", 9.75, true});
        cmdStudent[i]->setAutoDefault(false);
    }
    connect(cmdStudent[1], &QPushButton::clicked, this, [this] { AddStudent(); });
    connect(cmdStudent[2], &QPushButton::clicked, this, [this] { EditStudent(); });
    connect(cmdStudent[3], &QPushButton::clicked, this, [this] { DeleteStudent(); });
    connect(cmdStudent[4], &QPushButton::clicked, this, [this] { EraseAllStudents(); });

    cmdMenu = new platform::CaptionButton("Return to Menu", this);
    platform::placeTwips(cmdMenu, 2640, 5520, 2055, 495);
    cmdMenu->setAutoDefault(false);
    connect(cmdMenu, &QPushButton::clicked, this, &QWidget::hide);
    // Any change of the selection counts: a click, the arrow keys, typing a letter.
    connect(lstStudents, &QListWidget::itemSelectionChanged, this, [this] {
        if (lstStudents->selectedEntry()) SetStudentButtons(1, 1, 1, 1);
    });

    UpdateStudentList();
}

void FrmStudents::UpdateStudentList(const std::string& said) {
    const platform::FileResult read = fillStudentList(*lstStudents, listSaid_, said);
    // "Erase All Students" also mends a list that cannot be read whole: a
    // damaged one, even of no intact student, or one larger than a list can
    // be. Where it cannot (not a file, no access), it says why.
    const bool erasable = lstStudents->count() > 0 || !read.ok();
    SetStudentButtons(1, 0, 0, erasable ? 1 : 0);
}

void FrmStudents::AfterChange(const platform::FileResult& changed) {
    if (!changed) platform::MsgBox(changed.message);
    UpdateStudentList(changed.message);
}

void FrmStudents::SetStudentButtons(int add, int edit, int del, int eraseAll) {
    setButtonStates({cmdStudent[1], cmdStudent[2], cmdStudent[3], cmdStudent[4]}, {add, edit, del, eraseAll},
                    safeFocus(*lstStudents, cmdStudent[1]));
}

void FrmStudents::AddStudent() {
    // A full or damaged list is said once, before the teacher types a name
    // that could not be kept.
    if (auto refused = StudentAddRefusal(); !refused) {
        platform::MsgBox(refused.message);
        return;
    }
    std::string answer = platform::InputBox("Type the name of the student you would like to add", "Add Student", "");
    if (vb::LTrim(answer).empty()) return;
    AfterChange(FileAddStudent(answer));
    SetStudentButtons(1, 0, 0, 1);
}

void FrmStudents::EditStudent() {
    auto entry = lstStudents->selectedEntry();
    if (!entry) {
        platform::MsgBox("You must select a student from the class roster.");
        return;
    }
    std::string answer = platform::InputBox(
        "Type the new name for the following student:" + std::string(kCr) + kCr + NameField(*entry), "Edit Student", "");
    if (vb::LTrim(answer).empty()) return;
    const ListedStudent student = ListedStudentOf(*entry);
    auto edited = FileEditStudent(student, answer);
    if (edited && G.gStudentNum == student.number && G.gStudentName == student.name && G.gClassNum == 99)
        G.gStudentName = PadField(answer, kStudentName.width);  // the student logged in here keeps their records coming
    AfterChange(edited);
}

void FrmStudents::DeleteStudent() {
    auto entry = lstStudents->selectedEntry();
    if (!entry) {
        platform::MsgBox("You must select a student to delete from the class roster.");
        return;
    }
    int answer = platform::MsgBox("Are you sure you want to delete this student?" + std::string(kCr) + kCr + NameField(*entry),
                                  platform::vbYesNoCancel, kUntitled);
    if (answer != platform::vbYes) {
        lstStudents->clearSelection();
        lstStudents->setCurrentRow(-1);
        SetStudentButtons(1, 0, 0, 1);
        return;
    }
    AfterChange(FileDeleteStudentAndRecords(ListedStudentOf(*entry)));
}

void FrmStudents::EraseAllStudents() {
    // Enter and Esc keep the students: only a Yes chosen on purpose erases them.
    if (platform::MsgBox("Are you sure you want to delete ALL students?",
                         platform::vbYesNoCancel | platform::vbDefaultButton2, kUntitled) == platform::vbYes)
        AfterChange(FileDeleteAllStudentsAndRecords());
    // The focus leaves the erase buttons: the next Enter asks nothing.
    safeFocus(*lstStudents, cmdStudent[1])->setFocus(Qt::OtherFocusReason);
}

}  // namespace geo
