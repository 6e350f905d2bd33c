// TCGauge: a bar gauge that fills in proportion to Progress within
// MinValue..MaxValue. Progress keeps the value set; drawing clamps it into
// the range, so a value below the range shows an empty bar and one above it a
// full bar.
#pragma once

#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

enum TGaugeKind { gkText, gkHorizontalBar, gkVerticalBar };

class TCGauge : public TGraphicControl {
 public:
  explicit TCGauge(TComponent* AOwner);

  TGaugeKind GetKind() const { return kind_; }
  void SetKind(TGaugeKind v);
  int GetMinValue() const { return min_; }
  void SetMinValue(int v);
  int GetMaxValue() const { return max_; }
  void SetMaxValue(int v);
  int GetProgress() const { return progress_; }
  void SetProgress(int v);
  TColor GetForeColor() const { return fore_color_; }
  void SetForeColor(TColor v);
  TColor GetBackColor() const { return back_color_; }
  void SetBackColor(TColor v);
  bool GetShowText() const { return show_text_; }
  void SetShowText(bool v);
  TFormBorderStyle GetBorderStyle() const { return border_style_; }
  void SetBorderStyle(TFormBorderStyle v);
  // Progress as a whole percentage of the range, clamped to 0..100.
  int GetPercentDone() const;

  Property<&TCGauge::GetKind, &TCGauge::SetKind> Kind{this};
  Property<&TCGauge::GetMinValue, &TCGauge::SetMinValue> MinValue{this};
  Property<&TCGauge::GetMaxValue, &TCGauge::SetMaxValue> MaxValue{this};
  Property<&TCGauge::GetProgress, &TCGauge::SetProgress> Progress{this};
  Property<&TCGauge::GetForeColor, &TCGauge::SetForeColor> ForeColor{this};
  Property<&TCGauge::GetBackColor, &TCGauge::SetBackColor> BackColor{this};
  Property<&TCGauge::GetShowText, &TCGauge::SetShowText> ShowText{this};
  Property<&TCGauge::GetBorderStyle, &TCGauge::SetBorderStyle> BorderStyle{this};
  ReadOnlyProperty<&TCGauge::GetPercentDone> PercentDone{this};

  void AddProgress(int Value) { SetProgress(progress_ + Value); }

  void Paint() override;
  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;

 private:
  // Filled length of a bar of the given length, from the clamped progress.
  int FilledLength(int length) const { return FilledLength(progress_, length); }
  int FilledLength(int progress, int length) const;
  // Marks what a change of progress from `old` changes: between the old and
  // the new end of a bar's fill, or the whole gauge when it shows text.
  void InvalidateProgress(int old);
  TGaugeKind kind_ = gkHorizontalBar;
  int min_ = 0, max_ = 100, progress_ = 0;
  TColor fore_color_ = clBlack;
  TColor back_color_ = clWhite;
  bool show_text_ = true;
  TFormBorderStyle border_style_ = bsSingle;
};
