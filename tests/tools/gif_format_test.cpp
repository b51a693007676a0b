// GIF: decoded with giflib, frame by frame, against the pictures the renderer
// and the step button give for the same script.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "render/picture_formats.h"
#include "render/render_input.h"
#include "render/render_job.h"
#include "scratch_script.h"

namespace {

using zelva::render::RenderInput;
using zelva::render::RenderOptions;

// There is one delay and one area for each frame in the file, even when only the last screen is
// kept, so count the frames by the delays in that case.
struct DecodedGif {
  std::vector<std::vector<std::uint32_t>> frames;  // the screen after each frame (or the last)
  std::vector<int> delays;                         // hundredths of a second
  std::vector<int> areas;                          // pixels each frame stores
  bool loopsForever = false;
};

// Holds a reference, so the bytes must outlive the decoding. The offset is where the next read
// begins.
struct ByteSource {
  const std::vector<std::uint8_t>& bytes;
  std::size_t offset = 0;
};

// The read callback for giflib, which hands back the pointer given to DGifOpen as UserData. Near
// the end it returns fewer bytes than asked, which is how giflib learns that the data has run out.
// The offset never passes the size, so the subtraction cannot wrap around.
int ReadBytes(GifFileType* gif, GifByteType* out, int length) {
  auto* source = static_cast<ByteSource*>(gif->UserData);
  const std::size_t count = std::min(std::size_t(length), source->bytes.size() - source->offset);
  std::memcpy(out, source->bytes.data() + source->offset, count);
  source->offset += count;
  return static_cast<int>(count);
}

// Looping is stored as two blocks in a row: an application block with the 11-byte name, then three
// bytes, a 1 and the repeat count with its low byte first. A count of 0 means without end.
bool IsLoopForever(const SavedImage& image) {
  for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
    const ExtensionBlock& block = image.ExtensionBlocks[i];
    const ExtensionBlock& next = image.ExtensionBlocks[i + 1];
    if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
        std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount == 3) {
      return next.Bytes[0] == 1 && next.Bytes[1] == 0 && next.Bytes[2] == 0;
    }
  }
  return false;
}

// Draws one frame over what the screen already shows. A transparent pixel leaves the earlier one
// in place, so the frames must be painted in file order.
void Paint(const SavedImage& image, const ColorMapObject* colours, int transparent,
           std::vector<std::uint32_t>& screen) {
  const GifImageDesc& d = image.ImageDesc;
  for (int y = 0; y < d.Height; ++y) {
    for (int x = 0; x < d.Width; ++x) {
      const int index = image.RasterBits[y * d.Width + x];
      if (index == transparent) continue;
      const GifColorType c = colours->Colors[index];
      // The frame may be a small box, so its own offset is added to find the place in the 700-wide
      // screen. The alpha is set to opaque to compare with the surface's pixels.
      screen[std::size_t(d.Top + y) * 700 + std::size_t(d.Left + x)] =
          0xFF000000u | std::uint32_t(c.Red) << 16 | std::uint32_t(c.Green) << 8 | c.Blue;
    }
  }
}

DecodedGif Decode(const std::vector<std::uint8_t>& bytes, bool keepEveryFrame) {
  DecodedGif decoded;
  ByteSource source{bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, ReadBytes, &error);
  if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
    // Until the file is open the error is in the local variable; afterwards giflib keeps it in the
    // handle.
    ADD_FAILURE() << "giflib cannot read it: " << GifErrorString(gif ? gif->Error : error);
    if (gif) DGifCloseFile(gif, &error);
    return decoded;
  }
  EXPECT_EQ(gif->SWidth, 700);
  EXPECT_EQ(gif->SHeight, 700);
  // Zero differs from every opaque colour that Paint writes, so a pixel that no frame covers
  // cannot pass for a painted one.
  std::vector<std::uint32_t> screen(700 * 700, 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    // The loop blocks stand before the first image, and giflib attaches extension blocks to the
    // image that follows them.
    if (i == 0) decoded.loopsForever = IsLoopForever(image);
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    // Paint never clears the screen between frames, which is right only as long as each frame is
    // left in place for the next.
    EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
    decoded.delays.push_back(control.DelayTime);
    decoded.areas.push_back(image.ImageDesc.Width * image.ImageDesc.Height);
    // A frame's own palette takes precedence over the one shared by the whole file.
    Paint(image, image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap,
          control.TransparentColor, screen);
    // One screen takes almost 2 MB, so keeping all 134 frames of the longest test would need about
    // 260 MB.
    if (keepEveryFrame || i + 1 == gif->ImageCount) decoded.frames.push_back(screen);
  }
  DGifCloseFile(gif, &error);
  return decoded;
}

// Copies the pixels, because the surface in Picture is gone when that function returns.
std::vector<std::uint32_t> PixelsOf(const zelva::surface::DrawingSurface& surface) {
  return {surface.Pixels(), surface.Pixels() + 700 * 700};
}

// The picture zelva-render writes as PNG for the same script and options.
std::vector<std::uint32_t> Picture(const std::string& script, std::int32_t limit, bool mark) {
  RenderOptions options;
  options.scriptPath = script;
  options.moveLimit = limit;
  options.markLastMove = mark;
  zelva::surface::DrawingSurface surface;
  zelva::render::DrawScript(options, surface);
  return PixelsOf(surface);
}

std::string Sample(const char* name) {
  return std::string(ZELVA_SAMPLE_SCRIPTS) + "/" + name;
}

