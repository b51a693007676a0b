// The description of what a replay drew: the facts the recording canvas
// keeps and the English sentences made of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "description/closed_shapes.h"
#include "description/colour_names.h"
#include "description/description_words.h"
#include "description/drawing_recorder.h"
#include "scripts/byte_sink.h"
#include "scripts/byte_source.h"
#include "scripts/replay_engine.h"
#include "scripts/script_normaliser.h"

namespace zelva::description {
namespace {

// Runs a script through the whole chain: normalised into commands, replayed onto a recorder, and
// the recorded facts put into English. With a limit of 3, a script of four moves is described as
// if it ended after the third; the default limit leaves the script whole.
std::vector<std::string> Describe(const std::string& script, std::int32_t limit = INT32_MAX,
                                  bool mark = false) {
  scripts::ScriptNormaliser normaliser;
  std::string commands;
  scripts::StringByteSink sink(commands);
  normaliser.Feed({reinterpret_cast<const unsigned char*>(script.data()), script.size()}, sink);
  // Read after Feed, which does the counting; the replay below needs this count along with the
  // commands that the sink has gathered.
  const auto count = static_cast<std::int32_t>(normaliser.CommandCount());
  DrawingRecorder recorder;
  const scripts::ReplayHooks hooks{[limit] { return limit; }, [] {}};
  scripts::Replay(mark, recorder, count, hooks,
                  {std::make_unique<scripts::MemoryByteSource>(commands), std::nullopt});
  return DescribeDrawing(recorder.Facts(), learner::English());
}

std::string Repeat(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// One sentence to a line, for failure messages and for searching the whole description at once.
std::string Joined(const std::vector<std::string>& sentences) {
  std::string all;
  for (const std::string& sentence : sentences) all += sentence + "\n";
  return all;
}

::testing::AssertionResult Says(const std::vector<std::string>& sentences, const std::string& sentence) {
  for (const std::string& said : sentences) {
    // The whole sentence has to match, so a wrong number or a missing full stop fails too.
    if (said == sentence) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no \"" << sentence << "\" in:\n" << Joined(sentences);
}

// Searching backwards from position 0 can match at the start alone, which makes this a prefix
// test. It depends on the opening words of the shape sentence: if they change, change them here
// too, or the tests that expect no shape would pass whatever is drawn.
bool FormsAShape(const std::vector<std::string>& sentences) {
  for (const std::string& said : sentences) {
    if (said.rfind("The lines form", 0) == 0) return true;
  }
  return false;
}

// Comparing the whole list also fixes the order of the sentences and that nothing more is said.
// The turtle starts at 350, 350 facing up, so the corners span 350 to 450 across and 250 to 350
// down; a pen 2 wide adds 1 on every side, hence 349 to 451 and 249 to 351.
TEST(DrawingDescription, SquareIsNamedPlacedAndItsLastMoveTold) {
  const auto said = Describe("p(2) f(100) r(90) f(100) r(90) f(100) r(90) f(100)");
  EXPECT_EQ(said, (std::vector<std::string>{
                      "The picture has 4 lines.",
                      "All the lines are black (0, 0, 0).",
                      "All the lines are 2 wide.",
                      "The drawing lies in the middle of the picture, from 349 to 451 across and "
                      "from 249 to 351 down.",
                      "The lines form 1 square with sides 100 long.",
                      "Move 4: a line 100 long to the left, to 350, 350.",
                  }));
}

struct ShapeCase {
  const char* what;
  std::string script;
  const char* sentence;
};

TEST(DrawingDescription, ClosedPathsAreNamedByCornersSidesAndTurns) {
  // Sides are expected as seen, not as scripted: four moves of 25 make a side of 100, and a square
  // begun mid-side joins its first and last 50. The right triangle returns by 141 where the exact
  // diagonal is 141.4, and must still count as closed. In the rosette each round turns 90 + 90 +
  // 90 + 100 = 370 degrees, so every square stands 10 degrees on from the last and 36 of them go
  // full circle. Where a script closes squares of two sizes, the sentence looked for names the
  // later, smaller one.
  const std::vector<ShapeCase> cases = {
      {"equilateral triangle", "p(1) f(100) r(120) f(100) r(120) f(100)",
       "The lines form 1 equilateral triangle with sides 100 long."},
      {"right triangle", "p(1) f(100) r(90) f(100) r(135) f(141)", "The lines form 1 triangle."},
      {"rectangle", "p(1) f(50) r(90) f(120) r(90) f(50) r(90) f(120)",
       "The lines form 1 rectangle 120 by 50."},
      {"square begun mid-side", "p(1) f(50) r(90) f(100) r(90) f(100) r(90) f(100) r(90) f(50)",
       "The lines form 1 square with sides 100 long."},
      {"sides in short moves", "p(1) " + Repeat("f(25) f(25) f(25) f(25) l(90) ", 4),
       "The lines form 1 square with sides 100 long."},
      {"turned square, rounded places", "r(30) p(1) " + Repeat("f(77) r(90) ", 4),
       "The lines form 1 square with sides 77 long."},
      {"hexagon", "p(1) " + Repeat("f(60) r(60) ", 6), "The lines form 1 regular shape of 6 sides 60 long."},
      {"star", "p(1) " + Repeat("f(200) r(144) ", 5), "The lines form 1 star with 5 points."},
      {"square after a stalk", "p(1) f(80) " + Repeat("f(50) r(90) ", 4),
       "The lines form 1 square with sides 50 long."},
      {"window and wall", "p(1) " + Repeat("f(100) r(90) ", 4) + "p(0) f(30) p(1) " + Repeat("f(20) r(90) ", 4),
       "The lines form 1 square with sides 20 long."},
      {"rosette of turned squares", "p(1) " + Repeat("f(160) r(90) f(160) r(90) f(160) r(90) f(160) r(100) ", 36),
       "The lines form 36 squares with sides 160 long."},
      {"squares of two sizes", "p(1) " + Repeat("f(100) r(90) ", 4) + Repeat("f(40) l(90) ", 4),
       "The lines form 1 square with sides 40 long."},
  };
  for (const ShapeCase& shape : cases) {
    EXPECT_TRUE(Says(Describe(shape.script), shape.sentence)) << shape.what;
  }
}

// Coming back to the start is not enough: the back-and-forth path and the six half turns both end
// where they began, yet enclose no area. In the third script the turtle does go round the square,
// but with the pen up on the last side.
TEST(DrawingDescription, PathsThatEncloseNothingAreNoShape) {
  const std::vector<std::string> scripts = {
      "p(1) f(100) r(90) f(100) r(90) f(100)",               // three sides
      "p(1) f(100) f(-100) f(100) f(-100)",                  // back and forth
      "p(1) f(100) r(90) f(100) r(90) f(100) r(90) p(0) f(100)",  // the last side not drawn
      "p(1) " + Repeat("f(50) r(180) ", 6),                  // one line drawn over and over
  };
  for (const std::string& script : scripts) EXPECT_FALSE(FormsAShape(Describe(script))) << script;
}

TEST(DrawingDescription, ColoursAndWidthsAreCountedByLines) {
  const auto said = Describe("p(1) f(10) c(255,0,0) p(3) f(10) f(10)");
  EXPECT_TRUE(Says(said, "The picture has 3 lines."));
  EXPECT_TRUE(Says(said, "The lines are in 2 colours."));
  EXPECT_TRUE(Says(said, "2 lines are red (255, 0, 0)."));
  EXPECT_TRUE(Says(said, "1 line is black (0, 0, 0)."));
  EXPECT_TRUE(Says(said, "2 lines are 3 wide."));
  EXPECT_TRUE(Says(said, "1 line is 1 wide."));

  // Many colours are told by name.
  std::string rainbow = "p(1)";
  // Five reds that differ by one step, 200 to 204, are five colours but share a name, so they are
  // told together as shades. With two blues, yellow, black and green that makes 10 colours on 10
  // lines. Yellow, black and green tie at one line; the two drawn first are named and green is
  // left to the closing sentence. A name that covers a single colour keeps its numbers.
  for (int i = 0; i < 5; ++i) rainbow += " c(" + std::to_string(200 + i) + ",0,0) f(10)";
  rainbow += " c(0,0,255) f(10) c(0,0,250) f(10) c(255,255,0) f(10) c(0,0,0) f(10) c(0,255,0) f(10)";
  const auto shades = Describe(rainbow);
  EXPECT_TRUE(Says(shades, "The lines are in 10 colours."));
  EXPECT_TRUE(Says(shades, "5 lines are shades of red."));
  EXPECT_TRUE(Says(shades, "2 lines are shades of blue."));
  EXPECT_TRUE(Says(shades, "1 line is yellow (255, 255, 0)."));
  EXPECT_TRUE(Says(shades, "1 line is black (0, 0, 0)."));
  EXPECT_TRUE(Says(shades, "1 more line is in other colours."));
}

// The limit stops the replay after three sides, at 450, 350 facing down, so no shape may be named
// although the full script draws a square. Marking the last move must not show up as a second line
// width.
TEST(DrawingDescription, MarkedLastMoveKeepsItsWidthAndShowsTheTurtle) {
  const auto said = Describe("p(1) f(100) r(90) f(100) r(90) f(100) r(90) f(100)", 3, true);
  EXPECT_TRUE(Says(said, "All the lines are 1 wide."));
  EXPECT_TRUE(Says(said, "Move 3: a line 100 long down, to 450, 350."));
  EXPECT_TRUE(Says(said, "The turtle is shown at 450, 350, facing down."));
  EXPECT_FALSE(FormsAShape(said));
}

TEST(DrawingDescription, MovesAreToldByLengthDirectionAndEnd) {
  // Length and direction come from the places the turtle moves between, not from the script's
  // numbers. Turned 45 degrees, 100 steps go 70.7 each way, cut to 70; the distance from 350, 350
  // to 420, 280 is then 98.99, told as about 99. Likewise f(-30) is told as down, though the
  // turtle faces up.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"p(1) r(90) f(100)", "Move 1: a line 100 long to the right, to 450, 350."},
      {"p(1) f(-30)", "Move 1: a line 30 long down, to 350, 380."},
            // The turtle's places are whole pixels, rounded toward the start.
      {"p(1) r(45) f(100)", "Move 1: a line about 99 long up and to the right, to 420, 280."},
      {"p(1) r(200) f(50)", "Move 1: a line about 49 long down, to 333, 396."},
      {"f(10)", "Move 1: a move of 10 up without drawing, to 350, 340."},
      {"p(1) f(10) p(0) l(135) f(20)", "Move 2: a move of about 20 down and to the left without drawing, to 336, 354."},
      {"p(1) f(0)", "Move 1: no line: the turtle stays at 350, 350."},
  };
  for (const auto& [script, sentence] : cases) EXPECT_TRUE(Says(Describe(script), sentence)) << script;
}

TEST(DrawingDescription, NothingDrawnAndInkOffThePicture) {
  EXPECT_EQ(Describe("r(90) c(1,2,3)"),
            std::vector<std::string>{"Nothing is drawn: the script makes no moves."});
  // A limit of 0 lets no move through, so a script that would draw gets the same sentence as one
  // without moves.
  EXPECT_EQ(Describe("p(1) f(100)", 0),
            std::vector<std::string>{"Nothing is drawn: the script makes no moves."});
  EXPECT_TRUE(Says(Describe("f(10) f(10)"), "Nothing is drawn: the pen is up on all 2 moves."));
  // This line starts inside the picture and runs up to 350 - 1000 = -650. The next script makes
  // that climb with the pen up, so its one drawn line lies wholly above the picture.
  EXPECT_TRUE(Says(Describe("p(1) f(1000)"), "Part of it lies outside the picture."));
  EXPECT_TRUE(Says(Describe("p(0) f(1000) p(1) r(90) f(10)"),
                   "All of the drawing lies outside the picture, so none of it can be seen."));
  // The longest lines there are, across the 32-bit places' wrap.
  const auto far = Describe("p(2147483647) f(2147483647) f(2147483647) r(90) f(-2147483647)");
  EXPECT_TRUE(Says(far, "The picture has 3 lines."));
  // Two moves of 2^31 - 1 add up to 2^32 - 2, which wraps to -2 in 32 bits, so the turtle stands 2
  // below its start, at 352. The third move ends at 350 - 2147483647 = -2147483297 across, and its
  // length must still be told in full.
  EXPECT_TRUE(Says(far, "Move 3: a line 2147483647 long to the left, to -2147483297, 352."));
}

TEST(DrawingDescription, WhereTheDrawingLies) {
  // The pen is up on the way out, so the region follows from the ink alone: the first script draws
  // from 50, 50 to 50, 40. The last draws from 10 to 690 both ways.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"p(0) l(90) f(300) r(90) f(300) p(1) f(10)", "at the top left of the picture"},
      {"p(0) r(90) f(300) r(90) f(300) p(1) f(10)", "at the bottom right of the picture"},
      {"p(0) f(300) p(1) r(90) f(10)", "at the top of the picture"},
      {"p(1) l(90) f(340) r(90) f(340) r(90) f(680) r(90) f(680)", "over most of the picture"},
  };
  for (const auto& [script, region] : cases) {
    const std::string said = Joined(Describe(script));
    // The comma closes the region's name, so that a longer or different one does not pass.
    EXPECT_NE(said.find("The drawing lies " + region + ","), std::string::npos) << script << "\n" << said;
  }
}

// A closed path's corners as the turtle's whole-pixel places would be,
// each rounded from the exact corner, so that the path closes.
std::vector<Point> RegularCorners(int sides, double radius) {
  std::vector<Point> corners;
  // Runs one step past the last corner, and the remainder brings the angle back to 0, so the first
  // corner is repeated exactly: 36 sides give 37 points.
  for (int i = 0; i <= sides; ++i) {
    const double angle = 2 * 3.14159265358979323846 * (i % sides) / sides;
    corners.push_back({std::llround(350 + radius * std::cos(angle)), std::llround(350 + radius * std::sin(angle))});
  }
  return corners;
}

TEST(ShapeNames, RoundAndManySidedShapes) {
  const std::optional<ShapeGroup> circle = NameShape(RegularCorners(36, 100));
  ASSERT_TRUE(circle.has_value());
  EXPECT_EQ(circle->kind, ShapeKind::kNearCircle);
  EXPECT_EQ(circle->corners, 36);
  // The side of a 36-sided shape of radius 100 is 2 * 100 * sin(5 degrees) = 17.4, told as 17.
  // Eight corners at the same radius must still be a polygon and not a near circle.
  EXPECT_EQ(circle->side, 17);
  const std::optional<ShapeGroup> octagon = NameShape(RegularCorners(8, 100));
  ASSERT_TRUE(octagon.has_value());
  EXPECT_EQ(octagon->kind, ShapeKind::kRegularPolygon);
  // An L of six corners, a shape but none with a name.
  const std::optional<ShapeGroup> ell =
      NameShape({{0, 0}, {0, 100}, {50, 100}, {50, 50}, {100, 50}, {100, 0}, {0, 0}});
  ASSERT_TRUE(ell.has_value());
  EXPECT_EQ(ell->kind, ShapeKind::kOtherClosed);
  // Seven points go in, but the last repeats the first and is not counted as a corner.
  EXPECT_EQ(ell->corners, 6);
}

TEST(ColourNames, EverydayNames) {
  struct Case {
    int red, green, blue;
    const char* name;
  };
  // Besides the pure colours there are borderline ones: 40, 40, 60 is bluish but dark enough to be
  // black, and 110, 70, 30 is a dark orange that goes by brown.
  const std::vector<Case> cases = {
      {0, 0, 0, "black"},         {255, 255, 255, "white"}, {128, 128, 128, "grey"},
      {40, 40, 60, "black"},      {255, 0, 0, "red"},       {110, 70, 30, "brown"},
      {255, 165, 0, "orange"},    {255, 255, 0, "yellow"},  {0, 128, 0, "green"},
      {0, 200, 200, "turquoise"}, {0, 0, 255, "blue"},      {128, 0, 128, "purple"},
      {242, 73, 174, "pink"},
  };
  for (const Case& c : cases) {
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(ColourName(c.red, c.green, c.blue), c.name) << c.red << "," << c.green << "," << c.blue;
  }
}

}  // namespace
}  // namespace zelva::description
