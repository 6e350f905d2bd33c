/*
 * Turns typed text into an accepted frequency or puts the stored one back. Key presses filter the
 * characters; releasing Enter or leaving the field runs Validate, which parses the text, checks
 * the range and calls either accept_ or stored_. Where the value is kept is known to those
 * callbacks alone.
 */
#include "settings/TypedFrequencyField.h"

#include <cstdio>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Services.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"

TypedFrequencyField::TypedFrequencyField(TForm* owner, TMemo*& field, TypedFrequencyRange range,
                                         std::function<std::string()> stored,
                                         std::function<void(double)> accept)
    : owner_(owner),
      field_(field),
      range_(range),
      stored_(std::move(stored)),
      accept_(std::move(accept)) {}

void TypedFrequencyField::KeyPress(char& Key) {
  if (Key != VK_RETURN) field_->Font->Color = clRed;
  const bool allowed =
      (Key >= '0' && Key <= '9') || Key == '.' || Key == VK_BACK || Key == VK_RETURN;
  // A zeroed Key makes the control drop the character.
  if (!allowed) Key = 0;
}

void TypedFrequencyField::KeyUp(std::uint16_t& Key) {
  if (Key == VK_RETURN) Validate();
}

void TypedFrequencyField::Exit() { Validate(); }

void TypedFrequencyField::Validate() {
  if (validating_) return;
  validating_ = true;
  // Clears the flag on every way out, including the exception from StrToFloat; left set, it would
  // make all later validations return at once.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{validating_};
  // A text that is no number leaves here with the conversion error; the
  // field keeps its red text until a later validation succeeds.
  const double value = StrToFloat(field_->GetText());
  const double limit = range_.Limit != nullptr ? range_.Limit() : range_.Max;
  const bool belowLimit = range_.Limit == nullptr || value < limit;
  // Min and Max themselves are accepted, Limit is not: with a limit of 500, 499.9 passes that test
  // and 500 fails. The negated lower test also rejects a NaN.
  if (value > range_.Max || !(value >= range_.Min) || !belowLimit) {
    std::string message = range_.Message;
    if (range_.Limit != nullptr) {
      char text[96];
      std::snprintf(text, sizeof text, "Frequency must be greater than %g Hz and less than %g Hz",
                    range_.Min, limit);
      message = text;
    }
    MessageBoxA(owner_, message.c_str(), "Frequency Set", MB_OK);
    field_->Text = stored_();
  } else {
    accept_(value);
  }
  field_->Font->Color = range_.SettledColour;
}

// The handlers keep a reference to field, so it must live as long as the form can call them.
void BindTypedFrequencyField(TForm* form, const std::string& name, TypedFrequencyField& field) {
  form->Bind(name + "KeyPress",
             TKeyPressEvent([&field](TObject*, char& Key) { field.KeyPress(Key); }));
  form->Bind(name + "KeyUp",
             TKeyEvent([&field](TObject*, std::uint16_t& Key, TShiftState) { field.KeyUp(Key); }));
  form->Bind(name + "Exit", TNotifyEvent([&field](TObject*) { field.Exit(); }));
}
