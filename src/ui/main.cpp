#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "ui/Unit1.h"
#include "ui/desktop_identity.h"
#include "ui/platform/TApplication.h"
#include "ui/script_choice.h"
#include "ui/script_drop.h"
#include "ui/start_arguments.h"

namespace {

// Answers --help, --version and usage errors without a display; returns the
// exit status, or -1 when the window is to open.
int AnswerWithoutWindow(const zelva::ui::StartArguments& start) {
  using Request = zelva::ui::StartArguments::Request;
  switch (start.request) {
    case Request::ShowHelp:
      std::fputs(zelva::ui::StartUsage(), stdout);
      return 0;
    case Request::ShowVersion:
      std::printf("zelva %s\n", ZELVA_VERSION);
      return 0;
    case Request::UsageError:
      std::fprintf(stderr, "zelva: %s (see zelva --help)\n", start.error.c_str());
      return 2;
    default:
      return -1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zelva::ui;
  const StartArguments start = ParseStartArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (const int status = AnswerWithoutWindow(start); status >= 0) return status;
  // The toolkit sees no arguments, so that a script's name is never taken
  // for one of its options.
  int toolkitArgc = 1;
  TApplication::PrepareStart();
  TApplication application(toolkitArgc, argv);
  SetDesktopIdentity();
  try {
    Application->Initialize();
    Application->CreateForm(Form1);
    AcceptScriptDrops(*Form1);
    if (start.script) {
      ChooseScript(*Form1, *start.script);
      DrawChosenScriptWhenShown(*Form1);
    }
    Application->Run();
  } catch (const std::exception& failure) {
    Application->ShowException(failure);
  }
  return 0;
}
