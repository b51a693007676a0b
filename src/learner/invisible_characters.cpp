#include "learner/invisible_characters.h"

#include <array>

#include "learner/findings.h"

namespace zelva::learner {
namespace {

struct InvisibleSpelling {
  std::string_view bytes;
  const char* name;
};

// Characters that look like a blank, or like nothing at all, in an editor or
// a web page, but that zelva reads as part of a name or a number.
constexpr std::array<InvisibleSpelling, 8> kInvisible = {{
    {"\xC2\xA0", Marked("no-break space")},
    {"\xE2\x80\xAF", Marked("narrow no-break space")},
    {"\xE2\x80\x8B", Marked("zero-width space")},
    {"\xE2\x80\x8C", Marked("zero-width non-joiner")},
    {"\xE2\x80\x8D", Marked("zero-width joiner")},
    {"\xE2\x81\xA0", Marked("word joiner")},
    {"\xEF\xBB\xBF", Marked("byte-order mark")},
    {"\t", Marked("tab")},
}};

}  // namespace

InvisibleCharacter InvisibleAt(std::string_view text) {
  for (const InvisibleSpelling& spelling : kInvisible) {
    if (text.substr(0, spelling.bytes.size()) == spelling.bytes) {
      return {spelling.name, spelling.bytes.size()};
    }
  }
  return {nullptr, 0};
}

}  // namespace zelva::learner
