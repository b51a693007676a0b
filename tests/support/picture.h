#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zelva::testing {

// A picture as the drawing surface keeps it: row-major pixel words
// 0xFFRRGGBB, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> words;

  std::uint32_t At(int x, int y) const {
    return words[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)];
  }
};

// A copy of `width` x `height` pixel words.
inline Picture PictureOfWords(const std::uint32_t* words, int width, int height) {
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  return {width, height, std::vector<std::uint32_t>(words, words + count)};
}

}  // namespace zelva::testing
