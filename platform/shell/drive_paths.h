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

// Creates the program's folder "C:\Varelium" on the host, as an installer
// would. Returns false when it cannot be created.
bool createProgramFolder();

}  // namespace platform
