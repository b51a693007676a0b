#include "scripts/script_normaliser.h"

namespace zelva {

void NormaliseScript(const std::string&, std::int32_t& commandCount, const std::string&) {
  commandCount = 0;
}

}  // namespace zelva
