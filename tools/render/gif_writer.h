#pragma once

#include <gif_lib.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "render/gif_palette.h"

namespace zelva::render {

// Writes an animated GIF that loops forever, frame by frame, into memory.
// Each frame after the first stores only the rectangle that changed since
// the frame before, so long drawings stay small. Throws zelva::Exception.
class GifWriter {
 public:
  GifWriter(int width, int height, const GifPalette& palette);
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // `pixels`: width * height words 0xFFRRGGBB, top row first; shown for
  // `delayCentiseconds` hundredths of a second.
  void AddFrame(const std::uint32_t* pixels, int delayCentiseconds);
  std::vector<std::uint8_t> Finish();

 private:
  struct Box {
    int left, top, right, bottom;  // right and bottom outside
  };
  Box ChangedBox(const std::uint32_t* pixels) const;
  void PutDelay(int delayCentiseconds, bool keepsUnchanged);
  void PutRows(const std::uint32_t* pixels, const Box& box);
  void KeepAsPrevious(const std::uint32_t* pixels, const Box& box);
  void Check(int result) const;

  int width_;
  int height_;
  const GifPalette& palette_;
  std::vector<std::uint8_t> bytes_;
  GifFileType* gif_ = nullptr;
  std::vector<std::uint32_t> previous_;
  std::vector<GifPixelType> row_;
};

}  // namespace zelva::render
