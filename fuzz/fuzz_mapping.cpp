// Maps arbitrary bytes with every script mapper this processor runs and
// checks each against the byte table worked out here independently. The
// first byte shifts the input off its alignment, so the wide loads meet
// every offset.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_file.h"
#include "scripts/script_byte_mapping_choice.h"

namespace {

using zelva::fuzz::Check;
using zelva::scripts::MappedBlock;

struct Expected {
  std::string bytes;
  std::uint32_t commands = 0;
};

// Decides each byte on its own, so "a(1, 2)" gives "a 1 2\r\n" and one command: the comma becomes
// the space and the real space is dropped. Byte 26 is copied like any ordinary byte and does not
// end the input.
Expected MapByTable(const std::uint8_t* data, std::size_t size) {
  Expected expected;
  for (std::size_t i = 0; i < size; ++i) {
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
        ++expected.commands;
        break;
      default:
        expected.bytes += static_cast<char>(data[i]);
    }
  }
  return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t offset = data[0] % 64;
  // The script starts behind offset filler bytes: a first byte of 70 gives offset 6, so it begins
  // at index 6.
  const std::vector<std::uint8_t> input = [&] {
    std::vector<std::uint8_t> shifted(offset);
    shifted.insert(shifted.end(), data + 1, data + size);
    return shifted;
  }();
  const std::size_t length = size - 1;
  const Expected expected = MapByTable(input.data() + offset, length);
  // A ')' grows to two bytes, so a script of nothing else needs twice its length; the slack comes
  // on top.
  std::vector<unsigned char> output(2 * length + zelva::scripts::kMappingSlack);
  // All mappers share one output buffer, which still holds the previous mapper's bytes.
  for (const auto mapper : zelva::scripts::kAllScriptMappers) {
    if (!zelva::scripts::CanRunScriptMapper(mapper)) continue;
    const MappedBlock mapped =
        zelva::scripts::MapScriptBytesWith(mapper, input.data() + offset, length, output.data());
    Check(mapped.commands == expected.commands, "a mapper counted another number of ')' bytes");
    // Only the first mapped.written bytes count as the result; what lies behind them is not
    // compared.
    Check(std::string(output.begin(), output.begin() + static_cast<std::ptrdiff_t>(
                                                           mapped.written)) == expected.bytes,
          "a mapper's bytes differ from the byte table");
  }
  return 0;
}
