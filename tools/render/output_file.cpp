#include "render/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/exception.h"
#include "common/file_error.h"
#include "surface/picture_file.h"

namespace zelva::render {

namespace {

void WriteToStandardOutput(const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int cause = written == 0 ? EIO : errno;
      throw Exception("Cannot write to standard output: " + std::string(std::strerror(cause)));
    }
    done += static_cast<std::size_t>(written);
  }
}

// A name ending in "/" names a folder, which is never replaced: the reason
// given is the folder's own (missing, or a file that is no folder).
void RefuseFolderName(const std::string& path) {
  if (path.empty() || path.back() != '/') return;
  struct stat info {};
  const int reason = ::stat(path.c_str(), &info) != 0 ? errno : EISDIR;
  throw FileError("Cannot create file " + path, "Cannot create file", path, reason);
}

}  // namespace

void RefuseTerminalOutput(const std::string& path) {
  if (path == "-" && ::isatty(STDOUT_FILENO) == 1) {
    throw Exception("Standard output is a terminal: redirect it to a file or a program");
  }
}

void WriteOutputFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  if (path == "-") {
    WriteToStandardOutput(bytes);
  } else {
    RefuseFolderName(path);
    ReplaceFileContents(path, bytes);
  }
}

}  // namespace zelva::render
