// Typesetting and painting one full lesson panel: 20 rows of 40 columns with
// symbols, colour escapes and exponents. Target: under 2 ms a panel.
#include "platform/Cp1252.h"
#include "presentation/FrmKW.h"
#include "presentation/ProgramState.h"
#include "presentation/Routines.h"
#include "presentation/WrappedText.h"

#include <QApplication>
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

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
