#include "check/diagnostics.h"

#include <cinttypes>

#include "check/messages.h"

namespace zelva::check {

const char* KindName(WarningKind kind) {
  static constexpr std::array<const char*, static_cast<std::size_t>(WarningKind::kCount)> kNames = {
      "binary",         "unknown-command", "hidden-command", "other-language", "name-read-as",
      "missing-number", "number-cut",      "extra-text",     "octal",          "wraps",
      "colour-range",   "pen-up",          "off-picture",    "never-read",     "text-after-end",
      "move-limit",     "ctrl-z"};
  return kNames[static_cast<std::size_t>(kind)];
}

std::string Quoted(std::string_view text, bool cut) {
  std::string quoted = "'";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\n') {
      quoted += "\\n";
    } else if (byte < 32 || byte == 127) {
      quoted += Format("\\x%02X", byte);
    } else {
      quoted += c;
    }
  }
  return quoted + (cut ? "...'" : "'");
}

void Diagnostics::Write(const SourcePosition& at, const char* label, const std::string& message) {
  if (out_ == nullptr) return;
  std::fprintf(out_, "%s:%" PRIu64 ":%" PRIu64 ": %s: %s\n", file_.c_str(), at.line, at.column,
               label, message.c_str());
}

void Diagnostics::Warn(WarningKind kind, const SourcePosition& at, const std::string& message) {
  if (++total_ == 1) {
    firstWarning_ = Format("%" PRIu64 ":%" PRIu64 ": %s [%s]", at.line, at.column, message.c_str(),
                           KindName(kind));
  }
  const std::uint64_t seen = ++counts_[static_cast<std::size_t>(kind)];
  lastShown_ = seen <= kShownPerKind;
  if (lastShown_) Write(at, "warning", message + " [" + KindName(kind) + "]");
}

void Diagnostics::Note(const SourcePosition& at, const std::string& message) {
  if (lastShown_) Write(at, "note", message);
}

void Diagnostics::Finish() {
  if (out_ == nullptr) return;
  for (std::size_t i = 0; i < counts_.size(); ++i) {
    if (counts_[i] <= kShownPerKind) continue;
    const std::uint64_t more = counts_[i] - kShownPerKind;
    const std::string message = Format(
        TrPlural("%llu more [%s] warning not shown", "%llu more [%s] warnings not shown", more),
        static_cast<unsigned long long>(more), KindName(static_cast<WarningKind>(i)));
    std::fprintf(out_, "%s: note: %s\n", file_.c_str(), message.c_str());
  }
  std::fflush(out_);
}

}  // namespace zelva::check
