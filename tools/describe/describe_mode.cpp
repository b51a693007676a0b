/*
 * Replays the asked picture into a DrawingRecorder, turns its facts into sentences and prints
 * them. The sentences are complete before the first is printed, so a script that fails to replay
 * leaves standard output without a partial description.
 */
#include "describe/describe_mode.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "check/messages.h"
#include "common/exception.h"
#include "common/file_error.h"
#include "description/description_words.h"
#include "description/drawing_recorder.h"
#include "render/render_input.h"

namespace zelva::describe {

int RunDescribe(const render::RenderOptions& options) {
  check::InitMessages();
  std::vector<std::string> sentences;
  try {
    render::RenderInput input(options);
    description::DrawingRecorder recorder;
    input.ReplayAsAsked(recorder);
    sentences = description::DescribeDrawing(recorder.Facts(), check::UserLanguage());
  } catch (const common::Exception& failure) {
    std::fprintf(stderr, "zelva-render: %s\n", common::DetailedMessage(failure).c_str());
    return 1;
  }
  for (const std::string& sentence : sentences) std::fprintf(stdout, "%s\n", sentence.c_str());
  // Output is buffered, so a full disk may show only at the flush; ferror also catches a write
  // that failed earlier.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::fprintf(stderr, "zelva-render: %s: %s\n", check::Tr("cannot write the output"),
                 std::strerror(errno));
    return 1;
  }
  return 0;
}

}  // namespace zelva::describe
