// A display's two pictures: the one shown and the one before it. Each new
// picture is drawn into the image of the one before, which the window holds
// no more, so the shown pixels are never copied to make room for it; and
// when that image still holds the picture it was given, the new picture may
// change only what differs from it.
#pragma once

#include <memory>

#include "platform/vcl/Graphics.h"

class PicturePair {
 public:
  // Makes `image` the image to draw the next picture on, of the shown one's
  // size; the picture shown so far becomes Shown(). Returns whether that
  // image still holds the picture it was given: Drawn was called after it
  // was drawn, nothing wrote to it since and Forget was not called.
  bool Next(std::unique_ptr<TBitmap>& image);
  // After a picture was drawn into `image`; `keep`: it may be changed in
  // place the next time.
  void Drawn(const TBitmap& image, bool keep = true);
  // Neither picture may be changed in place any more.
  void Forget();
  // The picture shown before the one being drawn.
  TBitmap* Shown() const { return shown_.get(); }
  // Which of the two images the one being drawn is (0 or 1), for what a
  // display keeps about each picture.
  int Side() const { return side_; }

 private:
  std::unique_ptr<TBitmap> shown_;
  struct Held {
    bool kept = false;
    TBitmap::Stamp stamp;
  };
  Held held_[2];
  int side_ = 0;
};
