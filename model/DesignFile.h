// The design file: one whole design (layout tables, terminal table, every
// stored setting) as a fixed sequence of packed little-endian values,
// 438,793 bytes, with no header. One field list serves the reader and the
// writer.
//
// Reading takes every field that lies wholly inside the image and leaves the
// later ones as they were; InputBufferFrames becomes a turn's capture frames
// (kCaptureFrames), WaveInBufferBytes is recomputed and the network dialog
// texts are rebuilt as their fields are read. Then every value that a run or a window computes
// with, indexes by or selects by is checked (DesignFileChecks.h), and one out of range is set to
// its start value; the gain positions of the gates are derived from the stored gains. Pointers are
// never read: the four-byte slots of the terminal records are written as zero and skipped when
// read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t DesignFileSize = 438793;
inline constexpr std::size_t kTerminalTableOffset = 2550;
inline constexpr std::size_t kTerminalRecordBytes = 100;

// Reads a design image of any length into the program state and checks it.
// Returns how many values were out of range and set to their start values.
int ReadDesignImage(const std::uint8_t* data, std::size_t size);

// Reads the image into a copy of the design and checks it there: returns how
// many values a read would set to their start values, and leaves the program
// state exactly as it was.
int CountOutOfRangeValues(const std::uint8_t* data, std::size_t size);

enum class DesignReadStatus {
  Read,        // the file was read (however short) and checked
  Missing,     // there is no file at the path
  Unreadable,  // the file exists but could not be opened or read; nothing changed
};

struct DesignReadResult {
  DesignReadStatus Status = DesignReadStatus::Read;
  int ResetCount = 0;    // values set to their start values by the checks
  bool Short = false;    // the file held less than a whole design
  bool Created = false;  // LoadOrCreateDesignFile wrote a new file
};

// At most DesignFileSize bytes of the regular file at path (none when it
// holds fewer), without blocking on a FIFO or device in its place; nothing
// when it cannot be opened or read, with errno (ENOENT: no file) in error
// when given.
std::optional<std::vector<std::uint8_t>> ReadDesignFileBytes(const std::string& path,
                                                             int* error = nullptr);

// Reads at most DesignFileSize bytes of the file at path.
DesignReadResult ReadDesignFile(const std::string& path);

// The current design as the 438,793-byte image.
std::vector<std::uint8_t> EncodeDesignImage();

// Writes the current design to path through a temporary file in the same
// folder ("<path>.tmp.<process id>.<n>"), renamed over the target once every
// write has succeeded. When path is a symbolic link, the file it leads to is
// written that way (the temporary file in that file's folder) and the link
// stays. On any failure returns false, leaves an existing file
// at path untouched and, when error is given, stores the failing call's errno
// there.
bool WriteDesignFile(const std::string& path, int* error = nullptr);

// A name beside path that names nothing yet: "<stem>-<n><extension>" with
// the smallest n from 1 ("Varelium.cfg" -> "Varelium-1.cfg").
std::string FreeDesignFileNameBeside(const std::string& path);

// Removes the temporary files that saves of path by processes no longer
// running left behind (a save killed between creating and renaming its
// file). Touches nothing else in the folder.
void RemoveLeftoverTemporaryFiles(const std::string& path);

// The start-up load: removes leftover temporary files of path, then reads
// the file at path; only when there is no file, writes one from the current
// state. A file that exists but cannot be read is left alone and nothing is
// written.
DesignReadResult LoadOrCreateDesignFile(const std::string& path);

// Offset of a top-level field by its setting name ("BlockSize",
// "TerminalTable", ...); a field stored twice answers its first place.
std::optional<std::size_t> DesignFieldOffset(std::string_view name);
