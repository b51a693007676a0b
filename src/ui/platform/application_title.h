#pragma once

#include <string>
#include <string_view>

namespace zelva::ui {

// The application's title from the program file's path: the name without its
// folder, cut before its first ".", every character after the first in lower
// case ("/usr/bin/ZELVA.bin.exe" gives "Zelva").
std::string ApplicationTitleFromPath(std::string_view programPath);

}  // namespace zelva::ui
