#include "platform/CaptionButton.h"
#include "platform/Surface.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(CaptionLines, BreakOnlyAtBlanksAndComeBackTrimmed) {
    struct Case {
        const char* caption;
        double points;
        int width;
        QStringList lines;
    };
    const Case cases[] = {
        {"Try problem again", 9.75, 137, {"Try problem again"}},
        // Padding blanks decide where the caption breaks, but no line keeps them.
        {"      Test       Mode", 20.25, 180, {"Test", "Mode"}},
        {"        Return to          MAIN MENU", 9.75, 137, {"Return to", "MAIN MENU"}},
        {"Try a Different   Problem", 9.75, 137, {"Try a Different", "Problem"}},
        {"Display Records for All Students", 9.75, 200, {"Display Records for All", "Students"}},
        // A word too wide for the button stands alone rather than being split.
        {"Supercalifragilistic x", 9.75, 40, {"Supercalifragilistic", "x"}},
        {"One\r\nTwo", 9.75, 137, {"One", "Two"}},
        {"", 9.75, 137, {""}},
    };
    for (const Case& c : cases) {
        const QFontMetrics fm(platform::toQFont({"Arial", c.points, true}));
        EXPECT_EQ(platform::captionLines(c.caption, fm, c.width), c.lines) << c.caption;
    }
}

// The darkest pixel of the button's caption area.
int darkest(const QImage& img) {
    int least = 255;
    for (int y = 4; y < img.height() - 4; ++y)
        for (int x = 6; x < img.width() - 6; ++x) least = std::min(least, qGray(img.pixel(x, y)));
    return least;
}

TEST(CaptionButton, TextIsTheCaptionAndADisabledButtonDrawsItGreyed) {
    platform::CaptionButton b("See Explanation of Problem");
    b.setFont(platform::toQFont({"MS Sans Serif", 9.75, true}));
    b.resize(145, 41);
    EXPECT_EQ(b.text(), "See Explanation of Problem");

    const int enabledInk = darkest(b.grab().toImage());
    b.setEnabled(false);
    const int disabledInk = darkest(b.grab().toImage());
    EXPECT_LT(enabledInk, 40) << "an enabled caption is black";
    EXPECT_GT(disabledInk, 100) << "a disabled caption is grey";
}

// The lines are kept between paints: a new caption, font or width must still
// show at once, exactly as a button made with them.
TEST(CaptionButton, ACaptionFontOrWidthChangedAfterAPaintIsDrawnAnew) {
    const QFont small = platform::toQFont({"MS Sans Serif", 9.75, true});
    const QFont large = platform::toQFont({"MS Sans Serif", 13.5, true});
    struct Case {
        const char* caption;
        QFont font;
        int width;
    };
    const Case cases[] = {{"Return to MAIN MENU", small, 145}, {"Try a Different Problem", small, 145},
                          {"Try a Different Problem", large, 145}, {"Try a Different Problem", large, 300}};
    platform::CaptionButton kept("See Explanation of Problem");
    kept.setFont(small);
    kept.resize(145, 41);
    kept.grab();
    for (const Case& c : cases) {
        kept.setText(c.caption);
        kept.setFont(c.font);
        kept.resize(c.width, 41);
        platform::CaptionButton fresh(c.caption);
        fresh.setFont(c.font);
        fresh.resize(c.width, 41);
        EXPECT_EQ(kept.grab().toImage(), fresh.grab().toImage()) << c.caption << " " << c.width;
    }
}

// Counts the paint events a widget gets.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
    int count = 0;
};

// The focus that comes with a window's activation (the first button of a form
// shown for the first time takes it after the form was painted) draws no frame
// and no paint; once the keyboard moves the focus the frame shows.
TEST(CaptionButton, OnlyTheKeyboardShowsTheFocusFrame) {
    QWidget window;
    window.resize(400, 100);
    auto* first = new platform::CaptionButton("Practice Mode", &window);
    auto* second = new platform::CaptionButton("Test Mode", &window);
    first->setGeometry(10, 10, 150, 60);
    second->setGeometry(200, 10, 150, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    first->clearFocus();
    second->clearFocus();
    QTest::qWait(20);
    const QImage unfocused = first->grab().toImage();
    PaintCount paints(first);

    first->setFocus(Qt::ActiveWindowFocusReason);
    QTest::qWait(20);
    ASSERT_TRUE(first->hasFocus());
    EXPECT_EQ(paints.count, 0) << "the activation's focus asks for no painting";
    EXPECT_EQ(first->grab().toImage(), unfocused);

    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(first, &tab);
    ASSERT_TRUE(second->hasFocus());
    QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(second, &backtab);
    ASSERT_TRUE(first->hasFocus());
    QTest::qWait(20);
    EXPECT_GT(paints.count, 0);
    // The frame is dark on the button's face, whatever colour the form around it is.
    const QImage framed = first->grab().toImage();
    int dark = 0;
    for (int x = 6; x < framed.width() - 6; ++x) dark += qGray(framed.pixel(x, 4)) < 100 ? 1 : 0;
    EXPECT_GT(dark, (framed.width() - 12) / 3) << "the keyboard shows the frame";
}

}  // namespace
