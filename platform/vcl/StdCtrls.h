// Standard windowed controls: buttons, check and radio buttons, memos, list
// boxes, scroll bars, panels and group boxes, and the string lists that memos
// and list boxes show. Each control is a real Qt widget (see Controls.h).
//
// Events follow the classic rules the program is written against:
// - A check box runs OnClick whenever Checked changes, by the user or by code.
// - A radio button runs OnClick when it becomes checked, by the user or by
//   code; checking it unchecks the other radio buttons of the same parent.
// - A scroll bar runs OnChange only when its position really changes, by the
//   user or by code (a position set by code is clamped to Min..Max first).
// - A memo runs OnChange when its text changes; its OnKeyPress may change the
//   typed character or swallow it (Key = 0).
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/RangeControl.h"
#include "platform/vcl/SysUtils.h"

class QTextEdit;
class QTextCursor;
class QListWidget;

// An index outside a string list.
class EStringListError : public Exception {
  using Exception::Exception;
};

// ---------------------------------------------------------------------------
// TStrings: an ordered list of strings, read and written line by line
// (Strings[i]), as a whole (Text: every line followed by "\r\n") or by Add,
// Insert, Delete and Clear. Memos and list boxes implement it on their widget.
// ---------------------------------------------------------------------------
class TStrings;

// `Lines->Strings[i]` reads and writes one line.
class StringsIndexer {
 public:
  class Ref {
   public:
    Ref(TStrings* s, int i);
    operator AnsiString() const { return value_; }
    const char* c_str() const { return value_.c_str(); }
    Ref& operator=(const AnsiString& v);
    bool operator==(const AnsiString& v) const { return value_ == v; }
    bool operator==(const char* v) const { return value_ == v; }

   private:
    TStrings* s_;
    int i_;
    AnsiString value_;
  };
  explicit StringsIndexer(TStrings* s) : s_(s) {}
  Ref operator[](int index) const { return Ref(s_, index); }

 private:
  TStrings* s_;
};

class TStrings : public TPersistent {
 public:
  virtual int GetCount() const = 0;
  // Raise EStringListError for an index outside 0..Count-1.
  virtual AnsiString Get(int index) const = 0;
  virtual void Put(int index, const AnsiString& s) = 0;
  // Index may be 0..Count.
  virtual void Insert(int index, const AnsiString& s) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;

  // Appends a line; returns its index.
  int Add(const AnsiString& s);
  // Index of the first line equal to s (ignoring case), or -1.
  int IndexOf(const AnsiString& s) const;
  AnsiString GetText() const;
  // Splits at "\r\n", "\n" or "\r"; a final line break adds no empty line.
  virtual void SetText(const AnsiString& text);
  void Assign(TPersistent* Source) override;

  ReadOnlyProperty<&TStrings::GetCount> Count{this};
  Property<&TStrings::GetText, &TStrings::SetText> Text{this};
  StringsIndexer Strings{this};

 protected:
  void CheckIndex(int index, int limit) const;
};

// A plain list of strings in memory.
class TStringList : public TStrings {
 public:
  int GetCount() const override { return static_cast<int>(items_.size()); }
  AnsiString Get(int index) const override;
  void Put(int index, const AnsiString& s) override;
  void Insert(int index, const AnsiString& s) override;
  void Delete(int index) override;
  void Clear() override { items_.clear(); }

 private:
  std::vector<AnsiString> items_;
};

// ---------------------------------------------------------------------------
// Buttons.
// ---------------------------------------------------------------------------
class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* AOwner);

  bool GetDefault() const { return default_; }
  void SetDefault(bool v);
  bool GetCancel() const { return cancel_; }
  void SetCancel(bool v) { cancel_ = v; }
  Property<&TButton::GetDefault, &TButton::SetDefault> Default{this};
  Property<&TButton::GetCancel, &TButton::SetCancel> Cancel{this};

  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;

 protected:
  void TextChanged() override;

 private:
  bool default_ = false;
  bool cancel_ = false;
};

enum TBitBtnKind {
  bkCustom,
  bkOK,
  bkCancel,
  bkHelp,
  bkYes,
  bkNo,
  bkClose,
  bkAbort,
  bkRetry,
  bkIgnore,
  bkAll
};

// A button that may carry a picture; here it shows its caption only.
class TBitBtn : public TButton {
 public:
  explicit TBitBtn(TComponent* AOwner) : TButton(AOwner) {}
  TBitBtnKind Kind = bkCustom;
  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;
};

