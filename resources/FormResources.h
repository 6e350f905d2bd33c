// The window layouts of the program, embedded at build time.
#pragma once

#include <functional>
#include <string_view>

// Registers every embedded layout with the form loader, each override
// composed onto its base (LayoutOverride.h); the program calls it once at
// start, before creating its windows.
void RegisterFormResources();

using EmbeddedTextVisitor = std::function<void(const char* className, std::string_view text)>;
// Calls visit for each embedded .dfm layout (generated).
void ForEachEmbeddedFormResource(const EmbeddedTextVisitor& visit);
// Calls visit for each embedded .override layout (generated).
void ForEachEmbeddedLayoutOverride(const EmbeddedTextVisitor& visit);
