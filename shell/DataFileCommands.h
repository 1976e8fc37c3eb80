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
//   --mend FILE   takes the damaged records and the pieces out of one data
//                 file under its lock, keeping every intact record, and the
//                 file as it was beside it (--mend=FILE alike).
//                 0 when the file is whole afterwards, 1 when refused or not
//                 written (the file as it was), 2 for a wrong argument.
//   --restore KEPT
//                 puts a file that a mend kept back in its data file's place,
//                 keeping what that held in turn (--restore=KEPT alike).
//   --help        names them.
//
// `args` are the arguments after the program's name. Returns the exit status,
// or nothing when there are none but Qt's own options: the windows start then.
// Any other argument is refused with the usage and exit status 2, so that a
// mistyped command never starts the windows. Where geometry.ini is there but
// names no mode, the commands say so and exit 1.
std::optional<int> runDataFileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace geo
