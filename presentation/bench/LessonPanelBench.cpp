// Typesetting and painting one full lesson panel: 20 rows of 40 columns with
// symbols, colour escapes and exponents. Target: under 1.5 ms a panel. Beside
// it, a reference in the same run: the same characters drawn as plain text
// lines with one painter, so that the ratio can be watched on a noisy machine.
#include "platform/Cp1252.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"
#include "presentation/Routines.h"
#include "presentation/WrappedText.h"

#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

using platform::chr;

// Rows of mixed maths text, each filling the 40 columns of a line.
std::string panelText() {
    const std::string rows[] = {
        "In " + chr(127) + "ABC, m" + chr(217) + "A = 35" + chr(216) + " and \\rm" + chr(217) + "B\\z = 2x^2^ " +
            chr(131) + " 40" + chr(216),
        "Find " + chr(133) + "x " + chr(221) + " 3" + chr(249) + " when \\gAB" + chr(219) + chr(219) +
            "CD\\z and y^-1^ = 4" + chr(141) + "2",
        "\\cThe area\\z is " + chr(249) + "r^2^ " + chr(191) + " 0.5, " + chr(129) + " " + chr(132) +
            " 90" + chr(216) + chr(255) + "so" + chr(248) + "ok" + chr(253),
        "If AB " + chr(219) + " CD then x " + chr(134) + " 2 = \\y7^3^\\z " + chr(130) + "1 and " + chr(157) +
            "2",
    };
    std::string text;
    for (int i = 0; i < 20; ++i) text += (i ? "\r" : "") + rows[i % 4];
    return text;
}

void BM_FullLessonPanel(benchmark::State& state) {
    geo::resetProgramState();
    auto& panel = geo::frmKW().pnlLesson->surface();
    panel.resize(672, 589);
    const std::string text = panelText();
    int rows = 0;
    for (auto _ : state) {
        panel.cls();
        geo::Locate(3, 1);
        geo::PrintWrapped(text);
        rows = (geo::G.gCurY - 30) / 25;  // includes the final new line
    }
    state.counters["rows"] = rows;
    state.counters["ops"] = static_cast<double>(panel.ops().size());
    // GEOMETRY_BENCH_PNG=file.png keeps the painted panel to look at.
    if (const char* png = std::getenv("GEOMETRY_BENCH_PNG")) panel.image().save(png);
    geo::unloadFrmKW();
}
BENCHMARK(BM_FullLessonPanel)->Unit(benchmark::kMillisecond);

void BM_PlainTextReference(benchmark::State& state) {
    QImage image(672, 589, QImage::Format_RGB32);
    QFont font("Liberation Mono");
    font.setPixelSize(27);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    std::vector<QString> lines;
    const std::string text = panelText();
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find('\r', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(platform::fromCp1252(std::string_view(text).substr(at, end - at)));
        at = end + 1;
    }
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(font);
        int y = 30;
        for (const QString& line : lines) {
            p.drawText(16, y, line);
            y += 25;
        }
    }
}
BENCHMARK(BM_PlainTextReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
