/*
 * Wraps Qt widgets in VCL-style controls and string lists, from buttons and memos to panels that
 * paint themselves. A constructor creates the Qt widget, hands it to SetWidget and connects its
 * signal where it has one to follow. Setters push values into the widget, while user actions come
 * back as signals that update the control and run Click or OnChange. Flags and signal blockers
 * keep one direction from setting off the other. While a form loads, ReadProperty takes properties
 * by name and leaves unknown ones to the base class, and Loading() holds back the events.
 */
#include "platform/vcl/StdCtrls.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

#include "platform/vcl/FormResource.h"

namespace {

// The array behind a namespace-scope initializer_list lives as long as the list itself, so these
// tables are still valid when ReadProperty passes them to Enum.
const std::initializer_list<std::pair<const char*, TAlignment>> kAlignmentNames = {
    {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};
const std::initializer_list<std::pair<const char*, TFormBorderStyle>> kBorderNames = {
    {"bsNone", bsNone}, {"bsSingle", bsSingle}};
const std::initializer_list<std::pair<const char*, TBevelCut>> kBevelNames = {
    {"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}};

// Splits text at "\r\n", "\n" or "\r"; a final line break adds no empty line.
std::vector<std::string> SplitLines(const std::string& text) {
  // "a\r\n\r\nb" gives "a", "" and "b": each break ends a line, even an empty one.
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // A "\r\n" pair is one break. Without skipping the '\n', each pair would add an empty line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // Text after the last break counts only if there is some: "a\n" gives one line, "" gives none,
  // and "\n" gives one empty line.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// fromStdString reads the bytes as UTF-8, and toStdString writes UTF-8 again on the way back.
QString ToQ(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// --- TStrings ----------------------------------------------------------------

StringsIndexer::Ref::Ref(TStrings* s, int i) : s_(s), i_(i), value_(s->Get(i)) {}

// Writes through to the list and then refreshes the copy taken when the Ref was made. If Put
// throws on a bad index, the copy keeps its old value.
StringsIndexer::Ref& StringsIndexer::Ref::operator=(const AnsiString& v) {
  s_->Put(i_, v);
  value_ = v;
  return *this;
}

// The limit is exclusive. Readers and Delete pass the count, Insert passes the count plus one so
// that appending is allowed: with 3 lines, Get takes 0 to 2 and Insert 0 to 3.
void TStrings::CheckIndex(int index, int limit) const {
  if (index < 0 || index >= limit)
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

// The count before the insertion is the index of the new last line.
int TStrings::Add(const AnsiString& s) {
  const int index = GetCount();
  Insert(index, s);
  return index;
}

// With duplicates the first match is returned; -1 means that no line matches. Every step calls the
// virtual Get, which for a memo splits the whole text again.
int TStrings::IndexOf(const AnsiString& s) const {
  for (int i = 0; i < GetCount(); ++i)
    if (SameText(Get(i), s)) return i;
  return -1;
}

// Every line gets a break, the last one too. SetText drops that final break, so the two
// round-trip: "a" and "" become "a\r\n\r\n", which splits into "a" and "" again.
AnsiString TStrings::GetText() const {
  AnsiString text;
  for (int i = 0; i < GetCount(); ++i) text += Get(i) + "\r\n";
  return text;
}

// Changes the list once for Clear and once per line. MemoStrings overrides this to store
// everything in one step.
void TStrings::SetText(const AnsiString& text) {
  Clear();
  for (const std::string& line : SplitLines(text)) Add(line);
}

void TStrings::Assign(TPersistent* Source) {
  if (auto* other = dynamic_cast<TStrings*>(Source)) {
    // Assigning a list to itself must stop here, before anything is cleared.
    if (other == this) return;
    // The source is read in full before Clear, so a Get that throws leaves this list unchanged.
    std::vector<AnsiString> lines;
    for (int i = 0; i < other->GetCount(); ++i) lines.push_back(other->Get(i));
    Clear();
    for (const auto& l : lines) Add(l);
    return;
  }
  // Reached for a null source as well as for one that is not a TStrings, since dynamic_cast gives
  // null for both.
  TPersistent::Assign(Source);
}

AnsiString TStringList::Get(int index) const {
  CheckIndex(index, GetCount());
  return items_[static_cast<size_t>(index)];
}

void TStringList::Put(int index, const AnsiString& s) {
  CheckIndex(index, GetCount());
  items_[static_cast<size_t>(index)] = s;
}

void TStringList::Insert(int index, const AnsiString& s) {
  // An index equal to the count is valid here and appends.
  CheckIndex(index, GetCount() + 1);
  items_.insert(items_.begin() + index, s);
}

void TStringList::Delete(int index) {
  CheckIndex(index, GetCount());
  items_.erase(items_.begin() + index);
}

// --- TButton -------------------------------------------------------------------

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
  auto* b = new QPushButton;
  // Keeps a Qt dialog from treating the button as a default candidate just because it has the
  // focus; only SetDefault makes it the default.
  b->setAutoDefault(false);
  // Takes the focus both by Tab and by mouse click.
  b->setFocusPolicy(Qt::StrongFocus);
  SetWidget(b);
  QObject::connect(b, &QPushButton::clicked, [this] { Click(); });
  SetTabStop(true);
  // Buttons keep the button face whatever their parent's colour.
  SetParentColor(false);
  SetColor(clBtnFace);
  SetBounds(0, 0, 75, 25);
}

// The value is stored even when there is no widget to pass it to.
void TButton::SetDefault(bool v) {
  default_ = v;
  if (auto* b = static_cast<QPushButton*>(widget_)) b->setDefault(v);
}

// The base class goes first, then the caption is copied to the widget. Qt reads '&' in a button
// text as the mark of the shortcut key, as Windows does.
void TButton::TextChanged() {
  TWinControl::TextChanged();
  if (auto* b = static_cast<QPushButton*>(widget_)) b->setText(ToQ(GetText()));
}

// Returns true for a name handled here, otherwise whatever the base class answers. A value with no
// use here is still read through the reader, as with ModalResult.
bool TButton::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "Default")
    Default = r.Boolean(v);
  else if (name == "Cancel")
    Cancel = r.Boolean(v);
  else if (name == "ModalResult")
    r.Integer(v);  // no modal dialogs of our own
  else
    return TWinControl::ReadProperty(name, v, r);
  return true;
}

bool TBitBtn::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "Kind") {
    Kind = r.Enum<TBitBtnKind>(v, {{"bkCustom", bkCustom},
                                   {"bkOK", bkOK},
                                   {"bkCancel", bkCancel},
                                   {"bkHelp", bkHelp},
                                   {"bkYes", bkYes},
                                   {"bkNo", bkNo},
                                   {"bkClose", bkClose},
                                   {"bkAbort", bkAbort},
                                   {"bkRetry", bkRetry},
                                   {"bkIgnore", bkIgnore},
                                   {"bkAll", bkAll}});
    return true;
  }
  // The picture is not shown; its data is accepted so layouts keep it.
  if (name == "Glyph.Data" || name == "NumGlyphs" || name == "Layout" || name == "Spacing" ||
      name == "Margin")
    return true;
  // Names unknown here go to TButton, which in turn passes its unknown ones to TWinControl.
  return TButton::ReadProperty(name, v, r);
}

// --- TCheckBox -------------------------------------------------------------------

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
  auto* b = new QCheckBox;
  SetWidget(b);
  // clicked() comes from the user only; setChecked() from code stays silent.
  QObject::connect(b, &QCheckBox::clicked, [this](bool checked) {
    if (checked == checked_) return;
    // Stored before Click, so that a handler already finds the new state.
    checked_ = checked;
    Click();
  });
  SetTabStop(true);
  SetBounds(0, 0, 97, 17);
}

// A change made by code runs Click too, just as a user's click does. Setting the present value
// does nothing, which also ends a handler that sets the same value again.
void TCheckBox::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  if (auto* b = static_cast<QCheckBox*>(widget_)) {
    // Keeps the widget's signals quiet while it follows checked_; Click is called once, below,
    // instead.
    const QSignalBlocker block(b);
    b->setChecked(v);
  }
  // State read from a form resource must not run click handlers while the form is still being
  // built.
  if (!Loading()) Click();
}

