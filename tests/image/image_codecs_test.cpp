// The picture codecs: what the encoders write, what the decoders accept and
// refuse, and the way a picture file is read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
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
const Image kSample{3,
                    2,
                    {0xFF112233u, 0xFFFFFFFFu, 0xFF000000u,  //
                     0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}};

// Writes the low count bytes of value, lowest first, over bytes that must already exist: 24 in two
// bytes becomes 0x18 0x00.
void PutLittleEndian(Bytes& bytes, std::size_t at, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) {
    bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

Image DecodedBmp(const Bytes& bytes) {
  return DecodeBmp(MemoryBytes(bytes), {});
}

// The message of the ImageError, or "accepted" when the bytes decode, so a wrongly accepted file
// shows up as a plain text mismatch.
std::string BmpRefusal(const Bytes& bytes) {
  try {
    DecodedBmp(bytes);
  } catch (const ImageError& error) {
    return error.what();
  }
  return "accepted";
}

TEST(BmpCodec, RoundTripsAndWritesBottomUpBlueGreenRedZero) {
  const Bytes bytes = EncodeBmp(kSample);
  // Three pixels of four bytes make a row of 12, which needs no padding: the bottom row starts at
  // 54 and the top row at 66.
  ASSERT_EQ(bytes.size(), 54u + 3 * 2 * 4);
  // The bottom row comes first: its first pixel is red.
  EXPECT_EQ(Bytes(bytes.begin() + 54, bytes.begin() + 58), (Bytes{0x00, 0x00, 0xFF, 0x00}));
  // The top left pixel, 0xFF112233, with its alpha replaced by zero.
  EXPECT_EQ(Bytes(bytes.begin() + 66, bytes.begin() + 70), (Bytes{0x33, 0x22, 0x11, 0x00}));
  // The file holds zero in every fourth byte, so this equality also requires the decoder to give
  // back opaque pixels.
  EXPECT_EQ(DecodedBmp(bytes).pixels, kSample.pixels);
}

TEST(BmpCodec, ReadsTopDown24BitRowsWithTheirPadding) {
  // The header comes from a one-pixel picture. Only width, height and bit depth are changed below;
  // its size fields still speak of one pixel, and the decoder is expected to read the rows
  // regardless.
  Bytes bytes = EncodeBmp(Image::Filled(1, 1, 0));
  // The 0xEE filler stays in the three padding bytes of each row, so a decoder that took rows as
  // nine bytes long would pick it up as colour.
  bytes.resize(54 + 2 * 12, 0xEE);  // rows of nine bytes, padded to twelve
  PutLittleEndian(bytes, 18, 3, 4);
  PutLittleEndian(bytes, 22, static_cast<std::uint32_t>(-2), 4);  // negative: top row first
  PutLittleEndian(bytes, 28, 24, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Dropping the alpha and writing the low byte first gives the file's order of blue, green,
      // red: 0x112233 becomes 33 22 11.
      PutLittleEndian(bytes, 54 + static_cast<std::size_t>(y * 12 + x * 3),
                      kSample.Get(x, y) & 0xFFFFFFu, 3);
    }
  }
  EXPECT_EQ(DecodedBmp(bytes).pixels, kSample.pixels);
}

TEST(BmpCodec, RefusesWhatItCannotRead) {
  const Bytes good = EncodeBmp(kSample);
  // Each case changes one field of a fresh copy of a good file, so the refusal can only come from
  // that field.
  const auto with = [&](std::size_t at, std::uint32_t value, int count) {
    Bytes bytes = good;
    PutLittleEndian(bytes, at, value, count);
    return bytes;
  };
  const std::string kind = "only uncompressed 24- and 32-bit BMP files are read";
  const std::string size = "the picture's size is not usable";
  const std::string ends = "the file ends before its pixels do";
  // One byte short of the 54-byte header.
  EXPECT_EQ(BmpRefusal(Bytes(good.begin(), good.begin() + 53)), "not a BMP file");
  EXPECT_EQ(BmpRefusal(with(0, 'P', 1)), "not a BMP file");
  // The field at 28 is the bit depth and the one at 30 the compression.
  EXPECT_EQ(BmpRefusal(with(28, 16, 2)), kind);
  EXPECT_EQ(BmpRefusal(with(30, 1, 4)), kind);
  EXPECT_EQ(BmpRefusal(with(18, 0, 4)), size);
  EXPECT_EQ(BmpRefusal(with(22, 0, 4)), size);
  EXPECT_EQ(BmpRefusal(with(18, 16385, 4)), size);
  // The header is intact and a single pixel byte is missing.
  EXPECT_EQ(BmpRefusal(Bytes(good.begin(), good.end() - 1)), ends);
  // A pixel offset close to 2^32: adding the 24 pixel bytes in 32 bits would wrap to 8 and seem to
  // fit the file.
  EXPECT_EQ(BmpRefusal(with(10, 0xFFFFFFF0u, 4)), ends);
}

