#pragma once
#include "Surface.h"

#include <QRectF>
#include <QSizeF>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Run-time error numbers that a printer reports.
inline constexpr int kErrDeviceFault = 25;
inline constexpr int kErrOutOfPaper = 27;
inline constexpr int kErrPrinter = 482;

// A printer used as a line printer: lines of text, top to bottom, each in the
// font set before it. The lines between two form feeds make one page, printed
// on one sheet: shrunk, keeping its proportions, where it would not fit the area
// the printer can print on. Every call gives 0, or the run-time error number of
// what went wrong, so that the caller can retry the step that failed.
class LinePrinter {
public:
    virtual ~LinePrinter() = default;
    virtual int setFont(const FontSpec& font) = 0;
    // Where on the paper, in inches from its top left corner, each page's first
    // line starts; by default at the corner of the printable area. A page moves
    // in from there only as far as it must to lie within that area.
    virtual int setPageOrigin(double leftInches, double topInches) { return 0; }
    // A line holding only the form-feed character starts a new page.
    virtual int printLine(std::string_view text) = 0;
    // Sends the document to the printer.
    virtual int endDoc() = 0;
    // Abandons the document: nothing of it is printed.
    virtual void killDoc() = 0;
};

// The system's default printer, or nullptr with the reason when there is none;
// the document carries `docName` in the printer's queue.
std::unique_ptr<LinePrinter> openSystemPrinter(const std::string& docName, std::string* whyNot);
enum class Paper { Letter, A4 };
// A printer that writes a PDF file (tests, and machines without a printer),
// with margins of `marginInches` on every side of the paper.
std::unique_ptr<LinePrinter> openPdfPrinter(const std::string& path, Paper paper = Paper::Letter,
                                            double marginInches = 0.5);

// Where a page of the given size goes on the paper: its top left corner and
// the factor it is drawn at. At full size where it fits; otherwise as large as
// the printable area allows, proportions kept; never starting outside it.
struct PageFit {
    double left, top, scale;
    bool operator==(const PageFit&) const = default;
};
PageFit fitPage(QSizeF page, QPointF wantedTopLeft, const QRectF& printable);

// What openPrinter gives: the system printer unless a test has set a factory.
using PrinterFactory = std::function<std::unique_ptr<LinePrinter>(std::string* whyNot)>;
void setPrinterFactory(PrinterFactory factory);
std::unique_ptr<LinePrinter> openPrinter(const std::string& docName, std::string* whyNot);

}  // namespace platform
