#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace zelva::files {

inline constexpr const char* kCommandFileName = "data.txt";

// What a script may be. The window takes regular files only, as anything else
// (a FIFO no one writes, /dev/zero) could keep it waiting for good; the
// command-line renderer reads FIFOs, sockets and terminals too, for
// streaming, but no other device by name (/dev/zero would never end), and
// standard input whatever it is connected to.
enum class ScriptSources { RegularFilesOnly, StreamsToo, StandardInput };

// How far a normalisation may go. Without limits it goes to the script's end.
struct NormaliseLimits {
  // A longer command file fails the normalisation before it fills the disk.
  std::uint64_t mostCommandFileBytes = UINT64_MAX;
  // A larger script that is a regular file is refused before the copy.
  std::uint64_t mostScriptBytes = UINT64_MAX;
  // Once this holds true, the normalisation throws zelva::WorkStopped.
  const std::atomic<bool>* stop = nullptr;
};

// The command-line renderer's cap: the command count is a 32-bit number, and
// a script of more commands than it counts cannot be drawn anyway.
inline constexpr std::uint64_t kMostStreamedCommandFileBytes = std::uint64_t{4} << 30;

// The window's limit: normalising a larger script would hold the window up
// for seconds, and its command file would fill the script's folder.
inline constexpr std::uint64_t kMostWindowScriptBytes = std::uint64_t{256} << 20;

// Turns the script into the command file (one command per CR LF line) and
// sets commandCount to the number of ")" bytes copied. Throws
// zelva::FileError when either file cannot be opened or written. A refusal
// before the copy (no such script, a script that is the command file itself,
// a command file that another program holds or that is a symbolic link)
// leaves the command file and commandCount as they were; a failure midway
// removes the command file (a replay that has it open reads it as empty) and
// leaves commandCount 0.
void NormaliseScript(const std::string& scriptPath, std::int32_t& commandCount,
                     const std::string& commandFile = kCommandFileName,
                     ScriptSources sources = ScriptSources::RegularFilesOnly,
                     const NormaliseLimits& limits = {});

}  // namespace zelva::files