void TCheckBox::TextChanged() {
  TWinControl::TextChanged();
  if (auto* b = static_cast<QCheckBox*>(widget_)) b->setText(ToQ(GetText()));
}

bool TCheckBox::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "Checked")
    Checked = r.Boolean(v);
  else if (name == "State")
    Checked = r.Enum<bool>(v, {{"cbUnchecked", false}, {"cbChecked", true}});
  else if (name == "Alignment")
    r.Enum<TAlignment>(v, kAlignmentNames);  // box always left
  else
    return TWinControl::ReadProperty(name, v, r);
  return true;
}

// --- TRadioButton -------------------------------------------------------------------

TRadioButton::TRadioButton(TComponent* AOwner) : TWinControl(AOwner) {
  auto* b = new QRadioButton;
  // Grouping by parent is done here, so code can also uncheck a button.
  b->setAutoExclusive(false);
  SetWidget(b);
  QObject::connect(b, &QRadioButton::clicked, [this](bool) {
    // A click on a checked button leaves it checked.
    if (checked_) {
      // With auto-exclusive off, Qt has already unchecked the button by the time clicked()
      // arrives, so the widget is set back to checked_. No Click follows, because nothing changed.
      ShowChecked();
      return;
    }
    SetChecked(true);
  });
  SetTabStop(true);
  SetBounds(0, 0, 113, 17);
}

