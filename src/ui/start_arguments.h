#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zelva::ui {

// What the program's command line asks for.
struct StartArguments {
  enum class Request { OpenWindow, ShowHelp, ShowVersion, UsageError };
  Request request = Request::OpenWindow;
  // The script to open, byte for byte as given: file names are bytes on Linux.
  std::optional<std::string> script;
  // The one-line reason for a usage error.
  std::string error;
};

// Reads `zelva [--help] [--version] [--] [SCRIPT]` (the arguments after the
// program's name).
StartArguments ParseStartArguments(const std::vector<std::string>& args);

const char* StartUsage();

}  // namespace zelva::ui
