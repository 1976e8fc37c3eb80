/*
 * Lays out the explanation window's picture boxes for one of five layouts and prints into them on
 * a grid of 16-pixel columns and 25-pixel rows. SetUpExpWindow records the scrolling frame in
 * gScrollingFrame, and FitExpScrollBar, called by WaitForProceed before the wait, uses it with
 * contentBottom to show the scroll bar only when the drawing overflows the frame. The heading
 * strip has its own cursor in G.gExpHeadingCurX/gExpHeadingCurY.
 */
#include "ExpWindow.h"

#include "Exponents.h"
#include "ExpLines.h"
#include "FigureBoxes.h"
#include "FrmKW.h"
#include "LineBreak.h"
#include "ProgramState.h"
#include "TextRenderer.h"
#include "platform/EndProgram.h"
#include "platform/PictureBox.h"
#include "platform/Vb.h"
#include "platform/Wait.h"

#include <QLabel>
#include <QPushButton>
#include <QFontMetricsF>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <optional>

namespace geo {

namespace {
// The frame's place and size on the form, in pixels, when no heading or scroll bar takes part of
// it.
constexpr int kLeft = 20, kTop = 45, kWidth = 632, kHeight = 520;

// The frame of a layout that scrolls, as SetUpExpWindow placed it beside its bar.
struct ScrollingFrame {
    bool on = false;
    int top = 0, width = 0, height = 0, scrollHeight = 0;
} gScrollingFrame;

// The lowest pixel row that the scrolling window's drawing reaches, its figure included.
int contentBottom() {
    auto& f = frmKW();
    double bottom = 0;
    platform::FontSpec measured;
    std::optional<QFontMetricsF> metrics;
    // Scans the recorded drawing operations rather than tracking the cursor, so text, lines and
    // boxes drawn anywhere all count.
    for (const auto& op : f.picExpWindowScrolling->surface().ops()) {
        switch (op.kind) {
        case platform::DrawKind::Clear: break;
        case platform::DrawKind::Text:
            // Font metrics are rebuilt only when an operation's font differs from the last one
            // measured; a text's bottom is its y plus the font's line height.
            if (!metrics || !(measured == op.font)) metrics.emplace(platform::toQFont(measured = op.font));
            bottom = std::max(bottom, op.y + metrics->height());
            break;
        case platform::DrawKind::Circle: bottom = std::max(bottom, op.y + op.y2 + 1); break;
        default: bottom = std::max({bottom, op.y + 1, op.y2 + 1}); break;
        }
    }
    // A visible picGraphExp extends the content to its bottom edge.
    if (!f.picGraphExp->isHidden()) bottom = std::max<double>(bottom, f.picGraphExp->geometry().bottom() + 1);
    return static_cast<int>(std::ceil(bottom));
}

void layOut(platform::PictureBox* box, int left, int top, int width, int height) {
    box->setGeometry(left, top, width, height);
    box->syncSurface();
    auto f = box->surface().font();
    f.name = "Courier New";
    f.bold = true;
    f.size = 20;
    box->surface().setFont(f);
    box->surface().setForeColor(platform::colours::Black);
    box->show();
}

void newLine(std::int16_t& x, std::int16_t& y) {
    x = 8;
    y = static_cast<std::int16_t>(y + 25);
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}
std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

// Wraps one paragraph at gMaxLineChars, each line without its outer blanks;
// continuation lines start with `indent` blanks. A word that leaves no blank to
// break at is cut at the width, so every line takes something of the text.
void printWrappedParagraph(std::string_view text, int indent) {
    const int n = G.gMaxLineChars;
    if (n < 1) platform::endProgram("ExpPrintParagraph: gMaxLineChars must be at least 1");
    const auto width = static_cast<std::size_t>(n);
    std::string t(trimRight(text));
    std::size_t keep = 0;  // a blank inside a continuation's indent would only give the indent back
    while (t.size() > width) {
        const LineCut cut = cutLine(t, width, width, keep);
        // Outer blanks are trimmed from each printed line, and the rest loses its leading blanks
        // before the indent is put back.
        ExpPrintSegment(trimRight(cut.line));
        newLine(G.gExpCurX, G.gExpCurY);
        const std::string_view rest = trimLeft(cut.rest);
        if (rest.empty()) return;  // an indent as wide as the line took the last word with it
        // The continuation is rebuilt as indent blanks plus the rest, so with indent 2 a rest of
        // "cccc" becomes "  cccc" and is measured against the same width.
        t = std::string(static_cast<std::size_t>(indent), ' ') + std::string(rest);
        keep = static_cast<std::size_t>(indent);
    }
    ExpPrintSegment(t);
    newLine(G.gExpCurX, G.gExpCurY);
}
}  // namespace

void SetUpExpWindow(int layout, int scrollLines, int headingLines) {
    auto& f = frmKW();
    f.vScrollExpWindow->hide();
    f.picExpWindowScrolling->hide();
    // Heading strip height: two heading lines give 58 pixels, so layout 3 or 5 starts the frame at
    // 103 and leaves it 462 high.
    const int h = headingLines * 25 + 8;
    const int s = f.vScrollExpWindow->width();
    int frameTop = kTop, frameWidth = kWidth, frameHeight = kHeight, scrollHeight = 0;
    bool heading = false, scrolls = false;
    switch (layout) {
        case 1: case 4: break;
        case 2:
            frameWidth = kWidth - s;
            scrolls = true;
            break;
        case 3:
            heading = scrolls = true;
            frameTop = kTop + h;
            frameWidth = kWidth - s;
            frameHeight = kHeight - h;
            break;
        case 5:
            heading = true;
            frameTop = kTop + h;
            frameHeight = kHeight - h;
            break;
        default: layout = 0; break;  // nothing to lay out
    }
    // An unknown layout shows nothing and leaves gScrollingFrame off, but the cursor and grid
    // values below are still reset.
    if (layout != 0) {
        if (heading)
            layOut(f.picExpWindowHeading, kLeft, kTop, kWidth, h);
        else
            f.picExpWindowHeading->hide();
        layOut(f.picExpWindowMain, kLeft, frameTop, frameWidth, frameHeight);
        // A scrolling surface holds scrollLines + 1 rows, so 40 lines make it 1025 pixels high;
        // otherwise it is exactly the frame's height.
        scrollHeight = scrolls ? (scrollLines + 1) * 25 : frameHeight;
        layOut(f.picExpWindowScrolling, 0, 0, frameWidth, scrollHeight);
        auto font = f.picExpWindowScrolling->surface().font();
        font.italic = font.underline = font.strikethrough = false;
        f.picExpWindowScrolling->surface().setFont(font);
        // Layout 4 differs from layout 1 only by hiding paging buttons 1 and 2.
        if (layout == 4)
            for (int k = 1; k <= 2; ++k) f.cmdExpNavigate[k]->hide();
    }
    gScrollingFrame = {scrolls, frameTop, frameWidth, frameHeight, scrollHeight};
    if (scrolls) {
        auto* bar = f.vScrollExpWindow;
        bar->setGeometry(frameWidth + kLeft, frameTop, s, frameHeight);
        bar->show();
        bar->setMinimum(0);
        // The bar's range is how far the surface overhangs the frame: 1025 - 520 = 505 for 40
        // lines in layout 2.
        bar->setMaximum(static_cast<std::int16_t>(scrollHeight - frameHeight));
        // An arrow moves the text by a line, a page by the whole lines the frame shows.
        bar->setSingleStep(25);
        // 520 pixels hold 20 whole rows, so a page moves 500 pixels; a frame under 25 pixels still
        // pages by one row.
        bar->setPageStep(std::max(1, frameHeight / 25) * 25);
        bar->setValue(bar->minimum());
    }
    ExpLocate(2, 1);
    G.gExpForeColor = f.picExpWindowScrolling->surface().foreColor();
    G.gExpColWidth = 16;
    G.gExpRowHeight = 25;
    G.gExpLeftMargin = 8;
}

void FitExpScrollBar() {
    if (!gScrollingFrame.on) return;
    auto& f = frmKW();
    // The frame's inside shows the window from its top; without the bar the
    // frame takes the bar's place too.
    const int inside = f.picExpWindowMain->surface().height();
    const bool fits = contentBottom() <= inside;
    const int width = fits ? kWidth : gScrollingFrame.width;
    f.picExpWindowMain->setGeometry(kLeft, gScrollingFrame.top, width, gScrollingFrame.height);
    f.picExpWindowMain->syncSurface();
    f.picExpWindowScrolling->setGeometry(0, f.picExpWindowScrolling->y(), width, gScrollingFrame.scrollHeight);
    f.picExpWindowScrolling->syncSurface();
    // When everything fits, the bar is returned to the top before it is hidden.
    if (fits) f.vScrollExpWindow->setValue(0);
    f.vScrollExpWindow->setVisible(!fits);
}

void HideExpWindow() {
    auto& f = frmKW();
    f.picExpWindowMain->hide();
    f.picExpWindowScrolling->hide();
    f.picExpWindowHeading->hide();
    f.vScrollExpWindow->hide();
    f.picGraphExp->hide();
    f.picGraphExp->surface().setBackColor(platform::colours::White);
}

void PrintExpHeading(double problemType) {
    // Target 0 with column -1 centres the text on lesson row 2 in Arial bold 24; with 0 layers it
    // is drawn once in the first colour, and restore 0 resets the lesson font afterwards.
    PrintExponentText(0, "EXPLANATION: PROBLEM TYPE " + vb::numberText(problemType), 2, -1, "Arial", true, false, 24,
                      platform::RGB(0, 255, 255), platform::RGB(255, 255, 255), 0, 0);
}

void ExpPrintParagraph(std::string_view text) {
    const std::string_view t = trimRight(text);
    // A paragraph without carriage returns is wrapped directly; otherwise each piece between
    // returns is printed as its own paragraph, so "a\r\rb" leaves an empty line between a and b.
    if (t.find('\r') == std::string_view::npos) return printWrappedParagraph(t, 0);
    std::size_t from = 0;
    for (std::size_t p; (p = t.find('\r', from)) != std::string_view::npos; from = p + 1)
        ExpPrintParagraph(t.substr(from, p - from));
    ExpPrintParagraph(t.substr(from));
}

// Negative indents count as 0; unlike ExpPrintParagraph, carriage returns are not split here.
void ExpPrintHangingIndent(std::string_view text, int indent) { printWrappedParagraph(text, indent < 0 ? 0 : indent); }

void ExpHeadingPrintLine() { newLine(G.gExpHeadingCurX, G.gExpHeadingCurY); }

void ExpHeadingPrintLine(std::string_view s) {
    // The heading strip wraps at a fixed 44 characters, not at G.gMaxLineChars.
    constexpr std::size_t width = 44;
    while (s.size() > width) {
        const LineCut cut = cutLine(s, width, width);
        ExpHeadingPrintSegment(cut.line);
        s = cut.rest;
        newLine(G.gExpHeadingCurX, G.gExpHeadingCurY);
    }
    ExpHeadingPrintSegment(s);
    newLine(G.gExpHeadingCurX, G.gExpHeadingCurY);
}

void ExpHeadingPrintSegment(std::string_view text) {
    auto* box = frmKW().picExpWindowHeading;
    auto& s = box->surface();
    const int x = G.gExpHeadingCurX, y = G.gExpHeadingCurY;
    // Paints the cells' background first, from y + 4 to y + 29 and 16 pixels per character, so
    // earlier text in those cells does not show through the new text.
    s.fillRect(x, y + 4, x + 16 * static_cast<int>(text.size()) - 1, y + 29, s.backColor());
    s.textOut(x, y, text);
    box->refresh();
}

void SetExpHeadingForeColor(platform::Colour colour) { frmKW().picExpWindowHeading->surface().setForeColor(colour); }

void ExpDrawBox(double row1, double col1, double row2, double col2, platform::Colour colour, double width) {
    auto& s = frmKW().picExpWindowScrolling->surface();
    // Thicker outlines change the surface's draw width only for this box; it is set back to 1
    // afterwards.
    if (width > 1) s.setDrawWidth(static_cast<int>(width));
    const double x1 = (col1 - 1) * 16 + 8, y1 = (row1 - 0.5) * 25 + 4;
    const double x2 = col2 * 16 + 8, y2 = (row2 - 0.5) * 25 + 4;
    s.box(s.toUserX(x1), s.toUserY(y1), s.toUserX(x2), s.toUserY(y2), colour);
    s.setDrawWidth(1);
}

void PlaceGraphExp(double row, double col, double widthCols, double heightRows) {
    auto px = [](double v) { return static_cast<int>(vb::CInt(v)); };
    auto* box = frmKW().picGraphExp;
    // Values are rounded with CInt: row 5, column 3, 10 columns by 4 rows gives left 40, top 104,
    // 160 by 100 pixels.
    box->setGeometry(px((col - 1) * 16 + 8), px((row - 1) * 25 + 4), px(widthCols * 16), px(heightRows * 25));
    box->syncSurface();
}

void PrintOnGraphExp(double x, double y, const std::string& text) { PrintOnPicture(frmKW().picGraphExp, x, y, text); }

void CopyFigureToExpWindow(int source, double row, double col, int framed) {
    auto& f = frmKW();
    platform::PictureBox* from = source == 1   ? f.picGraph
                                 : source == 2 ? f.picGraph2D[1]
                                 : source == 3 ? f.picGalleryImage[1]
                                               : nullptr;
    if (!from) platform::endProgram("CopyFigureToExpWindow: the source must be 1, 2 or 3, not " + std::to_string(source));
    auto& src = from->surface();
    // setPixelScale is called before width and height are read, and those values are then used as
    // pixel counts for bitBlt.
    src.setPixelScale();
    const int w = src.width(), h = src.height();
    // No margins here: row 3, column 21.5 gives x 328 and y 50.
    const int x = static_cast<int>((col - 1) * 16), y = static_cast<int>((row - 1) * 25);
    auto& dst = f.picExpWindowScrolling->surface();
    dst.bitBlt(x, y, w, h, src, 0, 0);
    // The frame lies two pixels outside the copied rectangle on every side.
    if (framed == 1) dst.box(dst.toUserX(x - 2), dst.toUserY(y - 2), dst.toUserX(x + w + 1), dst.toUserY(y + h + 1));
    f.picExpWindowScrolling->refresh();
}

void SplitProblemLines(std::span<const std::string> paras, int& count, int n) {
    // Paragraphs 1 to n of a table whose entry 0 is unused.
    platform::requireIndex("SplitProblemLines", "paragraph count", n, 0,
                           paras.empty() ? 0 : static_cast<long long>(paras.size()) - 1);
    // All 20 slots are cleared first, so lines left from an earlier, longer split do not survive.
    for (int k = 1; k <= 20; ++k) G.gProblemLines[k].clear();
    count = 0;
    auto store = [&](std::string line) {
        if (count >= 20) platform::endProgram("SplitProblemLines: more than 20 lines");
        G.gProblemLines[++count] = std::move(line);
    };
    for (int i = 1; i <= n; ++i) {
        std::string_view s = paras[static_cast<std::size_t>(i)];
        for (;;) {
            const std::size_t p = s.find('\r');
            if (p == std::string_view::npos) {
                store(std::string(s));
                break;
            }
            store(std::string(s.substr(0, p)));
            // "a\r" stores "a" and then " "; "a\rb" stores "a" and "b".
            if (p + 1 == s.size()) {
                store(" ");  // a final carriage return leaves a blank line
                break;
            }
            s.remove_prefix(p + 1);
        }
    }
}

void WaitForProceed() {
    auto& f = frmKW();
    f.lblPracticeResults->hide();
    f.cmdProceed->show();
    FitExpScrollBar();
    // The wait ends once gUserResponse is no longer "0", so it is reset here before waiting.
    G.gUserResponse = "0";
    int passes = 0;
    platform::waitUntil("proceed", [&] {
        if (++passes < 2) {
            // Once, so that what the lesson drew shows before the student reads it.
            f.picExpWindowScrolling->refresh();
            f.picGraphExp->refresh();
        }
        return G.gUserResponse != "0";
    });
    f.cmdProceed->hide();
    f.lblPracticeResults->show();
}

}  // namespace geo
