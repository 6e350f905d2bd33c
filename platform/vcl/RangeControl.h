// The common part of scroll bars and track bars: a position kept inside
// Min..Max.
//
// - OnChange runs whenever the position really changes, by the user or by
//   code; a position or range set by code is clamped first.
// - While a resource loads, Min, Max and Position are kept as read and
//   settled once the whole resource is read, so their order does not matter.
#pragma once

#include <string>

#include "platform/vcl/Controls.h"

// Reads the Min, Max or Position of a resource into a control that keeps a
// position in a range (this class's and the up-down's); false for another
// property. The caller includes platform/vcl/FormResource.h.
template <class Control, class Reader>
bool ReadRangeProperty(Control& control, const std::string& name, const ResourceValue& value,
                       Reader& reader) {
  if (name == "Min")
    control.Min = reader.Int(value);
  else if (name == "Max")
    control.Max = reader.Int(value);
  else if (name == "Position")
    control.Position = reader.Int(value);
  else
    return false;
  return true;
}

class TRangeControl : public TWinControl {
 public:
  int GetMin() const { return min_; }
  void SetMin(int v);
  int GetMax() const { return max_; }
  void SetMax(int v);
  int GetPosition() const { return position_; }
  void SetPosition(int v);

  Property<&TRangeControl::GetMin, &TRangeControl::SetMin> Min{this};
  Property<&TRangeControl::GetMax, &TRangeControl::SetMax> Max{this};
  Property<&TRangeControl::GetPosition, &TRangeControl::SetPosition> Position{this};

  TNotifyEvent OnChange;

  // Reads Min, Max, Position and OnChange.
  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;
  void Loaded() override;

 protected:
  TRangeControl(TComponent* AOwner, int max) : TWinControl(AOwner), max_(max) {}

  // Sets range and position together; one OnChange at most.
  void SetRange(int position, int min, int max);
  // The widget was moved by the user to `value`.
  void UserMoved(int value);
  // Shows the current state on the widget, without signals.
  virtual void SyncWidget() = 0;

 private:
  int min_ = 0, max_, position_ = 0;
};
