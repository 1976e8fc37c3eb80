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

// A results form that the window system minimises and restores shows what it
// showed: the same lines, the line chosen and the place scrolled to.
TEST(RestoredResults, ASessionListRestoredAfterAMinimiseKeepsItsPlace) {
    platform::restoreWindowsMinimisedWithoutAButton();
    resetProgramState();
    for (int i = 0; i < 40; ++i) G.gSessionRecords.push_back("K3000012112499050120090" "01");
    G.gSessionRecordCount = 40;
    FrmSessionResults form;
    form.Form_Load();
    form.show();
    QTest::qWait(10);
    QListWidget* list = form.lstSessionResults;
    ASSERT_EQ(list->count(), 40);
    list->setCurrentRow(30);
    list->scrollToItem(list->item(30));
    const int scrolled = list->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    const QImage before = form.grab().toImage();

    form.setWindowState(form.windowState() | Qt::WindowMinimized);
    QTest::qWait(20);
    EXPECT_FALSE(form.isMinimized());
    EXPECT_EQ(list->count(), 40);
    EXPECT_EQ(list->currentRow(), 30);
    EXPECT_EQ(list->verticalScrollBar()->value(), scrolled);
    EXPECT_TRUE(form.grab().toImage() == before) << "the form looks otherwise";
    resetProgramState();
}

}  // namespace
}  // namespace geo
