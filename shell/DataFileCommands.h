#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace geo {

// The commands the program takes in place of its windows, for the teacher or
// the administrator at a terminal, over ssh or from cron: no display is
// needed. The installation's geometry.ini beside the program gives the mode,
// so the data folder and each file's record layout.
//
//   --check       says of each data file of the mode whether it is missing,
//                 whole, damaged, too large or unreadable; changes nothing.
//                 0 when every file is whole or missing, else 1.
//   --mend FILE   takes the damaged records and a trailing piece out of one
//                 data file under its lock, keeping every intact record.
//                 0 when the file is whole afterwards, 1 when refused or not
//                 written (the file as it was), 2 for a wrong argument.
//   --help        names them.
//
// `args` are the arguments after the program's name. Returns the exit status,
// or nothing when the arguments name none of these: the windows start then.
std::optional<int> runDataFileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace geo
