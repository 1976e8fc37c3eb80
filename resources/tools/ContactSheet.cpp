// Writes every stored picture, at its own size and labelled with its holder and
// index, onto a few large PNG files, so that a person can look at them all at once;
// each picture also goes into its own file in the folder pictures/ beside them.
#include "platform/EndProgram.h"
#include "resources/pictures/PictureRegistry.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <vector>

using resources::Holder;

namespace {
struct Item {
    Holder holder;
    int index;
};

// Each add covers both ends of its range, so Gallery 0 to 26 gives 27 items and ExpPage 1 to 40
// gives 40, in the order listed.
std::vector<Item> allPictures() {
    std::vector<Item> items;
    auto add = [&](Holder h, int from, int to) {
        for (int i = from; i <= to; ++i) items.push_back({h, i});
    };
    add(Holder::ExpHeading, 1, 5);
    add(Holder::AnswerLetter, 1, 5);
    add(Holder::ResultCorrect, 0, 0);
    add(Holder::ResultIncorrect, 0, 0);
    add(Holder::Logo, 0, 0);
    add(Holder::DpiSettings, 0, 3);
    add(Holder::Gallery, 0, 26);
    add(Holder::ExpPage, 1, 40);
    return items;
}
}  // namespace

int main(int argc, char** argv) {
    // Without a platform set by the caller, Qt uses offscreen so the sheets can be drawn with no
    // display; a value the caller set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // When platform code ends the program, its reason goes to stderr and the exit status is 1.
    platform::setEndProgramHandler([](const std::string& why) {
        std::fprintf(stderr, "%s\n", why.c_str());
        std::exit(1);
    });
    // The folder is the first argument, or else the build folder fixed at compile time.
    QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(GEOMETRY_BUILD_DIR);
    // Sheets from an earlier run are removed first, so a run that makes fewer sheets leaves no old
    // ones behind.
    for (const QString& old : QDir(dir).entryList({"contact-sheet*.png"})) QDir(dir).remove(old);

    const int sheetWidth = 2400, maxHeight = 2500, gap = 16, labelHeight = 18;
    std::vector<QImage> sheets;
    QImage sheet;
    int x = gap, y = gap, rowHeight = 0;
    // It keeps the current sheet cropped to the height used, y + rowHeight + gap, then starts a
    // grey sheet of maxHeight; the first call has nothing to keep.
    auto newSheet = [&] {
        if (!sheet.isNull()) sheets.push_back(sheet.copy(0, 0, sheetWidth, y + rowHeight + gap));
        sheet = QImage(sheetWidth, maxHeight, QImage::Format_RGB32);
        sheet.fill(QColor(128, 128, 128));
        x = gap, y = gap, rowHeight = 0;
    };
    newSheet();
    QDir(dir).mkpath("pictures");
    for (const Item& item : allPictures()) {
        QImage pic = resources::picture(item.holder, item.index);
        QString label = QString::fromStdString(resources::pictureName(item.holder, item.index));
        // A picture is saved under its label before its size is added to that label; a null
        // picture gets no file.
        if (!pic.isNull()) pic.save(QString("%1/pictures/%2.png").arg(dir, label));
        // A null picture takes a 120 × 40 light placeholder in place of pixels.
        QSize size = pic.isNull() ? QSize(120, 40) : pic.size();
        label += pic.isNull() ? "  empty" : QString("  %1 x %2").arg(size.width()).arg(size.height());
        // Each cell is at least 200 wide so its label has room, and is labelHeight taller than the
        // picture.
        int w = std::max(size.width(), 200), h = size.height() + labelHeight;
        // A cell that would cross the right margin starts a new row: at x = 2300 a 200-wide cell
        // ends at 2500, past 2384.
        if (x + w > sheetWidth - gap) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        // A cell that would pass the bottom margin goes at the top of a new sheet.
        if (y + h > maxHeight - gap) {
            newSheet();
        }
        QPainter p(&sheet);
        p.setPen(Qt::white);
        p.drawText(QRect(x, y, w, labelHeight), Qt::AlignLeft | Qt::AlignVCenter, label);
        if (pic.isNull()) p.fillRect(QRect(QPoint(x, y + labelHeight), size), QColor(224, 224, 224));
        else p.drawImage(QPoint(x, y + labelHeight), pic);
        p.setPen(Qt::black);
        // The frame lies one pixel outside the picture or placeholder on each side.
        p.drawRect(QRect(QPoint(x - 1, y + labelHeight - 1), size + QSize(1, 1)));
        x += w + gap;
        rowHeight = std::max(rowHeight, h);
    }
    // The last sheet is kept here, since newSheet keeps only the sheet it replaces.
    sheets.push_back(sheet.copy(0, 0, sheetWidth, y + rowHeight + gap));
    for (size_t i = 0; i < sheets.size(); ++i) {
        // Sheets are numbered from 1; the first save that fails stops the run with status 1.
        QString path = QString("%1/contact-sheet-%2.png").arg(dir).arg(i + 1);
        if (!sheets[i].save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
