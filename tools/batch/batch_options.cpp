/*
 * Turns the arguments after the program name into a BatchOptions, or throws UsageError with a
 * message for the user. ParseBatchOptions walks the arguments with one index, deals with the plain
 * switches itself and passes the rest to ParseValueOption. That index is shared by reference:
 * ValueOf moves it onto each value it takes, so the loop goes on behind the value. Rules that tie
 * options together are checked after the loop, so the order on the command line does not matter to
 * them.
 */
#include "batch/batch_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "render/usage_error.h"
#include "scripts/script_session.h"

namespace zelva::batch {

namespace {

using render::UsageError;

// The error text for --jobs spells this number out, so change both together.
constexpr unsigned kMostJobs = 1024;
// Seven days, 604800 seconds.
constexpr double kLongestTimeout = 7 * 24 * 3600.0;

// Takes the next argument whatever it looks like, so "--title --mark" gives the title "--mark".
// The index is left on the value, not behind it.
const std::string& ValueOf(const std::vector<std::string>& args, std::size_t& i) {
  if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value");
  return args[++i];
}

// The whole text must be the number. "12x" is refused because from_chars stops at the x,
// "3000000000" because it does not fit 32 signed bits, and "-1" for an unsigned type because no
// sign is accepted there.
template <typename Number>
Number ParseNumber(const std::string& option, const std::string& text, const char* what) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) {
    throw UsageError(option + " needs " + what + ", got '" + text + "'");
  }
  return value;
}

double ParseRange(const std::string& option, const std::string& text, double low, double high,
                  bool lowIncluded) {
  const double value = ParseNumber<double>(option, text, "a number");
  const bool aboveLow = lowIncluded ? value >= low : value > low;
  // from_chars also reads "inf" and "nan" as doubles, so a finite value has to be asked for.
  if (!std::isfinite(value) || !aboveLow || value > high) {
    throw UsageError(option + " is out of range: '" + text + "'");
  }
  return value;
}

// Formats are compared by address, so this relies on ChooseFormat returning the same lasting
// object for the same format. A repeated format is dropped, which keeps one output per script and
// format.
std::vector<const render::PictureFormat*> ParseFormats(const std::string& list) {
  std::vector<const render::PictureFormat*> formats;
  std::size_t start = 0;
  // The end itself is included so that a trailing comma is noticed: for "png," the second round
  // starts at 4, finds an empty name and throws. For "png,bmp" start goes 0, 4, 8 and the loop
  // ends.
  while (start <= list.size()) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const std::string name = list.substr(start, comma - start);
    if (name.empty()) throw UsageError("--format needs format names separated by commas");
    const render::PictureFormat* format = &render::ChooseFormat("", name);
    if (std::find(formats.begin(), formats.end(), format) == formats.end()) {
      formats.push_back(format);
    }
    start = comma + 1;
  }
  return formats;
}

// Options that take a value; false when `arg` is none of them.
bool ParseValueOption(const std::vector<std::string>& args, std::size_t& i, BatchOptions& options) {
  // Stays bound to the option's own element, so messages name the option even after ValueOf has
  // moved the index.
  const std::string& arg = args[i];
  if (arg == "--format") {
    // A second --format replaces the first list and does not add to it.
    options.formats = ParseFormats(ValueOf(args, i));
  } else if (arg == "--limit") {
    options.moveLimit = ParseNumber<std::int32_t>(arg, ValueOf(args, i), "a 32-bit signed integer");
    options.moveLimitGiven = true;
  } else if (arg == "--jobs") {
    const unsigned jobs = ParseNumber<unsigned>(arg, ValueOf(args, i), "a number of workers");
    // Zero cannot be let through, since in BatchOptions it stands for one worker per processor.
    if (jobs == 0 || jobs > kMostJobs) throw UsageError("--jobs must be 1 to 1024");
    options.jobs = jobs;
  } else if (arg == "--timeout") {
    options.timeoutSeconds = ParseRange(arg, ValueOf(args, i), 0.0, kLongestTimeout, false);
  } else if (arg == "--glob") {
    options.glob = ValueOf(args, i);
    options.globGiven = true;
    if (options.glob.empty()) throw UsageError("--glob needs a pattern");
  } else if (arg == "--title") {
    options.title = ValueOf(args, i);
  } else if (arg == "--compare") {
    options.modelPath = ValueOf(args, i);
  } else if (arg == "--pass-at") {
    options.passAtPercent = ParseRange(arg, ValueOf(args, i), 0.0, 100.0, true);
    options.passAtGiven = true;
  } else {
    // The index has not moved here, so the caller can name the unknown argument.
    return false;
  }
  return true;
}

}  // namespace

