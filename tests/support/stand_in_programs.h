// Stand-in programs for a test: scripts in a folder of the test's own that is
// the whole PATH while the object lives (the PATH it replaced comes back
// after). Each stand-in, when started, adds one line to the folder's log:
// its name and its arguments, separated by tabs; then it runs the shell
// text it was given, with the system's programs on its own PATH.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

class StandInPrograms {
 public:
  explicit StandInPrograms(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_ / "bin");
    const char* path = std::getenv("PATH");
    savedPath_ = path != nullptr ? path : "";
    setenv("PATH", (folder_ / "bin").c_str(), 1);
  }
  ~StandInPrograms() { setenv("PATH", savedPath_.c_str(), 1); }
  StandInPrograms(const StandInPrograms&) = delete;
  StandInPrograms& operator=(const StandInPrograms&) = delete;

  // Puts a program of this name on the PATH that logs its start and then
  // runs `then` (shell text; "$STAND_INS" is the folder).
  void Add(const std::string& name, const std::string& then = "") {
    const std::filesystem::path script = folder_ / "bin" / name;
    std::ofstream(script) << "#!/bin/sh\n"
                             "STAND_INS='"
                          << folder_.string()
                          << "'\n"
                             "line=${0##*/}\n"
                             "for a in \"$@\"; do line=\"$line\t$a\"; done\n"
                             "printf '%s\\n' \"$line\" >> \"$STAND_INS/started.log\"\n"
                             "PATH=/usr/bin:/bin\n"
                          << then << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  }

  // The starts logged so far, each as the program's name and its arguments.
  std::vector<std::vector<std::string>> Started() const {
    std::vector<std::vector<std::string>> started;
    std::ifstream in(folder_ / "started.log");
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> fields;
      std::istringstream split(line);
      for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
      started.push_back(fields);
    }
    return started;
  }

  // Waits up to `limit` for `count` starts to be logged (a program started
  // without being waited for logs a little later); returns the starts.
  std::vector<std::vector<std::string>> WaitForStarts(
      size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (Started().size() < count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Started();
  }

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::string savedPath_;
};
