#include "shell/MainMenu.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    geo::startUp();
    return app.exec();
}
