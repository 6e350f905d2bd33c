/*
 * Swaps a window's bitmap with the one shown before, and tells by a flag and a pixel stamp whether
 * the bitmap coming back is unchanged.
 */
#include "displays/PicturePair.h"

#include <utility>

bool PicturePair::Next(std::unique_ptr<TBitmap>& image) {
  if (!shown_) shown_ = std::make_unique<TBitmap>();
  if (shown_->Width != image->Width || shown_->Height != image->Height)
    shown_->SetSize(image->Width, image->Height);
  std::swap(image, shown_);
  // Flips with the swap, so held_[side_] describes the bitmap now in image.
  side_ ^= 1;
  const Held& held = held_[side_];
  return held.kept && image->PixelsStamp() == held.stamp;
}

void PicturePair::Drawn(const TBitmap& image, bool keep) {
  held_[side_] = Held{keep, image.PixelsStamp()};
}

void PicturePair::Forget() { held_[0].kept = held_[1].kept = false; }
