#include "platform/Colour.h"
#include "platform/PictureBox.h"
#include "platform/Wait.h"

#include <QCoreApplication>
#include <QPaintEvent>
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

    // Gathers in window coordinates what each widget of the form is asked to paint.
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
    auto repainted = std::make_unique<Repainted>();
    repainted->window = &form;
    QCoreApplication::instance()->installEventFilter(repainted.get());
    fill(panel, colours::Red);
    fill(box, colours::Green);
    fill(inner, colours::Cyan);
    settle();
    QCoreApplication::instance()->removeEventFilter(repainted.get());
    const int b = PictureBox::kBorderPixels;  // the panel's own frame is not redrawn
    EXPECT_EQ(repainted->region, QRegion(panel->geometry().adjusted(b, b, -b, -b)));
}

}  // namespace
