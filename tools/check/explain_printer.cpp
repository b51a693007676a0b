/*
 * Prints each explained command as one line, led by the escaped file name and its position.
 */
#include "check/explain_printer.h"

#include <cinttypes>

#include "check/messages.h"
#include "common/escaped_text.h"
#include "common/escaped_text.h"

namespace zelva::check {

ExplainPrinter::ExplainPrinter(std::string fileName, std::FILE* out)
    : file_(common::EscapedText(fileName)), out_(out), words_(UserLanguage()) {}

void ExplainPrinter::OnLine(const learner::ExplainLine& line) {
  text_.clear();
  words_.AppendLine(text_, line);
  text_ += '\n';
  std::fprintf(out_, "%s:%" PRIu64 ":%" PRIu64 ": ", file_.c_str(), line.at.line, line.at.column);
  // Written by length, so neither a percent sign nor a zero byte in the text is misread.
  std::fwrite(text_.data(), 1, text_.size(), out_);
}

}  // namespace zelva::check
