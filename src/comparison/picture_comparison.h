#pragma once

#include <cstdint>
#include <vector>

#include "image/image.h"

namespace zelva::comparison {

// How a rendered picture stands against the model answer's picture. Ink is
// any pixel that is not white; a pixel of ink counts as matched when the
// other picture has ink at it or at one of its eight neighbours, so a line
// drawn one pixel off still counts as drawn.
struct PictureComparison {
  std::int64_t differingPixels = 0;  // pixels whose colours differ
  std::int64_t modelInk = 0;
  std::int64_t modelInkMatched = 0;
  std::int64_t pictureInk = 0;
  std::int64_t pictureInkMatched = 0;

  // Shares in percent; an empty drawing matches all of nothing (100).
  double ModelInkMatchedPercent() const;
  double PictureInkMatchedPercent() const;
  // The smaller share: the model drawn and nothing else drawn besides.
  double MatchPercent() const;
  bool PassesAt(double percent) const;
};

// The colours of the diff picture.
inline constexpr std::uint32_t kDiffNoInk = 0xFFFFFFFF;
inline constexpr std::uint32_t kDiffMatched = 0xFFA0A0A0;     // grey: ink in both
inline constexpr std::uint32_t kDiffModelOnly = 0xFFFF0000;   // red: missing from the picture
inline constexpr std::uint32_t kDiffScriptOnly = 0xFF0000FF;  // blue: not in the model

// Where a picture has ink (1) and where not (0), pixel by pixel, and ink
// grown by one pixel in every direction (the 3 x 3 neighbourhood).
using Mask = std::vector<std::uint8_t>;
Mask InkOf(const image::Image& image);
Mask GrownByOne(const Mask& ink, int width, int height);

// Compares two pictures of the same size; fills `diff` with the diff picture.
PictureComparison ComparePictures(const image::Image& picture, const image::Image& model,
                                  image::Image& diff);

}  // namespace zelva::comparison
