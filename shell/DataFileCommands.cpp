#include "shell/DataFileCommands.h"

#include "records/DataFiles.h"
#include "shell/Installation.h"
#include "platform/Wait.h"

#include <climits>
#include <cstdlib>
#include <strings.h>

namespace geo {

namespace {

constexpr const char* kUsage =
    "Usage: geometry [--check | --mend FILE | --help]\n"
    "\n"
    "Without an argument the program starts its windows. These commands need no display:\n"
    "\n"
    "  --check       Says of each data file of this installation whether it is missing,\n"
    "                whole (how many records), damaged (with the message the program gives),\n"
    "                too large, or why it cannot be read. It changes and creates nothing.\n"
    "                Exit status 0 when every file is whole or missing, 1 otherwise.\n"
    "  --mend FILE   Takes out of FILE every damaged record (zeros past the most records\n"
    "                such a file holds too) and a piece shorter than a record after the last\n"
    "                one, under the file's lock as the program's own changes take it, and\n"
    "                keeps every intact record as it was, in order. FILE is the name a\n"
    "                message gives (STUDENTS.DAT, RECORDS.DAT or, in mode 3, CLASSES.DAT, in\n"
    "                any case) in the data folder, or a path to such a file. A whole file\n"
    "                and a missing one are left as they are, so running it again is safe.\n"
    "                Exit status 0 when the file is whole afterwards, 1 when it is missing\n"
    "                or the mend was refused or could not be written (the file is then as\n"
    "                it was), 2 for a wrong argument.\n"
    "  --help        Shows this text.\n"
    "\n"
    "The record-keeping mode, and with it the data folder, comes from geometry.ini beside the\n"
    "program: its own folder in mode 2, the folder above it in mode 3.\n";

// Messages are written for message boxes, with Windows line breaks.
std::string forTerminal(std::string text) {
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    return text;
}

struct Installation {
    int mode = 1;
    std::string dataFolder;  // with a trailing separator
};

Installation installation() {
    const std::string folder = programFolder();
    Installation here;
    here.mode = readRecordMode(folder);
    here.dataFolder = dataPathFor(folder, here.mode);
    // The folder as the messages name it: "/srv/geometry/", not "program/../".
    if (char* real = ::realpath(here.dataFolder.c_str(), nullptr)) {
        here.dataFolder = std::string(real) + (std::string(real) == "/" ? "" : "/");
        std::free(real);
    }
    return here;
}

std::string fileNames(const std::vector<platform::RecordFile>& files) {
    std::string names;
    for (std::size_t i = 0; i < files.size(); ++i)
        names += (i == 0 ? "" : i + 1 == files.size() ? " or " : ", ") + files[i].name();
    return names;
}

constexpr const char* kNoRecords =
    "This installation keeps no student records (record-keeping mode 1 in geometry.ini), so it has no data files";

int check(const Installation& here, std::ostream& out) {
    const std::vector<platform::RecordFile> files = dataFilesOf(here.mode, here.dataFolder);
    if (files.empty()) {
        out << kNoRecords << " to check.\n";
        return 0;
    }
    out << "Data folder " << here.dataFolder << " (record-keeping mode " << here.mode << "):\n";
    bool allWhole = true;
    for (const platform::RecordFile& file : files) {
        // Counted as it is read: a large file is never held whole.
        const platform::FileSurvey read = file.survey();
        const std::string path = file.path();
        const std::string records = std::to_string(read.records) + (read.records == 1 ? " record" : " records");
        if (read.ok() && read.missing) {
            out << path << ": missing.\n";
            continue;
        }
        const bool whole = read.ok() && read.pieceBytes == 0;
        allWhole = allWhole && whole;
        if (whole) {
            out << path << ": whole (" << records << ").\n";
        } else if (read.ok()) {
            out << path << ": whole records (" << records << ") and a piece of " << read.pieceBytes
                << (read.pieceBytes == 1 ? " byte" : " bytes")
                << " after the last one, which the program ignores and writes over with its next record, but which "
                   "a record appended by another program would land across. \""
                << platform::mendCommand(file.fileName()) << "\" takes it out.\n";
        } else if (read.error == platform::FileError::Damaged) {
            out << path << ": damaged.\n  " << forTerminal(read.message) << "\n";
        } else if (read.error == platform::FileError::TooLarge) {
            out << path << ": too large.\n  " << forTerminal(read.message) << "\n";
        } else {
            out << path << ": cannot be read.\n  " << forTerminal(read.message) << "\n";
        }
    }
    return allWhole ? 0 : 1;
}

int mend(const Installation& here, const std::string& argument, std::ostream& out, std::ostream& err) {
    if (here.mode == 1) {
        err << kNoRecords << " to mend.\n";
        return 1;
    }
    // A name is one of the data folder's files; a path names its own folder.
    const auto slash = argument.rfind('/');
    const std::string folder = slash == std::string::npos ? here.dataFolder : argument.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? argument : argument.substr(slash + 1);
    const std::vector<platform::RecordFile> files = dataFilesOf(here.mode, folder);
    for (const platform::RecordFile& file : files) {
        if (::strcasecmp(name.c_str(), file.name().c_str()) != 0) continue;
        const platform::MendResult mended = file.mend();
        const std::string report = forTerminal(platform::mendReport(mended, file.path()));
        if (!mended.ok() || mended.missing) {
            err << report << (mended.missing ? "" : "\nThe file is as it was.") << "\n";
            return 1;
        }
        out << report << "\n";
        return 0;
    }
    err << "geometry --mend: \"" << argument << "\" is not a data file of this installation (record-keeping mode "
        << here.mode << "): give " << fileNames(files) << ", or a path to such a file.\n";
    return 2;
}

}  // namespace

std::optional<int> runDataFileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return std::nullopt;
    const std::string& command = args[0];
    if (command == "--help" || command == "-h") {
        out << kUsage;
        return 0;
    }
    if (command != "--check" && command != "--mend") return std::nullopt;
    const bool wellFormed = command == "--check" ? args.size() == 1 : args.size() == 2 && !args[1].empty();
    if (!wellFormed) {
        err << (command == "--check" ? "geometry --check takes no further argument.\n"
                                     : "geometry --mend takes one data file: geometry --mend RECORDS.DAT\n")
            << "\n"
            << kUsage;
        return 2;
    }
    // A mend waits for a lock that a copy of the program holds: it says so.
    platform::setNoticeWithoutWindows([&err](std::string_view notice) { err << notice << std::endl; });
    const Installation here = installation();
    return command == "--check" ? check(here, out) : mend(here, args[1], out, err);
}

}  // namespace geo