// ---------------------------------------------------------------------------
// Check boxes and radio buttons.
// ---------------------------------------------------------------------------
class TCheckBox : public TWinControl {
 public:
  explicit TCheckBox(TComponent* AOwner);

  bool GetChecked() const { return checked_; }
  // Runs OnClick when the state changes.
  void SetChecked(bool v);
  Property<&TCheckBox::GetChecked, &TCheckBox::SetChecked> Checked{this};

  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;

 protected:
  void TextChanged() override;

 private:
  bool checked_ = false;
};

class TRadioButton : public TWinControl {
 public:
  explicit TRadioButton(TComponent* AOwner);

  bool GetChecked() const { return checked_; }
  // Checking runs OnClick and unchecks the other radio buttons of the parent;
  // unchecking runs nothing.
  void SetChecked(bool v);
  Property<&TRadioButton::GetChecked, &TRadioButton::SetChecked> Checked{this};

  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;

 protected:
  void TextChanged() override;

 private:
  void ShowChecked();
  bool checked_ = false;
};

// ---------------------------------------------------------------------------
// Memo: multi-line text.
// ---------------------------------------------------------------------------
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo : public TWinControl {
 public:
  explicit TMemo(TComponent* AOwner);
  ~TMemo() override;

  // The lines of the memo; Count leaves out an empty last line.
  TStrings* const Lines;

  bool GetReadOnly() const { return read_only_; }
  void SetReadOnly(bool v);
  TScrollStyle GetScrollBars() const { return scroll_bars_; }
  void SetScrollBars(TScrollStyle v);
  bool GetWordWrap() const { return word_wrap_; }
  void SetWordWrap(bool v);
  TAlignment GetAlignment() const { return alignment_; }
  void SetAlignment(TAlignment v);
  TFormBorderStyle GetBorderStyle() const { return border_style_; }
  void SetBorderStyle(TFormBorderStyle v);
  // Whether Enter inserts a line break (the key events run either way).
  bool GetWantReturns() const { return want_returns_; }
  void SetWantReturns(bool v) { want_returns_ = v; }
  // Caret position in characters from the start (line breaks count 2).
  int GetSelStart() const;
  void SetSelStart(int v);
  int GetSelLength() const;
  void SetSelLength(int v);

  Property<&TMemo::GetReadOnly, &TMemo::SetReadOnly> ReadOnly{this};
  Property<&TMemo::GetScrollBars, &TMemo::SetScrollBars> ScrollBars{this};
  Property<&TMemo::GetWordWrap, &TMemo::SetWordWrap> WordWrap{this};
  Property<&TMemo::GetAlignment, &TMemo::SetAlignment> Alignment{this};
  Property<&TMemo::GetBorderStyle, &TMemo::SetBorderStyle> BorderStyle{this};
  Property<&TMemo::GetWantReturns, &TMemo::SetWantReturns> WantReturns{this};
  Property<&TMemo::GetSelStart, &TMemo::SetSelStart> SelStart{this};
  Property<&TMemo::GetSelLength, &TMemo::SetSelLength> SelLength{this};

  void Clear() { SetText(""); }
  // Text of the memo, lines separated by "\r\n" (any line break is taken).
  void SetText(const AnsiString& v) override;

  TNotifyEvent OnChange;

  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;

  // The text as the widget holds it ("\n" between lines), for the line list.
  std::string PlainText() const;
  void SetPlainText(const std::string& text);
  // A widget that missed text changes while hidden takes the text now.
  void CatchUpWidget() override;

 protected:
  void TextChanged() override;
  bool WidgetEvent(QObject* watched, QEvent* event) override;

 private:
  QTextEdit* Edit() const;
  void WidgetTextChanged();
  // Puts the control's text into the widget; notify: the change runs
  // OnChange.
  void ShowTextInWidget(bool notify);

  void ApplyAlignment();
  bool read_only_ = false;
  TScrollStyle scroll_bars_ = ssNone;
  bool word_wrap_ = true;
  TAlignment alignment_ = taLeftJustify;
  TFormBorderStyle border_style_ = bsSingle;
  bool want_returns_ = true;
  bool setting_text_ = false;
  bool notifying_ = true;
  // The widget is hidden and has not taken the latest text yet.
  bool widget_stale_ = false;
  QString widget_text_;
  // A cursor on the widget's document, kept so that replacing a single line
  // makes none each time.
  std::unique_ptr<QTextCursor> whole_text_;
};

