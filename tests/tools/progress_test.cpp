// The progress line: shown on a terminal only, wiped at the end.
#include "render/progress.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using zelva::render::Progress;

// Reads until read() reports an end or an error. The terminal side must be closed first: with it
// still open, read() would block once the buffered text is used up.
std::string DrainTerminal(int terminal) {
  std::string text;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = ::read(terminal, buffer, sizeof buffer)) > 0) text.append(buffer, std::size_t(got));
  return text;
}

void ReportWork(Progress& progress) {
  // The loop passes 1024, the count the first test looks for, and stops far short of the total, so
  // Finish has an incomplete line to wipe.
  for (std::int32_t move = 1; move <= 5000; ++move) progress.Commands(move, 70000);
  progress.Finish();
}

// TERM as given for the life of the object.
class TerminalType {
 public:
  explicit TerminalType(const char* term) {
    // The old value is copied into a string at once, since setenv may invalidate the pointer that
    // getenv returned.
    if (const char* was = std::getenv("TERM")) saved_ = was;
    ::setenv("TERM", term, 1);
  }
  ~TerminalType() {
    if (saved_) {
      ::setenv("TERM", saved_->c_str(), 1);
    } else {
      ::unsetenv("TERM");
    }
  }

 private:
  // Empty when TERM was not set before, in which case the destructor unsets it again rather than
  // leaving an empty value.
  std::optional<std::string> saved_;
};

TEST(Progress, ShowsMovesOnATerminalAndWipesTheLine) {
  const TerminalType term("xterm-256color");
  int controller = -1, terminal = -1;
  ASSERT_EQ(::openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
  // The stream takes over the descriptor, so the later fclose also closes the terminal side, as
  // DrainTerminal needs.
  std::FILE* out = ::fdopen(terminal, "w");
  {
    // A zero wait lets the line appear without slowing the test down.
    Progress progress(out, std::chrono::milliseconds(0));
    ReportWork(progress);
  }
  std::fclose(out);
  const std::string shown = DrainTerminal(controller);
  ::close(controller);
  EXPECT_NE(shown.find("zelva-render: 1024 of 70000 commands"), std::string::npos) << shown;
  EXPECT_GE(shown.size(), 4u);
  // These four bytes return to the first column and erase to the end of the line; being last, they
  // leave nothing visible behind.
  EXPECT_EQ(shown.substr(shown.size() - 4), "\r\033[K");
}

TEST(Progress, SaysNothingWhereNoOneWatches) {
  std::FILE* file = std::tmpfile();
  {
    // The wait is zero here too, so only the stream being a plain file can keep it silent.
    Progress quick(file, std::chrono::milliseconds(0));
    ReportWork(quick);
  }
  {
    int controller = -1, terminal = -1;
    ASSERT_EQ(::openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
    std::FILE* out = ::fdopen(terminal, "w");
    // This one does write to a terminal, but with the default wait, which the quick loop is
    // expected to finish within.
    Progress notYetASecond(out);
    ReportWork(notYetASecond);
    std::fclose(out);
    EXPECT_EQ(DrainTerminal(controller), "");
    ::close(controller);
  }
  EXPECT_EQ(std::ftell(file), 0);
  std::fclose(file);
}

// A terminal that says it takes no escapes (an editor's shell buffer) gets
// no progress line, which would need them.
TEST(Progress, WritesNoEscapesOnADumbTerminal) {
  const TerminalType term("dumb");
  int controller = -1, terminal = -1;
  ASSERT_EQ(::openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
  std::FILE* out = ::fdopen(terminal, "w");
  {
    // Same terminal and zero wait as in the first test, so TERM alone makes the difference.
    Progress progress(out, std::chrono::milliseconds(0));
    ReportWork(progress);
  }
  std::fclose(out);
  EXPECT_EQ(DrainTerminal(controller), "");
  ::close(controller);
}

}  // namespace
