/*
 * Checks the problem screen routines: clearing the display, keeping up the boxes that the next
 * screen shows again, the problem heading, the answer box font size, and a heading with a wrapped
 * question on a form that is actually shown. The fixture comes from TextSurfaceTest, whose panel()
 * and exp() give drawing surfaces whose ops are inspected.
 */
#include "TextTestSupport.h"
#include "presentation/KW_Routines.h"
#include "presentation/Routines.h"
#include "presentation/WrappedText.h"
#include "platform/Cp1252.h"
#include "platform/Dialogs.h"
#include "platform/Wait.h"
#include "platform/testsupport/TestSupport.h"

#include <QEvent>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using geo::G;

class ProblemDisplay : public texttest::TextSurfaceTest {};

TEST_F(ProblemDisplay, ClearBlanksSurfacesHidesBoxesAndPutsTheCursorBelowTheHeading) {
    auto& f = geo::frmKW();
    geo::Locate(10, 10);
    geo::PrintLine("text");
    geo::SetLessonFont("Arial", false, 9);
    panel().setForeColor(platform::RGB(255, 0, 0));
    f.picAnswer[2]->show();
    f.picGraph2D[5]->show();
    f.picGalleryImage[1]->show();
    f.picGraph->show();
    f.picGraphExp->show();
    exp().textOut(8, 29, "old");

    geo::ClearProblemDisplay();

    // Each of the four surfaces holds only a Clear afterwards, so earlier text is removed rather
    // than painted over.
    for (auto* s : {&panel(), &exp(), &f.picExpWindowMain->surface(), &f.picExpWindowHeading->surface()}) {
        ASSERT_EQ(s->ops().size(), 1u) << s->name();
        EXPECT_EQ(s->ops().front().kind, platform::DrawKind::Clear) << s->name();
    }
    // The font and colour go back to their defaults even though they were changed just before.
    EXPECT_EQ(panel().font(), (platform::FontSpec{"Courier New", 20, true}));
    EXPECT_EQ(panel().foreColor(), platform::colours::White);
    platform::DoEvents();  // the student gets to see the form
    // These checks follow DoEvents because hiding may wait until events run; the next test relies
    // on that.
    EXPECT_TRUE(f.picAnswer[2]->isHidden());
    EXPECT_TRUE(f.picGraph2D[5]->isHidden());
    EXPECT_TRUE(f.picGalleryImage[1]->isHidden());
    EXPECT_TRUE(f.picGraph->isHidden());
    EXPECT_TRUE(f.picGraphExp->isHidden());
    // These match Locate(3,1) on the grid x = 16*col, y = 25*row-45.
    EXPECT_EQ(G.gCurX, 16);
    EXPECT_EQ(G.gCurY, 30);
}

// A box the next screen shows again stays up throughout: it is neither hidden
// nor shown again, which would repaint it. The others go before the student
// sees the screen, whichever way the program waits.
TEST_F(ProblemDisplay, BoxesTheNextScreenShowsAgainAreNeverHidden) {
    // Counts Hide events on the watched box; returning false lets each event go on as usual.
    struct HideCounter : QObject {
        int hides = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            hides += e->type() == QEvent::Hide;
            return false;
        }
    };
    auto& f = geo::frmKW();
    const std::vector<std::pair<const char*, std::function<void()>>> waits = {
        {"DoEvents", [] { platform::DoEvents(); }},
        {"a wait", [] { platform::waitUntil("answer", [] { return true; }); }},
        {"a message box", [] { platform::MsgBox("Note"); }},
    };
    // The same check is run under each of the three ways the program can wait.
    for (const auto& [name, wait] : waits) {
        f.picAnswer[1]->show();
        f.picAnswer[2]->show();
        HideCounter kept;
        f.picAnswer[1]->installEventFilter(&kept);
        geo::ClearProblemDisplay();
        // Shown again before the wait, the box must never have been hidden in between, so its hide
        // count stays 0.
        f.picAnswer[1]->show();
        wait();
        EXPECT_FALSE(f.picAnswer[1]->isHidden()) << name;
        EXPECT_EQ(kept.hides, 0) << name;
        // Box 2 was not shown again, so the wait leaves it hidden.
        EXPECT_TRUE(f.picAnswer[2]->isHidden()) << name;
    }
}

TEST_F(ProblemDisplay, HeadingNamesTheTestNumberOnlyInTestMode) {
    struct Case {
        double testMode;
        std::string expected;
    };
    // Only testMode 1 names the test number; both 0 and 2 give the problem type.
    for (const Case& c : {Case{1, "TEST PROBLEM NUMBER 12"}, Case{0, "PROBLEM TYPE 5"}, Case{2, "PROBLEM TYPE 5"}}) {
        panel().clearOps();
        // Locate(7,3) puts the cursor at x = 16*3 = 48 and y = 25*7-45 = 130, the values checked
        // below.
        geo::Locate(7, 3);
        geo::PrintProblemHeading(c.testMode, 5, 12);
        auto texts = panel().textOps();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.expected);
        // The heading goes to y 5 whatever row Locate set.
        EXPECT_EQ(texts[0].y, 5);
        EXPECT_EQ(texts[0].colour, platform::RGB(0, 255, 255));
        EXPECT_EQ(texts[0].font, (platform::FontSpec{"Arial", 24, true}));
        EXPECT_EQ(G.gCurX, 48);  // the heading neither reads nor moves the cursor
        EXPECT_EQ(G.gCurY, 130);
    }
}

TEST_F(ProblemDisplay, AnswerBoxFontsShrinkFromTwenty) {
    // Twenty less the argument 2 gives 18, for each of the five boxes.
    geo::SetAnswerBoxFonts(2);
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(geo::frmKW().picAnswerBox[k]->surface().font(), (platform::FontSpec{"Courier New", 18, true})) << k;
}

}  // namespace

namespace {

TEST(ProblemDisplayShown, HeadingAndQuestionOnTheShownForm) {
    // Unlike the fixture tests, this one resets state, shows the form itself, and unloads it at
    // its end.
    geo::resetProgramState();
    auto& f = geo::frmKW();
    f.show();
    geo::ClearProblemDisplay();
    geo::PrintProblemHeading(0, 16, 0);
    geo::PrintWrappedNarrow("In " + platform::chr(127) + "ABC, m" + platform::chr(217) + "A = 3x^2^ and m" +
                            platform::chr(217) + "B = 40" + platform::chr(216) +
                            ". \\rFind x\\z when the sum of the angles is 180" + platform::chr(216) + ".");
    auto& panel = f.pnlLesson->surface();
    const auto heading = panel.textOps().at(0);
    // Setting the heading's font makes textWidth measure the heading as it was drawn.
    panel.setFont(heading.font);
    // Centred on the panel's drawing width as laid out on the shown form.
    EXPECT_GT(panel.scaleWidth(), 600);
    // nearbyint rounds in the current mode, which by default sends halves to even.
    EXPECT_EQ(heading.x, std::nearbyint((panel.scaleWidth() - panel.textWidth(heading.text)) / 2));
    // After clearing, the cursor starts at y 30 and moves down 25 per line.
    EXPECT_EQ(G.gCurY, 30 + 2 * 25);  // two lines of question
    testsupport::saveScreenshot(&f, "frmKW-question");
    geo::unloadFrmKW();
}

}  // namespace
