// The table of formats: how OUTPUT picks a format, what the usage lists, and
// a round trip through every raster encoder.
#include "render/picture_formats.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "image/bmp_codec.h"
#include "image/png_codec.h"
#include "render/raster_picture.h"
#include "render/render_job.h"
#include "render/render_options.h"
#include "render/storyboard.h"
#include "render/usage_error.h"

namespace {

using zelva::render::ChooseFormat;
using zelva::render::RenderInput;
using zelva::render::RenderOptions;

// The sample directory is a string macro set outside this code. Every option besides the script
// path keeps its default, so a test sets just the ones it is about.
RenderOptions SampleOptions(const char* script) {
  RenderOptions options;
  options.scriptPath = std::string(ZELVA_SAMPLE_SCRIPTS) + "/" + script;
  return options;
}

// One row of the table below: an empty `forced` stands for a run that names no format, leaving the
// choice to `output`.
struct FormatChoice {
  const char* output;
  const char* forced;
  const char* expected;
};

TEST(PictureFormats, OutputNameOrForcedNamePicksTheFormat) {
  // Suffixes and forced names match in either case. A dot counts only inside the last path
  // component and not at its start, so "dir.d/picture" and ".hidden" have no suffix and fall back
  // to bmp. A lone "-" gives png instead. A forced name beats a known suffix and also rescues an
  // unknown one.
  const FormatChoice cases[] = {
      {"out.png", "", "png"},        {"out.PNG", "", "png"},
      {"a.b/out.Png", "", "png"},    {"out.bmp", "", "bmp"},
      {"OUT.BMP", "", "bmp"},        {"picture", "", "bmp"},
      {"dir.d/picture", "", "bmp"},  {".hidden", "", "bmp"},
      {"/dev/stdout", "", "bmp"},    {"-", "", "png"},
      {"-", "bmp", "bmp"},           {"out.png", "BMP", "bmp"},
      {"out.unknown", "png", "png"},
  };
  for (const FormatChoice& c : cases) {
    EXPECT_EQ(ChooseFormat(c.output, c.forced).name, c.expected) << c.output << " " << c.forced;
  }
}

TEST(PictureFormats, UnknownSuffixOrNameListsTheKnownOnes) {
  try {
    // The call has to throw. A plain EXPECT_THROW would not do here, because the message itself is
    // examined in the handler.
    ChooseFormat("drawing.jpeg", "");
    ADD_FAILURE() << "a .jpeg name was accepted";
  } catch (const zelva::render::UsageError& failure) {
    const std::string message = failure.what();
    EXPECT_NE(message.find("drawing.jpeg"), std::string::npos) << message;
    for (const auto& format : zelva::render::PictureFormats()) {
      // Suffixes are stored without their dot, and the first one of each format is what the
      // message has to show. A format with an empty suffix list would break this call to front().
      EXPECT_NE(message.find("." + std::string(format.suffixes.front())), std::string::npos)
          << message;
    }
  }
  // A forced name that is unknown fails even though the output's own suffix is a known one.
  EXPECT_THROW(ChooseFormat("out.png", "jpeg"), zelva::render::UsageError);
}

TEST(PictureFormats, UsageListsEveryFormatAndEveryOptionOnItsOwnLine) {
  const std::string usage = zelva::render::RenderUsage();
  for (const auto& format : zelva::render::PictureFormats()) {
    // The newline and two spaces tie the name to the start of a line, and the " ." after it to the
    // suffix that follows, so a format mentioned in running text does not count.
    EXPECT_NE(usage.find("\n  " + std::string(format.name) + " ."), std::string::npos)
        << format.name;
    EXPECT_NE(usage.find(format.help), std::string::npos) << format.name;
  }
  EXPECT_NE(usage.find("\n  --format NAME"), std::string::npos);
}

TEST(PictureFormats, BmpIsWhatTheWindowSaves) {
  RenderInput input(SampleOptions("pens.txt"));
  const zelva::surface::DrawingSurface& surface = input.FinalPicture();
  // The expected bytes come straight from the surface through the codec, bypassing the format
  // table, while the table's encoder gets the same input.
  const auto expected = zelva::image::EncodeBmp(surface.Picture());
  EXPECT_EQ(ChooseFormat("x.bmp", "").encode(input), expected);
}

zelva::image::Image DecodePng(const std::vector<std::uint8_t>& bytes) {
  return zelva::image::DecodePng(zelva::image::MemoryBytes(bytes), {});
}

TEST(PictureFormats, PngDecodesToEveryPixelOfThePicture) {
  for (const char* script : {"spiral.txt", "pens.txt", "star_crlf.txt"}) {
    // A limit and the mark are both set, so the encoder has to honour the options and not merely
    // draw the whole script.
    RenderOptions options = SampleOptions(script);
    options.markLastMove = true;
    options.moveLimit = 7;
    RenderInput input(options);
    const auto bytes = ChooseFormat("x.png", "").encode(input);
    const zelva::image::Image decoded = DecodePng(bytes);
    const zelva::image::Image expected = zelva::render::RasterPictureOf(input);
    ASSERT_EQ(decoded.width, 700);
    ASSERT_EQ(decoded.height, 700);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing 490,000 pixels; the script name
    // is enough to find it.
    EXPECT_TRUE(decoded.pixels == expected.pixels) << script;
  }
}

// Pixel (x, y) of a picture at half size: the first pixel of ink of its
// 2 x 2 block, so that one-pixel lines stay.
std::uint32_t HalfSizePixel(const zelva::surface::DrawingSurface& picture, int x, int y) {
  // The block is searched left to right, then down, and the first pixel that is not white wins.
  // For x = 349 the columns are 698 and 699, the last ones of the picture.
  for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
    const zelva::canvas::TColor colour = picture.PixelAt(2 * x + dx, 2 * y + dy);
    if (colour != zelva::canvas::clWhite) {
      // TColor keeps red in its low byte, while the sheet's pixels keep it in bits 16 to 23, so
      // red and blue change places: 0x0000FF becomes 0xFFFF0000, opaque red.
      return 0xFF000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
    }
  }
  return 0xFFFFFFFFu;
}

