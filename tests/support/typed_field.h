// Typing into a settings window's typed frequency field as the keyboard
// does, for tests and benchmarks that drive the windows.
#pragma once

#include <cstdint>
#include <string>

#include "platform/vcl/Controls.h"
#include "platform/vcl/StdCtrls.h"

namespace test_support {

// Types text into the field key by key and confirms it with Enter.
inline void TypeAndEnter(TMemo* field, const std::string& text) {
  field->Text = "";
  for (char ch : text) {
    char key = ch;
    field->OnKeyPress(field, key);
    if (key != 0) field->Text = field->GetText() + key;
  }
  char enter = VK_RETURN;
  field->OnKeyPress(field, enter);
  std::uint16_t up = VK_RETURN;
  field->OnKeyUp(field, up, TShiftState());
}

}  // namespace test_support
