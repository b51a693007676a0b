#include "ui/platform/application_title.h"

namespace zelva::ui {

std::string ApplicationTitleFromPath(std::string_view programPath) {
  const auto slash = programPath.find_last_of('/');
  if (slash != std::string_view::npos) programPath.remove_prefix(slash + 1);
  std::string title(programPath.substr(0, programPath.find('.')));
  // The first character keeps its case; the rest are lower-cased, ASCII-only
  // and locale-free, so the title never depends on the environment.
  for (std::size_t i = 1; i < title.size(); ++i) {
    const char c = title[i];
    if (c >= 'A' && c <= 'Z') title[i] = static_cast<char>(c - 'A' + 'a');
  }
  return title;
}

}  // namespace zelva::ui
