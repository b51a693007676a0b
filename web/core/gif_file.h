#pragma once

#include <cstdint>
#include <vector>

#include "exports/gif_frames.h"

namespace zelva::web {

// Writes the core's frames as an animated GIF that loops forever, packing
// them with LZW itself: the page has no giflib. The same frames as
// zelva-render's GIF, in a file of its own bytes.
class GifFile final : public exports::GifFrameSink {
 public:
  void Start(int width, int height, const exports::GifPalette& palette) override;
  void Put(const exports::GifFrame& frame) override;
  // The file, with its trailer.
  std::vector<std::uint8_t> Finish();

 private:
  void Byte(unsigned value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
  void Word(unsigned value);

  std::vector<std::uint8_t> bytes_;
  int codeSize_ = 2;  // the LZW's least code size: the palette's bits
};

// The LZW data of one frame's indices as a GIF holds them, without the
// least code size before it and the sub-blocks around it.
std::vector<std::uint8_t> PackLzw(const std::vector<std::uint8_t>& indices, int leastCodeSize);

}  // namespace zelva::web
