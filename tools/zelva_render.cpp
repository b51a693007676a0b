// zelva-render: draws a turtle script to a picture file without a window.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "render/render_job.h"
#include "render/render_options.h"
#include "render/usage_error.h"

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const zelva::render::RenderOptions options = zelva::render::ParseRenderOptions(args);
    if (options.showHelp) {
      std::fputs(zelva::render::RenderUsage().c_str(), stdout);
      return 0;
    }
    return zelva::render::RunRenderJob(options) ? 0 : 1;
  } catch (const zelva::render::UsageError& failure) {
    std::fprintf(stderr, "zelva-render: %s\n", failure.what());
    return 2;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "zelva-render: %s\n", failure.what());
    return 1;
  }
}
