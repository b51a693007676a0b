#pragma once

#include <string>

namespace zelva::batch {

// Whether the open file lies in `folder` or a folder below it, by the name
// the system resolved when the file was opened: a symbolic link in the
// folder that leads out of it does not lie in it.
bool LiesInFolder(int fd, const std::string& folder);

}  // namespace zelva::batch
