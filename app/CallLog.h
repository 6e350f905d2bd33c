// A record of the main window's stand-in operations: operations that later
// work fills in record their name here when they are called, so the order of
// start-up, shutdown and command sequences can be checked before they exist.
#pragma once

#include <string>
#include <vector>

namespace app {

// Every recorded call since the program (or test process) started, oldest
// first.
std::vector<std::string>& CallLog();

// Appends one entry.
void LogCall(std::string entry);

// Empties the log.
void ClearCallLog();

// How many entries equal `entry`.
int CallCount(const std::string& entry);

}  // namespace app
