// Binary instrument controls: LEDs and switches. Each has a Checked state
// that code sets with SetChecked (or Checked =) without running an event; a
// switch also flips it when the user clicks it, and then runs OnClick.
#pragma once

#include "platform/vcl/Controls.h"

// Base of the LEDs and switches.
class TAbBinGControl : public TGraphicControl {
 public:
  explicit TAbBinGControl(TComponent* AOwner);

  bool GetChecked() const { return checked_; }
  // Shows the new state; runs no event.
  virtual void SetChecked(bool v);
  Property<&TAbBinGControl::GetChecked, &TAbBinGControl::SetChecked> Checked{this};

  // The lamp colours of the two states.
  TColor GetColorOn() const { return color_on_; }
  void SetColorOn(TColor v);
  TColor GetColorOff() const { return color_off_; }
  void SetColorOff(TColor v);
  Property<&TAbBinGControl::GetColorOn, &TAbBinGControl::SetColorOn> ColorOn{this};
  Property<&TAbBinGControl::GetColorOff, &TAbBinGControl::SetColorOff> ColorOff{this};

  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;

 protected:
  TColor LampColor() const { return ColorToRGB(checked_ ? color_on_ : color_off_); }
  bool checked_ = false;
  TColor color_on_ = clLime;
  TColor color_off_ = clGreen;
};

enum TLEDShape { lsRound, lsRectangle, lsArrowUp, lsArrowDown, lsArrowLeft, lsArrowRight };

// A lamp: round, square or an arrow, in ColorOn or ColorOff, with its
// caption to the right when it has one.
class TAbLED : public TAbBinGControl {
 public:
  explicit TAbLED(TComponent* AOwner);
  TLEDShape GetShape() const { return shape_; }
  void SetShape(TLEDShape v);
  Property<&TAbLED::GetShape, &TAbLED::SetShape> Shape{this};

  void Paint() override;
  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;

 private:
  TLEDShape shape_ = lsRound;
};

// Base of the switches: a user's click flips Checked, then runs OnClick
// (before OnMouseUp).
class TAbSwitch : public TAbBinGControl {
 public:
  explicit TAbSwitch(TComponent* AOwner) : TAbBinGControl(AOwner) {}
  void Click() override;
};

// A rocker switch with a lamp: the upper half pressed in and the lamp lit
// while checked; its caption below it.
class TAbRockerSwitch : public TAbSwitch {
 public:
  explicit TAbRockerSwitch(TComponent* AOwner);
  void Paint() override;
};

// A toggle switch: a lever in a slot, to the left while checked.
class TAbToggleSwitch : public TAbSwitch {
 public:
  explicit TAbToggleSwitch(TComponent* AOwner);
  void Paint() override;
};
