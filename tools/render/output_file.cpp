#include "render/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/exception.h"
#include "common/file_error.h"
#include "files/file_replacement.h"
#include "files/write_all.h"

namespace zelva::render {

namespace {

void WriteToStandardOutput(const std::vector<std::uint8_t>& bytes) {
  if (!files::WriteAll(STDOUT_FILENO, bytes.data(), bytes.size())) {
    throw common::Exception("Cannot write to standard output: " +
                            std::string(std::strerror(errno)));
  }
}

// A name ending in "/" names a folder, which is never replaced: the reason
// given is the folder's own (missing, or a file that is no folder).
void RefuseFolderName(const std::string& path) {
  if (path.empty() || path.back() != '/') return;
  struct stat info {};
  const int reason = ::stat(path.c_str(), &info) != 0 ? errno : EISDIR;
  throw common::FileError("Cannot create file " + path, "Cannot create file", path, reason);
}

}  // namespace

void RefuseTerminalOutput(const std::string& path) {
  if (path == "-" && ::isatty(STDOUT_FILENO) == 1) {
    throw common::Exception("Standard output is a terminal: redirect it to a file or a program");
  }
}

void WriteOutputFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                     files::Durability durability) {
  if (path == "-") {
    WriteToStandardOutput(bytes);
  } else {
    RefuseFolderName(path);
    files::ReplaceFileContents(path, bytes, durability);
  }
}

}  // namespace zelva::render
