#include "resources/LayoutOverride.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <vector>

#include "platform/vcl/SysUtils.h"

namespace {

// The lines of text, as views into it.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t to = text.find('\n', from);
    if (to == std::string_view::npos) {
      lines.emplace_back(text.substr(from));
      break;
    }
    lines.emplace_back(text.substr(from, to - from));
    from = to + 1;
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string_view>& lines) {
  std::size_t size = lines.size();
  for (std::string_view line : lines) size += line.size();
  std::string text;
  text.reserve(size);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

std::size_t IndentOf(std::string_view line) {
  std::size_t n = 0;
  while (n < line.size() && line[n] == ' ') ++n;
  return n;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The dotted name before " = " when body is a property's first line.
std::string_view PropertyName(std::string_view body) {
  std::size_t end = 0;
  while (end < body.size() && (IsNameChar(body[end]) || body[end] == '.')) ++end;
  if (end == 0 || body.substr(end, 3) != " = ") return {};
  return body.substr(0, end);
}

// A span of layout lines [begin, end) and the indent of its first line.
struct Span {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t indent = 0;
};

using PathSet = std::set<std::string, std::less<>>;

// The spans of the objects and properties of a layout named in wanted, by
// dotted path: objects by the names below the window (SignalPanel.SignalBar2),
// properties by their object's path and name (SignalPanel.Width; Caption for
// the window's own). A property's span takes in the lines that continue its
// value.
std::map<std::string, Span, std::less<>> IndexLayout(const std::vector<std::string_view>& lines,
                                                     const PathSet& wanted) {
  std::map<std::string, Span, std::less<>> index;
  std::vector<std::string> objects;     // open objects' paths; [0] is the window
  std::vector<std::size_t> objectLine;  // where each open object starts
  Span* property = nullptr;             // the wanted property whose value may continue
  std::string path;
  auto pathOf = [&path](const std::string& object, std::string_view name) -> const std::string& {
    path.assign(object);
    if (!path.empty()) path += '.';
    path += name;
    return path;
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const std::size_t indent = IndentOf(line);
    const std::string_view body = line.substr(indent);
    const std::size_t depth = objects.size();
    if (body.substr(0, 7) == "object " && indent == 2 * depth) {
      std::size_t nameEnd = 7;
      while (nameEnd < body.size() && IsNameChar(body[nameEnd])) ++nameEnd;
      objects.push_back(depth == 0 ? std::string()
                                   : pathOf(objects.back(), body.substr(7, nameEnd - 7)));
      objectLine.push_back(i);
      property = nullptr;
    } else if (body == "end" && depth > 0 && indent == 2 * (depth - 1)) {
      if (depth > 1 && wanted.count(objects.back()))
        index[objects.back()] = {objectLine.back(), i + 1, indent};
      objects.pop_back();
      objectLine.pop_back();
      property = nullptr;
    } else if (const std::string_view name = PropertyName(body);
               depth > 0 && indent == 2 * depth && !name.empty()) {
      property = nullptr;
      if (wanted.count(pathOf(objects.back(), name))) {
        property = &index[path];
        *property = {i, i + 1, indent};
      }
    } else if (property) {
      property->end = i + 1;
    }
  }
  return index;
}

struct OverrideLine {
  int number = 0;  // 1-based line in the override
  std::string_view text;
  std::vector<std::string_view> block;  // the indented lines that follow it
};

std::vector<OverrideLine> ReadOverride(std::string_view text) {
  std::vector<OverrideLine> directives;
  int number = 0;
  for (std::string_view line : SplitLines(text)) {
    ++number;
    if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
      if (directives.empty()) directives.push_back({number, {}, {}});
      directives.back().block.push_back(line);
    } else if (!line.empty() && line[0] != '#') {
      directives.push_back({number, line, {}});
    }
  }
  return directives;
}

[[noreturn]] void Fail(const std::string& overrideName, int line, const std::string& message) {
  throw EResourceError(overrideName + ", line " + std::to_string(line) + ": " + message);
}

// The path a directive names ("" for other lines).
std::string_view PathOf(std::string_view directive) {
  if (directive.substr(0, 13) == "insert after ") return directive.substr(13);
  if (directive.substr(0, 7) == "delete ") return directive.substr(7);
  return directive.substr(0, directive.find(" = "));
}

}  // namespace

