// Program start: the platform set-up, the program's windows in their fixed
// order and the message loop.
#pragma once

#include "platform/shell/drive_paths.h"

// Initialises the application object, creates the program's folder on drive
// C (as an installer would), takes that folder for this process, installs
// the user guide, hands SIGTERM, SIGHUP and SIGINT to the main window's
// close (as "File" > "Exit", asking nothing) and registers the control classes and the
// window resources. False, after a message box that says so, when another
// running program holds the folder: the program must end without reading or
// writing anything there. When no lock can be had at all, a box says so and
// the program goes on; its exit save then never replaces the start-up
// design (see TVareliumForm::FormClose).
bool InitializeProgram();

// Puts the user guide into the program's folder when it is missing or holds
// other contents; a folder, link, FIFO or device in its place is left alone.
// Run at every start and by Help; nothing about the guide stops either.
platform::ProgramFileInstall InstallHelpGuide();

// Creates the windows of the window registry in its order, main window
// first, each into its global of the same name (VareliumForm, AvgForm,
// BallForm, ...), and installs their feeds into the run. Each window is built
// from its resource and then runs its constructor; the main window is shown.
void CreateProgramWindows();

// The program entry: initialise, create the windows, pause 500 ms and run the
// message loop until the application is told to end. An exception that
// reaches it is shown by the application object. Returns 0, or 1 when the
// start was refused (another program holds the folder), an exception ended
// it, or it ended without its design saved (ProgramExitStatus).
int RunProgram();

// After the message loop: 1 when the exit save failed, so that a launcher or
// a session manager learns the design was not kept; 0 otherwise.
int ProgramExitStatus();
