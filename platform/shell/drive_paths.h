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

// What became of a file the program ships (installProgramFile).
struct ProgramFileInstall {
  bool Installed = false;
  // Something other than a regular file (a folder, a symbolic link, a FIFO,
  // a device) is in the file's place; it was left as it is.
  bool PlaceTaken = false;
  int Error = 0;  // otherwise the errno of the call that failed
  explicit operator bool() const { return Installed; }
};

// Puts a file the program ships (its help file) at its place on drive C, as
// an installer would: written when it is missing or holds other contents,
// left alone when it already holds these. Only a regular file in the place
// is read, never through a link, and only when its size is that of the
// contents; the new contents go to a temporary file created new beside it
// (never through an existing name or link) and renamed over it, so it is
// never left half written. Anything but a regular file in its place is left
// alone. Never blocks, whatever is at the place.
ProgramFileInstall installProgramFile(std::string_view programPath, std::string_view contents);

// The host path of the folder last given to createProgramFolder, or empty
// when the program has named none.
std::string programFolder();

enum class FolderClaim {
  Taken,        // this process holds the folder until it ends
  HeldByOther,  // another running process holds it
  NoLock,       // no lock could be had (a file system without locks): unguarded
};

// Takes the program's folder for this process with advisory locks (flock),
// which the process holds until it ends (the system drops them when the
// process dies, however it ends). The lock is taken on the folder itself,
// which needs no write access and no file in it, and also on the file
// lockName in it whenever that is a regular file this process can open (as
// earlier programs locked only that file). Where the folder cannot be locked,
// the file serves alone: a symbolic link or a stray FIFO, device or socket in
// its place is replaced by a new empty file; links are never followed. On
// NoLock, error (when given) holds the errno of the last attempt.
FolderClaim claimProgramFolder(std::string_view lockName, int* error = nullptr);

// True when the last claim of the program's folder found no lock to take:
// another program may then hold the same folder and its start-up design.
bool programFolderUnlocked();

}  // namespace platform

// Forgets the program's folder, as at program start: one of the state
// resets the tests run before each test.
void ResetDrivePaths();
