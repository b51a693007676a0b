#pragma once

#include <cstdint>
#include <string>

namespace zelva {

inline constexpr const char* kCommandFileName = "data.txt";

// Turns the script into the command file (one command per CR LF line) and
// sets commandCount to the number of ")" bytes copied. Throws
// zelva::Exception when either file cannot be opened or written.
void NormaliseScript(const std::string& scriptPath, std::int32_t& commandCount,
                     const std::string& commandFile = kCommandFileName);

}  // namespace zelva
