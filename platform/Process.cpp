/*
 * Starts a program detached, unless a test's starter is set, which then takes the request instead.
 */
#include "Process.h"

#include <QFileInfo>
#include <QProcess>

namespace platform {

namespace {
std::function<bool(const std::string&)>& starter() {
    static std::function<bool(const std::string&)> s;
    return s;
}
}  // namespace

bool startProgram(const std::string& path) {
    if (starter()) return starter()(path);
    const QString p = QString::fromStdString(path);
    // Only an existing regular file is started.
    if (!QFileInfo(p).isFile()) return false;
    return QProcess::startDetached(p, {});
}

void setProgramStarter(std::function<bool(const std::string&)> s) { starter() = std::move(s); }

}  // namespace platform
