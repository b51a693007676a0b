#include "render/private_work_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/exception.h"

namespace zelva::render {

PrivateWorkDir::PrivateWorkDir() {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "zelva-render-XXXXXX").string();
  if (ec) pattern = "/tmp/zelva-render-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) {
    throw Exception("Cannot create a temporary folder for the command file");
  }
  path_ = buffer.data();
}

PrivateWorkDir::~PrivateWorkDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace zelva::render
