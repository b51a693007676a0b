// The page's own GIF packing (web/core/gif_file.cpp, built natively here)
// against giflib: the same frames given to both decode, with giflib, to the
// same screen, palette, boxes, delays, transparency and pixels; the noisiest
// frames (every index at random, so that the LZW table fills and starts
// again many times) included.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <vector>

#include "../../web/core/gif_file.h"
#include "exports/gif_animation.h"
#include "render/gif_writer.h"
#include "render/render_input.h"

namespace {

using zelva::exports::GifFrame;
using zelva::exports::GifPalette;

// Hands every frame to both encoders.
class BothEncoders final : public zelva::exports::GifFrameSink {
 public:
  // Start comes once before the first Put. Both encoders get the same palette and frames, so
  // whatever differs in the decoded files comes from the packing.
  void Start(int width, int height, const GifPalette& palette) override {
    ours.Start(width, height, palette);
    giflib.Start(width, height, palette);
  }
  void Put(const GifFrame& frame) override {
    ours.Put(frame);
    giflib.Put(frame);
  }
  zelva::web::GifFile ours;
  zelva::render::GifWriter giflib;
};

// Refers to the bytes without owning them; they must stay alive until the file is closed.
struct Reader {
  const std::vector<std::uint8_t>& bytes;
  std::size_t offset = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* out, int length) {
  auto* reader = static_cast<Reader*>(gif->UserData);
  // Limits the read to what is left, so a request beyond the end gives a short count, down to 0,
  // instead of reading past the vector.
  const std::size_t count = std::min(std::size_t(length), reader->bytes.size() - reader->offset);
  std::memcpy(out, reader->bytes.data() + reader->offset, count);
  reader->offset += count;
  return static_cast<int>(count);
}

// What giflib reads from the file, as text and numbers to compare.
struct Decoded {
  int width = 0, height = 0;
  std::vector<std::uint32_t> palette;
  struct Image {
    int left, top, width, height, delay, transparent, disposal;
    std::vector<std::uint8_t> pixels;
    // Compares every field, pixels included, so a single check covers box, delay, transparency and
    // disposal.
    bool operator==(const Image&) const = default;
  };
  std::vector<Image> images;
};

Decoded Decode(const std::vector<std::uint8_t>& bytes) {
  Reader reader{bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, ReadBytes, &error);
  // The ASSERT macros work only in functions returning void, so this one notes the failure and
  // returns an empty result below.
  EXPECT_NE(gif, nullptr) << GifErrorString(error);
  Decoded decoded;
  if (gif == nullptr) return decoded;
  EXPECT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
  decoded.width = gif->SWidth;
  decoded.height = gif->SHeight;
  // A file without a shared palette gives an empty list here, not a null access.
  for (int i = 0; gif->SColorMap != nullptr && i < gif->SColorMap->ColorCount; ++i) {
    const GifColorType c = gif->SColorMap->Colors[i];
    decoded.palette.push_back(std::uint32_t(c.Red) << 16 | std::uint32_t(c.Green) << 8 | c.Blue);
  }
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    const GifImageDesc& d = image.ImageDesc;
    // The pixels are copied out because DGifCloseFile frees the raster data.
    decoded.images.push_back({d.Left, d.Top, d.Width, d.Height, control.DelayTime,
                              control.TransparentColor, control.DisposalMode,
                              std::vector<std::uint8_t>(image.RasterBits,
                                                        image.RasterBits + d.Width * d.Height)});
  }
  DGifCloseFile(gif, &error);
  return decoded;
}

// Finishes both files, so it may be called only after the last Put. It compares what the files
// decode to and not their bytes, since two LZW packers may cut the same pixels into different
// codes and both be right.
void ExpectSameGif(BothEncoders& both) {
  const Decoded ours = Decode(both.ours.Finish());
  const Decoded giflib = Decode(both.giflib.Finish());
  EXPECT_EQ(ours.width, giflib.width);
  EXPECT_EQ(ours.height, giflib.height);
  EXPECT_EQ(ours.palette, giflib.palette);
  // Stops this function when the counts differ, because the loop uses one index for both lists.
  ASSERT_EQ(ours.images.size(), giflib.images.size());
  for (std::size_t i = 0; i < ours.images.size(); ++i) EXPECT_TRUE(ours.images[i] == giflib.images[i]) << i;
}

std::set<zelva::canvas::TColor> Colours(std::size_t count) {
  std::set<zelva::canvas::TColor> colours;
  // Each i gives a different value, so the set ends up with exactly the number of colours asked
  // for.
  for (std::size_t i = 0; i < count; ++i)
    colours.insert(static_cast<zelva::canvas::TColor>(i * 0x010305u));
  return colours;
}

TEST(GifPacking, NoiseOfEveryIndexAndTheSmallestFrames) {
  // Colour tables in a GIF have a power of two as their size, so 5 and 200 also test how a table
  // is filled up.
  for (const std::size_t colours : {2u, 5u, 200u, 256u}) {
    SCOPED_TRACE(colours);
    const GifPalette palette(Colours(colours));
    BothEncoders both;
    both.Start(700, 700, palette);
    // The fixed seed gives the same noise on each run with the same library, so a failure can be
    // repeated.
    std::mt19937 random(27);
    std::uniform_int_distribution<int> index(0, static_cast<int>(colours) - 1);
    // The first four numbers are the box and the fifth is the delay. The list of indices must hold
    // width times height entries, here 490,000.
    GifFrame noise{0, 0, 700, 700, 4, std::nullopt, std::vector<std::uint8_t>(700 * 700)};
    for (std::uint8_t& pixel : noise.indices) pixel = static_cast<std::uint8_t>(index(random));
    both.Put(noise);
    // A single pixel is the smallest picture there can be, and this frame also carries the
    // palette's transparent index.
    both.Put({3, 5, 1, 1, 0, palette.TransparentIndex(), {0}});
    // 300 x 2 pixels of one index, the opposite of noise. In a long run LZW uses a code right
    // after making it, before the decoder has entered it in its own table. Index 1 exists even in
    // the palette of two colours.
    GifFrame runs{10, 20, 300, 2, 200, std::nullopt, std::vector<std::uint8_t>(600, 1)};
    both.Put(runs);
    ExpectSameGif(both);
  }
}

TEST(GifPacking, TheFramesOfScripts) {
  for (const char* text : {"p(3)c(200,0,0)f(100)r(90)f(100)r(90)f(100)", "p(40)r(30)f(300)l(100)f(200)"}) {
    for (const bool mark : {false, true}) {
      // Every round writes to the same path, so the input made from it must not be used beyond its
      // own round.
      const std::string path = ::testing::TempDir() + "/gif_packing.txt";
      std::FILE* file = std::fopen(path.c_str(), "wb");
      std::fputs(text, file);
      // Closing writes out the buffered text, and has to happen before RenderInput reads the
      // script.
      std::fclose(file);
      zelva::render::RenderOptions options;
      options.scriptPath = path;
      options.markLastMove = mark;
      options.framesEvery = 1;
      zelva::render::RenderInput input(options);
      BothEncoders both;
      // One pass over the session feeds both encoders, so they cannot receive different frames.
      zelva::exports::MakeGifFrames(input.Session(), {1, std::nullopt, std::nullopt}, both);
      ExpectSameGif(both);
    }
  }
}

}  // namespace
