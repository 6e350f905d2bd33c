// Common controls: track bars and up-downs.
//
// - A track bar runs OnChange when its position changes, by the user or by
//   code (a position set by code is clamped to Min..Max first).
// - An up-down runs OnClick only when the user clicks one of its arrows
//   (after the position has moved, clamped to Min..Max or wrapped); a position
//   set by code is kept exactly as set, as a 16-bit signed number, and runs no
//   event.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/vcl/Controls.h"
#include "platform/vcl/RangeControl.h"

class QAbstractButton;

// --- Track bar ------------------------------------------------------------------
enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickStyle { tsNone, tsAuto, tsManual };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };

class TTrackBar : public TRangeControl {
 public:
  explicit TTrackBar(TComponent* AOwner);

  TTrackBarOrientation GetOrientation() const { return orientation_; }
  void SetOrientation(TTrackBarOrientation v);
  // Distance between tick marks, in positions.
  int GetFrequency() const { return frequency_; }
  void SetFrequency(int v);
  TTickStyle GetTickStyle() const { return tick_style_; }
  void SetTickStyle(TTickStyle v);
  TTickMark GetTickMarks() const { return tick_marks_; }
  void SetTickMarks(TTickMark v);
  int GetLineSize() const { return line_size_; }
  void SetLineSize(int v);
  int GetPageSize() const { return page_size_; }
  void SetPageSize(int v);

  Property<&TTrackBar::GetOrientation, &TTrackBar::SetOrientation> Orientation{this};
  Property<&TTrackBar::GetFrequency, &TTrackBar::SetFrequency> Frequency{this};
  Property<&TTrackBar::GetTickStyle, &TTrackBar::SetTickStyle> TickStyle{this};
  Property<&TTrackBar::GetTickMarks, &TTrackBar::SetTickMarks> TickMarks{this};
  Property<&TTrackBar::GetLineSize, &TTrackBar::SetLineSize> LineSize{this};
  Property<&TTrackBar::GetPageSize, &TTrackBar::SetPageSize> PageSize{this};

  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;

 private:
  void SyncWidget() override;
  TTrackBarOrientation orientation_ = trHorizontal;
  int frequency_ = 1;
  TTickStyle tick_style_ = tsAuto;
  TTickMark tick_marks_ = tmBottomRight;
  int line_size_ = 1, page_size_ = 2;
};

// --- Up-down ------------------------------------------------------------------------
enum TUDBtnType { btNext, btPrev };
enum TUDOrientation { udHorizontal, udVertical };

using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;

class TUpDown : public TWinControl {
 public:
  explicit TUpDown(TComponent* AOwner);

  int GetMin() const { return min_; }
  void SetMin(int v) { min_ = int16_t(v); }
  int GetMax() const { return max_; }
  void SetMax(int v) { max_ = int16_t(v); }
  int GetPosition() const { return position_; }
  // Kept as set (cut to 16 bits); runs no event.
  void SetPosition(int v) { position_ = int16_t(v); }
  int GetIncrement() const { return increment_; }
  void SetIncrement(int v) { increment_ = v; }
  bool GetWrap() const { return wrap_; }
  void SetWrap(bool v) { wrap_ = v; }
  TUDOrientation GetOrientation() const { return orientation_; }
  void SetOrientation(TUDOrientation v);

  Property<&TUpDown::GetMin, &TUpDown::SetMin> Min{this};
  Property<&TUpDown::GetMax, &TUpDown::SetMax> Max{this};
  Property<&TUpDown::GetPosition, &TUpDown::SetPosition> Position{this};
  Property<&TUpDown::GetIncrement, &TUpDown::SetIncrement> Increment{this};
  Property<&TUpDown::GetWrap, &TUpDown::SetWrap> Wrap{this};
  Property<&TUpDown::GetOrientation, &TUpDown::SetOrientation> Orientation{this};

  // The up-down's own click, with the arrow that was pressed (hides the
  // plain OnClick of controls).
  TUDClickEvent OnClick;

  // What a click on an arrow does: move the position by Increment within
  // Min..Max (or wrap), then run OnClick. The arrow buttons call it.
  void ArrowClicked(TUDBtnType button);

  // The arrow buttons: up (or right) moves to the next position.
  QAbstractButton* NextButton() const;
  QAbstractButton* PrevButton() const;

  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;

 private:
  void LayoutArrows();
  void BoundsChanged(const TRect& old) override;
  int16_t min_ = 0, max_ = 100, position_ = 0;
  int increment_ = 1;
  bool wrap_ = false;
  TUDOrientation orientation_ = udVertical;
  QAbstractButton* next_ = nullptr;
  QAbstractButton* prev_ = nullptr;
};
