/*
 * Runs the program's commands that need no window: --check, --mend, --restore and --help.
 * runDataFileCommand drops Qt's own options and their values, returns no status when nothing of
 * the program's own is left, and refuses an unknown or badly formed command with 2 before it reads
 * anything from disk. Only then is geometry.ini read once into an Installation, whose mode and
 * data folder go to check, mend or restore; a problem in it ends every command with 1. mend and
 * restore resolve their argument through named, pick the matching data file and print the report
 * that the platform layer writes for the result.
 */
#include "shell/DataFileCommands.h"

#include "records/DataFiles.h"
#include "shell/Installation.h"
#include "platform/Wait.h"

#include <string_view>
#include <strings.h>

namespace geo {

namespace {

// Printed to out for --help, and to err after each refusal that returns 2.
constexpr const char* kUsage =
    "Usage: geometry [--check | --mend FILE | --restore KEPT | --help]\n"
    "\n"
    "Without an argument the program starts its windows; Qt's own options (such as\n"
    "-platform NAME, -style NAME or -display HOST:SCREEN) go to Qt. These commands need no\n"
    "display:\n"
    "\n"
    "  --check       Says of each data file of this installation whether it is missing,\n"
    "                whole (how many records), whole records and a piece shorter than a\n"
    "                record after the last one (which --mend takes out), damaged (with the\n"
    "                message the program gives), too large, or why it cannot be read. It\n"
    "                changes and creates nothing. Exit status 0 when every file is whole\n"
    "                or missing, 1 otherwise. It lists the files that mends kept, and\n"
    "                how to put each back.\n"
    "  --mend FILE   Takes out of FILE every damaged record (zeros past the most records\n"
    "                such a file holds too) and a piece shorter than a record after the last\n"
    "                one, under the file's lock as the program's own changes take it, and\n"
    "                keeps every intact record as it was, in order; a piece between\n"
    "                records is taken out where it lies. Before it changes the file it\n"
    "                keeps the file as it was beside it, as FILE.before-mend- and the\n"
    "                date and time, which it never changes or removes; where it cannot\n"
    "                keep it, it changes nothing. FILE is the name a message gives\n"
    "                (STUDENTS.DAT, RECORDS.DAT or, in mode 3, CLASSES.DAT, in any case) in\n"
    "                the data folder, or a path to such a file; --mend=FILE is the same.\n"
    "                A whole file and a missing one are left as they are, so running it\n"
    "                again is safe. Exit status 0 when the file is whole afterwards, 1 when\n"
    "                it is missing or the mend was refused or could not be written (the\n"
    "                file is then as it was), 2 for a wrong argument.\n"
    "  --restore KEPT\n"
    "                Puts back a file that a mend kept (KEPT, by its full path as the mend\n"
    "                or --check names it, by its name alone in the data folder, or by a\n"
    "                path to it) in the place of the data file beside it, under that\n"
    "                file's lock, undoing the mend and what was saved since; what the data\n"
    "                file holds then is kept in turn, as FILE.before-restore- and the date\n"
    "                and time (where it cannot be kept, nothing changes). A data file that\n"
    "                holds what KEPT holds already is left as it is, so running it again\n"
    "                is safe. Exit status 0 when the data file holds what KEPT holds\n"
    "                afterwards, 1 when refused, 2 for a wrong argument.\n"
    "  --help        Shows this text.\n"
    "\n"
    "The reports of --mend and --restore, and --check, name every file by its full path, in\n"
    "the commands they give too, so that such a command does what it says when copied and\n"
    "run from any folder.\n"
    "\n"
    "Any other argument is refused with exit status 2.\n"
    "\n"
    "The record-keeping mode, and with it the data folder, comes from geometry.ini beside the\n"
    "program: its own folder in mode 2, the folder above it in mode 3. Only a missing\n"
    "geometry.ini means mode 1 (no student records); where it cannot be read or names no mode\n"
    "1, 2 or 3, --check, --mend and --restore say what is wrong, change nothing and exit 1.\n";

// Qt's own command-line options, which QApplication takes out of the arguments,
// with one dash or two: they start the windows. A value follows as the next
// argument, or after "=" where Qt reads that form too.
struct QtOption {
    std::string_view name;
    // Whether the option consumes a value; unless valueAfterEquals is set, that value must be the
    // next argument.
    bool takesValue = false;
    // The name=value form is also taken as the option, and then it takes up one argument.
    bool valueAfterEquals = false;
};
// An entry with only a name takes no value, as {"reverse"}.
constexpr QtOption kQtOptions[] = {
    // QGuiApplication's
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowtitle", true}, {"qwindowicon", true}, {"session", true},
    {"reverse"}, {"testability"},
    // the X11 platform's
    {"display", true}, {"geometry", true}, {"title", true}, {"icon", true}, {"name", true}, {"visual", true},
    {"nograb"}, {"dograb"},
    // QApplication's and QCoreApplication's
    {"style", true, true}, {"stylesheet", true, true}, {"widgetcount"}, {"qmljsdebugger", true, true},
};

// How many arguments the Qt option `argument` takes up with its value: 0 when
// it is none of Qt's.
int qtOptionLength(std::string_view argument) {
    // A lone "-" or a word without a leading dash is not one of Qt's options.
    if (argument.size() < 2 || argument[0] != '-') return 0;
    // One or two leading dashes are dropped alike, so "-platform" and "--platform" match;
    // "---platform" still starts with a dash and matches nothing.
    argument.remove_prefix(argument[1] == '-' ? 2 : 1);
    for (const QtOption& option : kQtOptions) {
        // "-platform" returns 2 because it and the next argument are Qt's; "--reverse" returns 1.
        if (argument == option.name) return option.takesValue ? 2 : 1;
        // Only the options marked valueAfterEquals accept "=": "-style=fusion" returns 1, while
        // "-platform=xcb" returns 0 and stays among the program's own arguments, where it is
        // refused.
        if (option.valueAfterEquals && argument.size() > option.name.size() && argument.starts_with(option.name) &&
            argument[option.name.size()] == '=')
            return 1;
    }
    return 0;
}

// Messages are written for message boxes, with Windows line breaks.
std::string forTerminal(std::string text) {
    // Only the carriage return of each CRLF is erased, leaving the line feed; a lone carriage
    // return is kept.
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    return text;
}

struct Installation {
    // Mode 1 (no records) unless readRecordMode gives another.
    int mode = 1;
    std::string dataFolder;  // with a trailing separator
    std::string problem;     // what is wrong with geometry.ini: no mode is known then
};

Installation installation() {
    const std::string folder = programFolder();
    Installation here;
    // The data folder is derived from the mode even when a problem is set, but runDataFileCommand
    // stops on the problem before any command reads the folder.
    RecordModeSetting setting = readRecordMode(folder);
    here.mode = setting.mode;
    here.problem = std::move(setting.problem);
    here.dataFolder = dataPathFor(folder, here.mode);
    return here;
}

// The data files of `folder` as the commands handle them: their messages
// name each by its full path in the commands they give, as the reports do.
std::vector<platform::RecordFile> filesIn(int mode, const std::string& folder) {
    std::vector<platform::RecordFile> files;
    for (const platform::RecordFile& file : dataFilesOf(mode, folder)) files.push_back(file.withCommandsByPath());
    return files;
}

std::string fileNames(const std::vector<platform::RecordFile>& files) {
    std::string names;
    // A comma goes before each middle name and " or " before the last one: "A", "A or B", "A, B or
    // C".
    for (std::size_t i = 0; i < files.size(); ++i)
        names += (i == 0 ? "" : i + 1 == files.size() ? " or " : ", ") + files[i].name();
    return names;
}

constexpr const char* kNoRecords =
    "This installation keeps no student records (record-keeping mode 1: geometry.ini beside the program says RecordMode=1, or is missing), so it has no data files";

// The files that mends and restores kept, and how each is put back.
void listKeptFiles(const std::vector<platform::RecordFile>& files, std::ostream& out) {
    // The heading is written once, just before the first kept file, and nothing is written when no
    // file has any.
    bool any = false;
    for (const platform::RecordFile& file : files) {
        for (const platform::KeptFile& kept : file.keptFiles()) {
            if (!any)
                out << "Kept by mends and restores (the program never changes or removes them; the school removes "
                       "them when they are no longer needed):\n";
            any = true;
            out << "  " << kept.path << " (" << kept.bytes << (kept.bytes == 1 ? " byte" : " bytes") << "): \""
                << platform::restoreCommand(kept.path) << "\" puts it back in the place of " << file.path()
                << ", losing what was saved to it since (the restore keeps that in turn).\n";
        }
    }
}

int check(const Installation& here, std::ostream& out) {
    // In mode 1 the list is empty, and check succeeds with 0 without touching the disk further.
    const std::vector<platform::RecordFile> files = filesIn(here.mode, here.dataFolder);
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
        // A missing file is reported but leaves allWhole as it is, so missing files alone still
        // give 0.
        if (read.ok() && read.missing) {
            out << path << ": missing.\n";
            continue;
        }
        // Readable records followed by a trailing piece do not count as whole, so such a file
        // makes check return 1.
        const bool whole = read.ok() && read.pieceBytes == 0;
        allWhole = allWhole && whole;
        if (whole) {
            out << path << ": whole (" << records << ").\n";
        } else if (read.ok()) {
            out << path << ": whole records (" << records << ") and a piece of " << read.pieceBytes
                << (read.pieceBytes == 1 ? " byte" : " bytes")
                << " after the last one, which the program ignores and writes over with its next record, but which "
                   "a record appended by another program would land across. \""
                << platform::mendCommand(path) << "\" takes it out.\n";
        } else if (read.error == platform::FileError::Damaged) {
            out << path << ": damaged.\n  " << forTerminal(read.message) << "\n";
        } else if (read.error == platform::FileError::TooLarge) {
            out << path << ": too large.\n  " << forTerminal(read.message) << "\n";
        } else {
            out << path << ": cannot be read.\n  " << forTerminal(read.message) << "\n";
        }
    }
    // Kept files are listed after every file's state, whatever that state is.
    listKeptFiles(files, out);
    return allWhole ? 0 : 1;
}

// The file a command names: its name, and the data files of its folder. A
// name is one of the data folder's files; a path names its own folder, which
// the reports name by its real path, whatever the working folder.
struct Named {
    std::string name;
    std::vector<platform::RecordFile> files;
};
std::optional<Named> named(const Installation& here, const std::string& argument, const char* doing,
                           std::ostream& err) {
    // Mode 1 is refused with 1 before the argument is looked at.
    if (here.mode == 1) {
        err << kNoRecords << " to " << doing << ".\n";
        return std::nullopt;
    }
    // The last '/' divides folder from name: "RECORDS.DAT" uses the data folder, "old/RECORDS.DAT"
    // uses the real path of "old/". A backslash is not treated as a separator.
    const auto slash = argument.rfind('/');
    const std::string folder =
        slash == std::string::npos ? here.dataFolder : platform::realFolder(argument.substr(0, slash + 1));
    // A path's folder is listed with the installation's mode, so it offers the same file names as
    // the data folder.
    return Named{slash == std::string::npos ? argument : argument.substr(slash + 1), filesIn(here.mode, folder)};
}

int mend(const Installation& here, const std::string& argument, std::ostream& out, std::ostream& err) {
    const std::optional<Named> given = named(here, argument, "mend", err);
    if (!given) return 1;
    for (const platform::RecordFile& file : given->files) {
        // Names are compared without case, so "records.dat" matches RECORDS.DAT; the first match
        // is mended and nothing else is tried.
        if (::strcasecmp(given->name.c_str(), file.name().c_str()) != 0) continue;
        const platform::MendResult mended = file.mend();
        const std::string report = forTerminal(platform::mendReport(mended, file.path()));
        // A missing file gives 1 even though nothing went wrong; only a refused or failed mend
        // adds the line saying the file is unchanged.
        if (!mended.ok() || mended.missing) {
            err << report << (mended.missing ? "" : "\nThe file is as it was.") << "\n";
            return 1;
        }
        out << report << "\n";
        return 0;
    }
    // No data file has that name: 2, with the names of that folder's files.
    err << "geometry --mend: \"" << argument << "\" is not a data file of this installation (record-keeping mode "
        << here.mode << "): give " << fileNames(given->files) << ", or a path to such a file.\n";
    return 2;
}

int restore(const Installation& here, const std::string& argument, std::ostream& out, std::ostream& err) {
    const std::optional<Named> given = named(here, argument, "restore", err);
    if (!given) return 1;
    for (const platform::RecordFile& file : given->files) {
        // isKeptFileOf decides whether the given name belongs to this data file; only the name,
        // not a path, is passed to restore.
        if (!platform::isKeptFileOf(given->name, file.name())) continue;
        const platform::RestoreResult restored = file.restore(given->name);
        const std::string report = forTerminal(platform::restoreReport(restored));
        if (!restored.ok()) {
            err << report << "\nThe data file is as it was.\n";
            return 1;
        }
        out << report << "\n";
        return 0;
    }
    err << "geometry --restore: \"" << argument << "\" is not a file that a mend kept of a data file of this "
        << "installation (record-keeping mode " << here.mode << "): give such a file as \"geometry --check\" lists "
        << "it (" << fileNames(given->files) << " with .before-mend- and the date and time), or a path to one.\n";
    return 2;
}

}  // namespace

