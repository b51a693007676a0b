/*
 * Puts one difference between a model's and a script's trace into a sentence of the chosen
 * language. DifferenceText words the place from the move number and, when known, the script line,
 * has CallInWords phrase both drawing calls, and picks one of three sentences. An empty call
 * stands for a trace that has ended.
 */
#include "comparison/difference_words.h"

#include <cstdio>

#include "learner/findings.h"
#include "learner/wording.h"

namespace zelva::comparison {

namespace {

using learner::Format;
using learner::Marked;

// A drawing call ("pen-colour 255", "line-to 450 350") in the words of a
// script: "the colour c(255,0,0)", "a line to (450, 350)".
std::string CallInWords(const std::string& call, const learner::Language& language) {
  long long a = 0;
  long long b = 0;
  // sscanf returns how many numbers it converted, so a call with another name fails the test and
  // falls through to the next one.
  if (std::sscanf(call.c_str(), "pen-colour %lld", &a) == 1) {
    // Red is the low byte, so 255 gives c(255,0,0) and 13107200, which is 0xC80000, gives
    // c(0,0,200). The shift binds tighter than the mask.
    return Format(language.Message(Marked("the colour c(%lld,%lld,%lld)")), a & 255, a >> 8 & 255,
                  a >> 16 & 255);
  }
  if (std::sscanf(call.c_str(), "pen-width %lld", &a) == 1) {
    return Format(language.Message(Marked("the pen p(%lld)")), a);
  }
  if (call == "pen-style solid") return language.Message(Marked("the pen down"));
  if (call == "pen-style clear") return language.Message(Marked("the pen up"));
  if (std::sscanf(call.c_str(), "line-to %lld %lld", &a, &b) == 2) {
    return Format(language.Message(Marked("a line to (%lld, %lld)")), a, b);
  }
  if (std::sscanf(call.c_str(), "move-to %lld %lld", &a, &b) == 2) {
    return Format(language.Message(Marked("a move to (%lld, %lld)")), a, b);
  }
  if (call.rfind("ellipse", 0) == 0) return language.Message(Marked("the turtle marker"));
  // A call without a wording, such as "yield" or the empty text of an ended trace, comes back
  // unchanged.
  return call;
}

}  // namespace

std::string DifferenceText(const TraceDifference& difference, std::optional<std::uint64_t> line,
                           const learner::Language& language) {
  const auto move = static_cast<long long>(difference.move);
  const std::string where =
      line ? Format(language.Message(Marked("Move %lld, line %llu of the script")), move,
                    static_cast<unsigned long long>(*line))
           : Format(language.Message(Marked("Move %lld")), move);
  const std::string model = CallInWords(difference.model, language);
  const std::string script = CallInWords(difference.script, language);
  if (difference.script.empty()) {
    return where + ": " +
           Format(language.Message(Marked("the model has %s, but this script ends before it.")),
                  model.c_str());
  }
  if (difference.model.empty()) {
    return where + ": " +
           Format(language.Message(Marked("the model ends here, but this script has %s.")),
                  script.c_str());
  }
  return where + ": " +
         Format(language.Message(Marked("the model has %s, this script has %s.")), model.c_str(),
                script.c_str());
}

}  // namespace zelva::comparison
