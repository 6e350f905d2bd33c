// Program paths on drive C mapped onto a folder of the host.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Host folder that stands for drive C: $VARELIUM_DRIVE_C when set, else
// ~/.local/share/varelium/drive_c.
std::string driveRoot();

// Maps a program path on drive C ("C:\Varelium\Varelium.cfg") to its host
// path, turning backslashes into slashes. Any other path (relative names,
// host paths from a file dialog) is returned unchanged.
std::string hostPath(std::string_view programPath);

// Creates the program's own folder on the host, as an installer would, and
// keeps it as the program's folder. The program names it as a path on drive
// C ("C:\\Varelium"). Returns false when it cannot be created.
bool createProgramFolder(std::string_view programFolder);

// The host path of the folder last given to createProgramFolder, or empty
// when the program has named none.
std::string programFolder();

}  // namespace platform

// Forgets the program's folder, as at program start: one of the state
// resets the tests run before each test.
void ResetDrivePaths();
