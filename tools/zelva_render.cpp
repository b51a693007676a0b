// zelva-render: draws a turtle script to a picture file without a window.
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "batch/batch_runner.h"
#include "check/learner_modes.h"
#include "common/file_error.h"
#include "describe/describe_mode.h"
#include "render/option_values.h"
#include "render/render_job.h"
#include "render/render_options.h"
#include "render/usage_error.h"

namespace {

int PrintUsage() {
  std::fputs((zelva::render::RenderUsage() + zelva::batch::BatchUsage()).c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A write beyond the file size limit then fails as a write: reported
  // ("File too large") and cleaned up like any other, not a silent death.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    const std::vector<std::string> args =
        zelva::render::WithValuesApart(std::vector<std::string>(argv + 1, argv + argc));
    if (zelva::batch::AsksForBatch(args)) {
      const zelva::batch::BatchOptions batch = zelva::batch::ParseBatchOptions(args);
      if (batch.showHelp) return PrintUsage();
      return zelva::batch::RunBatch(batch);
    }
    const zelva::render::RenderOptions options = zelva::render::ParseRenderOptions(args);
    if (options.showHelp) return PrintUsage();
    if (options.showVersion) {
      std::printf("zelva-render %s\n", ZELVA_VERSION);
      return 0;
    }
    if (options.check) return zelva::check::RunCheck(options.scriptPath, options.moveLimit);
    if (options.explain) return zelva::check::RunExplain(options.scriptPath, options.moveLimit);
    if (options.describe) return zelva::describe::RunDescribe(options);
    return zelva::render::RunRenderJob(options) ? 0 : 1;
  } catch (const zelva::render::UsageError& failure) {
    std::fprintf(stderr, "zelva-render: %s\n", failure.what());
    return 2;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "zelva-render: %s\n", zelva::common::DetailedMessage(failure).c_str());
    return 1;
  }
}
