/*
 * Translates each dispatch of the script reading into one self-contained line, hands it to the
 * sink at once and counts it. Nothing is kept between dispatches but the count.
 */
#include "learner/explain_lines.h"

#include <algorithm>

#include "canvas/picture_size.h"
#include "common/wrapping_int.h"

namespace zelva::learner {
namespace {

// The replay measures the turtle's offsets from the picture's centre.
ExplainLine::Point OnSurface(const scripts::TurtleState& turtle) {
  // A turtle far from the centre may pass the 32-bit range here, and the sum then wraps instead of
  // being undefined signed overflow.
  return {common::WrappingAdd(turtle.x, canvas::kPictureSize.width / 2),
          common::WrappingAdd(turtle.y, canvas::kPictureSize.height / 2)};
}

}  // namespace

void ExplainReader::OnDispatch(const Dispatch& dispatch) {
  ExplainLine line;
  line.at = dispatch.Place().at;
  // A token of 300 bytes gives a view of 255 and sets tokenCut.
  const auto stored = static_cast<std::size_t>(std::min<std::uint64_t>(dispatch.tokenLength, 255));
  line.token = std::string_view(dispatch.token->data(), stored);
  line.tokenCut = dispatch.tokenLength > stored;
  line.numberCount = dispatch.numberCount;
  // Numbers from numberCount on keep their defaults; the count must not exceed the three places.
  for (std::size_t i = 0; i < static_cast<std::size_t>(dispatch.numberCount); ++i) {
    line.numbers[i] = {dispatch.numbers[i].read, dispatch.numbers[i].value};
  }
  line.effect = dispatch.effect;
  line.heading = dispatch.after.heading;
  line.penWidth = dispatch.penWidth;
  line.colour = dispatch.colour;
  line.from = OnSurface(dispatch.before);
  line.to = OnSurface(dispatch.after);
  lines_.OnLine(line);
  ++count_;
}

}  // namespace zelva::learner