// Copies checked_ to the widget without signals; checked_ is the value that counts.
void TRadioButton::ShowChecked() {
  if (auto* b = static_cast<QRadioButton*>(widget_)) {
    const QSignalBlocker block(b);
    b->setChecked(checked_);
  }
}

// Checking one button unchecks the other radio buttons directly under the same parent. If A is
// checked and B is clicked, B is marked, A is unchecked through this same method, and then B alone
// runs Click. A button without a parent belongs to no group.
void TRadioButton::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  ShowChecked();
  // Unchecking ends here, so it runs no Click and does not go through the siblings, which keeps
  // the calls below from recursing further. It can leave a group with no button checked.
  if (!v) return;
  if (TWinControl* parent = GetParent())
    for (TControl* c : parent->Controls())
      if (auto* other = dynamic_cast<TRadioButton*>(c); other && other != this)
        other->SetChecked(false);
  // Comes after the loop, so a handler sees the group in its final state.
  if (!Loading()) Click();
}

void TRadioButton::TextChanged() {
  TWinControl::TextChanged();
  if (auto* b = static_cast<QRadioButton*>(widget_)) b->setText(ToQ(GetText()));
}

bool TRadioButton::ReadProperty(const std::string& name, const ResourceValue& v,
                                ResourceReader& r) {
  if (name == "Checked")
    Checked = r.Boolean(v);
  else if (name == "Alignment")
    r.Enum<TAlignment>(v, kAlignmentNames);
  else
    return TWinControl::ReadProperty(name, v, r);
  return true;
}

// --- TMemo -------------------------------------------------------------------------

namespace {
// The memo's lines, read from and written to its widget.
class MemoStrings : public TStrings {
 public:
  // Holds no lines of its own, only a pointer back to the memo that owns it. Each call splits the
  // memo's whole text, so a loop over GetCount and Get costs a split per call.
  explicit MemoStrings(TMemo* memo) : memo_(memo) {}
  int GetCount() const override { return static_cast<int>(Lines().size()); }
  AnsiString Get(int index) const override {
    const auto lines = Lines();
    CheckIndex(index, static_cast<int>(lines.size()));
    return lines[static_cast<size_t>(index)];
  }
  // Like Insert and Delete, this edits a copy of all lines and writes it back as one text change.
  // CheckIndex throws before Store, so a bad index leaves the memo untouched.
  void Put(int index, const AnsiString& s) override {
    auto lines = Lines();
    CheckIndex(index, static_cast<int>(lines.size()));
    lines[static_cast<size_t>(index)] = s;
    Store(lines);
  }
  void Insert(int index, const AnsiString& s) override {
    auto lines = Lines();
    CheckIndex(index, static_cast<int>(lines.size()) + 1);
    lines.insert(lines.begin() + index, s);
    Store(lines);
  }
  void Delete(int index) override {
    auto lines = Lines();
    CheckIndex(index, static_cast<int>(lines.size()));
    lines.erase(lines.begin() + index);
    Store(lines);
  }
  void Clear() override { memo_->SetPlainText(""); }
  // One Store means one text change, not one per line. The final break is lost on the way:
  // "a\r\nb\r\n" is stored as "a\nb".
  void SetText(const AnsiString& text) override { Store(SplitLines(text)); }

 private:
  std::vector<std::string> Lines() const { return SplitLines(memo_->PlainText()); }
  void Store(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
      // Breaks go between lines only, so the memo shows no extra empty line at the end.
      if (i) text += '\n';
      text += lines[i];
    }
    memo_->SetPlainText(text);
  }
  TMemo* memo_;
};

// Expects bare '\n' breaks. A text that already has "\r\n" would come out with "\r\r\n", so mixed
// input must pass through ToWidgetBreaks first.
std::string ToWindowsBreaks(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n')
      out += "\r\n";
    else
      out += c;
  }
  return out;
}

// Turns "\r\n" and a lone '\r' into '\n' and keeps a '\n' that stands alone: "a\r\nb\rc" becomes
// "a\nb\nc".
std::string ToWidgetBreaks(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out += '\n';
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}
}  // namespace

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner), Lines(new MemoStrings(this)) {
  auto* e = new QTextEdit;
  // Pasted text then arrives as plain text, without formatting that the control's string could not
  // hold.
  e->setAcceptRichText(false);
  // Tab moves to the next control and is not typed into the text.
  e->setTabChangesFocus(true);
  e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  e->setLineWrapMode(QTextEdit::WidgetWidth);
  SetWidget(e);
  // In a QTextEdit the mouse events go to the viewport, not to the outer widget, so both have to
  // be watched.
  WatchWidget(e->viewport());
  // The signal comes for typing and for changes by code alike; WidgetTextChanged tells them apart
  // by the flags.
  QObject::connect(e, &QTextEdit::textChanged, [this] { WidgetTextChanged(); });
  SetTabStop(true);
  SetColor(clWindow);
  SetParentColor(false);
  SetBounds(0, 0, 185, 89);
}

