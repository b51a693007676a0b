// The picture codecs: what the encoders write, what the decoders accept and
// refuse, and the way a picture file is read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "image/bmp_codec.h"
#include "image/image_file.h"
#include "image/png_codec.h"
#include "temp_folder.h"

namespace zelva {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// Three columns, two rows, every pixel of another colour.
const image::Image kSample{3,
                           2,
                           {0xFF112233u, 0xFFFFFFFFu, 0xFF000000u,  //
                            0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}};

// Overwrites bytes that must already exist, lowest byte first: -2 as four bytes becomes FE FF FF
// FF. The count may be at most 4, since a larger shift of a 32-bit value is undefined.
void PutLittleEndian(Bytes& bytes, std::size_t at, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) {
    bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

image::Image DecodedBmp(const Bytes& bytes) {
  return image::DecodeBmp(image::MemoryBytes(bytes), {});
}

// Returns the decoder's message, or "accepted" if it raised none, so one comparison checks both
// that the file was refused and why. Other exception types pass through.
std::string BmpRefusal(const Bytes& bytes) {
  try {
    DecodedBmp(bytes);
  } catch (const image::ImageError& error) {
    return error.what();
  }
  return "accepted";
}

TEST(BmpCodec, RoundTripsAndWritesBottomUpBlueGreenRedZero) {
  const Bytes bytes = image::EncodeBmp(kSample);
  ASSERT_EQ(bytes.size(), 54u + 3 * 2 * 4);
  // The bottom row comes first: its first pixel is red.
  EXPECT_EQ(Bytes(bytes.begin() + 54, bytes.begin() + 58), (Bytes{0x00, 0x00, 0xFF, 0x00}));
  // Each row takes 3 * 4 = 12 bytes, so the top row starts at 54 + 12 = 66. Its first pixel,
  // 0xFF112233, is stored as 33 22 11 and a zero; decoding must bring the alpha back as FF.
  EXPECT_EQ(Bytes(bytes.begin() + 66, bytes.begin() + 70), (Bytes{0x33, 0x22, 0x11, 0x00}));
  EXPECT_EQ(DecodedBmp(bytes).pixels, kSample.pixels);
}

TEST(BmpCodec, ReadsTopDown24BitRowsWithTheirPadding) {
  // A one-pixel file supplies a valid header, whose width, height and bits a pixel are then
  // overwritten at 18, 22 and 28. The 0xEE filler shows up as wrong colours if the decoder takes
  // padding for pixels.
  Bytes bytes = image::EncodeBmp(image::Image::Filled(1, 1, 0));
  bytes.resize(54 + 2 * 12, 0xEE);  // rows of nine bytes, padded to twelve
  PutLittleEndian(bytes, 18, 3, 4);
  PutLittleEndian(bytes, 22, static_cast<std::uint32_t>(-2), 4);  // negative: top row first
  PutLittleEndian(bytes, 28, 24, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Pixel (2, 1) lands at 54 + 12 + 6 = 72 and ends at 74, which leaves 75 to 77 as padding.
      PutLittleEndian(bytes, 54 + static_cast<std::size_t>(y * 12 + x * 3),
                      kSample.Get(x, y) & 0xFFFFFFu, 3);
    }
  }
  EXPECT_EQ(DecodedBmp(bytes).pixels, kSample.pixels);
}

Bytes BmpFile(const std::string& name) {
  std::ifstream in(std::string(ZELVA_BMP_FILES_DIR) + "/" + name, std::ios::binary);
  // A file that cannot be opened is recorded as a failure here, but the test goes on with no
  // bytes.
  EXPECT_TRUE(in) << name;
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The expected picture comes through the PNG decoder, so a mistake in the BMP decoder cannot hide
// in both sides of a comparison.
image::Image PictureFile(const std::string& name) {
  return image::DecodePng(image::MemoryBytes(BmpFile(name)), {});
}

struct BmpKind {
  const char* file;
  const char* picture;  // what the file holds, as a PNG
};

class BmpFiles : public ::testing::TestWithParam<BmpKind> {};

// Files that ImageMagick wrote as paint programs do (make-bmp-files.sh).
TEST_P(BmpFiles, ReadAsThePictureTheyWereMadeFrom) {
  const image::Image read = DecodedBmp(BmpFile(GetParam().file));
  const image::Image expected = PictureFile(GetParam().picture);
  ASSERT_EQ(read.width, expected.width);
  ASSERT_EQ(read.height, expected.height);
  EXPECT_EQ(read.pixels, expected.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BmpFiles,
    ::testing::Values(BmpKind{"1bit.bmp", "two.png"}, BmpKind{"4bit.bmp", "eight.png"},
                      BmpKind{"8bit.bmp", "many.png"}, BmpKind{"rle8.bmp", "many.png"},
                      BmpKind{"os2-8bit.bmp", "many.png"}, BmpKind{"os2-24bit.bmp", "many.png"},
                      BmpKind{"16bit-RGB565.bmp", "16bit-RGB565.png"},
                      BmpKind{"16bit-RGB555.bmp", "16bit-RGB555.png"},
                      BmpKind{"24bit.bmp", "many.png"}, BmpKind{"32bit-alpha.bmp", "many.png"}),
    [](const auto& kind) {
      // Test names may hold no dots or hyphens, so "16bit-RGB565.bmp" becomes "in_16bit_RGB565".
      std::string name = kind.param.file;
      name = name.substr(0, name.find('.'));
      std::replace(name.begin(), name.end(), '-', '_');
      return "in_" + name;
    });

// The rows of a bottom-up BMP file turned into the same picture stored
// top-down.
Bytes TopDown(const Bytes& bottomUp, std::size_t dataAt, std::size_t stride, int height) {
  // Rows are read from the original and written to the copy, so a row already replaced is not read
  // again. With data at 62, a stride of 4 and 6 rows, row 0 moves from 62 to 82. The negative
  // height then tells the decoder that the top row comes first.
  Bytes bytes = bottomUp;
  for (int row = 0; row < height; ++row) {
    const auto from = bottomUp.begin() +
                      static_cast<std::ptrdiff_t>(dataAt + static_cast<std::size_t>(row) * stride);
    std::copy(from, from + static_cast<std::ptrdiff_t>(stride),
              bytes.begin() + static_cast<std::ptrdiff_t>(
                                  dataAt + static_cast<std::size_t>(height - 1 - row) * stride));
  }
  PutLittleEndian(bytes, 22, static_cast<std::uint32_t>(-height), 4);
  return bytes;
}

TEST(BmpCodec, ReadsTopDownPaletteRowsImplicitMasksAndAlphaLeftUnfilled) {
  // Thirteen 1-bit pixels a row: two bytes, padded to four.
  EXPECT_EQ(DecodedBmp(TopDown(BmpFile("1bit.bmp"), 62, 4, 6)).pixels,
            PictureFile("two.png").pixels);
  Bytes plain = BmpFile("16bit-RGB555.bmp");
  PutLittleEndian(plain, 30, 0, 4);  // no compression: the masks in the header are not used
  EXPECT_EQ(DecodedBmp(plain).pixels, PictureFile("16bit-RGB555.png").pixels);
  // Alpha 0 everywhere: a program that does not fill it in; the picture is opaque.
  Bytes unfilled = BmpFile("32bit-alpha.bmp");
  // The pixels of this file start at 138, and the fourth byte of each one is its alpha.
  for (std::size_t at = 138 + 3; at < unfilled.size(); at += 4) unfilled[at] = 0;
  EXPECT_EQ(DecodedBmp(unfilled).pixels, PictureFile("many.png").pixels);
}

// A 5 x 3 BMP of 4-bit palette numbers, run-length compressed.
Bytes Rle4Bmp(const Bytes& codes) {
  // The codes follow 54 header bytes and three palette entries of 4 bytes, so they start at 66.
  // All bytes begin as zero, which leaves the header fields not set below at 0.
  Bytes bytes(54 + 3 * 4 + codes.size(), 0);
  std::copy(codes.begin(), codes.end(), bytes.begin() + 54 + 3 * 4);
  const auto put = [&](std::size_t at, std::uint32_t value, int count) {
    PutLittleEndian(bytes, at, value, count);
  };
  // The shift binds before the bitwise or, and the low byte is written first, so the file begins
  // with B and then M.
  put(0, 'B' | 'M' << 8, 2);
  put(10, 54 + 3 * 4, 4);
  put(14, 40, 4);
  put(18, 5, 4);
  put(22, 3, 4);
  put(26, 1, 2);
  put(28, 4, 2);
  put(30, 2, 4);  // RLE4
  // The palette's length. Colour numbers 0 to 2 are valid, and a 3 in the codes must be refused.
  put(46, 3, 4);
  put(54, 0x000000, 4);  // the colours 0, 1 and 2: black, red, blue
  put(58, 0xFF0000, 4);
  put(62, 0x0000FF, 4);
  return bytes;
}

TEST(BmpCodec, ExpandsRunsLiteralsJumpsAndEndsOfRow) {
  // A run repeats its two colour numbers in turn, so 5, 0x12 gives 1 2 1 2 1. The literal's three
  // numbers fill two bytes, and the last half byte is unused. The jump then moves from column 3 to
  // column 5 and leaves the skipped pixels at colour 0. The top row gets no codes at all.
  const Bytes codes{5, 0x12, 0,    0,           // bottom row: 1 2 1 2 1, end of row
                    0, 3,    0x21, 0x20, 0, 2,  // literal 2 1 2, a jump two right
                    2, 0,    0,    1};          // and no row up; the rest is colour 0
  const std::uint32_t k = 0xFF000000u;
  const std::uint32_t r = 0xFFFF0000u;
  const std::uint32_t b = 0xFF0000FFu;
  EXPECT_EQ(DecodedBmp(Rle4Bmp(codes)).pixels, (std::vector<std::uint32_t>{k, k, k, k, k,  //
                                                                           b, r, b, k, k,  //
                                                                           r, b, r, b, r}));
  // Runs past a row's end (over its padding, as ImageMagick writes them) and
  // past the last row are dropped.
  EXPECT_EQ(DecodedBmp(Rle4Bmp({7, 0x12, 0, 0, 0, 2, 0, 9, 9, 0x12, 0, 1})).pixels,
            (std::vector<std::uint32_t>{k, k, k, k, k,  //
                                        k, k, k, k, k,  //
                                        r, b, r, b, r}));
  // A literal of five numbers needs three bytes, but one is left. In the next case the run 0x13
  // alternates colours 1 and 3, and 3 is past the end of the palette.
  EXPECT_EQ(BmpRefusal(Rle4Bmp({5, 0x11, 0, 0, 0, 5, 0x11})), "the file ends before its pixels do");
  EXPECT_EQ(BmpRefusal(Rle4Bmp({5, 0x13, 0, 1})),
            "a pixel's colour number lies past the palette's 3 colours");
}

TEST(BmpCodec, RefusesWhatItCannotReadAndHeadersThatContradictThemselves) {
  const Bytes good = image::EncodeBmp(kSample);
  // Takes the file by value, so each case changes its own copy and the valid file stays as it was.
  const auto with = [](Bytes bytes, std::size_t at, std::uint32_t value, int count) {
    PutLittleEndian(bytes, at, value, count);
    return bytes;
  };
  const Bytes palette = BmpFile("8bit.bmp");  // 256 colours from byte 54, pixels from 1078
  const Bytes masks = BmpFile("16bit-RGB565.bmp");
  const std::string size = "the picture's size is not usable";
  const std::string ends = "the file ends before its pixels do";
  const std::string inside = "the pixels are said to start inside the headers";
  const std::string unusable = "the BMP file's colour masks are not usable";
  // Each case spoils a file that is otherwise readable. Height 0x80000000 is the lowest 32-bit
  // number and has no positive counterpart. With a 40-byte header the masks fill bytes 54 to 65,
  // so pixels at 62 would overlap them. Starting the pixels at 54 + 4 * 3 leaves room for three
  // palette colours. The bad masks are one with gaps between its bits (0xA800), an empty one, and
  // one beyond 16 bits.
  const struct {
    Bytes bytes;
    std::string refusal;
  } cases[] = {
      {Bytes(good.begin(), good.begin() + 53), "not a BMP file"},
      {with(good, 0, 'P', 1), "not a BMP file"},
      {with(good, 14, 20, 4), "the BMP file's header is of an unknown size"},
      {with(good, 28, 3, 2), "BMP files of 3 bits a pixel with compression 0 are not read"},
      {with(good, 30, 1, 4), "BMP files of 32 bits a pixel with compression 1 are not read"},
      {with(good, 30, 4, 4), "BMP files of 32 bits a pixel with compression 4 are not read"},
      {with(good, 18, 0, 4), size},
      {with(good, 22, 0, 4), size},
      {with(good, 18, 16385, 4), size},
      {with(good, 22, 0x80000000u, 4), size},
      {Bytes(good.begin(), good.end() - 1), ends},
      {with(good, 10, 0xFFFFFFF0u, 4), ends},
      {with(good, 10, 20, 4), inside},
      {with(with(masks, 14, 40, 4), 10, 14 + 40 + 8, 4), inside},  // the masks follow the header
      {with(palette, 10, 54, 4), "the BMP file has no palette"},
      {with(palette, 46, 2, 4), "a pixel's colour number lies past the palette's 2 colours"},
      {with(palette, 10, 54 + 4 * 3, 4),
       "a pixel's colour number lies past the palette's 3 colours"},
      {with(masks, 54, 0xA800, 4), unusable},
      {with(masks, 58, 0, 4), unusable},
      {with(masks, 62, 0x10000, 4), unusable},
  };
  for (const auto& refused : cases) {
    EXPECT_EQ(BmpRefusal(refused.bytes), refused.refusal);
  }
}

TEST(BmpCodec, TheSizeCheckSeesTheHeaderBeforeAnyPixel) {
  Bytes header = image::EncodeBmp(kSample);
  // With no pixels left, a decoder that read them before calling the check would fail first and
  // leave both seen sizes at 0.
  header.resize(54);  // no pixels at all
  int seenWidth = 0;
  int seenHeight = 0;
  EXPECT_THROW(image::DecodeBmp(image::MemoryBytes(header),
                                [&](int width, int height) {
                                  seenWidth = width;
                                  seenHeight = height;
                                  throw std::runtime_error("refused");
                                }),
               std::runtime_error);
  EXPECT_EQ(seenWidth, 3);
  EXPECT_EQ(seenHeight, 2);
}

// A 2 x 1 RGBA PNG: opaque red, then blue at alpha 128.
const Bytes kRgbaPng{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D,
                     0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01,
                     0x08, 0x06, 0x00, 0x00, 0x00, 0xF4, 0x22, 0x7F, 0x8A, 0x00, 0x00, 0x00,
                     0x0E, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0x00,
                     0x42, 0x0D, 0x00, 0x0F, 0x7A, 0x03, 0x7E, 0x77, 0xE9, 0x7F, 0x97, 0x00,
                     0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

TEST(PngCodec, ReadsRedAsRedAndLaysTransparencyOverWhite) {
  const image::Image image = image::DecodePng(image::MemoryBytes(kRgbaPng), {});
  ASSERT_EQ(image.width, 2);
  ASSERT_EQ(image.height, 1);
  EXPECT_EQ(image.Get(0, 0), 0xFFFF0000u);
  // Alpha 128 leaves 127 parts in 255 of the white, so red and green become 0x7F, while blue is
  // full in both layers and stays 0xFF.
  EXPECT_EQ(image.Get(1, 0), 0xFF7F7FFFu);
}

TEST(PngCodec, RoundTripsEveryPixel) {
  const Bytes bytes = image::EncodePng(kSample);
  EXPECT_EQ(image::DecodePng(image::MemoryBytes(bytes), {}).pixels, kSample.pixels);
}

// A picture of `colours` colours in squares of 2 x 2 pixels.
image::Image Squares(int colours) {
  image::Image image = image::Image::Filled(70, 60, 0);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // There are 35 squares in a row and 30 rows, 1050 in all, so even 257 colours all appear.
      // The number's low byte goes into red and the rest into green, which keeps 0 (0xFF000055)
      // apart from 256 (0xFF000155).
      const auto colour = static_cast<std::uint32_t>((y / 2 * 35 + x / 2) % colours);
      image.Set(x, y, 0xFF000055u | (colour & 0xFFu) << 16 | (colour >> 8) << 8);
    }
  }
  return image;
}

TEST(PngCodec, WritesPaletteFilesOfAsFewBitsAsTheColoursNeedUpTo256) {
  const struct {
    int colours;
    int colourType;  // 3: a palette; 2: red, green and blue
    int bitDepth;
  } cases[] = {{1, 3, 1},  {2, 3, 1},   {3, 3, 2},   {16, 3, 4},
               {17, 3, 8}, {200, 3, 8}, {256, 3, 8}, {257, 2, 8}};
  for (const auto& kind : cases) {
    const image::Image image = Squares(kind.colours);
    const Bytes bytes = image::EncodeIndexedPng(image);
    // In a PNG the signature, the first chunk's length and name, and the width and height take 24
    // bytes; bit depth and colour type come next. Seventeen colours would fit in 5 bits, but
    // palette files go from 4 straight to 8.
    EXPECT_EQ(bytes[25], kind.colourType) << kind.colours << " colours";
    EXPECT_EQ(bytes[24], kind.bitDepth) << kind.colours << " colours";
    EXPECT_EQ(image::DecodePng(image::MemoryBytes(bytes), {}).pixels, image.pixels)
        << kind.colours << " colours";
  }
  // A drawing's few colours on white take far fewer bytes than with the fast writer.
  image::Image drawing = image::Image::Filled(700, 700, 0xFFFFFFFFu);
  // Every seventh row gets a line that starts further right as y grows. The 200 blues and the
  // white make 201 colours, so the drawing still fits a palette.
  for (int y = 0; y < 700; y += 7) {
    for (int x = y / 2; x < 700; ++x)
      drawing.Set(x, y, 0xFF000000u | static_cast<std::uint32_t>(x % 200));
  }
  EXPECT_LT(image::EncodeIndexedPng(drawing).size() * 2, image::EncodePng(drawing).size());
}

TEST(PngCodec, RefusesWhatIsNoPngAndLetsTheSizeCheckRefuse) {
  const Bytes bmp = image::EncodeBmp(kSample);
  EXPECT_THROW(image::DecodePng(image::MemoryBytes(bmp), {}), image::ImageError);
  // Forty bytes hold the signature and the whole header chunk, and end inside the name of the next
  // chunk. The failure therefore comes after a valid start.
  const Bytes cut(kRgbaPng.begin(), kRgbaPng.begin() + 40);
  try {
    image::DecodePng(image::MemoryBytes(cut), {});
    ADD_FAILURE() << "a cut PNG was read";
  } catch (const image::ImageError& error) {
    EXPECT_STREQ(error.what(), "Read Error");  // as the batch has always said
  }
  bool checked = false;
  EXPECT_THROW(image::DecodePng(image::MemoryBytes(kRgbaPng),
                                [&](int width, int height) {
                                  // The flag shows that the check ran with the real size; the
                                  // exception alone would not prove that.
                                  checked = width == 2 && height == 1;
                                  throw std::runtime_error("refused");
                                }),
               std::runtime_error);
  EXPECT_TRUE(checked);
}

// A 2 x 1 palette PNG of two colours whose second pixel is colour 5.
const Bytes kPastPalettePng{
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x03, 0x00, 0x00, 0x00, 0xC3,
    0xFC, 0x8F, 0xB8, 0x00, 0x00, 0x00, 0x06, 0x50, 0x4C, 0x54, 0x45, 0xFF, 0x00, 0x00, 0x00,
    0x00, 0xFF, 0x6C, 0xA1, 0xFD, 0x8E, 0x00, 0x00, 0x00, 0x0B, 0x49, 0x44, 0x41, 0x54, 0x78,
    0xDA, 0x63, 0x60, 0x64, 0x05, 0x00, 0x00, 0x0A, 0x00, 0x07, 0x69, 0x39, 0x66, 0x9E, 0x00,
    0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

TEST(PngCodec, RefusesAPixelPastThePalette) {
  try {
    image::DecodePng(image::MemoryBytes(kPastPalettePng), {});
    // Reached only if the decoder accepts the file. The palette has colours 0 and 1, so colour 5
    // must be refused, not looked up past the end.
    ADD_FAILURE() << "a pixel past the palette was read";
  } catch (const image::ImageError& error) {
    EXPECT_STREQ(error.what(), "a pixel's colour number lies past the palette's 2 colours");
  }
}

class ImageFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const Bytes& bytes) {
    const fs::path path = temp_.Path() / name;
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before the path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }

  static std::string Refusal(const std::string& path) {
    try {
      image::ReadImageFile(path, {});
    } catch (const common::Exception& error) {
      return error.what();
    }
    return "accepted";
  }

  testing::TempFolder temp_{"zelva-image"};
};

TEST_F(ImageFileTest, TheSuffixChoosesTheCodecInAnyCase) {
  EXPECT_EQ(image::ReadImageFile(Write("a.PNG", image::EncodePng(kSample)), {}).pixels,
            kSample.pixels);
  EXPECT_EQ(image::ReadImageFile(Write("a.Dib", image::EncodeBmp(kSample)), {}).pixels,
            kSample.pixels);
  // The name alone is judged, and no such file needs to exist. The suffix must belong to the last
  // part of the path: a folder called folder.png does not make its script a picture.
  EXPECT_TRUE(image::IsImageFileName("folder.png/a.bmp"));
  EXPECT_FALSE(image::IsImageFileName("folder.png/script"));
  EXPECT_FALSE(image::IsImageFileName("a.gif"));
}

TEST_F(ImageFileTest, FailuresNameTheFileAndTheCause) {
  const std::string missing = (temp_.Path() / "missing.png").string();
  EXPECT_EQ(Refusal(missing), "Cannot read picture " + missing + ": No such file or directory");
  // Valid PNG bytes under a .bmp name go to the BMP decoder, because the suffix decides and not
  // the content.
  const std::string png = Write("png.bmp", kRgbaPng);
  EXPECT_EQ(Refusal(png), "Cannot read picture " + png + ": not a BMP file");
  const std::string fifo = (temp_.Path() / "fifo.bmp").string();
  // Nothing ever writes to this FIFO, so a plain blocking open for reading would wait forever. The
  // refusal has to come without such a wait.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(Refusal(fifo), "Cannot read picture " + fifo + ": not a regular file");
}

}  // namespace
}  // namespace zelva
