#include "render/output_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/exception.h"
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
    ReplaceFileContents(path, bytes);
  }
}

}  // namespace zelva::render
