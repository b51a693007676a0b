/*
 * Finds the whole-pixel move that lays one picture's ink best over another's, and applies such a
 * move. BestInkOffset lists the ink points of both pictures, derives candidate moves from their
 * boxes and mean positions, and scores a small square of moves around each with Overlap instead of
 * trying every possible move. Shifted is independent of the search and copies a picture by a given
 * offset.
 */
#include "comparison/ink_alignment.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "comparison/picture_comparison.h"

namespace zelva::comparison {

namespace {

// How far around each candidate the search looks, in pixels.
constexpr int kRefine = 3;

struct InkPoint {
  int x;
  int y;
};

// The edges are inclusive pixel positions. The sums and the count give the mean ink position, in
// 64 bits because coordinates added over a large picture can exceed an int.
struct InkBox {
  int left;
  int top;
  int right;
  int bottom;
  std::int64_t sumX = 0;
  std::int64_t sumY = 0;
  std::int64_t count = 0;
};

std::vector<InkPoint> InkPoints(const Mask& ink, int width) {
  std::vector<InkPoint> points;
  for (std::size_t i = 0; i < ink.size(); ++i) {
    if (ink[i] != 0) {
      // Pixels lie row by row: at width 700, index 1405 is x = 5, y = 2.
      points.push_back({static_cast<int>(i % static_cast<std::size_t>(width)),
                        static_cast<int>(i / static_cast<std::size_t>(width))});
    }
  }
  return points;
}

InkBox BoxOf(const std::vector<InkPoint>& points) {
  // The first point seeds the box, so the list must not be empty; BestInkOffset returns early when
  // either list is.
  InkBox box{points.front().x, points.front().y, points.front().x, points.front().y};
  for (const InkPoint& p : points) {
    box.left = std::min(box.left, p.x);
    box.top = std::min(box.top, p.y);
    box.right = std::max(box.right, p.x);
    box.bottom = std::max(box.bottom, p.y);
    box.sumX += p.x;
    box.sumY += p.y;
    ++box.count;
  }
  return box;
}

// The picture's ink points that land on the model's grown ink when moved.
std::int64_t Overlap(const std::vector<InkPoint>& points, const Mask& grownModel, int width,
                     int height, PixelOffset offset) {
  std::int64_t count = 0;
  for (const InkPoint& p : points) {
    const int x = p.x + offset.dx;
    const int y = p.y + offset.dy;
    // A point moved off the model counts for nothing. Without this test an x past the edge would
    // read a pixel of a neighbouring row.
    if (x < 0 || y < 0 || x >= width || y >= height) continue;
    count += grownModel[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)];
  }
  return count;
}

std::vector<PixelOffset> Candidates(const InkBox& picture, const InkBox& model) {
  const auto centre = [](std::int64_t sum, std::int64_t count) {
    return static_cast<int>(sum / count);
  };
  // Across, a picture box from 10 to 30 and a model box from 15 to 41 give the moves 5 (left
  // edges), 11 (right edges) and (15 + 41 - 10 - 30) / 2 = 8 (centres).
  return {
      {0, 0},
      {model.left - picture.left, model.top - picture.top},
      {model.right - picture.right, model.bottom - picture.bottom},
      {(model.left + model.right - picture.left - picture.right) / 2,
       (model.top + model.bottom - picture.top - picture.bottom) / 2},
      {centre(model.sumX, model.count) - centre(picture.sumX, picture.count),
       centre(model.sumY, model.count) - centre(picture.sumY, picture.count)},
  };
}

int Distance(PixelOffset offset) {
  return std::abs(offset.dx) + std::abs(offset.dy);
}

}  // namespace

PixelOffset BestInkOffset(const image::Image& picture, const image::Image& model) {
  const std::vector<InkPoint> points = InkPoints(InkOf(picture), picture.width);
  const std::vector<InkPoint> modelPoints = InkPoints(InkOf(model), model.width);
  if (points.empty() || modelPoints.empty()) return {};
  const Mask grown = GrownByOne(InkOf(model), model.width, model.height);
  PixelOffset best;
  // Staying put is the move to beat, so a picture that already fits as well as it can is not
  // moved.
  std::int64_t bestOverlap = Overlap(points, grown, model.width, model.height, best);
  for (const PixelOffset candidate : Candidates(BoxOf(points), BoxOf(modelPoints))) {
    // Each candidate is tried with 7 * 7 = 49 moves, and each try passes over all the picture's
    // points.
    for (int dy = -kRefine; dy <= kRefine; ++dy) {
      for (int dx = -kRefine; dx <= kRefine; ++dx) {
        const PixelOffset offset{candidate.dx + dx, candidate.dy + dy};
        const std::int64_t overlap = Overlap(points, grown, model.width, model.height, offset);
        // On equal overlap only a strictly shorter move replaces the best, so among equally short
        // ones the first tried stays.
        if (overlap > bestOverlap || (overlap == bestOverlap && Distance(offset) < Distance(best))) {
          best = offset;
          bestOverlap = overlap;
        }
      }
    }
  }
  return best;
}

image::Image Shifted(const image::Image& picture, PixelOffset offset) {
  // Copying into a new white picture keeps the source pixels intact while they are read; rows and
  // columns moved past an edge are dropped.
  image::Image moved = image::Image::Filled(picture.width, picture.height, 0xFFFFFFFFu);
  for (int y = 0; y < picture.height; ++y) {
    const int toY = y + offset.dy;
    if (toY < 0 || toY >= picture.height) continue;
    for (int x = 0; x < picture.width; ++x) {
      const int toX = x + offset.dx;
      if (toX < 0 || toX >= picture.width) continue;
      moved.pixels[static_cast<std::size_t>(toY) * static_cast<std::size_t>(picture.width) +
                   static_cast<std::size_t>(toX)] =
          picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                         static_cast<std::size_t>(x)];
    }
  }
  return moved;
}

}  // namespace zelva::comparison
