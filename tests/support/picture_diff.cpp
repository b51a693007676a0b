#include "picture_diff.h"

namespace zelva::testing {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

std::uint32_t DiffWord(std::uint32_t expected, std::uint32_t actual) {
  if (expected == actual) return expected == kWhite ? kWhite : kDiffSameInk;
  if (actual == kWhite) return kDiffOnlyExpected;
  if (expected == kWhite) return kDiffOnlyActual;
  return kDiffOtherInk;
}

}  // namespace

PictureDifference ComparePictures(const Picture& expected, const Picture& actual) {
  PictureDifference difference;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      if (expected.At(x, y) == actual.At(x, y)) continue;
      if (difference.count++ == 0) difference = {1, x, y, expected.At(x, y), actual.At(x, y)};
    }
  }
  return difference;
}

Picture DiffPicture(const Picture& expected, const Picture& actual) {
  Picture diff{actual.width, actual.height, {}};
  diff.words.reserve(actual.words.size());
  for (std::size_t i = 0; i < actual.words.size(); ++i) {
    diff.words.push_back(DiffWord(expected.words[i], actual.words[i]));
  }
  return diff;
}

}  // namespace zelva::testing
