/*
 * Builds the whole page as one string and writes no file itself. ContactSheet joins the head, the
 * style and the heading, then adds one card per result in the order SheetOrder gives, then the
 * list of files not taken. Card and the helpers under it each return a finished piece of HTML, so
 * text is escaped at the point where it enters a piece and must not be escaped again by the
 * caller. Wording goes through Tr or TrPlural and Format first, and HtmlEscaped is applied to the
 * filled-in sentence.
 */
#include "batch/contact_sheet.h"

#include <ctime>

#include "batch/result_text.h"
#include "batch/summary_csv.h"
#include "batch/web_text.h"
#include "check/messages.h"
#include "common/escaped_text.h"

namespace zelva::batch {

namespace {

using check::Format;
using check::Tr;
using check::TrPlural;

// Passed to Format as a pattern, its one %s taking the page's language, so a literal percent sign
// added here would have to be doubled. It ends inside the title element, and ContactSheet appends
// the title's text right after it.
constexpr const char* kHead = R"(<!DOCTYPE html>
<html lang="%s">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>zelva: )";

// Closes the title that kHead left open. It is appended as it stands, not through Format, which is
// why widths such as 100% need no doubled sign. The class names are shared with StatusClass,
// Legend and the card pieces below; renaming one here without the other silently loses its look.
constexpr const char* kStyle = R"(</title>
<style>
body { font-family: sans-serif; margin: 1em; color: #222; background: #f4f4f4; }
h1 { font-size: 1.3em; margin: 0 0 .3em; }
.grid { display: grid; gap: 12px; grid-template-columns: repeat(auto-fill, minmax(160px, 1fr)); }
.grid.compare { grid-template-columns: repeat(auto-fill, minmax(min(100%, 372px), 1fr)); }
.card { background: #fff; border: 1px solid #ccc; border-radius: 6px; padding: 8px; }
.pictures { display: flex; gap: 4px; }
.pictures a { flex: 0 1 175px; min-width: 0; }
.pictures img { display: block; width: 100%; height: auto; border: 1px solid #ddd; box-sizing: border-box; }
.legend { font-size: .8em; margin: 2px 0; }
.legend span::before { content: ""; display: inline-block; width: .8em; height: .8em; margin-right: .2em; vertical-align: middle; }
.legend .in-both::before { background: #a0a0a0; }
.legend .model-only::before { background: #f00; }
.legend .script-only::before { background: #00f; }
.none { width: 175px; height: 175px; max-width: 100%; background: #eee; border: 1px dashed #999; }
.name { font-weight: bold; overflow-wrap: anywhere; margin: .3em 0; }
.facts { font-size: .85em; margin: 0; }
.warnings { margin: .3em 0; padding-left: 1.2em; }
.note { color: #555; }
details summary { cursor: pointer; }
h2 { font-size: 1.1em; margin: 1em 0 .3em; }
.failed, .timed-out, .skipped, .fail { color: #b00020; }
.pass { color: #00662b; }
</style>
</head>
<body>
)";

// Takes link, thumbnail and alt as plain text: the two paths are escaped as URLs, the alt text as
// HTML. The fixed width and height let the browser reserve a square before the picture loads; the
// style sheet then scales it to its column.
std::string Image(const std::string& link, const std::string& thumbnail, const std::string& alt) {
  return "<a href=\"" + UrlEscaped(link) + "\"><img src=\"" + UrlEscaped(thumbnail) + "\" alt=\"" +
         HtmlEscaped(alt) + "\" width=\"175\" height=\"175\"></a>";
}

// The full picture is linked in the first of the batch's formats, while the thumbnail is a PNG
// whatever that format is. A stem "alice" with the first suffix "png" links to "alice.png" and
// shows "thumbs/alice.png". Needs at least one format, and at least one suffix in it.
std::string Pictures(const ScriptResult& result, const BatchOptions& options) {
  // A script that did not render gets an empty box of the same size, so its card lines up with the
  // others.
  if (result.status != ScriptStatus::kRendered) return "<div class=\"none\"></div>";
  const std::string picture =
      result.stem + "." + std::string(options.formats.front()->suffixes.front());
  std::string html = Image(picture, "thumbs/" + result.stem + ".png",
                           Format(Tr("picture of %s"), common::EscapedText(result.name).c_str()));
  if (result.comparison) {
    html += Image("diffs/" + result.stem + ".png", "diffs/thumbs/" + result.stem + ".png",
                  Tr("differences from the model"));
  }
  return html;
}

// The returned words are selectors in kStyle. A rendered script without a comparison has neither
// passed nor failed against a model, so it gets an empty class and the plain text colour.
std::string StatusClass(const ScriptResult& result) {
  switch (result.status) {
    case ScriptStatus::kRendered:
      return result.comparison ? (result.passed ? "pass" : "fail") : "";
    case ScriptStatus::kFailed:
      return "failed";
    case ScriptStatus::kTimedOut:
      return "timed-out";
    case ScriptStatus::kSkipped:
      return "skipped";
  }
  // Reached only by a value outside the enumeration. With no default case above, a compiler can
  // warn when a new status is not handled.
  return "";
}

// A percent or a time as the user's locale writes numbers.
std::string Local(const std::string& number) {
  return LocalDecimal(number, LocaleCsvStyle().decimal);
}

// One warning of --check with its notes: "Line 3, column 5: ...". What they
// quote of the script is escaped already, as on the terminal.
std::string WarningItem(const check::CheckWarning& warning) {
  // The casts match %llu, since the integer type behind a line or column number may be a different
  // one of the same width.
  std::string html = "<li>" + HtmlEscaped(Format(Tr("Line %llu, column %llu: %s"),
                                                 static_cast<unsigned long long>(warning.at.line),
                                                 static_cast<unsigned long long>(warning.at.column),
                                                 warning.message.c_str()));
  for (const check::CheckNote& note : warning.notes) {
    html += "<br><span class=\"note\">" + HtmlEscaped(note.message) + "</span>";
  }
  return html + "</li>";
}

// Every warning --check shows, the first few open and the rest folded.
std::string CheckText(const ScriptResult& result) {
  constexpr std::size_t kOpen = 3;
  // No count means no text at all, while a count of 0 still prints its line.
  if (!result.checkWarnings) return "";
  const std::uint64_t count = *result.checkWarnings;
  std::string html = "<br>" + HtmlEscaped(Format(TrPlural("%llu warning from --check",
                                                          "%llu warnings from --check", count),
                                                 static_cast<unsigned long long>(count)));
  if (result.checkShown.empty()) return html;
  html += "\n<ul class=\"warnings\">";
  for (std::size_t i = 0; i < result.checkShown.size(); ++i) {
    // The fourth warning, i == 3, closes the open list and starts the folded one. With five shown,
    // the fold's label counts 5 - 3 = 2 more; with exactly three, this branch is never taken and
    // no fold is written.
    if (i == kOpen) {
      const std::size_t more = result.checkShown.size() - kOpen;
      html += "</ul>\n<details><summary>" +
              HtmlEscaped(Format(TrPlural("%zu more warning", "%zu more warnings", more), more)) +
              "</summary>\n<ul class=\"warnings\">";
    }
    html += WarningItem(result.checkShown[i]);
  }
  // Must test the same condition that opened the fold, or the details element would be left open
  // or closed without having been opened.
  html += result.checkShown.size() > kOpen ? "</ul></details>\n" : "</ul>\n";
  return html;
}

// The two shares of a comparison, each labelled, and the match taken from them.
std::string ComparisonText(const ScriptResult& result) {
  // Read without a test, so the caller must have checked that there is a comparison, as StatusText
  // does.
  const comparison::PictureComparison& c = *result.comparison;
  // The last share is turned round for the reader: when 92 percent of this picture's ink is
  // matched, the line says that 8 percent is not in the model. The doubled %% leaves a single sign
  // after Format.
  return HtmlEscaped(Format(Tr("Match: %s%% (the smaller of the two shares below)"),
                            Local(PercentText(c.MatchPercent())).c_str())) +
         "<br>" +
         HtmlEscaped(Format(Tr("Of the model's lines, this picture has %s%%."),
                            Local(PercentText(c.ModelInkMatchedPercent())).c_str())) +
         "<br>" +
         HtmlEscaped(Format(Tr("Of this picture's lines, %s%% are not in the model."),
                            Local(PercentText(100.0 - c.PictureInkMatchedPercent())).c_str()));
}

// With a comparison, the verdict replaces the name of the status, and StatusClass picks the colour
// by the same test.
std::string StatusText(const ScriptResult& result) {
  std::string status = Tr(StatusName(result.status));
  if (result.comparison) status = result.passed ? Tr("pass") : Tr("fail");
  std::string html =
      "<span class=\"" + StatusClass(result) + "\">" + HtmlEscaped(status) + "</span>";
  if (result.comparison) html += "<br>" + ComparisonText(result);
  // Positive numbers mean right and down, negative ones left and up.
  if (result.alignment) {
    html += "<br>" + HtmlEscaped(Format(Tr("Compared moved by %d, %d pixels (right, down)."),
                                        result.alignment->dx, result.alignment->dy));
  }
  return html;
}

std::string Facts(const ScriptResult& result) {
  std::string facts;
  // Commands and moves appear only when they were counted; the time is printed for every result,
  // even a failed one.
  if (result.commands) facts += HtmlEscaped(Format(Tr("Commands: %d"), *result.commands)) + ", ";
  if (result.forwardMoves) {
    facts += HtmlEscaped(Format(Tr("moves: %d"), *result.forwardMoves)) + ", ";
  }
  facts += HtmlEscaped(Format(Tr("time: %s s"), Local(SecondsText(result.seconds)).c_str())) + "<br>";
  facts += StatusText(result);
  if (!result.message.empty()) facts += "<br>" + HtmlEscaped(common::EscapedText(result.message));
  // The stored warning is itself the key looked up by Tr, so its wording must stay the same as in
  // the catalogue. The translation is then an argument of Format, not a pattern, and a percent
  // sign in it does no harm.
  for (const std::string& warning : result.warnings) {
    facts += "<br><span class=\"fail\">" +
             HtmlEscaped(Format(Tr("Warning: %s"), Tr(warning.c_str()))) + "</span>";
  }
  // A script that passed does not show its first difference, even when one was found.
  if (result.firstDifference && !result.passed) {
    facts += "<br>" + HtmlEscaped(DifferenceText(*result.firstDifference, result.differenceLine));
  }
  return facts + CheckText(result);
}

// The script's name, linking to it only when there is a file to open.
std::string NameLine(const ScriptResult& result, const std::string& scriptLink) {
  const std::string name = HtmlEscaped(common::EscapedText(result.name));
  if (scriptLink.empty()) return "<p class=\"name\">" + name + "</p>";
  return "<p class=\"name\"><a href=\"" + UrlEscaped(scriptLink) + "\">" + name + "</a></p>";
}

// What the diff picture's colours mean, under every diff.
std::string Legend(const ScriptResult& result) {
  // These words name the colours set for the same classes in kStyle; change both together.
  if (!result.comparison) return "";
  return "<p class=\"legend\"><span class=\"in-both\">" + HtmlEscaped(Tr("grey: in both")) +
         "</span> <span class=\"model-only\">" + HtmlEscaped(Tr("red: only in the model")) +
         "</span> <span class=\"script-only\">" + HtmlEscaped(Tr("blue: only in this script")) +
         "</span></p>\n";
}

// The facts sit in a div rather than a paragraph because CheckText may add lists, and HTML ends a
// paragraph where a list begins.
std::string Card(const ScriptResult& result, const std::string& scriptLink,
                 const BatchOptions& options) {
  return "<div class=\"card\">\n<div class=\"pictures\">" + Pictures(result, options) +
         "</div>\n" + Legend(result) + NameLine(result, scriptLink) + "\n<div class=\"facts\">" + Facts(result) +
         "</div>\n</div>\n";
}

// The assignment's title, the folder's name unless told.
std::string TitleOf(const BatchOptions& options) {
  return options.title ? *options.title : options.inDir;
}

// Today as 2027-01-04, in the local time zone.
std::string TodayText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  // Room for the ten characters of the date and the closing null.
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

// Counts the results marked as passed and uses that one number in both sentences. The plural form
// follows the number of scripts, not the number passed.
std::string Heading(const std::vector<ScriptResult>& results, const BatchOptions& options) {
  std::size_t passed = 0;
  for (const ScriptResult& result : results) passed += result.passed ? 1 : 0;
  std::string line;
  if (options.modelPath) {
    line = Format(TrPlural("%zu script, %zu passed at %s%% against %s; weakest match first.",
                           "%zu scripts, %zu passed at %s%% against %s; weakest match first.",
                           results.size()),
                  results.size(), passed, Local(PercentText(options.passAtPercent)).c_str(),
                  common::EscapedText(*options.modelPath).c_str());
  } else {
    // Here the count of passed results is printed as the number rendered, so without a model a
    // result must be marked as passed whenever its script rendered.
    line = Format(TrPlural("%zu script, %zu rendered.", "%zu scripts, %zu rendered.",
                           results.size()),
                  results.size(), passed);
  }
  return "<h1>" + HtmlEscaped(common::EscapedText(TitleOf(options))) + "</h1>\n<p class=\"date\">" +
         HtmlEscaped(Format(Tr("Date: %s"), TodayText().c_str())) + "</p>\n<p>" +
         HtmlEscaped(line) + "</p>\n";
}

// Returns a pattern for Format, not finished text: the reason about the name still holds a %s for
// the glob.
const char* WhyNotTaken(NotTaken::Why why) {
  switch (why) {
    case NotTaken::Why::kFolder:
      return Tr("a folder");
    case NotTaken::Why::kHidden:
      return Tr("a hidden file (its name starts with a dot)");
    case NotTaken::Why::kPattern:
      break;
  }
  return Tr("its name does not match %s");
}

// Every other file of the input folder, so that no learner goes missing unseen.
std::string NotTakenList(const std::vector<NotTaken>& notTaken, const BatchOptions& options) {
  if (notTaken.empty()) return "";
  std::string html = "<h2>" + HtmlEscaped(Tr("Files not taken")) + "</h2>\n<ul class=\"others\">\n";
  for (const NotTaken& file : notTaken) {
    // The glob is passed for every reason; those without a %s leave it unused.
    const std::string why = Format(WhyNotTaken(file.why), options.glob.c_str());
    html += "<li>" + HtmlEscaped(common::EscapedText(file.name) + ": " + why) + "</li>\n";
  }
  return html + "</ul>\n";
}

}  // namespace

// Needs scriptLinks to have an entry for every result, at the same index.
std::string ContactSheet(const std::vector<ScriptResult>& results,
                         const std::vector<std::string>& scriptLinks,
                         const std::vector<NotTaken>& notTaken, const BatchOptions& options) {
  const bool withModel = options.modelPath.has_value();
  // The language of the page: the catalogue in force translates "en".
  std::string html = Format(kHead, Tr("en")) + HtmlEscaped(common::EscapedText(TitleOf(options))) +
                     kStyle + Heading(results, options) +
                     (withModel ? "<div class=\"grid compare\">\n" : "<div class=\"grid\">\n");
  // SheetOrder returns pointers into results itself, so subtracting the start of the vector gives
  // back the original index. If results[2] is the weakest match and comes first, its card still
  // takes scriptLinks[2].
  for (const ScriptResult* result : SheetOrder(results, withModel)) {
    const auto index = static_cast<std::size_t>(result - results.data());
    html += Card(*result, scriptLinks[index], options);
  }
  return html + "</div>\n" + NotTakenList(notTaken, options) + "</body>\n</html>\n";
}

}  // namespace zelva::batch