// The memo owns Lines, while Lines only points back to the memo.
TMemo::~TMemo() { delete Lines; }

QTextEdit* TMemo::Edit() const { return static_cast<QTextEdit*>(widget_); }

std::string TMemo::PlainText() const { return ToWidgetBreaks(GetText()); }

// Takes text with '\n' breaks. The control itself keeps "\r\n", which is the form GetText returns.
void TMemo::SetPlainText(const std::string& text) { TControl::SetText(ToWindowsBreaks(text)); }

// Input may mix all three kinds of break. Going through '\n' first makes them uniform: "a\rb\r\nc"
// becomes "a\r\nb\r\nc".
void TMemo::SetText(const AnsiString& v) { TControl::SetText(ToWindowsBreaks(ToWidgetBreaks(v))); }

// Brings a changed control text to the widget. A visible widget is written at once and its
// textChanged signal leads to OnChange; for a hidden one the writing is put off and OnChange fires
// here, since no signal will come.
void TMemo::TextChanged() {
  TWinControl::TextChanged();
  if (setting_text_) return;  // the widget already holds it
  QTextEdit* e = Edit();
  if (!e) return;
  if (!e->isVisible()) {
    // Nobody sees a hidden widget: it takes the text when it is shown.
    widget_stale_ = true;
    if (!Loading()) FireEvent(OnChange, this);
    return;
  }
  ShowTextInWidget(true);
}

// Writes the control's text into the widget. With notify false, OnChange stays silent because the
// change was announced when the text was set.
void TMemo::ShowTextInWidget(bool notify) {
  QTextEdit* e = Edit();
  if (!e) return;
  // Cleared before the widget changes, so a handler that asks for the selection during the update
  // does not start another one through CatchUpWidget.
  widget_stale_ = false;
  // The text as the widget holds it, in a buffer kept from call to call.
  const AnsiString& text = TextRef();
  widget_text_.resize(0);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      widget_text_.append(QLatin1Char('\n'));
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (static_cast<unsigned char>(c) < 0x80) {
      widget_text_.append(QLatin1Char(c));
    } else {
      // The first byte outside ASCII ends the byte-by-byte copy. The whole text is converted as
      // UTF-8 from its start and replaces what was collected so far.
      widget_text_ = ToQ(ToWidgetBreaks(text));
      break;
    }
  }
  const bool wasNotifying = notifying_;
  // Both flags must be set before the edit, as textChanged is delivered while it runs and
  // WidgetTextChanged reads them.
  notifying_ = notify;
  setting_text_ = true;
  // setPlainText is needed when the old or the new text has several lines. It drops the block
  // formats, hence ApplyAlignment after it.
  if (widget_text_.contains(QLatin1Char('\n')) || e->document()->blockCount() != 1) {
    e->setPlainText(widget_text_);  // runs WidgetTextChanged, which fires OnChange
    ApplyAlignment();
  } else {
    // One line replaces one line: the block and its alignment stay, and
    // nothing is kept for undoing it.
    e->document()->setUndoRedoEnabled(false);
    if (!whole_text_ || whole_text_->document() != e->document())
      whole_text_ = std::make_unique<QTextCursor>(e->document());
    // As one edit: the cursor then does not lay the line out to remember
    // its horizontal place after each step.
    whole_text_->beginEditBlock();
    whole_text_->select(QTextCursor::Document);
    whole_text_->insertText(widget_text_);
    whole_text_->endEditBlock();
    // Turned back on only for a memo the user can edit; a read-only one has nothing to undo.
    if (!e->isReadOnly()) e->document()->setUndoRedoEnabled(true);
  }
  // Reset only after the edit has ended, or the signal would be taken for typing.
  setting_text_ = false;
  notifying_ = wasNotifying;
}

// Needed before the caret or selection is used: until then the widget may still hold an older
// text, and positions would refer to that.
void TMemo::CatchUpWidget() {
  if (widget_stale_) ShowTextInWidget(false);
}

// Three cases meet here. Typing copies the widget's text to the control and fires OnChange; a
// visible change by code only fires it; a late update of a hidden widget does neither.
void TMemo::WidgetTextChanged() {
  QTextEdit* e = Edit();
  if (!e) return;
  if (!setting_text_) {
    // Typed by the user: keep the control's text in step.
    setting_text_ = true;
    // setting_text_ is on around this call so that TextChanged does not write the same text back
    // into the widget, which would disturb the caret.
    TControl::SetText(ToWindowsBreaks(e->toPlainText().toStdString()));
    setting_text_ = false;
  } else if (!notifying_) {
    return;  // a hidden widget catching up with a text already announced
  }
  if (!Loading()) FireEvent(OnChange, this);
}

