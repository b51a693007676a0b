#include "check/diagnostics.h"

#include <algorithm>
#include <cinttypes>

#include "check/messages.h"
#include "common/escaped_text.h"
#include "learner/invisible_characters.h"

namespace zelva::check {
namespace {

// One argument by the conversion that takes it: "%d", "%lld", "%llu", "%c"
// or "%s", the only ones the messages use.
std::string Converted(std::string_view spec, const Argument& argument) {
  const std::string format(spec);
  switch (argument.type) {
    case Argument::Type::kLetter:
      return Format(format.c_str(), static_cast<int>(argument.number));
    case Argument::Type::kText:
      return argument.text;
    case Argument::Type::kQuoted:
      return Quoted(argument.text, argument.cut);
    case Argument::Type::kMessage:
      return Tr(argument.message);
    case Argument::Type::kNumber:
      break;
  }
  if (spec == "%llu") return Format("%llu", static_cast<unsigned long long>(argument.number));
  if (spec == "%lld") return Format("%lld", static_cast<long long>(argument.number));
  return Format("%d", static_cast<int>(argument.number));
}

// printf's work for the arguments of one message: each conversion takes the
// next argument, "%%" stands for "%".
std::string Filled(std::string_view format, const Argument* arguments, std::size_t count) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    const std::size_t end = format.find_first_of("%dcsu", i + 1);
    if (end == std::string_view::npos) break;
    const std::string_view spec = format.substr(i, end - i + 1);
    if (spec == "%%") {
      out += '%';
    } else if (next < count) {
      out += Converted(spec, arguments[next++]);
    }
    i = end;
  }
  return out;
}

}  // namespace

std::string Worded(const Remark& remark) {
  const std::vector<Argument>& arguments = remark.arguments;
  const std::size_t first = std::min(remark.formatArguments, arguments.size());
  std::string format = Tr(remark.message);
  if (first > 0) format = Filled(format, arguments.data(), first);
  return Filled(format, arguments.data() + first, arguments.size() - first);
}

std::string WarningLine(const CheckWarning& warning) {
  return Format("%" PRIu64 ":%" PRIu64 ": %s [%s]", warning.at.line, warning.at.column,
                warning.message.c_str(), KindName(warning.kind));
}

std::string Quoted(std::string_view text, bool cut) {
  std::string quoted = "'";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (const InvisibleCharacter invisible = InvisibleAt(text.substr(i)); invisible.name) {
      quoted += Format("<%s>", Tr(invisible.name));
      i += invisible.length - 1;
    } else {
      i += AppendEscapedCharacter(text.substr(i), quoted) - 1;
    }
  }
  return quoted + (cut ? "...'" : "'");
}

std::vector<CheckWarning> Diagnostics::Shown() const {
  std::vector<CheckWarning> shown;
  for (const Finding& finding : findings_.Kept()) {
    CheckWarning& warning = shown.emplace_back();
    warning.kind = finding.kind;
    warning.at = finding.warning.at;
    warning.message = Worded(finding.warning);
    for (const Remark& note : finding.notes) warning.notes.push_back({note.at, Worded(note)});
  }
  return shown;
}

void Diagnostics::Write(const SourcePosition& at, const char* label, const std::string& message) {
  std::fprintf(out_, "%s:%" PRIu64 ":%" PRIu64 ": %s: %s\n", file_.c_str(), at.line, at.column,
               label, message.c_str());
}

void Diagnostics::Finish() {
  findings_.Finish();
  if (out_ == nullptr) return;
  for (const CheckWarning& warning : Shown()) {
    Write(warning.at, "warning", warning.message + " [" + KindName(warning.kind) + "]");
    for (const CheckNote& note : warning.notes) Write(note.at, "note", note.message);
  }
  for (std::size_t i = 0; i < kWarningKindCount; ++i) {
    const auto kind = static_cast<WarningKind>(i);
    if (findings_.CountOf(kind) <= FindingList::kShownPerKind) continue;
    const std::uint64_t more = findings_.CountOf(kind) - FindingList::kShownPerKind;
    const std::string message = Format(
        TrPlural("%llu more [%s] warning is not shown.", "%llu more [%s] warnings are not shown.",
                 more),
        static_cast<unsigned long long>(more), KindName(kind));
    std::fprintf(out_, "%s: note: %s\n", file_.c_str(), message.c_str());
  }
  std::fflush(out_);
}

}  // namespace zelva::check
