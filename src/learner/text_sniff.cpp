/*
 * Tells a script from a binary file by its head alone. Reading uses those bytes up, so a caller
 * that wants to walk the script afterwards needs a fresh source.
 */
#include "learner/text_sniff.h"

#include <cstddef>
#include <vector>

namespace zelva::learner {
namespace {

constexpr std::size_t kSniffedBytes = 64 * 1024;

}  // namespace

std::optional<SourcePosition> FindNulByte(scripts::ByteSource& script) {
  std::vector<unsigned char> head(kSniffedBytes);
  const std::size_t got = script.Read(head.data(), head.size());
  SourcePosition at;
  // The vector starts out zeroed, so the scan must stop at `got`: bytes past it would look like
  // NULs.
  for (std::size_t i = 0; i < got; ++i) {
    const unsigned char byte = head[i];
    if (byte == 0) return at;
    at.column = byte == '\n' ? 1 : at.column + 1;
    at.line += byte == '\n' ? 1 : 0;
  }
  return std::nullopt;
}

bool WarnIfNotText(scripts::ByteSource& script, FindingList& findings) {
  const std::optional<SourcePosition> nul = FindNulByte(script);
  if (!nul) return false;
  findings.Warn(WarningKind::kBinary, *nul,
                Marked("This is not a script: it has NUL bytes, so it is not checked."));
  findings.Note(Marked("A script is plain text. (A file saved as UTF-16 has NUL bytes too.)"));
  return true;
}

}  // namespace zelva::learner
