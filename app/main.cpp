#include "platform/FontConfiguration.h"
#include "shell/MainMenu.h"

#include <QApplication>

int main(int argc, char** argv) {
    platform::preloadFontConfiguration();
    QApplication app(argc, argv);
    geo::startUp();
    return app.exec();
}
