/*
 * Turns the facts gathered about a drawing into sentences in the user's language. DescribeDrawing
 * runs the Add functions in a fixed order, and each appends its sentences to one list, so the
 * order of the calls is the order of the text. Long lists are cut short: a few colours, widths and
 * shapes are told one by one and the remainder is summed into a closing sentence. The facts are
 * only read, and nothing is kept between calls.
 */
#include "description/description_words.h"

#include <algorithm>
#include <cstddef>

#include "canvas/picture_size.h"
#include "description/colour_names.h"
#include "description/move_geometry.h"
#include "description/sentence_format.h"

namespace zelva::description {
namespace {

// Colours and widths named one by one; the lines of the rest are summed.
constexpr std::size_t kValuesNamed = 3;
// Used in place of kValuesNamed once there are too many colours to tell one by one.
constexpr std::size_t kNamesNamed = 4;
// The shapes of later groups are added to the count of further closed shapes.
constexpr std::size_t kShapeGroupsNamed = 4;

// The %lld in the formats needs a long long, and std::int64_t may be a different type, such as
// long.
long long N(std::int64_t value) { return static_cast<long long>(value); }
// The unsigned count by which Plural picks the form; the number printed still goes through N.
std::uint64_t Count(std::int64_t value) { return static_cast<std::uint64_t>(value); }

struct Channels {
  int red, green, blue;
};

// Red is in the lowest byte here, unlike the diff picture's colours: 0x00FF8000 gives red 0, green
// 128, blue 255. The top byte is ignored.
Channels ChannelsOf(std::uint32_t colour) {
  return {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
          static_cast<int>((colour >> 16) & 0xFF)};
}

void AddLineCount(const DrawingFacts& facts, const learner::Language& words,
                  std::vector<std::string>& out) {
  // Having no moves and having only moves with the pen up are told apart, since both leave the
  // picture without lines.
  if (facts.moves == 0) {
    out.push_back(words.Message("Nothing is drawn: the script makes no moves."));
  } else if (facts.lines == 0) {
    out.push_back(Formatted(words.Plural("Nothing is drawn: the pen is up on the script's %lld move.",
                                           "Nothing is drawn: the pen is up on all %lld moves.",
                                           Count(facts.moves)),
                            N(facts.moves)));
  } else {
    out.push_back(Formatted(
        words.Plural("The picture has %lld line.", "The picture has %lld lines.", Count(facts.lines)),
        N(facts.lines)));
  }
}

std::string ExactColour(std::int64_t lines, std::uint32_t colour, const learner::Language& words) {
  const Channels c = ChannelsOf(colour);
  // The colour's name is itself a catalogue key, so it is translated on its own before it goes
  // into the sentence.
  return Formatted(words.Plural("%lld line is %s (%d, %d, %d).", "%lld lines are %s (%d, %d, %d).",
                                  Count(lines)),
                   N(lines), words.Message(ColourName(c.red, c.green, c.blue)), c.red, c.green, c.blue);
}

// The lines of the colours that one name covers.
struct NamedColours {
  const char* name = nullptr;
  std::int64_t lines = 0;
  // How many different colour values share the name, not how many lines.
  std::int64_t colours = 0;
  // The value that opened the group; when colours is 1 it is the group's only colour and can be
  // told exactly.
  std::uint32_t first = 0;
};

// Many colours are told by their names, the most used first: a rainbow of a
// hundred colours is a few names, each with its lines.
std::vector<NamedColours> ByName(const CountedValues& colours) {
  std::vector<NamedColours> named;
  for (const ValueCount& colour : colours.most) {
    const Channels c = ChannelsOf(colour.value);
    const char* name = ColourName(c.red, c.green, c.blue);
    auto found = std::find_if(named.begin(), named.end(),
                              [&](const NamedColours& n) { return n.name == name; });
    // A new group starts with zero lines and colours, because the two steps below count its first
    // colour as they do later ones. The iterator is taken anew from insert, as growing the vector
    // may invalidate the old one.
    if (found == named.end()) found = named.insert(named.end(), {name, 0, 0, colour.value});
    found->lines += colour.lines;
    ++found->colours;
  }
  // The order of the colours going in is by single colour, so the groups need sorting by their
  // sums. A stable sort leaves groups with equal lines in the order they were first met.
  std::stable_sort(named.begin(), named.end(),
                   [](const NamedColours& a, const NamedColours& b) { return a.lines > b.lines; });
  return named;
}

void AddColours(const DrawingFacts& facts, const learner::Language& words, std::vector<std::string>& out) {
  const CountedValues& colours = facts.colours;
  // If more colours were met than counted, even a single distinct value does not speak for all the
  // lines. Otherwise most must hold that one colour.
  if (colours.distinct == 1 && !colours.moreThanCounted) {
    const Channels c = ChannelsOf(colours.most[0].value);
    out.push_back(Formatted(words.Message("All the lines are %s (%d, %d, %d)."),
                            words.Message(ColourName(c.red, c.green, c.blue)), c.red, c.green, c.blue));
    return;
  }
  // When counting stopped early, distinct is only a lower bound, hence the wording with "more
  // than".
  out.push_back(colours.moreThanCounted
                    ? Formatted(words.Message("The lines are in more than %lld colours."), N(colours.distinct))
                    : Formatted(words.Plural("The lines are in %lld colour.", "The lines are in %lld colours.",
                                               Count(colours.distinct)),
                                N(colours.distinct)));
  std::int64_t shown = 0;
  // Up to three colours are each told exactly. From four on, or when not all were counted, they
  // are grouped by name, and shown sums the lines told either way.
  if (colours.distinct <= static_cast<std::int64_t>(kValuesNamed) && !colours.moreThanCounted) {
    for (const ValueCount& colour : colours.most) {
      out.push_back(ExactColour(colour.lines, colour.value, words));
      shown += colour.lines;
    }
  } else {
    const std::vector<NamedColours> named = ByName(colours);
    for (std::size_t i = 0; i < kNamesNamed && i < named.size(); ++i) {
      const NamedColours& group = named[i];
      // A name covering one colour still gets its exact channels; only a name shared by several is
      // told as shades.
      out.push_back(group.colours == 1
                        ? ExactColour(group.lines, group.first, words)
                        : Formatted(words.Plural("%lld line is a shade of %s.", "%lld lines are shades of %s.",
                                                   Count(group.lines)),
                                    N(group.lines), words.Message(group.name)));
      shown += group.lines;
    }
  }
  // What is left are lines under names past the fourth and lines whose colour is not in most. With
  // 100 lines and groups of 50, 20, 10 and 5, the rest is 15.
  const std::int64_t rest = facts.lines - shown;
  if (rest > 0) {
    out.push_back(Formatted(words.Plural("%lld more line is in other colours.",
                                           "%lld more lines are in other colours.", Count(rest)),
                            N(rest)));
  }
}

void AddWidths(const DrawingFacts& facts, const learner::Language& words, std::vector<std::string>& out) {
  const CountedValues& widths = facts.widths;
  if (widths.distinct == 1 && !widths.moreThanCounted) {
    out.push_back(Formatted(words.Message("All the lines are %lld wide."), N(widths.most[0].value)));
    return;
  }
  // Unlike colours, widths are not grouped: the first three in most are told, whatever the number
  // of distinct ones.
  for (std::size_t i = 0; i < kValuesNamed && i < widths.most.size(); ++i) {
    out.push_back(Formatted(
        words.Plural("%lld line is %lld wide.", "%lld lines are %lld wide.", Count(widths.most[i].lines)),
        N(widths.most[i].lines), N(widths.most[i].value)));
  }
  // Starting from all the lines, not from the sum of most, also takes in lines whose width is not
  // listed there. 50 lines with widths used 30, 10 and 5 times leave 5.
  std::int64_t rest = facts.lines;
  for (std::size_t i = 0; i < kValuesNamed && i < widths.most.size(); ++i) rest -= widths.most[i].lines;
  if (rest > 0) {
    out.push_back(Formatted(words.Plural("%lld more line has another width.",
                                           "%lld more lines have other widths.", Count(rest)),
                            N(rest)));
  }
}

// Which ninth of the picture the middle of the box lies in, or the whole
// picture when the box spans most of it.
const char* RegionOf(const InkBox& box, const learner::Language& words) {
  const std::int64_t width = canvas::kPictureSize.width;
  const std::int64_t height = canvas::kPictureSize.height;
  // Both corners belong to the box, so one that runs from 10 to 10 is 1 pixel wide.
  const std::int64_t spanX = box.high.x - box.low.x + 1;
  const std::int64_t spanY = box.high.y - box.low.y + 1;
  // The box must span two thirds of the picture both ways; a long thin line across it is still
  // placed by its middle. Multiplying out avoids rounded thirds.
  if (3 * spanX >= 2 * width && 3 * spanY >= 2 * height) return words.Message("over most of the picture");
  // The sum of the two edges is twice the middle, hence 2 * width below the line. In a picture 600
  // wide, a box from 450 to 549 gives 3 * 999 / 1200 = 2, the right-hand column. The clamp keeps
  // the index within the table.
  const std::int64_t column = std::clamp<std::int64_t>(3 * (box.low.x + box.high.x) / (2 * width), 0, 2);
  const std::int64_t row = std::clamp<std::int64_t>(3 * (box.low.y + box.high.y) / (2 * height), 0, 2);
  // Rows come first, and row 0 is the top, as y grows downwards.
  const char* const regions[3][3] = {
      {words.Message("at the top left of the picture"), words.Message("at the top of the picture"),
       words.Message("at the top right of the picture")},
      {words.Message("on the left of the picture"), words.Message("in the middle of the picture"),
       words.Message("on the right of the picture")},
      {words.Message("at the bottom left of the picture"), words.Message("at the bottom of the picture"),
       words.Message("at the bottom right of the picture")},
  };
  return regions[row][column];
}

void AddPlace(const DrawingFacts& facts, const learner::Language& words, std::vector<std::string>& out) {
  // The optional is read without a check below, so a drawing with no ink box has to leave here.
  if (!facts.ink) return;
  const InkBox& ink = *facts.ink;
  // The box is cut to the picture, whose last pixel is at size - 1.
  const InkBox seen{{std::max<std::int64_t>(ink.low.x, 0), std::max<std::int64_t>(ink.low.y, 0)},
                    {std::min<std::int64_t>(ink.high.x, canvas::kPictureSize.width - 1),
                     std::min<std::int64_t>(ink.high.y, canvas::kPictureSize.height - 1)}};
  // Cutting a box that lies wholly outside turns it inside out: x from -50 to -5 becomes 0 to -5.
  // RegionOf must not be given such a box.
  if (seen.low.x > seen.high.x || seen.low.y > seen.high.y) {
    out.push_back(words.Message("All of the drawing lies outside the picture, so none of it can be seen."));
    return;
  }
  out.push_back(Formatted(words.Message("The drawing lies %s, from %lld to %lld across and from %lld to %lld down."),
                          RegionOf(seen, words), N(seen.low.x), N(seen.high.x), N(seen.low.y),
                          N(seen.high.y)));
  // An edge that the cut moved shows that ink lies beyond it: x from -20 to 80 is told as 0 to 80,
  // followed by this note.
  const bool cut = ink.low.x < seen.low.x || ink.low.y < seen.low.y || ink.high.x > seen.high.x ||
                   ink.high.y > seen.high.y;
  if (cut) out.push_back(words.Message("Part of it lies outside the picture."));
}

std::string ShapeSentence(const ShapeGroup& group, const learner::Language& words) {
  const std::uint64_t count = Count(group.count);
  switch (group.kind) {
    case ShapeKind::kSquare:
      return Formatted(words.Plural("The lines form %lld square with sides %lld long.",
                                      "The lines form %lld squares with sides %lld long.", count),
                       N(group.count), N(group.side));
    // NameConvex puts the longer side in side, so the longer one is said first.
    case ShapeKind::kRectangle:
      return Formatted(words.Plural("The lines form %lld rectangle %lld by %lld.",
                                      "The lines form %lld rectangles %lld by %lld.", count),
                       N(group.count), N(group.side), N(group.otherSide));
    case ShapeKind::kEquilateralTriangle:
      return Formatted(words.Plural("The lines form %lld equilateral triangle with sides %lld long.",
                                      "The lines form %lld equilateral triangles with sides %lld long.", count),
                       N(group.count), N(group.side));
    case ShapeKind::kTriangle:
      // No length is said, as NameConvex gives a size only to triangles with equal sides.
      return Formatted(
          words.Plural("The lines form %lld triangle.", "The lines form %lld triangles.", count),
          N(group.count));
    case ShapeKind::kRegularPolygon:
      // The corner count is an int and takes %d, while the other numbers take %lld; the arguments
      // must keep the order of the format.
      return Formatted(words.Plural("The lines form %lld regular shape of %d sides %lld long.",
                                      "The lines form %lld regular shapes of %d sides %lld long.", count),
                       N(group.count), group.corners, N(group.side));
    case ShapeKind::kNearCircle:
      return Formatted(
          words.Plural("The lines form %lld shape close to a circle, of %d sides %lld long.",
                         "The lines form %lld shapes close to a circle, of %d sides %lld long.", count),
          N(group.count), group.corners, N(group.side));
    case ShapeKind::kStar:
      return Formatted(words.Plural("The lines form %lld star with %d points.",
                                      "The lines form %lld stars with %d points.", count),
                       N(group.count), group.corners);
    // Shapes without a name of their own use the general sentence after the switch, which also
    // gives the function a result on every path.
    case ShapeKind::kOtherClosed:
      break;
  }
  return Formatted(words.Plural("The lines form %lld closed shape with %d corners.",
                                  "The lines form %lld closed shapes with %d corners.", count),
                   N(group.count), group.corners);
}

void AddShapes(const DrawingFacts& facts, const learner::Language& words, std::vector<std::string>& out) {
  std::int64_t others = facts.otherShapes;
  for (std::size_t i = 0; i < facts.shapes.size(); ++i) {
    if (i < kShapeGroupsNamed) {
      out.push_back(ShapeSentence(facts.shapes[i], words));
    } else {
      // A group counts with all its shapes: groups five and six holding 3 and 2 shapes, with
      // otherShapes at 1, make 6 more.
      others += facts.shapes[i].count;
    }
  }
  if (others > 0) {
    out.push_back(Formatted(words.Plural("The lines form %lld more closed shape.",
                                           "The lines form %lld more closed shapes.", Count(others)),
                            N(others)));
  }
}

const char* DirectionWords(Direction direction, const learner::Language& words) {
  switch (direction) {
    case Direction::kRight: return words.Message("to the right");
    case Direction::kUpRight: return words.Message("up and to the right");
    case Direction::kUp: return words.Message("up");
    case Direction::kUpLeft: return words.Message("up and to the left");
    case Direction::kLeft: return words.Message("to the left");
    case Direction::kDownLeft: return words.Message("down and to the left");
    case Direction::kDown: return words.Message("down");
    // This one leaves the switch for the return below it, so that the function ends in a return
    // whatever the value.
    case Direction::kDownRight: break;
  }
  return words.Message("down and to the right");
}

std::string MoveWords(const MoveFacts& move, const learner::Language& words) {
  const Measured measured = Measure(move.from, move.to);
  // A length of zero is not enough: the ends must be the same point too, or the move is told with
  // its direction and end.
  if (measured.length == 0 && move.from == move.to) {
    return Formatted(move.drawn ? words.Message("no line: the turtle stays at %lld, %lld")
                                : words.Message("the turtle stays at %lld, %lld"),
                     N(move.to.x), N(move.to.y));
  }
  // The wording depends on whether a line was drawn and whether the length is exact. All four
  // formats take length, direction, x and y in that order, so one call below serves them; a new
  // wording must keep to it.
  const char* format = nullptr;
  if (move.drawn) {
    format = measured.exact ? words.Message("a line %lld long %s, to %lld, %lld")
                            : words.Message("a line about %lld long %s, to %lld, %lld");
  } else {
    format = measured.exact ? words.Message("a move of %lld %s without drawing, to %lld, %lld")
                            : words.Message("a move of about %lld %s without drawing, to %lld, %lld");
  }
  return Formatted(format, N(measured.length), DirectionWords(measured.direction, words), N(move.to.x),
                   N(move.to.y));
}

void AddMarker(const DrawingFacts& facts, const learner::Language& words, std::vector<std::string>& out) {
  if (!facts.marker) return;
  const TurtleMarker& marker = *facts.marker;
  // The facing is held as a point and not an angle, so the direction is measured from the turtle's
  // place towards it.
  out.push_back(Formatted(words.Message("The turtle is shown at %lld, %lld, facing %s."), N(marker.at.x),
                          N(marker.at.y), DirectionWords(Measure(marker.at, marker.facing).direction, words)));
}

}  // namespace

std::string LastMoveSentence(const DrawingFacts& facts, const learner::Language& words) {
  // Without a last move the result is an empty string, so a caller that builds a list should check
  // first, as DescribeDrawing does.
  if (!facts.lastMove) return {};
  // The string made by MoveWords lives until the whole statement ends, so its c_str() stays valid
  // while Formatted reads it.
  return Formatted(words.Message("Move %lld: %s."), N(facts.lastMove->number), MoveWords(*facts.lastMove, words).c_str());
}

std::vector<std::string> DescribeDrawing(const DrawingFacts& facts, const learner::Language& words) {
  std::vector<std::string> out;
  AddLineCount(facts, words, out);
  // With no lines there is nothing to say of colours, widths, place or shapes, and AddLineCount
  // has already said that nothing is drawn.
  if (facts.lines > 0) {
    AddColours(facts, words, out);
    AddWidths(facts, words, out);
    AddPlace(facts, words, out);
    AddShapes(facts, words, out);
  }
  // The last move and the turtle are told even when nothing is drawn, since a move with the pen up
  // still changes where the turtle is.
  if (facts.lastMove) out.push_back(LastMoveSentence(facts, words));
  AddMarker(facts, words, out);
  return out;
}

}  // namespace zelva::description
