/*
 * Runs the check and explain modes over a script. RunCheck and CountCheckWarnings share
 * CheckScript and differ in whether the Diagnostics has a stream to print to; RunExplain sends the
 * same kind of reading to a printer instead. The two Run functions choose the message language
 * first and turn a common::Exception into an exit status, while CountCheckWarnings leaves both to
 * its caller.
 */
#include "check/learner_modes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "check/diagnostics.h"
#include "check/explain_printer.h"
#include "check/messages.h"
#include "check/script_input.h"
#include "common/exception.h"
#include "common/work_stopped.h"
#include "files/file_byte_source.h"
#include "learner/script_checker.h"
#include "learner/script_reading.h"
#include "learner/stoppable_sink.h"
#include "learner/text_sniff.h"
#include "learner/wording.h"

namespace zelva::check {
namespace {

std::string ShownName(const std::string& scriptPath) {
  return scriptPath == "-" ? "<stdin>" : scriptPath;
}

// Whatever stops the reading (the script, its copy or its command file
// failing midway) means the script could not be read.
int ReportUnreadable(const common::Exception& failure) {
  std::fprintf(stderr, "zelva-render: %s\n", failure.what());
  return 2;
}

// Output is buffered, so a write error may show only at the flush. Such an error replaces the
// given status with 1.
int Finish(std::FILE* out, int status) {
  if (std::fflush(out) != 0 || std::ferror(out) != 0) {
    std::fprintf(stderr, "zelva-render: %s: %s\n", Tr("cannot write the output"),
                 std::strerror(errno));
    return 1;
  }
  return status;
}

void CheckScript(const ScriptInput& input, Diagnostics& diagnostics,
                 const std::atomic<bool>* stop = nullptr) {
  // Opened apart from ReadScript, which goes by the input and not by this source. When the content
  // is not text, that finding stands alone and the learner's checker is not run.
  files::FileByteSource script(input.OpenScript(), input.ShownName());
  if (!learner::WarnIfNotText(script, diagnostics.Findings())) {
    learner::ScriptChecker checker(diagnostics.Findings());
    learner::StoppableSink stoppable(checker, stop);
    ReadScript(input, stoppable);
  }
  // Reached on both paths, and needed before Shown is read; an exception from the reading skips
  // it, so nothing is printed then.
  diagnostics.Finish();
}

}  // namespace

int RunCheck(const std::string& scriptPath, std::int32_t moveLimit) {
  InitMessages();
  try {
    const ScriptInput input(scriptPath, moveLimit);
    Diagnostics diagnostics(ShownName(scriptPath), stdout);
    CheckScript(input, diagnostics);
    // Total also counts warnings that were not shown, so the status does not depend on the display
    // limit.
    return Finish(stdout, diagnostics.Total() > 0 ? 1 : 0);
  } catch (const common::Exception& failure) {
    return ReportUnreadable(failure);
  }
}

CheckCount CountCheckWarnings(const ScriptInput& input, const std::atomic<bool>* stop) {
  Diagnostics diagnostics(ShownName(input.ShownName()), nullptr);
  CheckScript(input, diagnostics, stop);
  return {diagnostics.Total(), diagnostics.Shown()};
}

int RunExplain(const std::string& scriptPath, std::int32_t moveLimit) {
  InitMessages();
  try {
    const ScriptInput input(scriptPath, moveLimit);
    ExplainPrinter printer(ShownName(scriptPath), stdout);
    learner::ExplainReader explain(printer);
    ReadScript(input, explain);
    if (explain.Lines() == 0) {
      std::fprintf(stdout, "%s: %s\n", ShownName(scriptPath).c_str(),
                   learner::ExplainWords(UserLanguage()).NothingToExplain());
    }
    return Finish(stdout, 0);
  } catch (const common::Exception& failure) {
    return ReportUnreadable(failure);
  }
}

}  // namespace zelva::check
