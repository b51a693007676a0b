#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zelva::files {

// Replaces the contents of the file at `path` with `bytes`.
//
// A regular file, or a name that does not exist yet, is replaced atomically:
// the bytes go to a new file in the same folder (unnamed where the file
// system allows, so that even a killed save leaves nothing behind), which
// takes the old file's owner, group and mode and is put in place only once
// all of it is on disk; a failed save leaves an existing file exactly as it
// was. A symbolic link is followed to the file it finally names, which is
// created if missing. Anything else that exists (a device, a FIFO, a pipe or
// terminal named through /dev/stdout) is opened and written in place, as cp
// does. When no temporary file can be made or put in place (a folder that
// takes no new names, a bind-mounted file, a name near PATH_MAX), the target
// is written in place too; only then can a failure midway cost the old bytes.
//
// The bytes are on the disk before the new file takes the name (fsync), so
// that after a power cut the name holds the old file or the new one whole,
// never an empty one, and a save reported done is done; output that is
// made again by running the same command (a batch's pictures, thumbnails,
// sheet and table) may skip that wait.
//
// Throws zelva::FileError: "Cannot create file <path>" or "Stream write
// error", with the system's reason in its detail.
enum class Durability { OnDisk, Regenerable };
void ReplaceFileContents(const std::string& path, const std::vector<std::uint8_t>& bytes,
                         Durability durability = Durability::OnDisk);

// Writes every byte to an open descriptor; `name` is the file the messages
// name. Throws zelva::FileError ("Stream write error").
void WriteToDescriptor(int fd, const std::vector<std::uint8_t>& bytes, const std::string& name);

// The call that writes bytes to the open file; tests swap it to make writes fail.
using ByteWriter = ssize_t (*)(int fd, const void* data, std::size_t count);
ByteWriter SetByteWriterForTesting(ByteWriter writer);

}  // namespace zelva::files
