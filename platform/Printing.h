#pragma once
#include "Surface.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Run-time error numbers that a printer reports.
inline constexpr int kErrDeviceFault = 25;
inline constexpr int kErrOutOfPaper = 27;
inline constexpr int kErrPrinter = 482;

// A printer used as a line printer: lines of text in one font, top to bottom.
// Every call gives 0, or the run-time error number of what went wrong, so that
// the caller can retry the step that failed.
class LinePrinter {
public:
    virtual ~LinePrinter() = default;
    virtual int setFont(const FontSpec& font) = 0;
    // A line holding only the form-feed character starts a new page.
    virtual int printLine(std::string_view text) = 0;
    // Sends the document to the printer.
    virtual int endDoc() = 0;
    // Abandons the document: nothing of it is printed.
    virtual void killDoc() = 0;
};

// The system's default printer, or nullptr with the reason when there is none.
std::unique_ptr<LinePrinter> openSystemPrinter(std::string* whyNot);
// A printer that writes a PDF file (tests, and machines without a printer).
std::unique_ptr<LinePrinter> openPdfPrinter(const std::string& path);

// What openPrinter gives: the system printer unless a test has set a factory.
using PrinterFactory = std::function<std::unique_ptr<LinePrinter>(std::string* whyNot)>;
void setPrinterFactory(PrinterFactory factory);
std::unique_ptr<LinePrinter> openPrinter(std::string* whyNot);

}  // namespace platform