std::string LayoutOverrideBase(const std::string& overrideName, std::string_view overrideText) {
  const std::vector<OverrideLine> directives = ReadOverride(overrideText);
  if (directives.empty() || directives[0].text.substr(0, 5) != "base ")
    Fail(overrideName, directives.empty() ? 1 : directives[0].number,
         "the first line must be 'base <class>'");
  return std::string(directives[0].text.substr(5));
}

std::string ApplyLayoutOverride(const std::string& className, std::string_view baseText,
                                const std::string& overrideName, std::string_view overrideText) {
  LayoutOverrideBase(overrideName, overrideText);
  std::vector<std::string_view> lines = SplitLines(baseText);
  if (lines.empty() || lines[0].substr(0, 7) != "object ")
    Fail(overrideName, 1, "the base is not a window layout");
  const std::string header = "object " + className.substr(1) + ": " + className;
  lines[0] = header;
  std::deque<std::string> newLines;  // changed property lines; a deque keeps them in place

  // Every path names a part of the base, so the base is indexed once and each
  // directive becomes a change of a span of its lines; the changes are then
  // applied in line order. An insertion is an empty span at the end of what
  // it follows, so it goes before a change of the next part.
  struct Change {
    std::size_t begin;
    std::size_t end;
    std::vector<std::string_view> lines;
    int number;
  };
  const std::vector<OverrideLine> directives = ReadOverride(overrideText);
  PathSet wanted;
  for (const OverrideLine& directive : directives) wanted.emplace(PathOf(directive.text));
  const auto index = IndexLayout(lines, wanted);
  std::vector<Change> changes;
  for (std::size_t d = 1; d < directives.size(); ++d) {
    const OverrideLine& directive = directives[d];
    auto find = [&](std::string_view path) {
      auto it = index.find(path);
      if (it == index.end())
        Fail(overrideName, directive.number, "no '" + std::string(path) + "' in the base");
      return it->second;
    };
    const std::string_view text = directive.text;
    if (text.empty()) Fail(overrideName, directive.number, "indented line without a directive");
    if (text.substr(0, 13) == "insert after ") {
      const Span at = find(text.substr(13));
      if (directive.block.empty())
        Fail(overrideName, directive.number,
             "nothing to insert after '" + std::string(text.substr(13)) + "'");
      changes.push_back({at.end, at.end, directive.block, directive.number});
    } else if (text.substr(0, 7) == "delete ") {
      const Span at = find(text.substr(7));
      if (!directive.block.empty())
        Fail(overrideName, directive.number, "indented lines after a delete");
      changes.push_back({at.begin, at.end, {}, directive.number});
    } else if (const std::size_t eq = text.find(" = "); eq != std::string::npos) {
      const std::string_view path = text.substr(0, eq);
      const Span at = find(path);
      if (lines[at.begin].substr(at.indent, 7) == "object ")
        Fail(overrideName, directive.number,
             std::string("'").append(path).append("' is an object, not a property"));
      // The layout line keeps its own indent and property name (which may
      // hold dots, as Font.Color); only the value after " = " is new.
      const std::string_view old = lines[at.begin];
      newLines.push_back(std::string(old.substr(0, old.find(" = "))).append(text.substr(eq)));
      Change change{at.begin, at.end, {newLines.back()}, directive.number};
      change.lines.insert(change.lines.end(), directive.block.begin(), directive.block.end());
      changes.push_back(std::move(change));
    } else {
      Fail(overrideName, directive.number, "unknown directive '" + std::string(text) + "'");
    }
  }
  std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
    return a.begin != b.begin ? a.begin < b.begin : a.end < b.end;
  });
  std::vector<std::string_view> composed;
  composed.reserve(lines.size());
  std::size_t next = 0;  // the first base line not yet copied or changed
  for (Change& change : changes) {
    if (change.begin < next)
      Fail(overrideName, change.number, "changes a part that another line changes too");
    composed.insert(composed.end(), lines.begin() + static_cast<std::ptrdiff_t>(next),
                    lines.begin() + static_cast<std::ptrdiff_t>(change.begin));
    composed.insert(composed.end(), change.lines.begin(), change.lines.end());
    next = change.end;
  }
  composed.insert(composed.end(), lines.begin() + static_cast<std::ptrdiff_t>(next), lines.end());
  return JoinLines(composed);
}