std::optional<int> runDataFileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The program's own arguments, Qt's options and their values taken out.
    std::vector<std::string> own;
    // Arguments are read in order; any Qt option and its value are skipped.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& argument = args[i];
        if (argument.starts_with("--mend=")) {
            // "--mend=FILE" becomes two arguments, so both forms meet the same checks; 7 is the
            // length of "--mend=", and "--mend=" alone gives an empty name that is refused below.
            own.insert(own.end(), {"--mend", argument.substr(7)});
        } else if (argument.starts_with("--restore=")) {
            own.insert(own.end(), {"--restore", argument.substr(10)});
        } else if (argument == "--mend" || argument == "--restore") {
            own.push_back(argument);
            // The next argument is taken as the file even when it looks like an option, so "--mend
            // -display" names a file "-display".
            if (i + 1 < args.size()) own.push_back(args[++i]);  // the file, whatever its name
        } else if (const int length = qtOptionLength(argument); length == 0) {
            own.push_back(argument);
        } else if (length == 2 && ++i == args.size()) {
            err << "geometry: Qt's option " << argument << " needs a value.\n\n" << kUsage;
            return 2;
        }
    }
    // No own argument left means no status, which tells the caller that none of these commands was
    // given.
    if (own.empty()) return std::nullopt;
    const std::string& command = own[0];
    // Only the first own argument chooses the command; further arguments after --help are ignored.
    if (command == "--help" || command == "-h") {
        out << kUsage;
        return 0;
    }
    if (command != "--check" && command != "--mend" && command != "--restore") {
        err << "geometry: " << (command.starts_with('-') ? "unknown option" : "unexpected argument") << " \""
            << command << "\".\n\n"
            << kUsage;
        return 2;
    }
    // --check must stand alone; --mend and --restore need exactly one non-empty argument, so
    // "--mend" with no file or "--check now" is refused with 2.
    const bool wellFormed = command == "--check" ? own.size() == 1 : own.size() == 2 && !own[1].empty();
    if (!wellFormed) {
        err << (command == "--check"  ? "geometry --check takes no further argument.\n"
                : command == "--mend" ? "geometry --mend takes one data file: geometry --mend RECORDS.DAT\n"
                                      : "geometry --restore takes one kept file: geometry --restore "
                                        "RECORDS.DAT.before-mend-20261215-093012\n")
            << "\n"
            << kUsage;
        return 2;
    }
    // A mend waits for a lock that a copy of the program holds: it says so.
    platform::setNoticeWithoutWindows([&err](std::string_view notice) { err << notice << std::endl; });
    const Installation here = installation();
    // With a problem in geometry.ini no command touches a file: the reason goes to err and the
    // status is 1.
    if (!here.problem.empty()) {
        err << here.problem << "\nWithout the record-keeping mode the data folder and its files are not known: "
               "nothing was checked or changed.\n";
        return 1;
    }
    if (command == "--check") return check(here, out);
    // Only --mend and --restore are left here, both with their single argument in own[1].
    return command == "--mend" ? mend(here, own[1], out, err) : restore(here, own[1], out, err);
}

}  // namespace geo
