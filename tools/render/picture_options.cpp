/*
 * Stores the picture options in RenderOptions one argument at a time, then checks them as a group
 * against the chosen format. The options that take a number share one path: a table pairs each
 * name with the field it sets and its allowed range. The check has to wait until all arguments are
 * parsed, because the format depends on OUTPUT and --format, which may come after the option they
 * rule out.
 */
#include "render/picture_options.h"

#include <array>
#include <charconv>
#include <limits>

#include "render/picture_formats.h"
#include "render/usage_error.h"

namespace zelva::render {

namespace {

// A GIF keeps a frame's delay in hundredths of a second, in 16 bits.
constexpr std::int32_t kLongestDelayMs = 655350;
constexpr std::int32_t kMostStoryboardMoves = 64;

struct Range {
  std::int32_t low;
  std::int32_t high;
  const char* what;
};

// std::from_chars skips no spaces and takes no plus sign, and it reports overflow through `ec`.
// Comparing `ptr` with `end` refuses trailing text such as "12x". Both bounds are inclusive:
// --storyboard 64 passes and 65 throws.
std::int32_t ParseInRange(const std::string& option, const std::string& text, Range range) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < range.low || value > range.high) {
    throw UsageError(option + " needs " + range.what + " from " + std::to_string(range.low) +
                     " to " + std::to_string(range.high) + ", got '" + text + "'");
  }
  return value;
}

// Leaves `i` on the value, so the caller's loop steps past it. The value is taken whatever it
// looks like: in "--delay --hold", "--hold" becomes the text of --delay and then fails as a
// number. The reference points into `args`.
const std::string& NextValue(const std::vector<std::string>& args, std::size_t& i) {
  if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value");
  return args[++i];
}

struct NumberOption {
  const char* name;
  // A pointer to member, so that one table row can name the field to set in whichever
  // RenderOptions is being filled.
  std::optional<std::int32_t> RenderOptions::*field;
  Range range;
};

constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
constexpr std::array<NumberOption, 4> kNumberOptions{{
    {"--every", &RenderOptions::framesEvery, {1, kMost, "a number of moves"}},
    {"--delay", &RenderOptions::frameDelayMs, {0, kLongestDelayMs, "milliseconds"}},
    {"--hold", &RenderOptions::holdMs, {0, kLongestDelayMs, "milliseconds"}},
    {"--storyboard",
     &RenderOptions::storyboardMoves,
     {1, kMostStoryboardMoves, "a number of moves"}},
}};

// The result points into the constant table, so it stays valid; null means that the name takes no
// number, not that it is unknown.
const NumberOption* FindNumberOption(const std::string& name) {
  for (const NumberOption& option : kNumberOptions) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

void Refuse(bool given, const char* option, const char* appliesTo, std::string_view format) {
  if (given) {
    throw UsageError(std::string(option) + " applies to " + appliesTo + ", not " +
                     std::string(format));
  }
}

}  // namespace

bool ParsePictureOption(const std::vector<std::string>& args, std::size_t& i,
                        RenderOptions& options) {
  const std::string& name = args[i];
  if (const NumberOption* number = FindNumberOption(name)) {
    // `name` is bound to the option's own element, so it still names the option in error messages
    // after NextValue has moved `i`.
    options.*(number->field) = ParseInRange(name, NextValue(args, i), number->range);
  } else if (name == "--format") {
    options.formatName = NextValue(args, i);
    // An empty name already means "choose by suffix" in RenderOptions, so one given explicitly is
    // refused rather than silently ignored.
    if (options.formatName.empty()) throw UsageError("--format needs a format name");
  } else if (name == "--no-background") {
    options.noBackground = true;
  } else {
    // Neither `i` nor `options` has changed here, so the caller can still report the argument as
    // unknown.
    return false;
  }
  return true;
}

void CheckPictureOptions(const RenderOptions& options) {
  const PictureFormat& format = ChooseFormat(options.outputPath, options.formatName);
  const bool vector = format.kind == FormatKind::kVector;
  const bool animation = format.kind == FormatKind::kAnimation;
  Refuse(options.noBackground && !vector, "--no-background", "SVG and PDF", format.name);
  Refuse(options.storyboardMoves && format.kind != FormatKind::kRaster, "--storyboard",
         "PNG and BMP", format.name);
  // The optionals are tested for presence, not for their value: --delay 0 counts as given and is
  // refused for a PNG.
  Refuse(options.framesEvery && !animation, "--every", "GIF", format.name);
  Refuse(options.frameDelayMs && !animation, "--delay", "GIF", format.name);
  Refuse(options.holdMs && !animation, "--hold", "GIF", format.name);
}

std::string PictureOptionUsage() {
  return "  --format NAME    write OUTPUT in the format NAME, whatever its name\n"
         "  --no-background  SVG and PDF: a transparent page, only the strokes\n"
         "  --every N        GIF: a frame every N forward moves (default: about 150 frames)\n"
         "  --delay MS       GIF: milliseconds between frames (default 40)\n"
         "  --hold MS        GIF: milliseconds the finished picture is held (default 2000)\n"
         "  --storyboard K   PNG, BMP: steps 1 to K at half size with their numbers (K <= 64)\n"
         "OUTPUT is a file, or '-' for standard output (PNG unless --format says otherwise).\n"
         "Its format follows its suffix, in any case (BMP when it has none):\n" +
         FormatUsageLines();
}

}  // namespace zelva::render
