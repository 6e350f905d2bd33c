// The graphic controls: shapes, labels, paint boxes and images. They have no
// window; they paint on their parent's surface (see Controls.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Controls.h"

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TGraphicControl {
  // Declared first: Brush and Pen below point at them.
  std::unique_ptr<TBrush> brush_;
  std::unique_ptr<TPen> pen_;

 public:
  explicit TShape(TComponent* AOwner);
  TShapeType GetShape() const { return shape_; }
  void SetShape(TShapeType v);
  Property<&TShape::GetShape, &TShape::SetShape> Shape{this};
  TBrush* const Brush;
  TPen* const Pen;

  void Paint() override;
  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;

 private:
  TShapeType shape_ = stRectangle;
};

enum TTextLayout { tlTop, tlCenter, tlBottom };

// A caption. AutoSize (default true) sizes it to its text; a transparent label
// draws only the text, an opaque one fills its rectangle with Color first.
class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* AOwner);
  bool GetAutoSize() const { return auto_size_; }
  void SetAutoSize(bool v);
  TAlignment GetAlignment() const { return alignment_; }
  void SetAlignment(TAlignment v);
  bool GetTransparent() const { return transparent_; }
  void SetTransparent(bool v);
  bool GetWordWrap() const { return word_wrap_; }
  void SetWordWrap(bool v);
  TTextLayout GetLayout() const { return layout_; }
  void SetLayout(TTextLayout v);

  Property<&TLabel::GetAutoSize, &TLabel::SetAutoSize> AutoSize{this};
  Property<&TLabel::GetAlignment, &TLabel::SetAlignment> Alignment{this};
  Property<&TLabel::GetTransparent, &TLabel::SetTransparent> Transparent{this};
  Property<&TLabel::GetWordWrap, &TLabel::SetWordWrap> WordWrap{this};
  Property<&TLabel::GetLayout, &TLabel::SetLayout> Layout{this};

  void Paint() override;
  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;
  void Loaded() override;

 protected:
  void TextChanged() override;
  void FontChanged() override;

 private:
  void AdjustBounds();
  bool auto_size_ = true;
  TAlignment alignment_ = taLeftJustify;
  bool transparent_ = false;
  bool word_wrap_ = false;
  TTextLayout layout_ = tlTop;
};

// A rectangle whose OnPaint draws on Canvas.
class TPaintBox : public TGraphicControl {
 public:
  explicit TPaintBox(TComponent* AOwner);
  TNotifyEvent OnPaint;
  void Paint() override;
  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;
};

// A picture holder; TImage's Picture->Bitmap.
class TPicture : public TPersistent {
 public:
  TPicture();
  ~TPicture() override;
  TBitmap* GetBitmap() const { return bitmap_.get(); }
  void SetBitmap(TBitmap* b);
  Property<&TPicture::GetBitmap, &TPicture::SetBitmap> Bitmap{this};
  int GetWidth() const;
  int GetHeight() const;
  ReadOnlyProperty<&TPicture::GetWidth> Width{this};
  ReadOnlyProperty<&TPicture::GetHeight> Height{this};
  void LoadFromFile(const AnsiString& FileName);
  void SaveToFile(const AnsiString& FileName);
  void Assign(TPersistent* Source) override;
  TNotifyEvent OnChange;

 private:
  std::unique_ptr<TBitmap> bitmap_;
};

// Shows a bitmap. Its Canvas draws on the bitmap (which grows to the image's
// size when empty) and the image repaints.
class TImage : public TGraphicControl {
  std::unique_ptr<TPicture> picture_;  // declared first: Picture points at it

 public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;
  TPicture* const Picture;
  TCanvas* GetImageCanvas();
  ReadOnlyProperty<&TImage::GetImageCanvas> Canvas{this};
  bool GetStretch() const { return stretch_; }
  void SetStretch(bool v);
  bool GetAutoSize() const { return auto_size_; }
  void SetAutoSize(bool v);
  bool GetCenter() const { return center_; }
  void SetCenter(bool v);
  Property<&TImage::GetStretch, &TImage::SetStretch> Stretch{this};
  Property<&TImage::GetAutoSize, &TImage::SetAutoSize> AutoSize{this};
  Property<&TImage::GetCenter, &TImage::SetCenter> Center{this};

  void Paint() override;
  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;

 private:
  void PictureChanged();
  bool stretch_ = false;
  bool auto_size_ = false;
  bool center_ = false;
};