TEST(BmpCodec, TheSizeCheckSeesTheHeaderBeforeAnyPixel) {
  Bytes header = EncodeBmp(kSample);
  header.resize(54);  // no pixels at all
  int seenWidth = 0;
  int seenHeight = 0;
  // The header promises 3 x 2 pixels that are not there. Both sizes arriving in the callback shows
  // that it runs before the missing pixels are noticed, and its own exception must reach the
  // caller.
  EXPECT_THROW(DecodeBmp(MemoryBytes(header),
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
  const Image image = DecodePng(MemoryBytes(kRgbaPng), {});
  ASSERT_EQ(image.width, 2);
  ASSERT_EQ(image.height, 1);
  EXPECT_EQ(image.Get(0, 0), 0xFFFF0000u);
  // Blue at alpha 128 over white: red and green keep 255 - 128 = 127, or 0x7F, of the white, blue
  // stays at 255, and the result is opaque.
  EXPECT_EQ(image.Get(1, 0), 0xFF7F7FFFu);
}

TEST(PngCodec, RoundTripsEveryPixel) {
  const Bytes bytes = EncodePng(kSample);
  EXPECT_EQ(DecodePng(MemoryBytes(bytes), {}).pixels, kSample.pixels);
}

TEST(PngCodec, RefusesWhatIsNoPngAndLetsTheSizeCheckRefuse) {
  const Bytes bmp = EncodeBmp(kSample);
  EXPECT_THROW(DecodePng(MemoryBytes(bmp), {}), ImageError);
  // Forty bytes hold the 8-byte signature and the 25-byte IHDR chunk but end before any pixel
  // data, so the failure comes from reading on, not from the signature.
  const Bytes cut(kRgbaPng.begin(), kRgbaPng.begin() + 40);
  try {
    DecodePng(MemoryBytes(cut), {});
    // Reached only if the decoder returns normally.
    ADD_FAILURE() << "a cut PNG was read";
  } catch (const ImageError& error) {
    EXPECT_STREQ(error.what(), "Read Error");  // as the batch has always said
  }
  bool checked = false;
  EXPECT_THROW(DecodePng(MemoryBytes(kRgbaPng),
                         [&](int width, int height) {
                           // Set before the throw, so the test can tell that the refusal came from
                           // this check and that it was given the right size.
                           checked = width == 2 && height == 1;
                           throw std::runtime_error("refused");
                         }),
               std::runtime_error);
  EXPECT_TRUE(checked);
}

class ImageFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const Bytes& bytes) {
    const fs::path path = temp_.Path() / name;
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path is handed out.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }

  // Catches the general Exception, as a picture can be refused for its file as well as for its
  // contents; "accepted" means that it was read.
  static std::string Refusal(const std::string& path) {
    try {
      ReadImageFile(path, {});
    } catch (const Exception& error) {
      return error.what();
    }
    return "accepted";
  }

  testing::TempFolder temp_{"zelva-image"};
};

TEST_F(ImageFileTest, TheSuffixChoosesTheCodecInAnyCase) {
  EXPECT_EQ(ReadImageFile(Write("a.PNG", EncodePng(kSample)), {}).pixels, kSample.pixels);
  EXPECT_EQ(ReadImageFile(Write("a.Dib", EncodeBmp(kSample)), {}).pixels, kSample.pixels);
  // Only the suffix of the last path component counts: a folder called folder.png does not make a
  // picture of the script inside it.
  EXPECT_TRUE(IsImageFileName("folder.png/a.bmp"));
  EXPECT_FALSE(IsImageFileName("folder.png/script"));
  EXPECT_FALSE(IsImageFileName("a.gif"));
}

TEST_F(ImageFileTest, FailuresNameTheFileAndTheCause) {
  const std::string missing = (temp_.Path() / "missing.png").string();
  EXPECT_EQ(Refusal(missing), "Cannot read picture " + missing + ": No such file or directory");
  // A valid PNG under a BMP name: the codec follows the suffix and not the contents, so the BMP
  // decoder gets it and refuses.
  const std::string png = Write("png.bmp", kRgbaPng);
  EXPECT_EQ(Refusal(png), "Cannot read picture " + png + ": not a BMP file");
  const std::string fifo = (temp_.Path() / "fifo.bmp").string();
  // Nothing writes to this FIFO, so an ordinary blocking open for reading would hang the test
  // instead of failing.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(Refusal(fifo), "Cannot read picture " + fifo + ": not a regular file");
}

}  // namespace
}  // namespace zelva
