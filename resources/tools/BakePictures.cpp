// Build step: draws the pictures shown before the main menu and writes them, pixel
// for pixel, as the C++ source of bakedPicture() (pictures/Baked.h).
#include "resources/pictures/Drawn.h"

#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>
#include <utility>

// Exactly one argument, the output path, is accepted; any other count returns 2 before Qt is
// started.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bake_pictures OUTPUT.cpp\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    using resources::Holder;
    // Each pair is a holder and an index; the n-th entry becomes the array pictureN and one branch
    // of the generated bakedPicture.
    const std::pair<Holder, int> baked[] = {{Holder::Logo, 0}};

    QByteArray out = "// Written by bake_pictures at build time from pictures/Drawn.cpp.\n"
                     "#include \"resources/pictures/Baked.h\"\n\nnamespace resources {\n\nnamespace {\n";
    QByteArray lookup;
    int n = 0;
    for (const auto& [holder, index] : baked) {
        // Converting to RGB32 fixes the byte layout that the generated code claims when it passes
        // Format_RGB32 to the QImage constructor.
        const QImage img = resources::drawnPicture(holder, index).convertToFormat(QImage::Format_RGB32);
        // alignas(16) gives the array at least the 32-bit alignment that QImage needs for pixel
        // data it uses in place.
        out += "alignas(16) const unsigned char picture" + QByteArray::number(n) + "[] = {";
        for (int y = 0; y < img.height(); ++y) {
            const uchar* line = img.constScanLine(y);
            out += "\n";
            // Every byte of each scan line is written as a decimal literal, padding up to
            // bytesPerLine included, so a 100 × 50 picture (400 bytes per line) gives 20000
            // values.
            for (qsizetype i = 0; i < img.bytesPerLine(); ++i) out += QByteArray::number(line[i]) + ",";
        }
        out += "\n};\n";
        // The generated branch wraps the static array in a QImage, with bytesPerLine as the
        // stride, and sets the original dots-per-meter so the baked picture reports the same
        // resolution.
        lookup += QString("    if (holder == Holder(%1) && index == %2) {\n"
                          "        QImage img(picture%3, %4, %5, %6, QImage::Format_RGB32);\n"
                          "        img.setDotsPerMeterX(%7);\n"
                          "        img.setDotsPerMeterY(%8);\n"
                          "        return img;\n    }\n")
                      .arg(static_cast<int>(holder)).arg(index).arg(n).arg(img.width()).arg(img.height())
                      .arg(img.bytesPerLine()).arg(img.dotsPerMeterX()).arg(img.dotsPerMeterY())
                      .toUtf8();
        ++n;
    }
    // A holder and index that no branch matches fall through to return {}, a null QImage.
    out += "}  // namespace\n\nQImage bakedPicture(Holder holder, int index) {\n" + lookup +
           "    return {};\n}\n\n}  // namespace resources\n";

    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    // QSaveFile writes to a temporary file and replaces OUTPUT only on commit, so an open failure,
    // a short write or a failed commit leaves any earlier output unchanged and returns 1.
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        std::fprintf(stderr, "bake_pictures: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
