#include "shell/Installation.h"

#include "platform/RecordFile.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <climits>
#include <unistd.h>

namespace geo {

namespace {
std::string& folderOverride() {
    static std::string folder;
    return folder;
}
}  // namespace

std::string programFolder() {
    if (!folderOverride().empty()) return folderOverride();
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
    // A command run without the windows: the folder of the program file itself.
    const std::string program = programPath();
    const auto slash = program.rfind('/');
    return slash == std::string::npos ? "." : program.substr(0, slash);
}

std::string programPath() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : "geometry";
}

void overrideProgramFolder(const std::string& folder) { folderOverride() = folder; }

int readRecordMode(const std::string& folder) {
    // Only a regular file is read: a pipe in its place would hang the start-up.
    std::string bytes;
    if (!platform::readRegularFile(folder + "/geometry.ini", bytes, 64 * 1024)) return 1;
    static const QRegularExpression line(R"(^\s*RecordMode\s*=\s*([123])\s*$)",
                                         QRegularExpression::CaseInsensitiveOption);
    for (const QString& text : QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).split('\n')) {
        auto m = line.match(text);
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