TEST(PictureFormats, StoryboardShowsEachStepAtHalfSizeUnderItsNumber) {
  RenderOptions options = SampleOptions("pens.txt");
  options.storyboardMoves = 6;  // one more than the script's moves
  RenderInput input(options);
  const zelva::image::Image sheet = DecodePng(ChooseFormat("x.png", "").encode(input));
  // Six cells in rows of four need two rows. Each column takes 350 picture pixels and 12 more,
  // which makes the sheet 1460 x 796.
  ASSERT_EQ(sheet.width, 12 + 4 * 362);
  ASSERT_EQ(sheet.height, 12 + 2 * 392);
  for (std::int32_t move = 1; move <= 6; ++move) {
    RenderOptions step = SampleOptions("pens.txt");
    step.moveLimit = move;
    step.markLastMove = true;
    // The reference is a separate full-size replay that stops at this move with its mark on, so it
    // owes nothing to the storyboard's own drawing.
    zelva::surface::DrawingSurface picture;
    zelva::render::DrawScript(step, picture);
    const zelva::render::StoryboardCell cell = zelva::render::StoryboardCellOf(move);
    // Mismatches are counted and checked once, giving one failure per move instead of up to
    // 122,500.
    int wrong = 0;
    for (int y = 0; y < 350; ++y) {
      for (int x = 0; x < 350; ++x) {
        wrong += sheet.Row(cell.top + y)[cell.left + x] != HalfSizePixel(picture, x, y);
      }
    }
    EXPECT_EQ(wrong, 0) << "move " << move;
    int numberInk = 0;
    // The strip searched is 26 rows by 30 columns just above the cell. This shows that something
    // dark is drawn there, not which digits it forms.
    for (int y = cell.top - 28; y < cell.top - 2; ++y) {
      for (int x = cell.left; x < cell.left + 30; ++x) numberInk += (sheet.Row(y)[x] & 0xFF) < 128;
    }
    EXPECT_GT(numberInk, 10) << "no number above move " << move;
  }
}

// A batch may encode many scripts at once: each input has its own command
// file and surfaces, so threads give exactly what one thread gives.
TEST(PictureFormats, EncodersRunSideBySideInThreads) {
  const char* scripts[] = {"spiral.txt", "pens.txt", "star_crlf.txt", "square.txt"};
  // `together` gets its full size before any thread starts, so each thread writes its own element
  // and the vector never reallocates under them. Both vectors use the same order: index 6 is
  // script 1 with format 2, the GIF of pens.txt.
  std::vector<std::vector<std::uint8_t>> alone, together(std::size(scripts) * 4);
  auto encode = [](const char* script, std::size_t which) {
    RenderOptions options = SampleOptions(script);
    // The odd formats, SVG and BMP, are drawn with the mark and the other two without, so
    // neighbouring threads run with different options.
    options.markLastMove = which % 2 == 1;
    RenderInput input(options);
    const char* names[] = {"a.png", "a.svg", "a.gif", "a.bmp"};
    return ChooseFormat(names[which], "").encode(input);
  };
  for (const char* script : scripts) {
    for (std::size_t which = 0; which < 4; ++which) alone.push_back(encode(script, which));
  }
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < together.size(); ++i) {
    // `i` is captured by value because the loop goes on changing it. The rest is captured by
    // reference, which holds because the threads are joined before those variables go away.
    threads.emplace_back([&, i] { together[i] = encode(scripts[i / 4], i % 4); });
  }
  for (std::thread& thread : threads) thread.join();
  // Cairo numbers the surfaces of a process in its SVG ids, whichever thread makes them.
  auto withoutIds = [](const std::vector<std::uint8_t>& svg) {
    std::string text(svg.begin(), svg.end());
    const std::size_t id = text.find("id=\"surface");
    // The search for the closing quote starts after the four characters of `id="`. The erased part
    // runs up to that quote, so two texts that differ only in this number become equal.
    if (id != std::string::npos) text.erase(id, text.find('"', id + 4) - id);
    return text;
  };
  for (std::size_t i = 0; i < together.size(); ++i) {
    if (i % 4 == 1)
      EXPECT_EQ(withoutIds(together[i]), withoutIds(alone[i])) << i;
    else
      EXPECT_TRUE(together[i] == alone[i]) << i;
  }
}

}  // namespace
