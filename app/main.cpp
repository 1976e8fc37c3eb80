#include "platform/FontConfiguration.h"
#include "platform/RecordFile.h"
#include "shell/DataFileCommands.h"
#include "shell/Installation.h"
#include "shell/MainMenu.h"

#include <QApplication>
#include <iostream>

int main(int argc, char** argv) {
    platform::reportFileSizeLimitAsFullDisk();
    // Messages that give a command name the program as it is installed.
    platform::setProgramPath(geo::programPath());
    // The data-file commands run without a display, before any window.
    if (auto status = geo::runDataFileCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr))
        return *status;
    platform::preloadFontConfiguration();
    QApplication app(argc, argv);
    geo::startUp();
    return app.exec();
}
