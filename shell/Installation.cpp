#include "shell/Installation.h"

#include "platform/RecordFile.h"

#include <QCoreApplication>
#include <QStringList>
#include <cerrno>
#include <climits>
#include <sys/stat.h>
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

RecordModeSetting readRecordMode(const std::string& folder) {
    const std::string path = folder + "/geometry.ini";
    // Only a regular file is read: a pipe in its place would hang the start-up.
    std::string bytes;
    if (const platform::FileResult read = platform::readRegularFile(path, bytes, 64 * 1024); !read) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) return {};
        return {1, read.message};
    }
    QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);  // the mark some editors save first
    const QStringList lines = text.split('\n');
    // The first line that names a mode, as the messages quote it.
    int mode = 0;
    std::string named;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        const qsizetype equals = line.indexOf('=');
        if (equals < 0 || line.left(equals).trimmed().compare("RecordMode", Qt::CaseInsensitive) != 0) continue;
        const QString value = line.mid(equals + 1).trimmed();
        const std::string quoted = "line " + std::to_string(i + 1) + ", \"" + line.toStdString() + "\"";
        if (value != "1" && value != "2" && value != "3")
            return {1, path + ": " + quoted + ", names no record-keeping mode. RecordMode must be 1, 2 or 3."};
        if (mode != 0 && value.toInt() != mode)
            return {1, path + " names two record-keeping modes: " + named + ", and " + quoted +
                           ". RecordMode must be 1, 2 or 3, given once."};
        if (mode == 0) named = quoted;
        mode = value.toInt();
    }
    if (mode == 0)
        return {1, path + " names no record-keeping mode: it has no RecordMode line. RecordMode must be 1, 2 or 3."};
    return {mode, {}};
}

std::string dataPathFor(const std::string& folder, int recordMode) {
    std::string path = folder + "/";
    if (recordMode == 3) path += "../";
    // Messages name the folder by its real path ("/srv/geometry/CLASSES.DAT",
    // not "program/../CLASSES.DAT"), in the windows as in the commands.
    return platform::realFolder(path);
}

}  // namespace geo
