#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "exports/gif_palette.h"

namespace zelva::exports {

// One frame of an animated GIF as its encoder writes it: the box of the
// picture it covers (the whole picture first), its pixels as indices into
// the palette row by row from the top, and how long it is shown.
struct GifFrame {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int delayCentiseconds = 0;
  // The index of the pixels left as the frame before showed them; drawn over
  // the frame before, the others replace what it showed.
  std::optional<std::uint8_t> transparent;
  std::vector<std::uint8_t> indices;
};

// Where frames go: a GIF encoder, which packs them (LZW) and writes them.
class GifFrameSink {
 public:
  virtual ~GifFrameSink() = default;
  // Before the first frame: the picture's size and its one colour table.
  virtual void Start(int width, int height, const GifPalette& palette) = 0;
  virtual void Put(const GifFrame& frame) = 0;
};

// Turns whole pictures into frames: each after the first covers only the
// rectangle that changed since the picture before, so long drawings stay
// small, and within it the pixels that stayed are transparent where the
// palette has room for that index (long runs of one index, which LZW packs
// tightly).
class GifFrameMaker {
 public:
  GifFrameMaker(int width, int height, const GifPalette& palette);

  // `pixels`: width * height words 0xFFRRGGBB, top row first.
  GifFrame Next(const std::uint32_t* pixels, int delayCentiseconds);

 private:
  struct Box {
    int left, top, right, bottom;  // right and bottom outside
  };
  Box ChangedBox(const std::uint32_t* pixels) const;
  void KeepAsPrevious(const std::uint32_t* pixels, const Box& box);

  int width_;
  int height_;
  const GifPalette& palette_;
  std::vector<std::uint32_t> previous_;
};

}  // namespace zelva::exports
