#pragma once
#include <string>

namespace geo {

// The folder the program runs from, without a trailing separator.
std::string programFolder();
// The program file itself, as the system started it.
std::string programPath();
// Tests point the program at a folder of their own; empty restores the real one.
void overrideProgramFolder(const std::string& folder);

// The installation's record-keeping mode, from the settings file "geometry.ini"
// beside the program: a line "RecordMode=1", 2 or 3. Mode 1 without a problem
// only when the file is missing. A file that cannot be read (a pipe, a folder,
// one larger than 64 KiB) or names no mode, or two, gives mode 1 too, so that
// the program still runs, with `problem` saying which file and what is wrong:
// student results are then not kept, and the user is told so.
struct RecordModeSetting {
    int mode = 1;
    std::string problem;  // empty when the file names a mode or is missing
};
RecordModeSetting readRecordMode(const std::string& folder);

// The data folder for a mode: the program folder, or its parent in mode 3,
// by its real path where it is there, with a trailing separator.
std::string dataPathFor(const std::string& folder, int recordMode);

}  // namespace geo
