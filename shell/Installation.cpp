#include "shell/Installation.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace geo {

namespace {
std::string& folderOverride() {
    static std::string folder;
    return folder;
}
}  // namespace

std::string programFolder() {
    if (!folderOverride().empty()) return folderOverride();
    return QCoreApplication::applicationDirPath().toStdString();
}

void overrideProgramFolder(const std::string& folder) { folderOverride() = folder; }

int readRecordMode(const std::string& folder) {
    QFile file(QString::fromStdString(folder + "/geometry.ini"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return 1;
    static const QRegularExpression line(R"(^\s*RecordMode\s*=\s*([123])\s*$)",
                                         QRegularExpression::CaseInsensitiveOption);
    QTextStream in(&file);
    while (!in.atEnd()) {
        auto m = line.match(in.readLine());
        if (m.hasMatch()) return m.captured(1).toInt();
    }
    return 1;
}

std::string dataPathFor(const std::string& folder, int recordMode) {
    std::string path = folder + "/";
    if (recordMode == 3) path += "../";
    return path;
}

}  // namespace geo
