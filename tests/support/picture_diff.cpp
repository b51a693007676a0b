/*
 * Counts the pixels in which two pictures differ and paints where they do. Neither function checks
 * the sizes, so callers must pass pictures of equal size, as the golden check does.
 */
#include "picture_diff.h"

namespace zelva::testing {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

std::uint32_t DiffWord(std::uint32_t expected, std::uint32_t actual) {
  // Equality goes first; after it, at most one of the two words can be white.
  if (expected == actual) return expected == kWhite ? kWhite : kDiffSameInk;
  if (actual == kWhite) return kDiffOnlyExpected;
  if (expected == kWhite) return kDiffOnlyActual;
  return kDiffOtherInk;
}

}  // namespace

PictureDifference ComparePictures(const image::Image& expected, const image::Image& actual) {
  PictureDifference difference;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      if (expected.Get(x, y) == actual.Get(x, y)) continue;
      // Only the first difference finds the count at 0 and fills in the whole record, including
      // count 1; later ones just raise the count.
      if (difference.count++ == 0) difference = {1, x, y, expected.Get(x, y), actual.Get(x, y)};
    }
  }
  return difference;
}

image::Image DiffPicture(const image::Image& expected, const image::Image& actual) {
  image::Image diff{actual.width, actual.height, {}};
  diff.pixels.reserve(actual.pixels.size());
  for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
    diff.pixels.push_back(DiffWord(expected.pixels[i], actual.pixels[i]));
  }
  return diff;
}

}  // namespace zelva::testing
