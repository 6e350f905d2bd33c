// TAbDial: a round dial with a pointer over a scale from Min to Max. Value is
// kept within Min..Max; every change of Value (by code or by the user turning
// the dial) runs OnValueChange, and the user's press-and-release on the dial
// runs OnClick. The value is shown as text in ValueFormat ("##0.0") followed by
// ValueUnit; the caption is shown above the dial.
#pragma once

#include <string>

#include "platform/vcl/Controls.h"

class TAbDial : public TGraphicControl {
 public:
  explicit TAbDial(TComponent* AOwner);

  double GetValue() const { return value_; }
  void SetValue(double v);
  double GetMin() const { return min_; }
  void SetMin(double v);
  double GetMax() const { return max_; }
  void SetMax(double v);
  AnsiString GetValueFormat() const { return format_; }
  void SetValueFormat(const AnsiString& v);
  AnsiString GetValueUnit() const { return unit_; }
  void SetValueUnit(const AnsiString& v);
  // Major divisions of the scale, and minor divisions within each.
  int GetScaleSteps() const { return steps_; }
  void SetScaleSteps(int v);
  int GetScaleSubSteps() const { return sub_steps_; }
  void SetScaleSubSteps(int v);

  Property<&TAbDial::GetValue, &TAbDial::SetValue> Value{this};
  Property<&TAbDial::GetMin, &TAbDial::SetMin> Min{this};
  Property<&TAbDial::GetMax, &TAbDial::SetMax> Max{this};
  Property<&TAbDial::GetValueFormat, &TAbDial::SetValueFormat> ValueFormat{this};
  Property<&TAbDial::GetValueUnit, &TAbDial::SetValueUnit> ValueUnit{this};
  Property<&TAbDial::GetScaleSteps, &TAbDial::SetScaleSteps> ScaleSteps{this};
  Property<&TAbDial::GetScaleSubSteps, &TAbDial::SetScaleSubSteps> ScaleSubSteps{this};

  TNotifyEvent OnValueChange;

  // The value as shown: formatted, then the unit.
  std::string ValueText() const;

  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;

 private:
  struct Geometry {
    int cx, cy, radius;
    TRect caption, text;
  };
  Geometry Layout();
  // The value under the point, as the user turns the dial.
  double ValueAt(int X, int Y);
  double value_ = 0, min_ = 0, max_ = 100;
  AnsiString format_ = "##0.0";
  AnsiString unit_;
  int steps_ = 5, sub_steps_ = 2;
};

// Formats a number by a picture of '#' and '0' digits with an optional '.':
// "##0.0" gives one decimal and at least one integer digit.
std::string FormatPicture(const std::string& format, double value);