void TMemo::SetReadOnly(bool v) {
  read_only_ = v;
  if (QTextEdit* e = Edit()) e->setReadOnly(v);
}

// Bars are shown permanently or not at all, never as needed: ssVertical gives a vertical bar even
// for a short text.
void TMemo::SetScrollBars(TScrollStyle v) {
  scroll_bars_ = v;
  if (QTextEdit* e = Edit()) {
    const bool h = v == ssHorizontal || v == ssBoth;
    const bool vert = v == ssVertical || v == ssBoth;
    e->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    e->setVerticalScrollBarPolicy(vert ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  }
}

void TMemo::SetWordWrap(bool v) {
  word_wrap_ = v;
  if (QTextEdit* e = Edit()) e->setLineWrapMode(v ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void TMemo::SetAlignment(TAlignment v) {
  alignment_ = v;
  ApplyAlignment();
}

// Sets the default for new blocks and merges the alignment into existing ones, keeping the rest of
// their format. The widget's signals are blocked meanwhile: a format change also emits
// textChanged, which would fire OnChange or be taken for typing, and could then copy a stale
// widget text over the control's.
void TMemo::ApplyAlignment() {
  QTextEdit* e = Edit();
  if (!e) return;
  const Qt::Alignment a = alignment_ == taCenter         ? Qt::AlignHCenter
                          : alignment_ == taRightJustify ? Qt::AlignRight
                                                         : Qt::AlignLeft;
  QTextOption option = e->document()->defaultTextOption();
  option.setAlignment(a);
  e->document()->setDefaultTextOption(option);
  // Blocks that exist already keep their own format; align them too.
  const QSignalBlocker block(e);
  QTextCursor cursor(e->document());
  cursor.select(QTextCursor::Document);
  QTextBlockFormat format;
  format.setAlignment(a);
  cursor.mergeBlockFormat(format);
}

void TMemo::SetBorderStyle(TFormBorderStyle v) {
  border_style_ = v;
  if (QTextEdit* e = Edit()) e->setFrameShape(v == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

// Returns the offset in the control's text, where a break is "\r\n", while Qt counts it as one
// character. In "ab\ncd" a caret before the 'd' is at widget position 4, and one break before it
// makes 5.
int TMemo::GetSelStart() const {
  // Catching up changes only what the widget shows, not the memo's text, so a const getter may do
  // it.
  const_cast<TMemo*>(this)->CatchUpWidget();
  QTextEdit* e = Edit();
  if (!e) return 0;
  const int pos = e->textCursor().selectionStart();
  // Each line break before the caret counts two characters.
  const QString before = e->toPlainText().left(pos);
  return pos + static_cast<int>(before.count('\n'));
}

namespace {
// A character offset with two-character line breaks as a widget position.
int WidgetPosition(const QString& text, int offset) {
  int pos = 0;
  int counted = 0;
  while (pos < text.size() && counted < offset) {
    counted += text[pos] == '\n' ? 2 : 1;
    ++pos;
  }
  return pos;
}
}  // namespace

void TMemo::SetSelStart(int v) {
  CatchUpWidget();
  QTextEdit* e = Edit();
  if (!e) return;
  QTextCursor c = e->textCursor();
  // Setting the position without KeepAnchor also drops the selection.
  c.setPosition(WidgetPosition(e->toPlainText(), std::max(0, v)));
  e->setTextCursor(c);
}

int TMemo::GetSelLength() const {
  const_cast<TMemo*>(this)->CatchUpWidget();
  QTextEdit* e = Edit();
  if (!e) return 0;
  const QTextCursor c = e->textCursor();
  const QString selected =
      e->toPlainText().mid(c.selectionStart(), c.selectionEnd() - c.selectionStart());
  // Breaks inside the selection count twice, in line with GetSelStart: "b\nc" has length 4.
  return static_cast<int>(selected.size() + selected.count('\n'));
}

// Extends the selection from its present start, so SelStart has to be set first. In "ab\ncd" with
// start 1, a length of 3 leads to offset 4 and position 3, which selects "b" and the break. A
// negative length counts as 0.
void TMemo::SetSelLength(int v) {
  CatchUpWidget();
  QTextEdit* e = Edit();
  if (!e) return;
  const QString text = e->toPlainText();
  QTextCursor c = e->textCursor();
  const int start = c.selectionStart();
  // The start is turned into a control offset before the length is added, because the length
  // counts breaks as two characters.
  const int startOffset = start + static_cast<int>(text.left(start).count('\n'));
  c.setPosition(start);
  c.setPosition(WidgetPosition(text, startOffset + std::max(0, v)), QTextCursor::KeepAnchor);
  e->setTextCursor(c);
}

// A Show event is the moment to write a text put off while the widget was hidden. The check on
// widget_ leaves out the viewport, which is watched too.
bool TMemo::WidgetEvent(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched == widget_ && widget_stale_) ShowTextInWidget(false);
  // Without WantReturns, Enter runs the key events but inserts no line break.
  if (!want_returns_ && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      TWinControl::WidgetEvent(watched, event);
      // The answer of the base class is dropped: true ends the event here, so QTextEdit does not
      // see the key.
      return true;
    }
  }
  return TWinControl::WidgetEvent(watched, event);
}

bool TMemo::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "Lines.Strings") {
    std::string text;
    const auto lines = r.Strings(v);
    // Joined with '\n' between the lines, which is the form SetPlainText expects.
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    SetPlainText(text);
  } else if (name == "ReadOnly")
    ReadOnly = r.Boolean(v);
  else if (name == "ScrollBars")
    ScrollBars = r.Enum<TScrollStyle>(v, {{"ssNone", ssNone},
                                          {"ssHorizontal", ssHorizontal},
                                          {"ssVertical", ssVertical},
                                          {"ssBoth", ssBoth}});
  else if (name == "WordWrap")
    WordWrap = r.Boolean(v);
  else if (name == "Alignment")
    Alignment = r.Enum<TAlignment>(v, kAlignmentNames);
  else if (name == "BorderStyle")
    BorderStyle = r.Enum<TFormBorderStyle>(v, kBorderNames);
  else if (name == "WantReturns")
    WantReturns = r.Boolean(v);
  else if (name == "OnChange")
    OnChange = r.Handler<TNotifyEvent>(v);
  else
    return TWinControl::ReadProperty(name, v, r);
  return true;
}

// --- TListBox -----------------------------------------------------------------------

namespace {
// Keeps its lines as the items of the list widget. Without a widget the count is 0, so CheckIndex
// throws before Get, Put or Delete would reach a null pointer.
class ListBoxStrings : public TStrings {
 public:
  explicit ListBoxStrings(TListBox* box) : box_(box) {}
  int GetCount() const override { return List() ? List()->count() : 0; }
  AnsiString Get(int index) const override {
    CheckIndex(index, GetCount());
    return List()->item(index)->text().toStdString();
  }
  void Put(int index, const AnsiString& s) override {
    CheckIndex(index, GetCount());
    List()->item(index)->setText(ToQ(s));
  }
  void Insert(int index, const AnsiString& s) override {
    CheckIndex(index, GetCount() + 1);
    if (List()) List()->insertItem(index, ToQ(s));
  }
  void Delete(int index) override {
    CheckIndex(index, GetCount());
    // takeItem removes the item from the list and gives up its ownership, so it has to be deleted
    // here.
    delete List()->takeItem(index);
  }
  void Clear() override {
    if (List()) List()->clear();
  }

 private:
  QListWidget* List() const { return box_->List(); }
  TListBox* box_;
};
}  // namespace

TListBox::TListBox(TComponent* AOwner) : TWinControl(AOwner), Items(new ListBoxStrings(this)) {
  auto* l = new QListWidget;
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  l->setUniformItemSizes(true);
  SetWidget(l);
  // As with the memo, mouse events arrive at the viewport.
  WatchWidget(l->viewport());
  // The user's choice of a line clicks the box; a choice made by code does not.
  QObject::connect(l, &QListWidget::currentRowChanged, [this](int) {
    if (!setting_index_ && !Loading()) Click();
  });
  SetTabStop(true);
  SetColor(clWindow);
  SetParentColor(false);
  SetBounds(0, 0, 121, 97);
}

TListBox::~TListBox() { delete Items; }

QListWidget* TListBox::List() const { return static_cast<QListWidget*>(widget_); }

int TListBox::GetItemIndex() const { return List() ? List()->currentRow() : -1; }

// An index out of range clears the selection: with 3 items, 3 and -2 both act as -1. The flag is
// on around the change because currentRowChanged runs inside setCurrentRow and would otherwise
// call Click.
void TListBox::SetItemIndex(int v) {
  QListWidget* l = List();
  if (!l) return;
  if (v < -1 || v >= l->count()) v = -1;
  setting_index_ = true;
  l->setCurrentRow(v);
  if (v < 0) l->clearSelection();
  setting_index_ = false;
}

// Finds the row under a point just inside the viewport's top left corner. An empty list, or no row
// at that point, gives 0.
int TListBox::GetTopIndex() const {
  QListWidget* l = List();
  if (!l || l->count() == 0) return 0;
  const QModelIndex top = l->indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

// An index out of range is ignored and not limited to the nearest row.
void TListBox::SetTopIndex(int v) {
  QListWidget* l = List();
  if (!l || v < 0 || v >= l->count()) return;
  l->scrollToItem(l->item(v), QAbstractItemView::PositionAtTop);
}

bool TListBox::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "Items.Strings") {
    // Lines are appended to those already present. They must come before ItemIndex, which would
    // become -1 while the list is still empty.
    for (const auto& s : r.Strings(v)) Items->Add(s);
  } else if (name == "ItemHeight") {
    r.Integer(v);  // rows take the font's height
  } else if (name == "ItemIndex") {
    ItemIndex = r.Int(v);
  } else {
    return TWinControl::ReadProperty(name, v, r);
  }
  return true;
}

