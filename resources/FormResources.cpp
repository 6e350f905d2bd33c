/*
 * Gathers the embedded layouts and overrides into maps, then registers the whole layouts as they
 * are and each override as the text composed from its base. Composition is recursive, since a base
 * may itself be an override.
 */
#include "resources/FormResources.h"

#include <map>
#include <set>
#include <string>

#include "platform/vcl/FormResource.h"
#include "platform/vcl/SysUtils.h"
#include "resources/LayoutOverride.h"

namespace {

// The embedded layouts and overrides by class name, and the layouts composed
// so far, so that a chain of overrides composes each link once.
struct Layouts {
  std::map<std::string, std::string_view> whole;
  std::map<std::string, std::string_view> overrides;
  std::map<std::string, std::string> composed;
  // Names on the current recursion path; meeting one again means a cycle, such as A based on B
  // based on A.
  std::set<std::string> composing;

  std::string_view Text(const std::string& className) {
    if (auto it = whole.find(className); it != whole.end()) return it->second;
    if (auto it = composed.find(className); it != composed.end()) return it->second;
    const std::string overrideName = className + ".override";
    const std::string_view text = overrides.at(className);
    const std::string base = LayoutOverrideBase(overrideName, text);
    // Checked before recursing, so that a missing base is reported with the override's name
    // instead of failing in overrides.at().
    if (!whole.count(base) && !overrides.count(base))
      throw EResourceError(overrideName + ": no layout '" + base + "' to start from");
    if (!composing.insert(className).second)
      throw EResourceError(overrideName + ": its base leads back to itself");
    // This view may point into composed; it stays valid when the next entry is added, because map
    // insertion does not move existing elements.
    const std::string_view baseText = Text(base);
    composing.erase(className);
    return composed[className] = ApplyLayoutOverride(className, baseText, overrideName, text);
  }
};

}  // namespace

void RegisterFormResources() {
  Layouts layouts;
  // Both maps are filled before anything is composed, since an override may sort ahead of its
  // base.
  ForEachEmbeddedFormResource(
      [&](const char* className, std::string_view text) { layouts.whole[className] = text; });
  ForEachEmbeddedLayoutOverride(
      [&](const char* className, std::string_view text) { layouts.overrides[className] = text; });
  for (const auto& [className, text] : layouts.whole) RegisterFormResource(className, text);
  for (const auto& [className, text] : layouts.overrides)
    RegisterFormResource(className, layouts.Text(className));
}
