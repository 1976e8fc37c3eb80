#include "Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>

namespace platform {

namespace {
int dpiOverride = 0;
std::string versionOverride;
}  // namespace

int screenDpiX() {
    if (dpiOverride > 0) return dpiOverride;
    if (auto* s = QGuiApplication::primaryScreen()) return static_cast<int>(s->logicalDotsPerInchX() + 0.5);
    return 96;
}

// The forms are laid out in twips for a 96-DPI grid; positions convert at 15 twips
// a pixel so that the 16 x 25 text grid holds whatever the screen reports.
double twipsPerPixelX() { return 15.0; }
double twipsPerPixelY() { return 15.0; }

double screenWidthTwips() {
    if (auto* s = QGuiApplication::primaryScreen()) return s->geometry().width() * twipsPerPixelX();
    return 1024 * twipsPerPixelX();
}
double screenHeightTwips() {
    if (auto* s = QGuiApplication::primaryScreen()) return s->geometry().height() * twipsPerPixelY();
    return 768 * twipsPerPixelY();
}

std::string osVersionText() {
    if (!versionOverride.empty()) return versionOverride;
    return (QSysInfo::prettyProductName() + " " + QSysInfo::kernelVersion()).toStdString();
}

void overrideScreenDpi(int dpi) { dpiOverride = dpi; }
void overrideOsVersion(const std::string& text) { versionOverride = text; }

}  // namespace platform
