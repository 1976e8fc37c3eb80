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
// beside the program: a line "RecordMode=1", 2 or 3. Mode 1 when the file or the
// line is missing or holds anything else, and when it is not a regular file
// or is larger than 64 KiB.
int readRecordMode(const std::string& folder);

// The data folder for a mode: the program folder, or its parent in mode 3.
std::string dataPathFor(const std::string& folder, int recordMode);

}  // namespace geo
