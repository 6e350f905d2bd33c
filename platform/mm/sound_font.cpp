/*
 * Looks for a sound font by trying a fixed list of file names in each candidate folder. Folder
 * order outweighs name order: a listed font in the user's folder wins over default-GM.sf2 in a
 * system one.
 */
#include "platform/mm/sound_font.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace platform::midi {
namespace {

// The names distributions give their General MIDI fonts, the chosen default
// first.
constexpr const char* kFontNames[] = {"default-GM.sf2", "default.sf2", "TimGM6mb.sf2",
                                      "FluidR3_GM.sf2", "GeneralUser.sf2"};

std::vector<std::filesystem::path> fontFolders() {
  std::vector<std::filesystem::path> folders;
  // Only absolute paths are taken. An unset, empty or relative XDG_DATA_HOME gives way to HOME,
  // and failing that only the system folders remain.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
    folders.emplace_back(std::filesystem::path(data) / "soundfonts");
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
    folders.emplace_back(std::filesystem::path(home) / ".local/share/soundfonts");
  }
  folders.emplace_back("/usr/local/share/soundfonts");
  folders.emplace_back("/usr/share/soundfonts");
  folders.emplace_back("/usr/share/sounds/sf2");
  return folders;
}

}  // namespace

std::string findSoundFont() {
  for (const std::filesystem::path& folder : fontFolders()) {
    for (const char* name : kFontNames) {
      // With an error code, a missing or unreadable folder counts as not found instead of
      // throwing.
      std::error_code ec;
      const std::filesystem::path candidate = folder / name;
      if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    }
  }
  return {};
}

}  // namespace platform::midi
