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

// Puts a file the program ships (its help file) at its place on drive C, as
// an installer would: written when it is missing or holds other contents,
// left alone when it already holds these. The file is replaced whole, never
// left half written. Returns false when it cannot be written.
bool installProgramFile(std::string_view programPath, std::string_view contents);

// The host path of the folder last given to createProgramFolder, or empty
// when the program has named none.
std::string programFolder();

enum class FolderClaim {
  Taken,        // this process holds the folder until it ends
  HeldByOther,  // another running process holds it
  NoLockFile,   // the lock file could not be made (a read-only folder): unguarded
};

// Takes the program's folder for this process with an advisory lock
// (flock) on the file lockName in it, which the process holds until it ends
// (the system drops the lock when the process dies, however it ends). The
// file itself stays; it holds nothing.
FolderClaim claimProgramFolder(std::string_view lockName);

}  // namespace platform

// Forgets the program's folder, as at program start: one of the state
// resets the tests run before each test.
void ResetDrivePaths();
