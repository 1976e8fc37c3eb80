/*
 * Tests the symbol renderer, which splits text into ordinary runs and symbol codes and draws each
 * on a surface. cutIntoRuns decides where the cuts fall for a target. PrintSegment and
 * ExpPrintSegment paint the cell background and draw the runs at the lesson or explanation cursor.
 * DrawSymbolCode, BlitGlyph and GlyphSheetCell turn one symbol code into strokes, text or a copied
 * picture cell. Fixture tests compare the drawing records of the loaded form's two text surfaces,
 * while the image tests draw into standalone surfaces, read their pixels and save a sheet of the
 * stroked symbols as a screenshot.
 */
#include "TextTestSupport.h"
#include "platform/Cp1252.h"
#include "platform/EndProgram.h"
#include "platform/testsupport/TestSupport.h"
#include "presentation/Routines.h"
#include "presentation/TextRenderer.h"

#include <QPainter>

namespace {

using geo::G;
using platform::chr;
using platform::DrawKind;
using texttest::Drawn;
using texttest::runs;

class SymbolRenderer : public texttest::TextSurfaceTest {};

TEST_F(SymbolRenderer, RunsSplitAtEverySymbol) {
    using geo::SymbolTarget;
    // Shows the cut as text: ordinary runs in round brackets and symbol runs by their code in
    // square brackets. Empty input still yields one empty ordinary run.
    auto shape = [](std::string_view text, SymbolTarget t) {
        std::string out;
        for (const auto& r : geo::cutIntoRuns(text, t))
            out += r.code ? "[" + std::to_string(r.code) + "]" : "(" + std::string(text.substr(r.start, r.length)) + ")";
        return out;
    };
    EXPECT_EQ(shape("", SymbolTarget::LessonPanel), "()");
    EXPECT_EQ(shape("ab" + chr(127) + "c", SymbolTarget::LessonPanel), "(ab)[127](c)");
    EXPECT_EQ(shape(chr(217) + chr(217), SymbolTarget::LessonPanel), "[217][217]");
    // Parallel and perpendicular are ordinary characters on the lesson panel only.
    EXPECT_EQ(shape("a" + chr(169) + chr(170), SymbolTarget::LessonPanel), "(a\xa9\xaa)");
    // On the explanation surface codes 169 and 170 each become their own symbol run.
    EXPECT_EQ(shape("a" + chr(169) + chr(170), SymbolTarget::Explanation), "(a)[169][170]");
    std::string many;
    for (int i = 0; i < 30; ++i) many += chr(248) + "x";
    // Thirty symbol runs and thirty letter runs alternate.
    EXPECT_EQ(geo::cutIntoRuns(many, SymbolTarget::AnswerBox).size(), 60u);  // no limit on runs
}

TEST_F(SymbolRenderer, PrintSegmentPaintsCellsAndDrawsRunsAtTheirCells) {
    geo::Locate(3, 2);  // (32, 30)
    geo::PrintSegment("ab" + chr(127) + "c");
    const auto& ops = panel().ops();
    ASSERT_FALSE(ops.empty());
    // The background box comes first and covers all four cells, from y + 4 to y + 29, in blue.
    EXPECT_EQ(ops.front().kind, DrawKind::FilledBox);
    EXPECT_EQ(ops.front().x, 32);
    EXPECT_EQ(ops.front().y, 34);
    EXPECT_EQ(ops.front().x2, 32 + 4 * 16);
    EXPECT_EQ(ops.front().y2, 59);
    EXPECT_EQ(ops.front().colour, platform::RGB(0, 0, 255));
    // Text runs keep their cell positions: 'c' follows the symbol at 32 + 3 * 16 = 80.
    EXPECT_EQ(runs(panel()), (std::vector<Drawn>{{32, 30, "ab"}, {80, 30, "c"}}));
    auto firstLine = std::find_if(ops.begin(), ops.end(), [](const auto& op) { return op.kind == DrawKind::Line; });
    ASSERT_NE(firstLine, ops.end());
    // The symbol's first stroke starts one pixel into its cell at x 64, 22 pixels down, with a pen
    // of 2 that is set back to 1 afterwards.
    EXPECT_EQ(firstLine->x, 64 + 1);
    EXPECT_EQ(firstLine->y, 30 + 22);
    EXPECT_EQ(firstLine->penWidth, 2);
    EXPECT_EQ(panel().drawWidth(), 1);
    EXPECT_EQ(G.gCurX, 32);  // the renderer never moves the cursor
}

TEST_F(SymbolRenderer, EverySymbolOfALongTextIsDrawn) {
    std::string text;
    for (int i = 0; i < 25; ++i) text += chr(127) + "a";
    geo::Locate(3, 1);
    geo::PrintSegment(text);
    const auto& ops = panel().ops();
    // Each code-127 symbol takes three lines, 75 in all for 25 symbols.
    EXPECT_EQ(std::count_if(ops.begin(), ops.end(), [](const auto& op) { return op.kind == DrawKind::Line; }), 25 * 3);
    ASSERT_EQ(runs(panel()).size(), 25u);
    // The last 'a' is the fiftieth character, so it sits in cell 49.
    EXPECT_EQ(runs(panel()).back(), (Drawn{16 + 49 * 16, 30, "a"}));
}

TEST_F(SymbolRenderer, NothingIsDrawnForEmptyTextOrWhileMeasuring) {
    geo::Locate(3, 1);
    geo::PrintSegment("");
    EXPECT_TRUE(panel().ops().empty());
    // With gMeasureOnly set nothing reaches the surface, not even the background box.
    G.gMeasureOnly = 1;
    geo::PrintSegment("abc" + chr(127));
    EXPECT_TRUE(panel().ops().empty());
}

TEST_F(SymbolRenderer, LessonPanelSpecials) {
    geo::Locate(3, 1);
    // Despite this size change, the panel's font size reads 20 once the segment is drawn.
    geo::SetLessonFontSize(14);
    geo::PrintSegment(chr(169) + chr(170) + chr(255) + chr(216) + chr(249));
    auto texts = panel().textOps();
    // 169 and 170 share one text run, 255 is a blank at cell 2, 216 is a raised small O in cell 3,
    // and 249 in cell 4 becomes a picture copy instead of text.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, chr(169) + chr(170));  // the font's own characters
    EXPECT_EQ(texts[1].text, " ");                   // code 255 is a blank cell
    EXPECT_EQ(texts[1].x, 48);
    EXPECT_EQ(texts[2].text, "O");                   // the degree sign: a small O, raised
    EXPECT_EQ(texts[2].x, 64 + 2);
    EXPECT_EQ(texts[2].y, 30 - 3);
    EXPECT_EQ(texts[2].font.size, 12);
    EXPECT_EQ(panel().font().size, 20);
    auto blit = std::find_if(panel().ops().begin(), panel().ops().end(),
                             [](const auto& op) { return op.kind == DrawKind::Blit; });
    ASSERT_NE(blit, panel().ops().end());
    // The copy fills one 16 by 25 cell, starting 4 pixels below the cursor row like the background
    // box.
    EXPECT_EQ(blit->x, 80);
    EXPECT_EQ(blit->y, 34);
    EXPECT_EQ(blit->x2 - blit->x, 16);
    EXPECT_EQ(blit->y2 - blit->y, 25);
    EXPECT_EQ(blit->source, "picGallery(19)");
}

TEST_F(SymbolRenderer, ExplanationSegmentUsesTheWindowBackgroundAndStrokesPi) {
    G.gExpCurX = 8;
    G.gExpCurY = 29;
    geo::ExpPrintSegment("a" + chr(249) + chr(169));
    const auto& ops = exp().ops();
    EXPECT_EQ(ops.front().kind, DrawKind::FilledBox);
    EXPECT_EQ(ops.front().x2, 8 + 3 * 16 - 1);  // one pixel short of the lesson panel's fill
    // The fill spans y + 4 to y + 29 from the explanation cursor at 29.
    EXPECT_EQ(ops.front().y, 33);
    EXPECT_EQ(ops.front().y2, 58);
    EXPECT_EQ(ops.front().colour, platform::RGB(192, 255, 255));
    // On this surface code 249 is stroked, not copied from the gallery.
    EXPECT_EQ(std::count_if(ops.begin(), ops.end(), [](const auto& op) { return op.kind == DrawKind::Blit; }), 0);

    exp().clearOps();
    // With gExpNoBackground set no box is painted, so a text record comes first.
    G.gExpNoBackground = 1;
    geo::ExpPrintSegment("a");
    EXPECT_EQ(exp().ops().front().kind, DrawKind::Text);
}

TEST_F(SymbolRenderer, BlitGlyphGuardsItsArguments) {
    struct Case {
        int code, target;
    };
    // Codes below 127 or above 255 and targets 0 or 4 end the program.
    for (Case c : {Case{126, 1}, Case{256, 1}, Case{249, 0}, Case{249, 4}})
        EXPECT_THROW(geo::BlitGlyph(c.code, 0, 0, c.target), platform::ProgramEnded) << c.code << "/" << c.target;
    geo::BlitGlyph(249, 0, 0, 2);  // a target without a surface copies nothing
    EXPECT_TRUE(panel().ops().empty());
    EXPECT_TRUE(exp().ops().empty());
    // Target 3 copies onto the explanation surface.
    geo::BlitGlyph(249, 8, 29, 3);
    EXPECT_EQ(exp().ops().back().kind, DrawKind::Blit);
}

TEST(GlyphSheet, CellsByBandAndRow) {
    struct Case {
        int code, target, x, y;
    };
    // The cases fit x = 16 * (code minus the first code of its band), with bands starting at 127,
    // 170 and 213. They also fit y = 200 + 75 * (target - 1) + 25 * band. Code 249 sits one pixel
    // lower, at 251 and 401.
    for (Case c : {Case{127, 1, 0, 200}, Case{169, 1, 42 * 16, 200}, Case{170, 3, 0, 375}, Case{212, 2, 42 * 16, 300},
                   Case{213, 1, 0, 250}, Case{249, 1, 36 * 16, 251}, Case{249, 3, 36 * 16, 401},
                   Case{255, 3, 42 * 16, 400}}) {
        EXPECT_EQ(geo::GlyphSheetCell(c.code, c.target), std::make_pair(c.x, c.y)) << c.code;
    }
}

// Each symbol drawn alone into a clean cell: pixels its strokes must cover, and
// pixels they must leave alone (cell-relative).
struct SymbolPixels {
    // Pixel offsets below are relative to where the symbol is drawn.
    int code;
    // Pixels that must have ink within one pixel either way.
    std::vector<std::pair<int, int>> inked;
    // Pixels that must not be the ink colour at all.
    std::vector<std::pair<int, int>> clear;
};

const SymbolPixels kSymbols[] = {
    {127, {{8, 22}, {4, 14}, {11, 14}, {8, 7}}, {{8, 17}, {1, 8}}},
    {129, {{8, 15}, {5, 15}}, {{15, 24}}},
    {130, {{9, 10}, {9, 11}, {6, 10}}, {{9, 13}, {9, 8}}},
    {131, {{7, 8}, {7, 14}, {7, 21}}, {{2, 11}, {12, 17}}},
    {132, {{7, 8}, {7, 14}, {7, 21}}, {{12, 11}, {2, 17}}},
    {133, {{2, 9}, {6, 15}, {12, 11}, {9, 21}}, {{2, 20}, {12, 20}}},
    {134, {{8, 15}, {3, 14}, {8, 9}, {8, 22}}, {{8, 12}, {8, 19}, {3, 9}}},
    {141, {{7, 15}, {4, 12}, {11, 12}, {4, 18}}, {{7, 11}, {7, 19}}},
    {157, {{6, 10}, {8, 7}, {9, 14}}, {{12, 14}, {5, 7}}},
    {169, {{5, 14}, {10, 14}, {5, 5}, {10, 23}}, {{7, 14}, {13, 14}}},
    {170, {{7, 14}, {3, 21}, {12, 21}}, {{11, 14}, {3, 14}}},
    {191, {{4, 12}, {7, 8}, {7, 17}, {10, 21}}, {{11, 17}, {3, 8}}},
    {217, {{6, 13}, {6, 21}, {11, 21}}, {{10, 15}, {3, 10}}},
    {219, {{8, 15}, {7, 24}, {9, 6}}, {{5, 15}, {11, 15}}},
    {221, {{7, 13}, {4, 11}, {10, 16}}, {{11, 20}, {2, 6}}},
    {248, {{7, 15}, {5, 14}, {8, 17}}, {{7, 12}, {11, 15}, {7, 19}}},
    {249, {{8, 9}, {4, 16}, {11, 16}, {4, 21}, {12, 21}}, {{8, 16}, {8, 21}}},
    {253, {{7, 15}, {4, 12}, {11, 19}}, {{3, 15}, {12, 15}, {7, 11}}},
};

TEST(SymbolImages, EachCodeInksItsStrokesOnly) {
    using geo::SymbolTarget;
    const platform::Colour ink = platform::colours::Black;
    // A strip of 16-pixel slots that collects every symbol's cell for the screenshot.
    QImage sheet(16 * 20 + 8, 40, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter sheetPainter(&sheet);
    int slot = 0;
    for (const SymbolPixels& sym : kSymbols) {
        platform::Surface cell(32, 40, platform::colours::White);
        cell.setFont(platform::FontSpec{"Courier New", 20, true});
        cell.setForeColor(ink);
        // Each symbol is drawn at (8, 8), so the margin around the cell catches strokes that stray
        // outside it.
        geo::DrawSymbolCode(cell, static_cast<unsigned char>(sym.code), 8, 8, SymbolTarget::Explanation);
        // Drawing must leave the pen width at 1.
        EXPECT_EQ(cell.drawWidth(), 1) << sym.code;
        const QImage& img = cell.image();
        auto isInk = [&](int x, int y) { return img.pixel(8 + x, 8 + y) == platform::toQColor(ink).rgb(); };
        // Strokes may land a pixel either side of the ideal line: look in a 3 x 3 neighbourhood.
        auto nearInk = [&](int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (isInk(x + dx, y + dy)) return true;
            return false;
        };
        for (auto [x, y] : sym.inked) EXPECT_TRUE(nearInk(x, y)) << "code " << sym.code << " at " << x << "," << y;
        for (auto [x, y] : sym.clear) EXPECT_FALSE(isInk(x, y)) << "code " << sym.code << " at " << x << "," << y;
        // Copies the 16-pixel column starting at x 8, the symbol's own cell, into the next slot.
        sheetPainter.drawImage(slot++ * 16, 0, img, 8, 0, 16, 40);
    }
    sheetPainter.end();
    testsupport::saveScreenshot(sheet, "symbol-codes");
}

TEST(SymbolImages, TextSymbolsPrintThroughTheSurfaceFont) {
    struct Case {
        int code;
        std::string text;
        int dx, dy;
        double size;
    };
    // 129 is a full-size O in place, 216 a raised O at size 12 moved 2 right and 3 up, and 255 a
    // blank. The surface font is size 20 again after each.
    for (Case c : {Case{129, "O", 0, 0, 20}, Case{216, "O", 2, -3, 12}, Case{255, " ", 0, 0, 20}}) {
        platform::Surface cell(32, 40, platform::colours::White);
        cell.setFont(platform::FontSpec{"Courier New", 20, true});
        geo::DrawSymbolCode(cell, static_cast<unsigned char>(c.code), 8, 8, geo::SymbolTarget::Explanation);
        auto texts = cell.textOps();
        ASSERT_EQ(texts.size(), 1u) << c.code;
        EXPECT_EQ(texts[0].text, c.text);
        EXPECT_EQ(texts[0].x, 8 + c.dx);
        EXPECT_EQ(texts[0].y, 8 + c.dy);
        EXPECT_EQ(texts[0].font.size, c.size);
        EXPECT_EQ(cell.font().size, 20);
    }
    // The answer boxes print through their print position instead.
    platform::Surface box(32, 40, platform::colours::White);
    // The answer box draws at x 8 and then moves its print position past the character.
    geo::DrawSymbolCode(box, 129, 8, 8, geo::SymbolTarget::AnswerBox);
    EXPECT_EQ(box.textOps().at(0).x, 8);
    EXPECT_GT(box.currentX, 8);
}

}  // namespace
