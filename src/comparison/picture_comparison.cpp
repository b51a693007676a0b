/*
 * Scores a drawn picture against a model by the ink they share, with a slack of one pixel.
 * ComparePictures makes an ink mask of each picture and a grown copy of it, then tests each
 * picture's ink against the other's grown mask. The percentages and the pass test are worked out
 * later from its counts alone.
 */
#include "comparison/picture_comparison.h"

#include <algorithm>
#include <vector>

namespace zelva::comparison {

namespace {

bool IsInk(std::uint32_t pixel) {
  // The top byte is masked off, so 0x00FFFFFF and 0xFFFFFFFF are both white.
  return (pixel & 0x00FFFFFFu) != 0x00FFFFFFu;
}

double Percent(std::int64_t part, std::int64_t whole) {
  if (whole == 0) return 100.0;
  return 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

}  // namespace

Mask InkOf(const image::Image& image) {
  Mask ink(image.pixels.size());
  std::transform(image.pixels.begin(), image.pixels.end(), ink.begin(),
                 [](std::uint32_t pixel) { return IsInk(pixel) ? 1 : 0; });
  return ink;
}

// Ink grown by one pixel in every direction (the 3 x 3 neighbourhood), in
// two passes: along the rows, then along the columns.
Mask GrownByOne(const Mask& ink, int width, int height) {
  const auto at = [width](int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  };
  Mask rows(ink.size());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The bounds test comes first: at(-1, y) would name the last pixel of the row above, or lie
      // outside the mask in row 0.
      const bool left = x > 0 && ink[at(x - 1, y)];
      const bool right = x + 1 < width && ink[at(x + 1, y)];
      rows[at(x, y)] = ink[at(x, y)] || left || right;
    }
  }
  Mask grown(ink.size());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Reading rows, which already holds the left and right neighbours, brings in the diagonals:
      // ink at (4, 4) marks x 3 to 5 in row 4, then in rows 3 to 5.
      const bool up = y > 0 && rows[at(x, y - 1)];
      const bool down = y + 1 < height && rows[at(x, y + 1)];
      grown[at(x, y)] = rows[at(x, y)] || up || down;
    }
  }
  return grown;
}

double PictureComparison::ModelInkMatchedPercent() const {
  return Percent(modelInkMatched, modelInk);
}

double PictureComparison::PictureInkMatchedPercent() const {
  return Percent(pictureInkMatched, pictureInk);
}

double PictureComparison::MatchPercent() const {
  return std::min(ModelInkMatchedPercent(), PictureInkMatchedPercent());
}

bool PictureComparison::PassesAt(double percent) const {
  // In whole counts, so that 100 means every pixel of ink and nothing less.
  const auto reaches = [percent](std::int64_t part, std::int64_t whole) {
    // Nothing is divided, so 0 of 0 passes, while 999 of 1000 at 100 fails, as 99900 is below
    // 100000.
    return 100.0 * static_cast<double>(part) >= percent * static_cast<double>(whole);
  };
  return reaches(modelInkMatched, modelInk) && reaches(pictureInkMatched, pictureInk);
}

PictureComparison ComparePictures(const image::Image& picture, const image::Image& model,
                                  image::Image& diff) {
  const Mask pictureInk = InkOf(picture);
  const Mask modelInk = InkOf(model);
  const Mask pictureNear = GrownByOne(pictureInk, picture.width, picture.height);
  const Mask modelNear = GrownByOne(modelInk, model.width, model.height);
  diff = image::Image{picture.width, picture.height,
                      std::vector<std::uint32_t>(picture.pixels.size(), kDiffNoInk)};
  PictureComparison result;
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    // Whole pixel values are compared here, top byte included and without the one-pixel slack.
    result.differingPixels += picture.pixels[i] != model.pixels[i];
    const bool modelMissed = modelInk[i] && !pictureNear[i];
    const bool pictureExtra = pictureInk[i] && !modelNear[i];
    result.modelInk += modelInk[i];
    result.modelInkMatched += modelInk[i] && !modelMissed;
    result.pictureInk += pictureInk[i];
    result.pictureInkMatched += pictureInk[i] && !pictureExtra;
    // The two cases cannot both hold: a missed model pixel has no picture ink near it, nor at it.
    if (modelMissed) {
      diff.pixels[i] = kDiffModelOnly;
    } else if (pictureExtra) {
      diff.pixels[i] = kDiffScriptOnly;
    } else if (modelInk[i] || pictureInk[i]) {
      diff.pixels[i] = kDiffMatched;
    }
  }
  return result;
}

}  // namespace zelva::comparison
