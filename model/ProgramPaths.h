// Files of the program's own folder on drive C.
#pragma once

// The program's user guide, which the program installs at start and the
// Help command opens: an HTML page, so that the desktop's browser shows it.
inline constexpr char kHelpFilePath[] = "C:\\Varelium\\VareliumHelp.html";