DecodedGif EncodeAndDecode(RenderOptions options, std::vector<std::string>* warnings = nullptr,
                           bool keepEveryFrame = true) {
  RenderInput input(options);
  const auto& gif = zelva::render::ChooseFormat("", "gif");
  DecodedGif decoded = Decode(gif.encode(input), keepEveryFrame);
  // Read after the encoding, so that warnings raised during it are included.
  if (warnings != nullptr) *warnings = input.Warnings();
  return decoded;
}

TEST(GifFormat, FramesShowTheDrawingGrowingAndEndOnThePicture) {
  RenderOptions options;
  options.scriptPath = Sample("spiral.txt");
  options.framesEvery = 5;
  options.frameDelayMs = 120;
  options.holdMs = 3000;
  std::vector<std::string> warnings;
  const DecodedGif gif = EncodeAndDecode(options, &warnings);
  // Frames fall after moves 5, 10 and so on up to 30, which makes six, and one more shows the end
  // after move 32.
  ASSERT_EQ(gif.frames.size(), 32u / 5 + 1);  // the spiral makes 32 moves
  for (std::size_t i = 0; i + 1 < gif.frames.size(); ++i) {
    EXPECT_TRUE(gif.frames[i] == Picture(options.scriptPath, std::int32_t(5 * (i + 1)), false))
        << "frame " << i;
    // GIF counts in hundredths of a second, so 120 ms becomes 12 and the 3000 ms hold on the last
    // frame becomes 300.
    EXPECT_EQ(gif.delays[i], 12);
  }
  // The limit is far above the 32 moves, so this is the whole drawing.
  EXPECT_TRUE(gif.frames.back() == Picture(options.scriptPath, 1000000, false));
  EXPECT_EQ(gif.delays.back(), 300);
  EXPECT_TRUE(gif.loopsForever);
  EXPECT_TRUE(warnings.empty());
  // The first frame fills the screen. A later one stores only the box around its changes, here
  // under 4900 pixels for five moves.
  EXPECT_EQ(gif.areas.front(), 700 * 700);
  EXPECT_LT(gif.areas[1], 700 * 700 / 100) << "a frame stores more than what changed";
}

TEST(GifFormat, MarkedFramesAreWhatTheStepButtonShows) {
  // One limit stops the script before its fifth move; the other two lie beyond its end and must
  // not add frames.
  for (const std::int32_t limit : {4, 9, 1000000}) {
    RenderOptions options;
    options.scriptPath = Sample("pens.txt");
    options.markLastMove = true;
    options.moveLimit = limit;
    options.framesEvery = 1;
    const DecodedGif gif = EncodeAndDecode(options);
    const std::size_t moves = limit < 5 ? std::size_t(limit) : 5;  // pens.txt makes 5 moves
    ASSERT_EQ(gif.frames.size(), moves) << "limit " << limit;
    for (std::size_t i = 0; i + 1 < gif.frames.size(); ++i) {
      // Compares with a fresh drawing stopped after i + 1 moves, so a mark left over from the
      // frame before would show as a difference.
      EXPECT_TRUE(gif.frames[i] == Picture(options.scriptPath, std::int32_t(i + 1), true))
          << "limit " << limit << ", frame " << i;
    }
    EXPECT_TRUE(gif.frames.back() == Picture(options.scriptPath, limit, true)) << limit;
  }
}

TEST(GifFormat, DefaultSpreadsFramesOverTheDrawing) {
  RenderOptions options;
  options.scriptPath = Sample("star_crlf.txt");
  const DecodedGif few = EncodeAndDecode(options);
  EXPECT_EQ(few.frames.size(), 5u);  // one frame a move: fewer moves than 150
  // With no timing set, a frame lasts 40 ms and the last one 2 seconds.
  EXPECT_EQ(few.delays.front(), 4);
  EXPECT_EQ(few.delays.back(), 200);
}

using zelva::test::ScratchScript;

TEST(GifFormat, ManyFramesAndManyColours) {
  std::string text = "p(3)";
  for (int i = 0; i < 400; ++i) {
    // Gives every move a colour of its own: i / 2 is the same for two neighbours, but i % 256 then
    // differs. That makes 400 colours, more than the 256 a GIF palette can hold.
    text += " c(" + std::to_string(i % 256) + "," + std::to_string(i / 2) + ",9) f(1) r(1)";
  }
  ScratchScript script(text);
  RenderOptions options;
  options.scriptPath = script.Path();
  std::vector<std::string> warnings;
  const DecodedGif gif = EncodeAndDecode(options, &warnings, false);
  // Two moves a frame would make 200 frames, over the limit, so it takes three: 133 full groups
  // and one frame for the last move.
  EXPECT_EQ(gif.delays.size(), 134u);  // 400 moves, 3 a frame: at most 150 frames
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("fixed palette"), std::string::npos);
  // Mapped to the nearest of 6 reds, 7 greens and 6 blues: each channel
  // within half a step.
  const std::vector<std::uint32_t> expected = Picture(script.Path(), 1000000, false);
  int far = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Pairs of a channel's shift and its largest allowed error. Six levels over 0 to 255 lie 51
    // apart, so half a step is 25.5, rounded up to 26; seven levels lie 42.5 apart, which gives 22
    // for green.
    for (const auto& [shift, halfStep] : {std::pair{16, 26}, {8, 22}, {0, 26}}) {
      far += std::abs(int(gif.frames.back()[i] >> shift & 0xFF) -
                      int(expected[i] >> shift & 0xFF)) > halfStep;
    }
  }
  EXPECT_EQ(far, 0);
}

}  // namespace
