/*
 * Checks how pages are fitted to the printable area and what the PDF printer writes. The first
 * test drives fitPage directly with page sizes and wanted corners; the others print through
 * openPdfPrinter into files under a "printed" folder and read them back with QPdfDocument to check
 * page count, paper size, text and where the ink lies.
 */
#include "platform/Printing.h"
#include "platform/testsupport/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QPdfDocument>
#include <QPdfSelection>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PageFit, FullSizeWhereItFitsShrunkKeepingProportionsWhereNot) {
    // Worked case: a 1400 by 1000 page wanted at (100, 300) is shrunk by 0.5 to 700 by 500, whose
    // right edge at 800 passes 750, so x moves back to 750 - 700 = 50 while y stays at 300.
    const QRectF printable(50, 50, 700, 1000);  // x 50..750, y 50..1050
    struct Case {
        const char* what;
        QSizeF page;
        QPointF wanted;
        platform::PageFit fit;
    } cases[] = {
        {"fits at the printable corner", {600, 900}, {50, 50}, {50, 50, 1}},
        {"fits where it is wanted", {600, 900}, {60, 100}, {60, 100, 1}},
        {"exactly the printable area", {700, 1000}, {50, 50}, {50, 50, 1}},
        {"too tall: shrunk to its height", {700, 2000}, {50, 50}, {50, 50, 0.5}},
        {"too wide: shrunk to its width", {1400, 1000}, {50, 50}, {50, 50, 0.5}},
        {"too wide and tall: the smaller factor", {1400, 4000}, {50, 50}, {50, 50, 0.25}},
        {"wanted in the margin: moved inside", {100, 100}, {0, 10}, {50, 50, 1}},
        {"would stick out right and below: moved back", {200, 300}, {700, 900}, {550, 750, 1}},
        {"shrunk and moved to the top left", {1400, 1000}, {100, 300}, {50, 300, 0.5}},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::fitPage(c.page, c.wanted, printable), c.fit) << c.what;
}

// Pages of numbered record-like lines, as a paged listing prints them.
std::vector<std::string> listingLines(int pages, int linesAPage) {
    std::vector<std::string> lines;
    for (int p = 1; p <= pages; ++p) {
        // A form feed line sits between pages, so three pages give two of them and the PDF is
        // expected to hold three pages.
        if (p > 1) lines.push_back("\f");
        for (int i = 1; i <= linesAPage; ++i) {
            std::string line = "Page " + std::to_string(p) + " line " + std::to_string(i) + " ";
            line += std::string(70 - line.size(), 'x');
            // The second line of each page is left blank, yet still counts among the 55 lines a
            // page.
            lines.push_back(i == 2 ? "" : line);
        }
    }
    return lines;
}

std::string printedPath(const std::string& name) {
    const QString dir = QDir::currentPath() + "/printed";
    QDir().mkpath(dir);
    return (dir + "/" + QString::fromStdString(name) + ".pdf").toStdString();
}

TEST(PdfPrinting, EachPageOnOneSheetInsideHalfInchMarginsOnLetterAndA4) {
    struct Case {
        const char* name;
        platform::Paper paper;
        QSizeF points;
    } cases[] = {{"letter", platform::Paper::Letter, {612, 792}}, {"a4", platform::Paper::A4, {595.3, 841.9}}};
    const auto lines = listingLines(3, 55);
    for (const Case& c : cases) {
        const std::string path = printedPath(std::string("listing-") + c.name);
        {
            auto printer = platform::openPdfPrinter(path, c.paper, 0.5);
            ASSERT_EQ(printer->setFont({"Courier New", 12}), 0);
            for (const std::string& line : lines) ASSERT_EQ(printer->printLine(line), 0);
            ASSERT_EQ(printer->endDoc(), 0);
        }
        QPdfDocument pdf;
        ASSERT_EQ(pdf.load(QString::fromStdString(path)), QPdfDocument::Error::None) << c.name;
        ASSERT_EQ(pdf.pageCount(), 3) << c.name;
        for (int page = 0; page < 3; ++page) {
            const QSizeF size = pdf.pagePointSize(page);
            EXPECT_NEAR(size.width(), c.points.width(), 1) << c.name;
            EXPECT_NEAR(size.height(), c.points.height(), 1) << c.name;
            const QPdfSelection text = pdf.getAllText(page);
            const QString n = QString::number(page + 1);
            EXPECT_TRUE(text.text().contains("Page " + n + " line 1 ")) << c.name << " " << page;
            EXPECT_TRUE(text.text().contains("Page " + n + " line 55 ")) << c.name << " " << page;
            // Half an inch is 36 points; a little slack for the glyph boxes' rounding.
            const QRectF inside = QRectF(QPointF(0, 0), size).adjusted(36 - 1, 36 - 1, -36 + 1, -36 + 1);
            const QRectF ink = text.boundingRectangle();
            EXPECT_TRUE(inside.contains(ink)) << c.name << " page " << page + 1 << ": text at (" << ink.left() << ", "
                                              << ink.top() << ") to (" << ink.right() << ", " << ink.bottom() << ")";
            // Shrunk no more than needed: the page fills most of the printable height.
            EXPECT_GT(ink.height(), 0.9 * (size.height() - 72)) << c.name;
        }
        // Rendered at 100 pixels an inch: letter gives 850 by 1100 pixels.
        const QImage first = pdf.render(0, (c.points * 100 / 72).toSize());
        testsupport::saveScreenshot(first, std::string("printed-listing-") + c.name);
    }
}

TEST(PdfPrinting, APageIsPlacedWhereItIsWantedWhenItFits) {
    const std::string path = printedPath("placed");
    {
        // A quarter-inch margin leaves the wanted origin of 1.5 by 2 inches well inside the
        // printable area, so the page is placed there unshrunk.
        auto printer = platform::openPdfPrinter(path, platform::Paper::Letter, 0.25);
        printer->setPageOrigin(1.5, 2);
        printer->setFont({"Courier New", 14, true});
        printer->printLine("Heading");
        printer->endDoc();
    }
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(QString::fromStdString(path)), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 1);
    const QRectF ink = pdf.getAllText(0).boundingRectangle();
    EXPECT_NEAR(ink.left(), 1.5 * 72, 3);
    // The top is allowed more slack than the left, since the glyph box's top need not match the
    // line's origin.
    EXPECT_NEAR(ink.top(), 2 * 72, 6);
}

}  // namespace
