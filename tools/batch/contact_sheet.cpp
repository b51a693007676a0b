#include "batch/contact_sheet.h"

#include "batch/result_text.h"
#include "batch/web_text.h"

namespace zelva::batch {

namespace {

constexpr const char* kHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>zelva: )";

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
.none { width: 175px; height: 175px; max-width: 100%; background: #eee; border: 1px dashed #999; }
.name { font-weight: bold; overflow-wrap: anywhere; margin: .3em 0; }
.facts { font-size: .85em; margin: 0; }
.failed, .timed-out, .skipped, .fail { color: #b00020; }
.pass { color: #00662b; }
</style>
</head>
<body>
)";

std::string Image(const std::string& link, const std::string& thumbnail, const std::string& alt) {
  return "<a href=\"" + UrlEscaped(link) + "\"><img src=\"" + UrlEscaped(thumbnail) + "\" alt=\"" +
         HtmlEscaped(alt) + "\" width=\"175\" height=\"175\"></a>";
}

std::string Pictures(const ScriptResult& result, const BatchOptions& options) {
  if (result.status != ScriptStatus::kRendered) return "<div class=\"none\"></div>";
  const std::string picture =
      result.stem + "." + std::string(options.formats.front()->suffixes.front());
  std::string html = Image(picture, "thumbs/" + result.stem + ".png", "picture of " + result.name);
  if (result.comparison) {
    html += Image("diffs/" + result.stem + ".png", "diffs/thumbs/" + result.stem + ".png",
                  "differences from the model");
  }
  return html;
}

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
  return "";
}

// Cut before a UTF-8 sequence, never inside one.
std::string Shortened(const std::string& text, std::size_t size) {
  while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;
  return text.substr(0, size) + "...";
}

// The count of --check warnings and the first of them, cut short to fit a card.
std::string CheckText(const ScriptResult& result) {
  constexpr std::size_t kShownChars = 80;
  if (!result.checkWarnings) return "";
  const std::uint64_t count = *result.checkWarnings;
  std::string text = std::to_string(count) + (count == 1 ? " check warning" : " check warnings");
  if (!result.firstCheckWarning.empty()) {
    std::string first = result.firstCheckWarning;
    if (first.size() > kShownChars) first = Shortened(first, kShownChars);
    text += ", first at " + first;
  }
  return "<br>" + HtmlEscaped(text);
}

std::string Facts(const ScriptResult& result) {
  std::string facts;
  if (result.commands) facts += std::to_string(*result.commands) + " commands, ";
  if (result.forwardMoves) facts += std::to_string(*result.forwardMoves) + " moves, ";
  facts += SecondsText(result.seconds) + " s<br>";
  std::string status = StatusName(result.status);
  if (const auto& c = result.comparison) {
    status = std::string(result.passed ? "pass" : "fail") + ", " + PercentText(c->MatchPercent()) +
             "% match (model drawn " + PercentText(c->ModelInkMatchedPercent()) + "%, extra " +
             PercentText(100.0 - c->PictureInkMatchedPercent()) + "%)";
  }
  facts += "<span class=\"" + StatusClass(result) + "\">" + HtmlEscaped(status) + "</span>";
  if (!result.message.empty()) facts += "<br>" + HtmlEscaped(result.message);
  facts += CheckText(result);
  if (result.firstDifference)
    facts += "<br>" + HtmlEscaped(DifferenceText(*result.firstDifference));
  return facts;
}

std::string Card(const ScriptResult& result, const std::string& scriptLink,
                 const BatchOptions& options) {
  return "<div class=\"card\">\n<div class=\"pictures\">" + Pictures(result, options) +
         "</div>\n<p class=\"name\"><a href=\"" + UrlEscaped(scriptLink) + "\">" +
         HtmlEscaped(result.name) + "</a></p>\n<p class=\"facts\">" + Facts(result) +
         "</p>\n</div>\n";
}

std::string Heading(const std::vector<ScriptResult>& results, const BatchOptions& options) {
  std::size_t passed = 0;
  for (const ScriptResult& result : results) passed += result.passed ? 1 : 0;
  std::string heading = "<h1>" + HtmlEscaped(options.inDir) + "</h1>\n<p>" +
                        std::to_string(results.size()) + " scripts, " + std::to_string(passed) +
                        (options.modelPath ? " passed" : " rendered");
  if (options.modelPath) {
    heading += " at " + PercentText(options.passAtPercent) + "% against " +
               HtmlEscaped(*options.modelPath) + "; weakest match first";
  }
  return heading + ".</p>\n";
}

}  // namespace

std::string ContactSheet(const std::vector<ScriptResult>& results,
                         const std::vector<std::string>& scriptLinks, const BatchOptions& options) {
  const bool withModel = options.modelPath.has_value();
  std::string html = kHead + HtmlEscaped(options.inDir) + kStyle + Heading(results, options) +
                     (withModel ? "<div class=\"grid compare\">\n" : "<div class=\"grid\">\n");
  for (const ScriptResult* result : SheetOrder(results, withModel)) {
    const auto index = static_cast<std::size_t>(result - results.data());
    html += Card(*result, scriptLinks[index], options);
  }
  return html + "</div>\n</body>\n</html>\n";
}

}  // namespace zelva::batch
