#include "platform/Colour.h"
#include "platform/PictureBox.h"
#include "platform/Wait.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

using platform::PictureBox;
namespace colours = platform::colours;

void fill(PictureBox* box, platform::Colour c) {
    auto& s = box->surface();
    s.setPixelScale();
    s.box(0, 0, s.width(), s.height(), c, true);
    box->refresh();
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// What the widgets of `window` are asked to paint while `act` runs and its
// events settle, in window coordinates.
QRegion repaintedBy(QWidget* window, const std::function<void()>& act) {
    struct Repainted : QObject {
        QWidget* window = nullptr;
        QRegion region;
        bool eventFilter(QObject* o, QEvent* e) override {
            auto* w = qobject_cast<QWidget*>(o);
            if (e->type() == QEvent::Paint && w && w->window() == window)
                region += static_cast<QPaintEvent*>(e)->region().translated(w->mapTo(window, QPoint()));
            return false;
        }
    };
    settle();
    auto repainted = std::make_unique<Repainted>();
    repainted->window = window;
    QCoreApplication::instance()->installEventFilter(repainted.get());
    act();
    settle();
    QCoreApplication::instance()->removeEventFilter(repainted.get());
    return repainted->region;
}

// A box lying over a panel spares the panel's repainting under it. Whatever
// the box then does (moves, hides, waits to be hidden, loses its frame), the
// window must show what a fresh painting of it shows: nothing stale is left.
TEST(PictureBoxPainting, TheWindowShowsWhatAFreshPaintingShows) {
    QWidget form;
    form.resize(300, 200);
    auto* panel = new PictureBox(&form, "panel");
    panel->setGeometry(10, 10, 280, 180);
    auto* box = new PictureBox(&form, "box");  // over the panel, a sibling above it
    box->setGeometry(40, 40, 100, 50);
    auto* inner = new PictureBox(panel->canvas(), "inner");  // inside the panel
    inner->setGeometry(150, 100, 80, 40);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    const struct {
        const char* step;
        std::function<void()> act;
    } steps[] = {
        {"panel drawn under both boxes", [&] { fill(panel, colours::Red); }},
        {"the boxes drawn",
         [&] {
             fill(box, colours::Green);
             fill(inner, colours::Cyan);
         }},
        {"panel drawn, then the box moved",
         [&] {
             fill(panel, colours::Blue);
             box->move(60, 70);
         }},
        {"panel drawn, then the box hidden",
         [&] {
             fill(panel, colours::Yellow);
             box->hide();
         }},
        {"the box shown again", [&] { box->show(); }},
        {"box due to hide while the panel is drawn",
         [&] {
             platform::hideUnlessShownAgain(box);
             fill(panel, colours::Magenta);
             platform::hideControlsNotShownAgain();
         }},
        {"inner box hidden after the panel was drawn",
         [&] {
             fill(panel, colours::Grey);
             inner->hide();
         }},
        {"both shown again, the box without its frame",
         [&] {
             box->show();
             inner->show();
             box->setBorderStyle(0);
             fill(panel, colours::White);
         }},
        {"box grown over more of the panel",
         [&] {
             box->resize(200, 120);
             fill(panel, colours::Black);
         }},
    };
    for (const auto& s : steps) {
        s.act();
        settle();
        const QImage shown = form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage fresh = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), fresh.size()) << s.step;
        EXPECT_TRUE(shown == fresh) << s.step;
    }
}

// What is repainted together reaches the screen as one update a rectangle: a
// panel redrawn with the boxes over it must be repainted as the one rectangle
// it is, not as the strips the boxes' frames would cut it into.
TEST(PictureBoxPainting, APanelRedrawnWithItsBoxesIsRepaintedAsOneRectangle) {
    QWidget form;
    form.resize(300, 200);
    auto* panel = new PictureBox(&form, "panel");
    panel->setGeometry(10, 10, 280, 180);
    auto* box = new PictureBox(&form, "box");
    box->setGeometry(40, 40, 100, 50);
    auto* inner = new PictureBox(panel->canvas(), "inner");
    inner->setGeometry(150, 100, 80, 40);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    settle();

    const QRegion region = repaintedBy(&form, [&] {
        fill(panel, colours::Red);
        fill(box, colours::Green);
        fill(inner, colours::Cyan);
    });
    const int b = PictureBox::kBorderPixels;  // the panel's own frame is not redrawn
    EXPECT_EQ(region, QRegion(panel->geometry().adjusted(b, b, -b, -b)));
}

// A hint beside the panel and a caption under it that come and go as the panel
// is redrawn: whatever comes and goes, the window is repainted as the one
// rectangle bounding them all, not as the bands the hint cuts the panel into.
TEST(PictureBoxPainting, ControlsThatComeAndGoWithAPanelAreRepaintedWithItAsOneRectangle) {
    QWidget form;
    form.resize(400, 300);
    auto* panel = new PictureBox(&form, "panel");
    panel->setGeometry(100, 10, 280, 220);
    auto* box = new PictureBox(panel->canvas(), "box");
    box->setGeometry(20, 120, 100, 40);
    auto* hint = new QLabel("Click a box", &form);
    hint->setAutoFillBackground(true);  // opaque, as the form's hint is
    hint->setGeometry(5, 80, 80, 60);
    auto* caption = new QLabel("Attempted: 0", &form);
    caption->setAutoFillBackground(true);
    caption->setGeometry(150, 250, 150, 20);
    auto* proceed = new QPushButton("Proceed", &form);
    proceed->setGeometry(170, 245, 110, 30);
    proceed->hide();
    platform::repaintWithPanel(panel, {hint, caption, proceed});
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    settle();

    const QRect bounds = panel->geometry() | hint->geometry() | caption->geometry() | proceed->geometry();
    const struct {
        const char* step;
        std::function<void()> act;
    } steps[] = {
        {"the hint goes as the panel is redrawn", [&] { hint->hide(); }},
        {"the caption gives way to the button", [&] {
             caption->hide();
             proceed->show();
         }},
        {"the hint and the caption come back, the button goes", [&] {
             proceed->hide();
             caption->show();
             hint->show();
         }},
    };
    for (const auto& s : steps) {
        const QRegion region = repaintedBy(&form, [&] {
            fill(panel, colours::Blue);
            fill(box, colours::Green);
            s.act();
        });
        EXPECT_EQ(region, QRegion(bounds)) << s.step;
        EXPECT_EQ(region.rectCount(), 1) << s.step;
    }
}

}  // namespace