// A quick look before any parsing; a --batch that comes after "--" does not count.
bool AsksForBatch(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--") return false;
    if (arg == "--batch") return true;
  }
  return false;
}

BatchOptions ParseBatchOptions(const std::vector<std::string>& args) {
  BatchOptions options;
  bool folders = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--batch") {
      if (folders) throw UsageError("--batch given twice");
      // The two calls take successive arguments: with --batch at index 0 they read 1 and 2.
      options.inDir = ValueOf(args, i);
      options.outDir = ValueOf(args, i);
      folders = true;
    } else if (args[i] == "--help" || args[i] == "-h") {
      options.showHelp = true;
      // Returns before the checks below, so the folders may be empty; look at showHelp before
      // using anything else.
      return options;
    } else if (args[i] == "--mark") {
      options.markLastMove = true;
    } else if (args[i] == "--align") {
      options.align = true;
    } else if (args[i] == "--follow-links") {
      options.followLinks = true;
    } else if (!ParseValueOption(args, i, options)) {
      throw UsageError("unknown option or argument " + args[i] + " in a batch (see --help)");
    }
  }
  // Also catches arguments without any --batch, which leave both names empty.
  if (options.inDir.empty() || options.outDir.empty()) {
    throw UsageError("--batch needs IN_DIR and OUT_DIR");
  }
  if (options.passAtGiven && !options.modelPath) {
    throw UsageError("--pass-at needs --compare: without a model nothing is passed or failed");
  }
  if (options.align && !options.modelPath) {
    throw UsageError("--align needs --compare: without a model there is nothing to align with");
  }
  if (options.formats.empty()) options.formats.push_back(&render::ChooseFormat("", "png"));
  return options;
}

// The move limit comes from its constant, but the other defaults are typed into the text and must
// follow any change in BatchOptions.
std::string BatchUsage() {
  return "\nUsage: zelva-render --batch IN_DIR OUT_DIR [OPTION]...\n"
         "Renders every script in IN_DIR into OUT_DIR, with a contact sheet (index.html)\n"
         "and a table (summary.csv); exit status 0 when every script rendered (and passed).\n"
         "  --format A,B   the formats to write, one file each (default png)\n"
         "  --limit N      stop each script after N forward moves (default " +
         std::to_string(scripts::kDefaultMoveLimit) +
         ")\n"
         "  --mark         widen the last move and mark it with the turtle\n"
         "  --jobs J       J scripts at a time (default: one per processor)\n"
         "  --timeout S    give up on a script after S seconds (default 10)\n"
         "  --glob PAT     the scripts are the files matching PAT (default *.txt, in any case)\n"
         "  --compare M    compare each picture with the model answer M (script, .png or .bmp)\n"
         "  --pass-at P    with --compare: a script passes when P percent of the ink matches\n"
         "                 (default 100)\n"
         "  --align        with --compare: move each picture by the whole pixels that lay\n"
         "                 most of its ink on the model's before comparing (translation only)\n"
         "  --title TEXT   the contact sheet's title, the assignment (default IN_DIR)\n"
         "  --follow-links also take scripts that are links to files outside IN_DIR\n";
}

}  // namespace zelva::batch
