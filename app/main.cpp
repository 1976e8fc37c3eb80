#include "platform/FontConfiguration.h"
#include "platform/RecordFile.h"
#include "shell/MainMenu.h"

#include <QApplication>

int main(int argc, char** argv) {
    platform::reportFileSizeLimitAsFullDisk();
    platform::preloadFontConfiguration();
    QApplication app(argc, argv);
    geo::startUp();
    return app.exec();
}
