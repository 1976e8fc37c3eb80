#include "Printing.h"

#include "Cp1252.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

namespace {

PrinterFactory factory;

class QtLinePrinter : public LinePrinter {
public:
    explicit QtLinePrinter(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}
    ~QtLinePrinter() override {
        if (painter_.isActive()) painter_.end();
    }

    int setFont(const FontSpec& font) override {
        font_ = toQFont(font);
        font_.setPointSizeF(font.size);  // points on paper, not screen pixels
        if (painter_.isActive()) painter_.setFont(font_);
        return 0;
    }

    int printLine(std::string_view text) override {
        if (int err = begin()) return err;
        if (text == "\f") {
            if (!printer_->newPage()) return kErrPrinter;
            y_ = 0;
            return 0;
        }
        QFontMetrics metrics(painter_.font(), printer_.get());
        if (y_ + metrics.height() > printer_->pageLayout().paintRectPixels(printer_->resolution()).height()) {
            // A page too short for its lines goes on overleaf rather than off the edge.
            if (!printer_->newPage()) return kErrPrinter;
            y_ = 0;
        }
        painter_.drawText(0, y_ + metrics.ascent(), fromCp1252(text));
        y_ += metrics.lineSpacing();
        return 0;
    }

    int endDoc() override {
        if (int err = begin()) return err;
        return painter_.end() ? 0 : kErrPrinter;
    }

    void killDoc() override {
        if (painter_.isActive()) {
            printer_->abort();
            painter_.end();
        }
    }

private:
    int begin() {
        if (painter_.isActive()) return 0;
        if (!painter_.begin(printer_.get())) return kErrPrinter;
        painter_.setFont(font_);
        painter_.setPen(Qt::black);
        return 0;
    }

    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QFont font_ = [] {
        QFont f = toQFont(FontSpec{"Courier New", 12});
        f.setPointSizeF(12);
        return f;
    }();
    int y_ = 0;
};

}  // namespace

std::unique_ptr<LinePrinter> openSystemPrinter(std::string* whyNot) {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() && !QPrinterInfo::availablePrinters().isEmpty()) info = QPrinterInfo::availablePrinters().first();
    if (info.isNull()) {
        if (whyNot) *whyNot = "No printer is installed on this computer, so the records cannot be printed.";
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setDocName("Student Records");
    return std::make_unique<QtLinePrinter>(std::move(printer));
}

std::unique_ptr<LinePrinter> openPdfPrinter(const std::string& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(path));
    printer->setPageSize(QPageSize(QPageSize::Letter));
    // 55 lines of 12-point text a page (a head and 50 record lines) need the
    // narrow top and bottom margins of a line printer.
    printer->setPageMargins(QMarginsF(0.5, 0.25, 0.5, 0.25), QPageLayout::Inch);
    return std::make_unique<QtLinePrinter>(std::move(printer));
}

void setPrinterFactory(PrinterFactory f) { factory = std::move(f); }

std::unique_ptr<LinePrinter> openPrinter(std::string* whyNot) {
    return factory ? factory(whyNot) : openSystemPrinter(whyNot);
}

}  // namespace platform
