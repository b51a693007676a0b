#pragma once

#include <string>
#include <string_view>

namespace zelva::ui {

// The application's title from the program file's path: the name without its
// folder, cut before its first ".", its first character in capitals and every
// other in lower case ("/usr/bin/zelva" and "/opt/ZELVA.bin.exe" both give
// "Zelva"), so the title reads as a name whatever the file's own case.
std::string ApplicationTitleFromPath(std::string_view programPath);

}  // namespace zelva::ui