// ---------------------------------------------------------------------------
// List box.
// ---------------------------------------------------------------------------
class TListBox : public TWinControl {
 public:
  explicit TListBox(TComponent* AOwner);
  ~TListBox() override;

  TStrings* const Items;

  // The selected line, -1 for none. Setting it runs no event.
  int GetItemIndex() const;
  void SetItemIndex(int v);
  // The first visible line.
  int GetTopIndex() const;
  void SetTopIndex(int v);
  Property<&TListBox::GetItemIndex, &TListBox::SetItemIndex> ItemIndex{this};
  Property<&TListBox::GetTopIndex, &TListBox::SetTopIndex> TopIndex{this};

  void Clear() { Items->Clear(); }

  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;

  QListWidget* List() const;

 private:
  bool setting_index_ = false;
};

// ---------------------------------------------------------------------------
// Scroll bar.
// ---------------------------------------------------------------------------
enum TScrollBarKind { sbHorizontal, sbVertical };

class TScrollBar : public TRangeControl {
 public:
  explicit TScrollBar(TComponent* AOwner);

  TScrollBarKind GetKind() const { return kind_; }
  void SetKind(TScrollBarKind v);
  int GetSmallChange() const { return small_change_; }
  void SetSmallChange(int v);
  int GetLargeChange() const { return large_change_; }
  void SetLargeChange(int v);
  // Sets range and position together; one OnChange at most.
  void SetParams(int APosition, int AMin, int AMax) { SetRange(APosition, AMin, AMax); }

  Property<&TScrollBar::GetKind, &TScrollBar::SetKind> Kind{this};
  Property<&TScrollBar::GetSmallChange, &TScrollBar::SetSmallChange> SmallChange{this};
  Property<&TScrollBar::GetLargeChange, &TScrollBar::SetLargeChange> LargeChange{this};

  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;

 private:
  void SyncWidget() override;
  int small_change_ = 1, large_change_ = 1;
  TScrollBarKind kind_ = sbHorizontal;
};

// ---------------------------------------------------------------------------
// Containers: panels and group boxes hold graphic and windowed controls.
// ---------------------------------------------------------------------------
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* AOwner);

  TBevelCut GetBevelInner() const { return bevel_inner_; }
  void SetBevelInner(TBevelCut v);
  TBevelCut GetBevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(TBevelCut v);
  int GetBevelWidth() const { return bevel_width_; }
  void SetBevelWidth(int v);
  int GetBorderWidth() const { return border_width_; }
  void SetBorderWidth(int v);
  TFormBorderStyle GetBorderStyle() const { return border_style_; }
  void SetBorderStyle(TFormBorderStyle v);
  TAlignment GetAlignment() const { return alignment_; }
  void SetAlignment(TAlignment v);

  Property<&TPanel::GetBevelInner, &TPanel::SetBevelInner> BevelInner{this};
  Property<&TPanel::GetBevelOuter, &TPanel::SetBevelOuter> BevelOuter{this};
  Property<&TPanel::GetBevelWidth, &TPanel::SetBevelWidth> BevelWidth{this};
  Property<&TPanel::GetBorderWidth, &TPanel::SetBorderWidth> BorderWidth{this};
  Property<&TPanel::GetBorderStyle, &TPanel::SetBorderStyle> BorderStyle{this};
  Property<&TPanel::GetAlignment, &TPanel::SetAlignment> Alignment{this};

  void PaintWindow(TCanvas* canvas) override;
  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;

 protected:
  void TextChanged() override;

 private:
  TBevelCut bevel_inner_ = bvNone;
  TBevelCut bevel_outer_ = bvRaised;
  int bevel_width_ = 1;
  int border_width_ = 0;
  TFormBorderStyle border_style_ = bsNone;
  TAlignment alignment_ = taCenter;
};

class TGroupBox : public TWinControl {
 public:
  explicit TGroupBox(TComponent* AOwner);
  void PaintWindow(TCanvas* canvas) override;

 protected:
  void TextChanged() override;
};

// Draws a classic 3-D frame of one bevel on a canvas: raised (light top-left,
// dark bottom-right) or lowered; returns the rectangle inside it.
TRect DrawBevel(TCanvas* canvas, TRect r, TBevelCut cut, int width);
