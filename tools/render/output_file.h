#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/file_replacement.h"

namespace zelva::render {

// Refuses "-" when standard output is a terminal, where a picture's bytes
// would only garble the screen; throws zelva::Exception before any work.
void RefuseTerminalOutput(const std::string& path);

// Writes the picture to `path`, or to standard output when it is "-", as the
// window saves a picture: a failed write leaves an existing file as it was.
// Throws zelva::Exception with a message that names the file and the cause.
// Batch outputs, made again by running the batch again, are Regenerable.
void WriteOutputFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                     files::Durability durability = files::Durability::OnDisk);

}  // namespace zelva::render
