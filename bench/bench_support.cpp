/*
 * Creates a uniquely named directory under the system's temporary path and removes it with its
 * contents on destruction, where removal errors are ignored.
 */
#include "bench_support.h"

#include <stdlib.h>

#include <stdexcept>

namespace zelva::bench {

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zelva-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch dir");
  dir_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

}  // namespace zelva::bench
