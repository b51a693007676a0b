// Normalises arbitrary bytes as a script and checks the command file against
// the byte mapping worked out here independently.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_file.h"
#include "files/normalise_script.h"
#include "temp_folder.h"

namespace {

using zelva::fuzz::Check;

struct Expected {
  std::string bytes;
  std::int32_t commands = 0;
};

Expected MapScript(const std::uint8_t* data, std::size_t size) {
  Expected expected;
  std::uint32_t commands = 0;
  for (std::size_t i = 0; i < size && data[i] != 26; ++i) {
    switch (data[i]) {
      case '\r':
      case ' ':
      case '\t':
      case '\n':
        break;
      case '(':
      case ',':
        expected.bytes += ' ';
        break;
      case ')':
        expected.bytes += "\r\n";
        ++commands;
        break;
      default:
        expected.bytes += static_cast<char>(data[i]);
    }
  }
  expected.commands = static_cast<std::int32_t>(commands);
  return expected;
}

// Every LF comes as CR LF and no CR stands anywhere else.
bool LineEndsAreCrLf(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const bool pairedCr = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
    const bool pairedLf = bytes[i] == '\n' && i > 0 && bytes[i - 1] == '\r';
    if (bytes[i] == '\r' && !pairedCr) return false;
    if (bytes[i] == '\n' && !pairedLf) return false;
  }
  return true;
}

// The normaliser never writes the command file through a symbolic link, and
// a memory file's descriptor names are links: the command file is a real
// file in a private folder, in memory where /dev/shm is, removed at exit.
const zelva::testing::TempFolder& CommandFolder() {
  static const zelva::testing::TempFolder folder(
      "zelva-fuzz", ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "");
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zelva::fuzz::MemoryFile script(data, size);
  // Old content that the normalisation must replace entirely.
  const zelva::testing::TempFolder& folder = CommandFolder();
  folder.WriteFile("data.txt", "stale command file content\r\n");
  std::int32_t commandCount = -7;
  zelva::files::NormaliseScript(script.Path(), commandCount, folder.PathOf("data.txt"));

  const Expected expected = MapScript(data, size);
  const std::string written = folder.ReadFile("data.txt");
  Check(commandCount == expected.commands, "the count differs from the number of ')' bytes");
  Check(written == expected.bytes, "the command file is not the byte mapping of the script");
  Check(LineEndsAreCrLf(written), "a line end is not CR LF");
  return 0;
}
