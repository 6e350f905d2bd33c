/*
 * Keeps one process-wide list of names, built on first use so that static initialisers in other
 * files can already log.
 */
#include "app/CallLog.h"

#include <algorithm>
#include <utility>

namespace app {

std::vector<std::string>& CallLog() {
  static std::vector<std::string> log;
  return log;
}

void LogCall(std::string entry) { CallLog().push_back(std::move(entry)); }

void ClearCallLog() { CallLog().clear(); }

int CallCount(const std::string& entry) {
  const auto& log = CallLog();
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

}  // namespace app
