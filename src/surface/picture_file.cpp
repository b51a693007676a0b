#include "surface/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/exception.h"

namespace zelva {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint16_t kBitsPerPixel = 32;

ByteWriter currentWriter = ::write;

class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void U16(std::uint32_t value) { Bytes(value, 2); }
  void U32(std::uint32_t value) { Bytes(value, 4); }

 private:
  void Bytes(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  std::vector<std::uint8_t>& out_;
};

void AppendHeaders(LittleEndianWriter& out, std::uint32_t width, std::uint32_t height,
                   std::uint32_t imageSize) {
  out.U16(0x4D42);  // "BM"
  out.U32(kFileHeaderSize + kInfoHeaderSize + imageSize);
  out.U16(0);
  out.U16(0);
  out.U32(kFileHeaderSize + kInfoHeaderSize);
  out.U32(kInfoHeaderSize);
  out.U32(width);
  out.U32(height);  // positive: bottom row first
  out.U16(1);       // planes
  out.U16(kBitsPerPixel);
  out.U32(0);  // BI_RGB
  out.U32(imageSize);
  out.U32(0);  // horizontal resolution
  out.U32(0);  // vertical resolution
  out.U32(0);  // colours used
  out.U32(0);  // colours important
}

[[noreturn]] void FailToCreate(const std::string& path) {
  throw Exception("Cannot create file " + path);
}

[[noreturn]] void FailToWrite() {
  throw Exception("Stream write error");
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The window's process has helper threads of the toolkit, so the mask is read
// from /proc where possible: setting and restoring it would briefly change it
// for every thread.
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) {
      return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
    }
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// The permissions a file created afresh at `path` would get, or those of the
// file being replaced, which keeps them when it is emptied and rewritten.
mode_t ModeForReplacement(const std::string& path) {
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
  return 0666 & ~CurrentUmask();
}

// The name that would refuse to be opened for writing: a folder, or a file
// without write permission.
bool CannotBeWritten(const std::string& path) {
  struct stat existing {};
  if (::stat(path.c_str(), &existing) != 0) return false;
  return S_ISDIR(existing.st_mode) || ::access(path.c_str(), W_OK) != 0;
}

// Where the data really goes: a symbolic link is followed, as opening it
// for writing would, so the link itself stays in place.
std::string ResolvedTarget(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string target(resolved);
  std::free(resolved);
  return target;
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = currentWriter(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// A new file in the target's folder that is removed again unless it was
// renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& folder) : name_(folder + "/.zelva-save-XXXXXX") {
    fd_ = ::mkstemp(name_.data());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!placed_ && fd_ != kNeverOpened) ::unlink(name_.c_str());
  }

  bool Opened() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }

  bool Close() {
    const int fd = fd_;
    fd_ = kClosed;
    return ::close(fd) == 0;
  }

  bool RenameTo(const std::string& target) {
    placed_ = ::rename(name_.c_str(), target.c_str()) == 0;
    return placed_;
  }

 private:
  static constexpr int kNeverOpened = -1;
  static constexpr int kClosed = -2;
  std::string name_;
  int fd_ = kNeverOpened;
  bool placed_ = false;
};

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const std::uint32_t* pixels, int width, int height) {
  const auto columns = static_cast<std::size_t>(width);
  const auto rows = static_cast<std::size_t>(height);
  const std::size_t imageSize = columns * rows * 4;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kFileHeaderSize + kInfoHeaderSize + imageSize);
  LittleEndianWriter out(bytes);
  AppendHeaders(out, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                static_cast<std::uint32_t>(imageSize));
  for (std::size_t row = rows; row-- > 0;) {
    // 0xFFRRGGBB laid out little-endian is blue, green, red, 0xFF: the
    // fourth byte of a 32-bit BMP pixel is written as 0.
    for (const std::uint32_t* word = pixels + row * columns; word != pixels + (row + 1) * columns;
         ++word) {
      out.U32(*word & 0x00FFFFFFu);
    }
  }
  return bytes;
}

void ReplaceFileContents(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string target = ResolvedTarget(path);
  if (CannotBeWritten(target)) FailToCreate(path);
  const mode_t mode = ModeForReplacement(target);
  TemporaryFile file(FolderOf(target));
  if (!file.Opened() || ::fchmod(file.Descriptor(), mode) != 0) FailToCreate(path);
  if (!WriteAll(file.Descriptor(), bytes)) FailToWrite();
  if (::fsync(file.Descriptor()) != 0 || !file.Close()) FailToWrite();
  if (!file.RenameTo(target)) FailToCreate(path);
}

ByteWriter SetByteWriterForTesting(ByteWriter writer) {
  const ByteWriter previous = currentWriter;
  currentWriter = writer;
  return previous;
}

}  // namespace zelva
