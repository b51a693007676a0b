#pragma once

#include <cstddef>
#include <string_view>

namespace zelva::learner {

// The name of the character one cannot see that starts `text` ("no-break
// space"), with its length in bytes; a null name when there is none.
struct InvisibleCharacter {
  const char* name;  // a marked message
  std::size_t length;
};
InvisibleCharacter InvisibleAt(std::string_view text);

}  // namespace zelva::learner
