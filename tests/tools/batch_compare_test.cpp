// Comparing a drawing with a model answer: shares of ink, the diff picture,
// where two traces part, and the names and texts of a batch's outputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/output_names.h"
#include "comparison/picture_comparison.h"
#include "batch/thumbnail.h"
#include "comparison/trace_matcher.h"
#include "batch/web_text.h"
#include "canvas/trace_sinks.h"
#include "surface/drawing_surface.h"

namespace zelva::batch {
namespace {

using comparison::ComparePictures;
using comparison::DrawingCallsOf;
using comparison::PictureComparison;
using comparison::TraceDifference;
using comparison::TraceMatcher;
using comparison::kDiffMatched;
using comparison::kDiffModelOnly;
using comparison::kDiffNoInk;
using comparison::kDiffScriptOnly;

// A 700 x 700 picture of horizontal lines, one pixel wide, at the given rows
// from x = 100 to x = 199.
image::Image LinesAt(const std::vector<int>& rows) {
  surface::DrawingSurface surface;
  surface.ClearSurface();
  surface.SetPenWidth(1);
  for (const int y : rows) {
    surface.MovePenTo(100, y);
    // Aims at x = 200 because the end point itself stays undrawn, which leaves exactly 100 ink
    // pixels a row. The counts and percentages in the tests below rest on that number.
    surface.DrawLineTo(200, y);
  }
  return surface.Picture();
}

std::uint32_t At(const image::Image& image, int x, int y) {
  return image.Get(x, y);
}

TEST(BatchCompare, APictureMatchesItselfFully) {
  const image::Image picture = LinesAt({100, 300});
  image::Image diff;
  // The drawn picture goes first and the model second; the diff picture comes back through the
  // third argument.
  const PictureComparison result = ComparePictures(picture, picture, diff);
  EXPECT_EQ(result.differingPixels, 0);
  // Two rows of 100 pixels each.
  EXPECT_EQ(result.modelInk, 200);
  EXPECT_EQ(result.MatchPercent(), 100.0);
  EXPECT_TRUE(result.PassesAt(100.0));
  EXPECT_EQ(At(diff, 150, 100), kDiffMatched);
  EXPECT_EQ(At(diff, 150, 101), kDiffNoInk);
}

TEST(BatchCompare, ALineOnePixelOffStillCountsAsDrawn) {
  image::Image diff;
  const PictureComparison result = ComparePictures(LinesAt({101}), LinesAt({100}), diff);
  // Row 100 has ink only in the model and row 101 only in the script's picture, so 100 + 100
  // pixels differ. The percentage is still 100, because ink counts as matched when the other
  // picture has ink one pixel away.
  EXPECT_EQ(result.differingPixels, 200);
  EXPECT_EQ(result.MatchPercent(), 100.0);
  EXPECT_EQ(At(diff, 150, 100), kDiffMatched);
  EXPECT_EQ(At(diff, 150, 101), kDiffMatched);
}

TEST(BatchCompare, AShiftedLineIsAPartialMatchWithTheDiffInColours) {
  // The model has lines at rows 100 and 300; the script drew the first one
  // and, instead of the second, one at row 500.
  image::Image diff;
  const PictureComparison result = ComparePictures(LinesAt({100, 500}), LinesAt({100, 300}), diff);
  // Each picture has 200 ink pixels and they share only row 100, so 100 of 200 match on either
  // side, which gives 50 percent both ways.
  EXPECT_EQ(result.modelInkMatched, 100);
  EXPECT_EQ(result.pictureInkMatched, 100);
  EXPECT_EQ(result.ModelInkMatchedPercent(), 50.0);
  EXPECT_EQ(result.MatchPercent(), 50.0);
  // The pass mark is inclusive: a result of exactly 50.0 passes at 50.0 and fails just above it.
  EXPECT_TRUE(result.PassesAt(50.0));
  EXPECT_FALSE(result.PassesAt(50.1));
  EXPECT_EQ(At(diff, 100, 100), kDiffMatched);
  EXPECT_EQ(At(diff, 199, 300), kDiffModelOnly);
  EXPECT_EQ(At(diff, 100, 500), kDiffScriptOnly);
  EXPECT_EQ(At(diff, 200, 500), kDiffNoInk);  // the line ends before its end point
  EXPECT_EQ(At(diff, 150, 400), kDiffNoInk);
}

TEST(BatchCompare, EmptyPicturesMatchAndExtraInkDoesNot) {
  image::Image diff;
  // With no ink on either side the shares would be zero divided by zero; the result has to be a
  // full match instead.
  EXPECT_EQ(ComparePictures(LinesAt({}), LinesAt({}), diff).MatchPercent(), 100.0);
  const PictureComparison extra = ComparePictures(LinesAt({100}), LinesAt({}), diff);
  // A model without ink counts as fully matched, so only the other share, 0 of the picture's 100
  // ink pixels, can make this comparison fail.
  EXPECT_EQ(extra.ModelInkMatchedPercent(), 100.0);
  EXPECT_EQ(extra.PictureInkMatchedPercent(), 0.0);
  EXPECT_FALSE(extra.PassesAt(100.0));
}

TEST(BatchCompare, ThumbnailsKeepThinLinesInTheirColour) {
  // Each thumbnail pixel stands for a block of 4 x 4, so row 101 lands in row 25 (101 / 4) and x =
  // 30 covers 120 to 123. The line fills one row of four in its block; a plain average would turn
  // it light grey, but it has to stay fully black.
  const image::Image small = QuarterSize(LinesAt({101}));
  ASSERT_EQ(small.width, 175);
  ASSERT_EQ(small.height, 175);
  EXPECT_EQ(At(small, 30, 25), 0xFF000000u);
  EXPECT_EQ(At(small, 30, 26), 0xFFFFFFFFu);
}

// One line of a short replay, and whether a forward move ends with it.
struct Step {
  std::int32_t x;
  std::int32_t y;
  bool endsMove;
};

// The calls of a short replay: the pen lifted, a move to (350, 350), then
// the lines of `steps`.
void Replay(canvas::TraceSink& sink, const std::vector<Step>& steps) {
  canvas::TraceCanvas canvas(sink);
  canvas.SetPenStyle(canvas::TPenStyle::psClear);
  canvas.MovePenTo(350, 350);
  for (const Step& step : steps) {
    canvas.DrawLineTo(step.x, step.y);
    // Yield closes the current forward move. Lines sent without it still belong to the same move,
    // which is how a test places a difference inside a chosen move.
    if (step.endsMove) canvas.Yield();
  }
}

// Plays the steps straight into the matcher, which compares while the calls arrive. Finish has to
// come last, since only then is it known that the model still had calls to come. The result is
// empty when the traces agree.
std::optional<TraceDifference> MatchTrace(const std::vector<std::string>& model,
                                          const std::vector<Step>& steps) {
  TraceMatcher matcher(model);
  Replay(matcher, steps);
  return matcher.Finish();
}

TEST(BatchCompare, TheFirstDrawingCallWhereTracesPart) {
  canvas::TraceRecording recording;
  Replay(recording, {{350, 250, true}, {450, 250, false}});
  const std::vector<std::string> model = DrawingCallsOf(std::move(recording.lines));
  // Four calls remain although the replay also yielded once: the end of a move is no drawing call.
  ASSERT_EQ(model, (std::vector<std::string>{"pen-style clear", "move-to 350 350",
                                             "line-to 350 250", "line-to 450 250"}));
  // The second step ends its move here and did not in the recording, yet the traces still agree.
  EXPECT_FALSE(MatchTrace(model, {{350, 250, true}, {450, 250, true}}));
  const auto moved = MatchTrace(model, {{350, 251, false}});
  ASSERT_TRUE(moved);
  // Calls count from 1: the pen style, the move to the centre, then this line as the third. Moves
  // count from 1 as well, so a line drawn before any Yield belongs to move 1.
  EXPECT_EQ(moved->call, 3);
  EXPECT_EQ(moved->model, "line-to 350 250");
  EXPECT_EQ(moved->script, "line-to 350 251");
  EXPECT_EQ(moved->move, 1);
  const auto secondMove = MatchTrace(model, {{350, 250, true}, {450, 251, true}});
  ASSERT_TRUE(secondMove);
  // The first step matched and ended move 1, so the difference in the fourth call falls into move
  // 2.
  EXPECT_EQ(secondMove->call, 4);
  EXPECT_EQ(secondMove->move, 2);
  // The script stops after its first two calls, so the model's third has no partner and the
  // script's side is left empty.
  const auto shorter = MatchTrace(model, {});
  ASSERT_TRUE(shorter);
  EXPECT_EQ(shorter->call, 3);
  EXPECT_EQ(shorter->script, "");
  // The model has only four calls, so a fifth from the script is the first difference, with
  // nothing on the model's side.
  const auto longer = MatchTrace(model, {{350, 250, false}, {450, 250, false}, {0, 0, false}});
  ASSERT_TRUE(longer);
  EXPECT_EQ(longer->call, 5);
  EXPECT_EQ(longer->model, "");
}

TEST(BatchOutputs, StemsStayApart) {
  const auto stems = [](const std::vector<std::string>& names) {
    std::vector<ScriptEntry> entries;
    for (const std::string& name : names) entries.push_back({name, "in/" + name});
    return OutputStems(entries);
  };
  using Names = std::vector<std::string>;
  // The extension is dropped where the rest is unique; a dot at the very start does not begin an
  // extension.
  EXPECT_EQ(stems({"alice.txt", "bob.txt", ".hidden", "plain"}),
            (Names{"alice", "bob", ".hidden", "plain"}));
  // Both a.log and a.txt would shorten to "a", so both keep their whole names, while b.txt has no
  // rival and becomes "b".
  EXPECT_EQ(stems({"a.log", "a.txt", "b.txt"}), (Names{"a.log", "a.txt", "b"}));
  // Clashes can follow from one another: a.b and a.c would both become "a" and so stay whole, and
  // then a.b.c cannot shorten to "a.b", since that name is now in use.
  EXPECT_EQ(stems({"a.b", "a.b.c", "a.c"}), (Names{"a.b", "a.b.c", "a.c"}));
}

TEST(BatchOutputs, TextsAreEscapedForTheirPlace) {
  EXPECT_EQ(HtmlEscaped("<a href=\"x\">&'"), "&lt;a href=&quot;x&quot;&gt;&amp;&#39;");
  // Dots and slashes stay as they are so that the relative path still works as a link; a bare #
  // would cut the address off there and start a fragment.
  EXPECT_EQ(UrlEscaped("../class/my file#1.txt"), "../class/my%20file%231.txt");
  // One accented letter is two bytes in UTF-8, and each byte gets its own escape.
  EXPECT_EQ(UrlEscaped("\xC3\xA9"), "%C3%A9");
  EXPECT_EQ(CsvField("plain"), "plain");
  // A separator, quote or line break puts the whole field in quotes, and each quote inside is
  // doubled.
  EXPECT_EQ(CsvField("a,\"b\"\nc"), "\"a,\"\"b\"\"\nc\"");
}

TEST(BatchOutputs, SpreadsheetCellsNeverStartAFormula) {
  for (const char* formula : {"=HYPERLINK(1).txt", "+1+2.txt", "-2+3.txt", "@SUM(1).txt",
                              "\tx.txt", "\rx.txt"}) {
    std::string cell = CsvText(formula, ';');
    if (cell[0] == '"') cell.erase(0, 1);  // a carriage return makes the cell quoted
    // The apostrophe goes before the original first character, which is kept, so a spreadsheet
    // takes the cell as text.
    EXPECT_EQ(cell.substr(0, 2), std::string("'") + formula[0]) << formula;
  }
  // Both rules apply at once: the apostrophe is added to the text first and the quotes then go
  // around the result.
  EXPECT_EQ(CsvText("=a;b", ';'), "\"'=a;b\"");
  EXPECT_EQ(CsvText("a=1.txt"), "a=1.txt");
  EXPECT_EQ(CsvField("a;b", ';'), "\"a;b\"");
  // A semicolon needs quotes only when it is the separator in use; the default here is another
  // one.
  EXPECT_EQ(CsvField("a;b"), "a;b");
}

}  // namespace
}  // namespace zelva::batch
