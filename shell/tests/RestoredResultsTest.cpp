#include "platform/Desktop.h"
#include "platform/testsupport/TestSupport.h"
#include "presentation/ProgramState.h"
#include "shell/TestResults.h"

#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace geo {
namespace {

// The lines the list shows, top to bottom.
QStringList shownLines(const QListWidget* list) {
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        if (list->viewport()->rect().intersects(list->visualItemRect(list->item(row))))
            lines << list->item(row)->text();
    return lines;
}

// A results form that the window system minimises and restores shows what it
// showed: the same lines, the line chosen and the place scrolled to. Judged by
// what the list holds and shows, not by pixels: under a window manager the
// restored form may be shown inactive, its chosen line in another shade.
TEST(RestoredResults, ASessionListRestoredAfterAMinimiseKeepsItsPlace) {
    platform::restoreWindowsMinimisedWithoutAButton();
    resetProgramState();
    for (int i = 0; i < 40; ++i)  // each line its own count attempted
        G.gSessionRecords.push_back("K3000012112499" "05" + std::to_string(1010 + i).substr(1) + "009" "001");
    G.gSessionRecordCount = 40;
    FrmSessionResults form;
    form.Form_Load();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QListWidget* list = form.lstSessionResults;
    ASSERT_EQ(list->count(), 40);
    list->setCurrentRow(30);
    list->scrollToItem(list->item(30));
    const int scrolled = list->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    const QStringList shown = shownLines(list);
    ASSERT_TRUE(shown.contains(list->item(30)->text()));
    ASSERT_FALSE(shown.contains(list->item(0)->text()));

    form.setWindowState(form.windowState() | Qt::WindowMinimized);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isVisible() && !form.isMinimized(); }));
    QCoreApplication::processEvents();  // a list lays its lines out anew from the event loop
    EXPECT_EQ(list->count(), 40);
    EXPECT_EQ(list->currentRow(), 30);
    EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>{list->item(30)});
    EXPECT_EQ(list->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(shownLines(list), shown);
    resetProgramState();
}

}  // namespace
}  // namespace geo
