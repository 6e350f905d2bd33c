#include "settings/MidiOutCalls.h"

namespace {

// Until the program installs its MIDI routines, the window sends nowhere.
void OpenNothing(std::int32_t) {}
void CloseNothing() {}
void SendNoProgram(std::int32_t, std::int32_t) {}
void SendNoNote(std::int32_t, std::int32_t, std::int32_t) {}

}  // namespace

MidiOutCalls& MidiOut() {
  static MidiOutCalls calls{OpenNothing, CloseNothing, SendNoProgram, SendNoNote};
  return calls;
}
