#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zelva::testing {

// A private folder (mkdtemp, mode 0700) for one test, fuzz run or benchmark,
// removed with everything in it when the object goes. Free of any test
// framework, so that fuzz targets and benchmarks use it too. Failures throw
// std::runtime_error.
class TempFolder {
 public:
  // A folder named `<prefix>-XXXXXX` in `parent` (the system's temporary folder
  // when empty).
  explicit TempFolder(const std::string& prefix = "zelva",
                      const std::filesystem::path& parent = {});
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string PathOf(const std::string& name) const { return (path_ / name).string(); }

  void WriteFile(const std::string& name, const std::string& bytes) const;
  std::string ReadFile(const std::string& name) const;
  std::vector<std::string> Entries() const;  // the names in the folder, sorted

 private:
  std::filesystem::path path_;
};

}  // namespace zelva::testing
