#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "learner/explain_lines.h"
#include "learner/findings.h"
#include "learner/language.h"
#include "learner/source_walker.h"
#include "learner/warning_kinds.h"

namespace zelva::learner {

// printf into a string. The messages use only %d, %lld, %llu, %zu, %c and %s
// (and %%), in the order their arguments come.
__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...);

// Text from the script as a message quotes it: by whole characters, escaped
// as EscapedText does, characters one cannot see named, "..." where it was
// cut (a character the cut left half is left out).
std::string Quoted(std::string_view text, bool cut, const Language& language);

// A finding's message or note in `language`.
std::string Worded(const Remark& remark, const Language& language);

// One line of what --check says, in one language.
struct CheckLine {
  enum class Severity { kWarning, kNote };
  Severity severity = Severity::kWarning;
  bool placed = true;     // false for a line about the whole script
  SourcePosition at;
  const char* kind = "";  // a warning's kind; "" for a note
  const char* id = "";    // the message in English, as the catalogues name it
  std::string message;    // in the language, without the kind
};

// The warnings kept, in the script's order, each followed by its notes, then
// a note for each kind of which more warnings were found than kept. The list
// must be finished.
std::vector<CheckLine> CheckLines(const FindingList& findings, const Language& language);

// "NAME:LINE:COLUMN: warning: MESSAGE [KIND]", "NAME: note: MESSAGE", as
// --check prints it (without the newline).
std::string PrintedCheckLine(std::string_view fileName, const CheckLine& line);

// The words --explain tells each dispatch with, looked up once: a script may
// have millions of dispatches.
class ExplainWords {
 public:
  explicit ExplainWords(const Language& language);

  // "f 100: line from (350, 350) to (350, 250)": the command as read with its
  // numbers (one in parentheses was not read: the command kept it), and what
  // it did.
  void AppendLine(std::string& out, const ExplainLine& line) const;
  // What --explain says of a script without commands.
  const char* NothingToExplain() const { return nothing_; }

 private:
  void AppendEffect(std::string& out, const ExplainLine& line) const;

  const char* turn_;
  const char* penDown_;
  const char* penUp_;
  const char* colour_;
  const char* line_;
  const char* move_;
  const char* notCommand_;
  const char* nothing_;
};

}  // namespace zelva::learner
