#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zelva {

// The picture as a 32-bit bottom-up BMP: file header, BITMAPINFOHEADER, then
// the rows from the bottom one up, each pixel as blue, green, red, 0.
// `pixels` holds width * height words 0xFFRRGGBB, top row first.
std::vector<std::uint8_t> EncodeBmp(const std::uint32_t* pixels, int width, int height);

// Replaces the file at `path` with `bytes`. The bytes go to a new file in the
// same folder, which is renamed over `path` only once all of them are on disk,
// so a failed save leaves an existing file exactly as it was.
// Throws zelva::Exception: "Cannot create file <path>" or "Stream write error".
void ReplaceFileContents(const std::string& path, const std::vector<std::uint8_t>& bytes);

// The call that writes bytes to the open file; tests swap it to make writes fail.
using ByteWriter = ssize_t (*)(int fd, const void* data, std::size_t count);
ByteWriter SetByteWriterForTesting(ByteWriter writer);

}  // namespace zelva
