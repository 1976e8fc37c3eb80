#pragma once
#include <functional>
#include <string>

namespace platform {

// Starts the program at `path` in a window of its own, without a shell and
// without waiting for it. Returns false when there is no such file or it
// could not be started.
bool startProgram(const std::string& path);

// Tests see the request instead of starting anything; an empty function
// restores the real start.
void setProgramStarter(std::function<bool(const std::string&)> starter);

}  // namespace platform
