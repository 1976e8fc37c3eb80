/*
 * Implements the line printer on Qt. Each line is kept with the font set before it until a form
 * feed or endDoc completes the page. The whole page is then measured, placed and scaled by
 * fitPage, and drawn. The painter starts on the first printLine or endDoc, so opening a printer
 * sends nothing to it yet. The system printer, a PDF file, or a test's factory supplies the
 * QPrinter, and openPrinter picks between the last two.
 */
#include "Printing.h"

#include "Cp1252.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <optional>
#include <vector>

namespace platform {

namespace {

// Empty until setPrinterFactory is called; openPrinter tests it on every call.
PrinterFactory factory;

QFont paperFont(const FontSpec& wanted) {
    QFont f = toQFont(wanted);
    f.setPointSizeF(wanted.size);  // points on paper, not screen pixels
    return f;
}

class QtLinePrinter : public LinePrinter {
public:
    explicit QtLinePrinter(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}
    // Lines held since the last form feed are not drawn here; only endDoc draws them.
    ~QtLinePrinter() override {
        if (painter_.isActive()) painter_.end();
    }

    int setFont(const FontSpec& font) override {
        font_ = paperFont(font);
        return 0;
    }

    int setPageOrigin(double leftInches, double topInches) override {
        origin_ = QPointF(leftInches, topInches);
        return 0;
    }

    // Starting the painter first means a printer that cannot begin reports kErrPrinter on the
    // first line, not at endDoc.
    int printLine(std::string_view text) override {
        if (int err = begin()) return err;
        if (text == "\f") {
            drawPage();
            return printer_->newPage() ? 0 : kErrPrinter;
        }
        // The font is captured per line, so setFont between lines changes only the lines after it.
        page_.push_back({font_, fromCp1252(text)});
        return 0;
    }

    int endDoc() override {
        // An empty document still begins and ends the painter; drawPage returns at once on an
        // empty page.
        if (int err = begin()) return err;
        drawPage();
        return painter_.end() ? 0 : kErrPrinter;
    }

    void killDoc() override {
        // abort is called only once printing has begun; the held lines are dropped either way.
        if (painter_.isActive()) {
            printer_->abort();
            painter_.end();
        }
        page_.clear();
    }

private:
    struct Line {
        QFont font;
        QString text;
    };

    int begin() {
        // Calling this repeatedly is harmless: only the first call starts the painter.
        if (painter_.isActive()) return 0;
        if (!painter_.begin(printer_.get())) return kErrPrinter;
        painter_.setPen(Qt::black);
        return 0;
    }

    // The page's lines are held until it is complete, so that it can be fitted whole.
    void drawPage() {
        if (page_.empty()) return;
        QSizeF size;
        // The page is as wide as its widest line and as tall as the sum of its line spacings, each
        // measured in its own font on the printer.
        for (const Line& line : page_) {
            const QFontMetricsF m(line.font, printer_.get());
            size.setWidth(std::max(size.width(), m.horizontalAdvance(line.text)));
            size.setHeight(size.height() + m.lineSpacing());
        }
        const int dpi = printer_->resolution();
        // In pixels from the paper's corner; the painter starts at the printable area's.
        const QRectF printable = printer_->pageLayout().paintRectPixels(dpi);
        // Inches times dots per inch gives pixels from the paper's corner: an origin of (1, 0.5)
        // at 600 dpi is (600, 300).
        const QPointF wanted = origin_ ? *origin_ * dpi : printable.topLeft();
        const PageFit fit = fitPage(size, wanted, printable);
        painter_.save();
        // fitPage works in paper coordinates, but the painter's origin is the printable area's
        // corner, so that corner is subtracted.
        painter_.translate(fit.left - printable.left(), fit.top - printable.top());
        painter_.scale(fit.scale, fit.scale);
        double y = 0;
        for (const Line& line : page_) {
            const QFontMetricsF m(line.font, printer_.get());
            painter_.setFont(line.font);
            // drawText takes the baseline, so each line is lowered by its ascent below the running
            // top y.
            painter_.drawText(QPointF(0, y + m.ascent()), line.text);
            y += m.lineSpacing();
        }
        painter_.restore();
        page_.clear();
    }

    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QFont font_ = paperFont(FontSpec{"Courier New", 12});
    std::optional<QPointF> origin_;
    std::vector<Line> page_;
};

}  // namespace

// The scale is the smaller of the width and height ratios, taken only for a side that overflows.
// Each side is then pulled back from the far edge and kept off the near one. For example, with
// printable left 50, right 1050 and a page 800 wide at scale 1, a wanted x of 400 becomes min(400,
// 250) = 250.
PageFit fitPage(QSizeF page, QPointF wantedTopLeft, const QRectF& printable) {
    double scale = 1;
    if (page.width() > printable.width()) scale = printable.width() / page.width();
    if (page.height() > printable.height()) scale = std::min(scale, printable.height() / page.height());
    const auto place = [](double wanted, double extent, double low, double high) {
        return std::max(low, std::min(wanted, high - extent));
    };
    return {place(wantedTopLeft.x(), page.width() * scale, printable.left(), printable.right()),
            place(wantedTopLeft.y(), page.height() * scale, printable.top(), printable.bottom()), scale};
}

std::unique_ptr<LinePrinter> openSystemPrinter(const std::string& docName, std::string* whyNot) {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Without a default printer, the first one listed is used.
    if (info.isNull() && !QPrinterInfo::availablePrinters().isEmpty()) info = QPrinterInfo::availablePrinters().first();
    if (info.isNull()) {
        if (whyNot) *whyNot = "No printer is installed on this computer, so the records cannot be printed.";
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setDocName(QString::fromStdString(docName));
    return std::make_unique<QtLinePrinter>(std::move(printer));
}

// The PDF printer always opens; an unwritable path shows only when printing begins, as
// kErrPrinter.
std::unique_ptr<LinePrinter> openPdfPrinter(const std::string& path, Paper paper, double marginInches) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(path));
    printer->setPageSize(QPageSize(paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter));
    // These margins make the printable area that fitPage keeps each page within.
    printer->setPageMargins(QMarginsF(marginInches, marginInches, marginInches, marginInches), QPageLayout::Inch);
    return std::make_unique<QtLinePrinter>(std::move(printer));
}

void setPrinterFactory(PrinterFactory f) { factory = std::move(f); }

std::unique_ptr<LinePrinter> openPrinter(const std::string& docName, std::string* whyNot) {
    // A factory gets no docName, only the place for the reason.
    return factory ? factory(whyNot) : openSystemPrinter(docName, whyNot);
}

}  // namespace platform
