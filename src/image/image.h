#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zelva::image {

// A picture of any size as row-major pixel words 0xFFRRGGBB, top row first:
// the layout of the drawing surface (and of QImage::Format_RGB32). What the
// codecs read and write, what pictures are compared as.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  // `width` x `height` pixels, every one `word`.
  static Image Filled(int width, int height, std::uint32_t word) {
    return {width, height, std::vector<std::uint32_t>(Area(width, height), word)};
  }
  // A copy of `width` x `height` pixel words laid out as above.
  static Image OfWords(const std::uint32_t* words, int width, int height) {
    return {width, height, std::vector<std::uint32_t>(words, words + Area(width, height))};
  }

  std::uint32_t Get(int x, int y) const { return pixels[Offset(x, y)]; }
  void Set(int x, int y, std::uint32_t word) { pixels[Offset(x, y)] = word; }
  std::uint32_t* Row(int y) { return pixels.data() + Offset(0, y); }
  const std::uint32_t* Row(int y) const { return pixels.data() + Offset(0, y); }
  std::size_t Offset(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  }

 private:
  static std::size_t Area(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  }
};

}  // namespace zelva::image
