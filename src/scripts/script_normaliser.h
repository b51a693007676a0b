#pragma once

#include <cstdint>
#include <string>

namespace zelva {

inline constexpr const char* kCommandFileName = "data.txt";

// What a script may be. The window takes regular files only, as anything else
// (a FIFO no one writes, /dev/zero) could keep it waiting for good; the
// command-line renderer reads FIFOs and standard input too, for streaming.
enum class ScriptSources { RegularFilesOnly, StreamsToo };

// Turns the script into the command file (one command per CR LF line) and
// sets commandCount to the number of ")" bytes copied. Throws
// zelva::FileError when either file cannot be opened or written. A refusal
// before the copy (no such script, a script that is the command file itself,
// a command file that another program holds or that is a symbolic link)
// leaves the command file and commandCount as they were; a failure midway
// leaves an empty command file and commandCount 0.
void NormaliseScript(const std::string& scriptPath, std::int32_t& commandCount,
                     const std::string& commandFile = kCommandFileName,
                     ScriptSources sources = ScriptSources::RegularFilesOnly);

}  // namespace zelva
