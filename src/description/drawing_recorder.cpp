/*
 * Turns a replay's pen calls into line counts, an ink box and closed shapes. A move waits in
 * latest_ until the next one or Facts() adds it to the totals, while shapes_ hears of it at once.
 * After an ellipse, the next DrawLineTo sets the marker's pointer instead of making a move.
 */
#include "description/drawing_recorder.h"

#include <algorithm>

namespace zelva::description {
namespace {

// Colours or widths counted one by one; the lines of any more are summed.
constexpr std::size_t kMostValues = 4096;

// Takes in the square of `reach` around p: a line from 0, 0 to 10, 0 at width 3 gives -1, -1 to
// 11, 1.
void Extend(std::optional<InkBox>& box, Point p, std::int64_t reach) {
  const Point low{p.x - reach, p.y - reach};
  const Point high{p.x + reach, p.y + reach};
  if (!box) {
    box = InkBox{low, high};
    return;
  }
  box->low = {std::min(box->low.x, low.x), std::min(box->low.y, low.y)};
  box->high = {std::max(box->high.x, high.x), std::max(box->high.y, high.y)};
}

}  // namespace

void ValueCounter::Add(std::uint32_t value) {
  const auto found = index_.find(value);
  if (found != index_.end()) {
    ++counts_[found->second].lines;
  } else if (counts_.size() < kMostValues) {
    // The size before the push is the new entry's place in counts_.
    index_.emplace(value, counts_.size());
    counts_.push_back({value, 1});
  } else {
    more_ = true;
  }
}

CountedValues ValueCounter::Counted() const {
  CountedValues counted{counts_, static_cast<std::int64_t>(counts_.size()), more_};
  std::stable_sort(counted.most.begin(), counted.most.end(),
                   [](const ValueCount& a, const ValueCount& b) { return a.lines > b.lines; });
  return counted;
}

void DrawingRecorder::SetPenWidth(std::int32_t width) {
  // An ignored width must leave widthBefore_ alone too, or a marker would restore the wrong one.
  if (width < 0) return;
  widthBefore_ = penWidth_;
  penWidth_ = width;
}

void DrawingRecorder::DrawLineTo(std::int32_t x, std::int32_t y) {
  const Point to{x, y};
  if (markerPointerNext_) {
    markerPointerNext_ = false;
    if (marker_) marker_->facing = to;
    at_ = to;
    return;
  }
  if (latest_) Count(*latest_);
  lastMove_ = MoveFacts{++moves_, penDown_, at_, to};
  latest_ = HeldMove{*lastMove_, colour_, penWidth_, widthBefore_};
  if (penDown_) {
    shapes_.Line(at_, to);
  } else {
    shapes_.Break();
  }
  at_ = to;
}

// Only the marker of the last move is drawn as an ellipse: its pen was
// widened just before the move's line.
void DrawingRecorder::DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                  std::int32_t y2) {
  const Point centre{(std::int64_t{x1} + x2) / 2, (std::int64_t{y1} + y2) / 2};
  marker_ = TurtleMarker{centre, centre};
  markerPointerNext_ = true;
  // With a script width of 1 widened to 3, the held move goes from 3 back to 1; once counted, it
  // could no longer be corrected.
  if (latest_) latest_->width = latest_->widthBefore;
}

void DrawingRecorder::Count(const HeldMove& held) {
  if (!held.move.drawn) return;
  ++lines_;
  colours_.Add(held.colour);
  widths_.Add(static_cast<std::uint32_t>(held.width));
  const std::int64_t reach = held.width / 2;
  Extend(ink_, held.move.from, reach);
  Extend(ink_, held.move.to, reach);
}

// Empties latest_ after counting it, so that a second call doesn't count the move twice.
DrawingFacts DrawingRecorder::Facts() {
  if (latest_) Count(*latest_);
  latest_.reset();
  DrawingFacts facts;
  facts.moves = moves_;
  facts.lines = lines_;
  facts.colours = colours_.Counted();
  facts.widths = widths_.Counted();
  facts.ink = ink_;
  facts.shapes = shapes_.Groups();
  facts.otherShapes = shapes_.Others();
  facts.lastMove = lastMove_;
  facts.marker = marker_;
  return facts;
}

}  // namespace zelva::description
