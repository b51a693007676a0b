/*
 * Reads and saves pictures by path, the decoder being chosen from the file's name. ReadImageFile
 * opens a FileBytes that lives for the one decode call and serves the decoder's reads; an
 * ImageError from opening, reading or decoding is rethrown with the path in front. SavePicture
 * encodes in memory, then hands over the bytes.
 */
#include "image/image_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/file_replacement.h"
#include "image/raster_codecs.h"

namespace zelva::image {

namespace {

// An open regular file whose bytes are read where a decoder asks.
class FileBytes final : public EncodedBytes {
 public:
  explicit FileBytes(const std::string& path) {
    // O_NONBLOCK: a FIFO without a writer must not keep the reader waiting.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) throw ImageError(std::strerror(errno));
    struct stat info {};
    if (::fstat(fd_, &info) != 0) Fail(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) Fail("not a regular file");
    size_ = static_cast<std::uint64_t>(info.st_size);
  }
  ~FileBytes() override { ::close(fd_); }
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  std::uint64_t Size() const override { return size_; }
  std::vector<std::uint8_t> Read(std::uint64_t offset, std::size_t count) const override {
    std::vector<std::uint8_t> bytes(count);
    std::size_t done = 0;
    // pread may deliver less than asked, so each turn goes on from done. A result of 0 is the end
    // of the file, possible even within size_ if the file shrank after fstat.
    while (done < count) {
      const ssize_t got =
          ::pread(fd_, bytes.data() + done, count - done, static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw ImageError(std::strerror(errno));
      if (got == 0) throw ImageError("the file ends before its pixels do");
      done += static_cast<std::size_t>(got);
    }
    return bytes;
  }

 private:
  // A constructor that throws gets no destructor call, so the descriptor is closed here.
  [[noreturn]] void Fail(const char* cause) {
    ::close(fd_);
    throw ImageError(cause);
  }

  int fd_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace

bool IsImageFileName(const std::string& path) {
  return RasterCodecOfSuffix(FileSuffixOf(path)) != nullptr;
}

Image ReadImageFile(const std::string& path, const ImageSizeCheck& checkSize) {
  const ImageDecoder decode = RasterCodecOfName(path).decode;
  try {
    return decode(FileBytes(path), checkSize);
  } catch (const ImageError& error) {
    throw common::Exception("Cannot read picture " + path + ": " + error.what());
  }
}

void SavePicture(const std::string& path, const Image& picture, ImageEncoder encode) {
  // The encoder finishes before the replacement starts, so a failed encoding never touches path.
  files::ReplaceFileContents(path, encode(picture));
}

}  // namespace zelva::image
