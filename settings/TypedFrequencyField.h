// The typed frequency fields of the settings windows: a one-line memo into
// which the user types a frequency and confirms it with Enter or by leaving
// the field. Only digits, '.', backspace and Enter get in; the text is red
// while it is being typed and returns to the field's own colour once it is
// validated. An out-of-range value brings a "Frequency Set" message and the
// stored value back; text that is no number raises the platform's conversion
// error, which the application object reports.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"

class TForm;
class TMemo;

struct TypedFrequencyRange {
  double Min;            // lowest value taken
  double Max;            // highest value taken
  const char* Message;   // the text of the "Frequency Set" box
  TColor SettledColour;  // text colour outside typing
  // When set: the limit, exclusive, that the value must stay below as things
  // are when it is typed (a filter corner's at the processing rate); the box
  // then names that limit: "Frequency must be greater than <Min> Hz and less
  // than <limit> Hz".
  double (*Limit)() = nullptr;
};

class TypedFrequencyField {
 public:
  // stored: the text the field shows again after a rejected value.
  // accept: stores an accepted value and moves the field's slider.
  TypedFrequencyField(TForm* owner, TMemo*& field, TypedFrequencyRange range,
                      std::function<std::string()> stored, std::function<void(double)> accept);

  // The field's OnKeyPress, OnKeyUp and OnExit.
  void KeyPress(char& Key);
  void KeyUp(std::uint16_t& Key);
  void Exit();

 private:
  void Validate();
  TForm* owner_;
  TMemo*& field_;
  TypedFrequencyRange range_;
  std::function<std::string()> stored_;
  std::function<void(double)> accept_;
  bool validating_ = false;  // the message box's own focus change validates nothing
};

// Binds "<name>KeyPress", "<name>KeyUp" and "<name>Exit" of a form's
// resource to the field.
void BindTypedFrequencyField(TForm* form, const std::string& name, TypedFrequencyField& field);