// --- TScrollBar ------------------------------------------------------------------------

TScrollBar::TScrollBar(TComponent* AOwner) : TRangeControl(AOwner, 100) {
  auto* s = new QScrollBar(Qt::Horizontal);
  SetWidget(s);
  QObject::connect(s, &QScrollBar::valueChanged, [this](int value) { UserMoved(value); });
  SyncWidget();
  SetParentColor(false);
  SetColor(clBtnFace);
  SetBounds(0, 0, 121, 16);
}

// Copies the whole state to the widget with its signals blocked, so that only a move made in the
// widget reaches UserMoved.
void TScrollBar::SyncWidget() {
  auto* s = static_cast<QScrollBar*>(widget_);
  if (!s) return;
  const QSignalBlocker block(s);
  s->setOrientation(kind_ == sbHorizontal ? Qt::Horizontal : Qt::Vertical);
  // The range goes first, because Qt limits a value to the range in force when it is set.
  s->setRange(GetMin(), GetMax());
  s->setValue(GetPosition());
  s->setSingleStep(small_change_);
  s->setPageStep(large_change_);
}

void TScrollBar::SetKind(TScrollBarKind v) {
  if (v == kind_) return;
  kind_ = v;
  // Width and height change places: a bar of 121 by 16 becomes 16 by 121. While loading, the
  // bounds are left as they are.
  SyncWidget();
  // A new kind turns the bar on its side, as the classic library does.
  if (!Loading()) SetBounds(GetLeft(), GetTop(), GetHeight(), GetWidth());
}

