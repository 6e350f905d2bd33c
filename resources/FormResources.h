// The window layouts of the program, embedded at build time.
#pragma once

#include <string_view>

// Registers every embedded layout with the form loader; the program calls it
// once at start, before creating its windows.
void RegisterFormResources();

// Calls visit for each embedded layout (generated).
void ForEachEmbeddedFormResource(void (*visit)(const char* className, std::string_view text));
