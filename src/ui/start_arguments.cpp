/*
 * Turns the words after the program's name into one request. They are read from left to right, and
 * the first help, version or faulty word settles the answer, so "a --help" asks for help while "a
 * b --help" is a usage error.
 */
#include "ui/start_arguments.h"

namespace zelva::ui {
namespace {

StartArguments UsageError(std::string reason) {
  StartArguments result;
  result.request = StartArguments::Request::UsageError;
  result.error = std::move(reason);
  return result;
}

// A lone "-" or an empty word is not an option, so either is taken as a script name.
bool IsOption(const std::string& arg) {
  return arg.size() > 1 && arg[0] == '-';
}

}  // namespace

const char* StartUsage() {
  return "Usage: zelva [SCRIPT]\n"
         "Draws turtle graphics from a script in a window.\n"
         "With SCRIPT the window opens with the script chosen and draws it whole.\n"
         "  -h, --help  show this help and exit\n"
         "  --version   show the version and exit\n";
}

StartArguments ParseStartArguments(const std::vector<std::string>& args) {
  StartArguments result;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    // Only the first "--" is dropped: "-- -h" opens a script named "-h".
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
      result.request = StartArguments::Request::ShowHelp;
      return result;
    } else if (!optionsEnded && arg == "--version") {
      result.request = StartArguments::Request::ShowVersion;
      return result;
    } else if (!optionsEnded && IsOption(arg)) {
      return UsageError("unknown option '" + arg + "'");
    } else if (result.script) {
      return UsageError("only one SCRIPT can be opened, got '" + arg + "' as well");
    } else {
      result.script = arg;
    }
  }
  return result;
}

}  // namespace zelva::ui
