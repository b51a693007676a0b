#pragma once

#include <array>
#include <cstddef>

namespace zelva::learner {

// Every kind of warning the learners' reader gives, with the name shown in
// brackets after its message. A kind and its name are one row, so no kind
// can lack a name. The warnings of each kind are counted apart, and only the
// first few of each are shown.
#define ZELVA_WARNING_KINDS(ROW)            \
  ROW(kBinary, "binary")                    \
  ROW(kUnknownCommand, "unknown-command")   \
  ROW(kHiddenCommand, "hidden-command")     \
  ROW(kOtherLanguage, "other-language")     \
  ROW(kNameReadAs, "name-read-as")          \
  ROW(kMissingNumber, "missing-number")     \
  ROW(kMissingCommas, "missing-commas")     \
  ROW(kNumberCut, "number-cut")             \
  ROW(kExtraText, "extra-text")             \
  ROW(kOctal, "octal")                      \
  ROW(kWraps, "wraps")                      \
  ROW(kColourRange, "colour-range")         \
  ROW(kCzechKeyboard, "czech-keyboard")     \
  ROW(kDash, "dash")                        \
  ROW(kArithmetic, "arithmetic")            \
  ROW(kColourName, "colour-name")           \
  ROW(kPenUp, "pen-up")                     \
  ROW(kNothingDrawn, "nothing-drawn")       \
  ROW(kEmpty, "empty")                      \
  ROW(kOffPicture, "off-picture")           \
  ROW(kNeverRead, "never-read")             \
  ROW(kTextAfterEnd, "text-after-end")      \
  ROW(kMoveLimit, "move-limit")             \
  ROW(kCtrlZ, "ctrl-z")

#define ZELVA_KIND_ENUMERATOR(kind, name) kind,
enum class WarningKind { ZELVA_WARNING_KINDS(ZELVA_KIND_ENUMERATOR) kCount };
#undef ZELVA_KIND_ENUMERATOR

inline constexpr std::size_t kWarningKindCount = static_cast<std::size_t>(WarningKind::kCount);

#define ZELVA_KIND_NAME(kind, name) name,
inline constexpr std::array<const char*, kWarningKindCount> kWarningKindNames = {
    ZELVA_WARNING_KINDS(ZELVA_KIND_NAME)};
#undef ZELVA_KIND_NAME

constexpr const char* KindName(WarningKind kind) {
  return kWarningKindNames[static_cast<std::size_t>(kind)];
}

}  // namespace zelva::learner
