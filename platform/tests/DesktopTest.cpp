#include "platform/Desktop.h"
#include "platform/Wait.h"
#include "platform/testsupport/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A window whose frame offers no minimise button comes back when it is
// minimised all the same (as window managers that draw the button let it be);
// one that offers the button stays minimised.
TEST(Desktop, WindowsWithoutAMinimiseButtonDoNotStayMinimised) {
    platform::restoreWindowsMinimisedWithoutAButton();
    struct Case {
        const char* name;
        Qt::WindowFlags flags;
        bool staysMinimised;
    } cases[] = {
        {"form with a title bar only", Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint, false},
        {"form with a close box", Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
         false},
        {"dialog", Qt::Dialog, false},
        {"plain window", Qt::Window, true},
        {"form with a minimise button",
         Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint, true},
    };
    for (const auto& c : cases) {
        QWidget window(nullptr, c.flags);
        window.resize(200, 100);
        window.show();
        window.setWindowState(window.windowState() | Qt::WindowMinimized);
        EXPECT_TRUE(window.isMinimized()) << c.name;
        QTest::qWait(20);
        EXPECT_EQ(window.isMinimized(), c.staysMinimised) << c.name;
        EXPECT_TRUE(window.isVisible()) << c.name;
    }
}

// A modal dialog minimised while it waits for the student comes back, and the
// wait goes on to the student's click.
TEST(Desktop, AMinimisedModalDialogComesBackAndStillAnswers) {
    platform::restoreWindowsMinimisedWithoutAButton();
    QDialog dialog;
    auto* ok = new QPushButton("OK", &dialog);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::hide);
    bool restored = false;
    testsupport::ScriptedStudent student;
    student.then([&](std::string_view) {
        dialog.setWindowState(Qt::WindowMinimized);
        QTimer::singleShot(20, [&] {
            restored = !dialog.isMinimized() && dialog.isVisible();
            ok->click();
        });
    });
    platform::runModal(&dialog, "dialog");
    EXPECT_TRUE(restored);
    EXPECT_TRUE(student.finished());
}

}  // namespace