void TScrollBar::SetSmallChange(int v) {
  // A step of at least 1 keeps the arrows from doing nothing.
  small_change_ = std::max(1, v);
  SyncWidget();
}

void TScrollBar::SetLargeChange(int v) {
  large_change_ = std::max(1, v);
  SyncWidget();
}

bool TScrollBar::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "Kind")
    Kind = r.Enum<TScrollBarKind>(v, {{"sbHorizontal", sbHorizontal}, {"sbVertical", sbVertical}});
  else if (name == "SmallChange")
    SmallChange = r.Int(v);
  else if (name == "LargeChange")
    LargeChange = r.Int(v);
  else if (name == "PageSize")
    r.Integer(v);  // the thumb keeps its own size
  else
    return TRangeControl::ReadProperty(name, v, r);
  return true;
}

// --- Bevels, panels and group boxes ------------------------------------------------------

TRect DrawBevel(TCanvas* canvas, TRect r, TBevelCut cut, int width) {
  if (cut == bvNone) return r;
  const TColor light = ColorToRGB(clBtnHighlight), dark = ColorToRGB(clBtnShadow);
  for (int i = 0; i < width && r.Width() > 1 && r.Height() > 1; ++i) {
    if (cut != bvSpace) {
      // Light from the top left makes the surface look raised; swapping the two colours makes it
      // look sunken.
      const TColor topLeft = cut == bvRaised ? light : dark;
      const TColor bottomRight = cut == bvRaised ? dark : light;
      canvas->Pen->Mode = pmCopy;
      canvas->Pen->Style = psSolid;
      canvas->Pen->Width = 1;
      canvas->Pen->Color = topLeft;
      canvas->MoveTo(r.Left, r.Bottom - 1);
      canvas->LineTo(r.Left, r.Top);
      canvas->LineTo(r.Right - 1, r.Top);
      canvas->Pen->Color = bottomRight;
      canvas->MoveTo(r.Right - 1, r.Top);
      canvas->LineTo(r.Right - 1, r.Bottom - 1);
      // The line runs to Left - 1 so that the bottom edge covers the left column even when a line
      // leaves out its last pixel.
      canvas->LineTo(r.Left - 1, r.Bottom - 1);
    }
    r = TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
  }
  return r;
}

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) {
  CreateSurfaceWidget();
  SetBounds(0, 0, 185, 41);
}

