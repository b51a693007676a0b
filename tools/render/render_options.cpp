/*
 * Turns the command line into a RenderOptions in one pass from left to right, and writes the help
 * text. The loop in ParseRenderOptions handles its own options, offers the other dashed arguments
 * to ParsePictureOption and collects what is left as positional arguments. How many of those are
 * right depends on the mode, so they are counted only after the loop: LearnerOptions wants one
 * script, a drawing wants a script and an output. Arguments that break these rules end in a
 * UsageError.
 */
#include "render/render_options.h"

#include <charconv>

#include "render/picture_options.h"
#include "render/picture_size_text.h"
#include "render/usage_error.h"
#include "scripts/script_session.h"

namespace zelva::render {

namespace {

// from_chars stops at the first character it cannot use, so the text is a number only when ptr has
// reached its end: "12x" is refused, and so is "+5". "-5" is taken, while 2147483648 is one too
// many and sets ec.
std::int32_t ParseMoveLimit(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) {
    throw UsageError("--limit needs a 32-bit signed integer, got '" + text + "'");
  }
  return value;
}

// Moves i onto the value, so that the caller's loop goes on behind it. The value is taken whatever
// it looks like, which lets --limit -5 and --trace - through.
const std::string& ValueOf(const std::vector<std::string>& args, std::size_t& i) {
  if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value");
  return args[++i];
}

// --check, --explain and --describe read one script and draw nothing.
RenderOptions LearnerOptions(RenderOptions options, const std::vector<std::string>& positional) {
  if (int{options.check} + int{options.explain} + int{options.describe} > 1)
    throw UsageError("--check, --explain and --describe exclude each other");
  // The optional numbers count as soon as they are given, whatever their value.
  const bool draws = options.tracePath || !options.formatName.empty() ||
                     options.noBackground || options.framesEvery || options.frameDelayMs ||
                     options.holdMs || options.storyboardMoves;
  if (draws || (options.markLastMove && !options.describe))
    throw UsageError(options.describe ? "--describe takes no picture options besides --mark"
                                      : "--check and --explain take no drawing or picture options");
  if (positional.size() != 1) throw UsageError("expected one SCRIPT (see --help)");
  options.scriptPath = positional[0];
  return options;
}

}  // namespace

std::string RenderUsage() {
  constexpr ConstantText kDraws =
      WithPictureSize("Draws a turtle script onto a new ", " picture and saves it.\n");
  return "Usage: zelva-render [OPTION]... SCRIPT OUTPUT\n"
         "       zelva-render --check [--limit N] SCRIPT|-\n"
         "       zelva-render --explain [--limit N] SCRIPT|-\n"
         "       zelva-render --describe [--limit N] [--mark] SCRIPT|-\n" +
         std::string(kDraws.View()) +
         "  --limit N        stop after N forward moves (any 32-bit integer; default " +
         std::to_string(scripts::kDefaultMoveLimit) +
         ")\n"
         "  --mark           widen the last move and mark it with the turtle (without\n"
         "                   --limit: the script's last forward move)\n"
         "  --trace FILE     write every drawing call of the replay to FILE ('-' for stdout)\n"
         "  --check          warn about likely mistakes in SCRIPT, with line and column\n"
         "  --explain        print each command carried out: where, what was read, what it did\n"
         "  --describe       describe the picture in words: its lines, colours, widths, place,\n"
         "                   closed shapes and last move, one sentence a line\n"
         "  --help           show this text\n"
         "  --version        show the version\n" +
         PictureOptionUsage();
}

RenderOptions ParseRenderOptions(const std::vector<std::string>& args) {
  RenderOptions options;
  // The command line makes one picture and no --limit has been seen yet; the struct's defaults say
  // the opposite of both.
  options.smallestPng = true;
  options.moveLimitGiven = false;
  std::vector<std::string> positional;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is too short for an option and becomes a positional argument, as does everything
    // after the first "--".
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      positional.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      // Leaves at once: later arguments go unread and no SCRIPT is demanded, but a wrong option
      // before this one has already thrown.
      options.showHelp = true;
      return options;
    } else if (arg == "--version") {
      options.showVersion = true;
      return options;
    } else if (arg == "--mark") {
      options.markLastMove = true;
    } else if (arg == "--limit") {
      options.moveLimit = ParseMoveLimit(ValueOf(args, i));
      options.moveLimitGiven = true;
    } else if (arg == "--check" || arg == "--explain") {
      (arg == "--check" ? options.check : options.explain) = true;
    } else if (arg == "--describe") {
      options.describe = true;
    } else if (arg == "--trace") {
      options.tracePath = ValueOf(args, i);
    } else if (!ParsePictureOption(args, i, options)) {
      throw UsageError("unknown option " + arg);
    }
  }
  if (options.check || options.explain || options.describe) return LearnerOptions(options, positional);
  if (positional.size() != 2) throw UsageError("expected SCRIPT and OUTPUT (see --help)");
  options.scriptPath = positional[0];
  options.outputPath = positional[1];
  // outputPath is set by now; its suffix chooses the format when none was named.
  CheckPictureOptions(options);
  if (options.outputPath == "-" && options.tracePath == "-") {
    throw UsageError("--trace - and OUTPUT - would both write to standard output");
  }
  return options;
}

}  // namespace zelva::render
