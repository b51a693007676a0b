#include "check/diagnostics.h"

#include <algorithm>
#include <cinttypes>

#include "check/messages.h"

namespace zelva::check {
namespace {

struct InvisibleSpelling {
  std::string_view bytes;
  const char* name;
};

// Characters that look like a blank, or like nothing at all, in an editor or
// a web page, but that zelva reads as part of a name or a number.
constexpr std::array<InvisibleSpelling, 8> kInvisible = {{
    {"\xC2\xA0", Marked("no-break space")},
    {"\xE2\x80\xAF", Marked("narrow no-break space")},
    {"\xE2\x80\x8B", Marked("zero-width space")},
    {"\xE2\x80\x8C", Marked("zero-width non-joiner")},
    {"\xE2\x80\x8D", Marked("zero-width joiner")},
    {"\xE2\x81\xA0", Marked("word joiner")},
    {"\xEF\xBB\xBF", Marked("byte-order mark")},
    {"\t", Marked("tab")},
}};

bool Before(const CheckWarning& a, const CheckWarning& b) {
  return a.at.line != b.at.line ? a.at.line < b.at.line : a.at.column < b.at.column;
}

}  // namespace

std::string WarningLine(const CheckWarning& warning) {
  return Format("%" PRIu64 ":%" PRIu64 ": %s [%s]", warning.at.line, warning.at.column,
                warning.message.c_str(), KindName(warning.kind));
}

InvisibleCharacter InvisibleAt(std::string_view text) {
  for (const InvisibleSpelling& spelling : kInvisible) {
    if (text.substr(0, spelling.bytes.size()) == spelling.bytes) {
      return {spelling.name, spelling.bytes.size()};
    }
  }
  return {nullptr, 0};
}

std::string Quoted(std::string_view text, bool cut) {
  std::string quoted = "'";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (const InvisibleCharacter invisible = InvisibleAt(text.substr(i)); invisible.name) {
      quoted += Format("<%s>", Tr(invisible.name));
      i += invisible.length - 1;
    } else if (byte == '\n') {
      quoted += "\\n";
    } else if (byte < 32 || byte == 127) {
      quoted += Format("\\x%02X", byte);
    } else {
      quoted += text[i];
    }
  }
  return quoted + (cut ? "...'" : "'");
}

void Diagnostics::Write(const SourcePosition& at, const char* label, const std::string& message) {
  std::fprintf(out_, "%s:%" PRIu64 ":%" PRIu64 ": %s: %s\n", file_.c_str(), at.line, at.column,
               label, message.c_str());
}

void Diagnostics::Warn(WarningKind kind, const SourcePosition& at, const std::string& message) {
  ++total_;
  const std::uint64_t seen = ++counts_[static_cast<std::size_t>(kind)];
  lastShown_ = seen <= kShownPerKind;
  if (lastShown_) shown_.push_back({kind, at, message, {}});
}

void Diagnostics::Note(const std::string& message) {
  if (lastShown_) shown_.back().notes.push_back({shown_.back().at, message});
}

void Diagnostics::Note(const SourcePosition& at, const std::string& message) {
  if (lastShown_) shown_.back().notes.push_back({at, message});
}

void Diagnostics::Finish() {
  // The warnings of each kind come in the script's order; only warnings told
  // at the end (nothing drawn, the text never read) come later than their place.
  std::stable_sort(shown_.begin(), shown_.end(), Before);
  if (out_ == nullptr) return;
  for (const CheckWarning& warning : shown_) {
    Write(warning.at, "warning", warning.message + " [" + KindName(warning.kind) + "]");
    for (const CheckNote& note : warning.notes) Write(note.at, "note", note.message);
  }
  for (std::size_t i = 0; i < counts_.size(); ++i) {
    if (counts_[i] <= kShownPerKind) continue;
    const std::uint64_t more = counts_[i] - kShownPerKind;
    const std::string message = Format(
        TrPlural("%llu more [%s] warning is not shown.", "%llu more [%s] warnings are not shown.",
                 more),
        static_cast<unsigned long long>(more), KindName(static_cast<WarningKind>(i)));
    std::fprintf(out_, "%s: note: %s\n", file_.c_str(), message.c_str());
  }
  std::fflush(out_);
}

}  // namespace zelva::check