// Works from the outside in, each step shrinking r for the next. With no border, bevels of width 1
// and a border width of 2, a client area of (0,0,185,41) becomes (1,1,184,40), then (3,3,182,38),
// before the inner bevel and the caption.
void TPanel::PaintWindow(TCanvas* canvas) {
  TRect r = GetClientRect();
  if (border_style_ == bsSingle) {
    canvas->Brush->Color = ColorToRGB(clWindowFrame);
    canvas->FrameRect(r);
    r = TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
  }
  r = DrawBevel(canvas, r, bevel_outer_, bevel_width_);
  r = TRect(r.Left + border_width_, r.Top + border_width_, r.Right - border_width_,
            r.Bottom - border_width_);
  r = DrawBevel(canvas, r, bevel_inner_, bevel_width_);
  const AnsiString caption = GetText();
  if (caption.empty()) return;
  canvas->Font->Assign(Font);
  // The text is drawn without a filled background. The brush is set back to solid afterwards for
  // later drawing on this canvas.
  canvas->Brush->Style = bsClear;
  const int tw = canvas->TextWidth(caption), th = canvas->TextHeight(caption);
  // Centring halves the free width: with r.Left 3, a width of 179 and a text of 59, x is 63.
  const int x = alignment_ == taCenter         ? r.Left + (r.Width() - tw) / 2
                : alignment_ == taRightJustify ? r.Right - tw
                                               : r.Left;
  canvas->TextRect(r, x, r.Top + (r.Height() - th) / 2, caption);
  canvas->Brush->Style = bsSolid;
}

void TPanel::SetBevelInner(TBevelCut v) {
  bevel_inner_ = v;
  Invalidate();
}
void TPanel::SetBevelOuter(TBevelCut v) {
  bevel_outer_ = v;
  Invalidate();
}
void TPanel::SetBevelWidth(int v) {
  // At least 1; a panel without a bevel uses bvNone instead.
  bevel_width_ = std::max(1, v);
  Invalidate();
}
void TPanel::SetBorderWidth(int v) {
  // A negative width would make the inner rectangle larger than the outer one.
  border_width_ = std::max(0, v);
  Invalidate();
}
void TPanel::SetBorderStyle(TFormBorderStyle v) {
  border_style_ = v;
  Invalidate();
}
void TPanel::SetAlignment(TAlignment v) {
  alignment_ = v;
  Invalidate();
}
void TPanel::TextChanged() {
  TWinControl::TextChanged();
  Invalidate();
}

bool TPanel::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "BevelInner")
    BevelInner = r.Enum<TBevelCut>(v, kBevelNames);
  else if (name == "BevelOuter")
    BevelOuter = r.Enum<TBevelCut>(v, kBevelNames);
  else if (name == "BevelWidth")
    BevelWidth = r.Int(v);
  else if (name == "BorderWidth")
    BorderWidth = r.Int(v);
  else if (name == "BorderStyle")
    BorderStyle = r.Enum<TFormBorderStyle>(v, kBorderNames);
  else if (name == "Alignment")
    Alignment = r.Enum<TAlignment>(v, kAlignmentNames);
  else
    return TWinControl::ReadProperty(name, v, r);
  return true;
}

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner) {
  CreateSurfaceWidget();
  SetBounds(0, 0, 185, 105);
}

void TGroupBox::PaintWindow(TCanvas* canvas) {
  canvas->Font->Assign(Font);
  const AnsiString caption = GetText();
  // An empty caption is measured as "0", so the frame starts at the same height with or without
  // text.
  const int th = canvas->TextHeight(caption.empty() ? AnsiString("0") : caption);
  // An etched frame from the middle of the caption line down.
  const int top = th / 2;
  // With a text height of 13 the frame begins at y 6, so its top line runs behind the middle of
  // the caption.
  const TRect outer(0, top, GetClientWidth(), GetClientHeight());
  canvas->Brush->Color = ColorToRGB(clBtnShadow);
  canvas->FrameRect(outer);
  canvas->Brush->Color = ColorToRGB(clBtnHighlight);
  canvas->FrameRect(TRect(outer.Left + 1, outer.Top + 1, outer.Right, outer.Bottom));
  canvas->Brush->Color = ColorToRGB(clBtnShadow);
  // Drawn last, one pixel up and to the left of the light frame, so the dark lines lie on top and
  // the light ones show beside them as the groove's lit edge.
  canvas->FrameRect(TRect(outer.Left, outer.Top, outer.Right - 1, outer.Bottom - 1));
  if (caption.empty()) return;
  canvas->Brush->Style = bsSolid;
  // The caption is filled with the control's own colour, which interrupts the frame line behind
  // the text.
  canvas->Brush->Color = ColorToRGB(GetColor());
  canvas->TextOut(8, 0, caption);
}

// The caption is painted by PaintWindow, not by a Qt widget, so a new text needs a repaint.
void TGroupBox::TextChanged() {
  TWinControl::TextChanged();
  Invalidate();
}
