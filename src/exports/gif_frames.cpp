/*
 * Makes each GIF frame from a whole picture by encoding just the box that differs from the picture
 * before. The maker keeps a copy of the last picture, so pictures must come in the order they are
 * shown. Each call finds the box, turns its pixels into palette indices and only then brings the
 * copy up to date.
 */
#include "exports/gif_frames.h"

#include <algorithm>
#include <cstring>

namespace zelva::exports {

GifFrameMaker::GifFrameMaker(int width, int height, const GifPalette& palette)
    : width_(width), height_(height), palette_(palette) {}

GifFrame GifFrameMaker::Next(const std::uint32_t* pixels, int delayCentiseconds) {
  const Box box = ChangedBox(pixels);
  // The first frame has nothing beneath it to show through, and a palette may have no transparent
  // index; in both cases every pixel of the box gets its colour.
  const bool keepsUnchanged = !previous_.empty() && palette_.TransparentIndex().has_value();
  GifFrame frame{box.left,
                 box.top,
                 box.right - box.left,
                 box.bottom - box.top,
                 delayCentiseconds,
                 keepsUnchanged ? palette_.TransparentIndex() : std::nullopt,
                 {}};
  const std::size_t count = std::size_t(frame.width);
  frame.indices.resize(count * std::size_t(frame.height));
  std::uint8_t* out = frame.indices.data();
  for (int y = box.top; y < box.bottom; ++y, out += count) {
    const std::size_t start = std::size_t(y) * std::size_t(width_) + std::size_t(box.left);
    const std::uint32_t* from = pixels + start;
    if (!keepsUnchanged) {
      for (std::size_t x = 0; x < count; ++x) out[x] = palette_.IndexOf(from[x]);
    } else {
      const std::uint32_t* before = previous_.data() + start;
      const std::uint8_t transparent = *frame.transparent;
      for (std::size_t x = 0; x < count; ++x) {
        // An unchanged pixel inside the box lets the earlier frame show through.
        out[x] = from[x] == before[x] ? transparent : palette_.IndexOf(from[x]);
      }
    }
  }
  // Must follow the loop above, which still compares against the old picture.
  KeepAsPrevious(pixels, box);
  return frame;
}

// Outside the box nothing changed, so only the box is copied.
void GifFrameMaker::KeepAsPrevious(const std::uint32_t* pixels, const Box& box) {
  if (previous_.empty()) {
    previous_.assign(pixels, pixels + std::size_t(width_) * std::size_t(height_));
    return;
  }
  const std::size_t count = std::size_t(box.right - box.left);
  for (int y = box.top; y < box.bottom; ++y) {
    const std::size_t start = std::size_t(y) * std::size_t(width_) + std::size_t(box.left);
    std::copy_n(pixels + start, count, previous_.begin() + std::ptrdiff_t(start));
  }
}

// The smallest box holding every pixel that changed; the whole picture for
// the first frame, and one pixel when nothing changed.
GifFrameMaker::Box GifFrameMaker::ChangedBox(const std::uint32_t* pixels) const {
  if (previous_.empty()) return {0, 0, width_, height_};
  // Starts inside out, so the first changed row sets every edge through min and max.
  Box box{width_, height_, 0, 0};
  const std::size_t rowBytes = std::size_t(width_) * sizeof(std::uint32_t);
  for (int y = 0; y < height_; ++y) {
    const std::uint32_t* now = pixels + std::size_t(y) * std::size_t(width_);
    const std::uint32_t* before = previous_.data() + (now - pixels);
    // Besides saving time, this ensures that a row reaching the two scans has a differing pixel,
    // which is what stops them.
    if (std::memcmp(now, before, rowBytes) == 0) continue;
    int left = 0, right = width_;
    while (now[left] == before[left]) ++left;
    while (now[right - 1] == before[right - 1]) --right;
    // Right and bottom are exclusive. Changes at columns 3 and 6 of row 2 and column 5 of row 4
    // give left 3, top 2, right 7, bottom 5: a 4 by 3 frame.
    box = {std::min(box.left, left), std::min(box.top, y), std::max(box.right, right), y + 1};
  }
  // A changed row makes right at least 1, so 0 means no row differed; the one pixel keeps the
  // frame, and with it its delay.
  if (box.right == 0) return {0, 0, 1, 1};
  return box;
}

}  // namespace zelva::exports
