/*
 * Recognises the words learners carry over from other turtle languages and supplies the advice for
 * them. Whole names are searched for in a fixed table that pairs each with a meaning and a
 * sentence on how zelva writes it, while a second list holds words that have no such advice. Apart
 * from these, a token's first byte alone decides whether it is a command and which one. The
 * sentences come back in English, still to be translated.
 */
#include "learner/command_names.h"

#include <algorithm>
#include <array>

#include "learner/findings.h"

namespace zelva::learner {
namespace {

// Messages are looked up when used, so they follow the language in force.
constexpr const char* kForward = Marked("To move forward, write f(100).");
constexpr const char* kBackward = Marked("To move back, write f with a minus: f(-100).");
constexpr const char* kLeft = Marked("To turn left, write l(90).");
constexpr const char* kRight = Marked("To turn right, write r(90).");
constexpr const char* kPenUp = Marked("To lift the pen, write p(0).");
constexpr const char* kPenDown = Marked("To put the pen down, write p(1), or p(5) for a thick pen.");
constexpr const char* kColour =
    Marked("To choose a colour, write c(red, green, blue), for example c(255, 0, 0) for red.");
constexpr const char* kWidth = Marked("To choose how thick the pen is, write p(5). This also puts "
                                      "the pen down.");
// Goes with meaning 0 in the table: the name is recognised, but no command letter can be offered
// for it.
constexpr const char* kNone = Marked("zelva knows only f, l, r, p and c.");

// meaning 'b' (backward), 'u' (pen up) and 'd' (pen down) are no zelva
// commands: zelva writes them with f and p.
constexpr std::array<KnownName, 47> kKnownNames = {{
    {"fd", 'f', kForward},
    {"forward", 'f', kForward},
    {"vpred", 'f', kForward},
    {"dopredu", 'f', kForward},
    {"bk", 'b', kBackward},
    {"back", 'b', kBackward},
    {"backward", 'b', kBackward},
    {"vzad", 'b', kBackward},
    {"dozadu", 'b', kBackward},
    {"lt", 'l', kLeft},
    {"left", 'l', kLeft},
    {"vlevo", 'l', kLeft},
    {"doleva", 'l', kLeft},
    {"rt", 'r', kRight},
    {"right", 'r', kRight},
    {"vpravo", 'r', kRight},
    {"doprava", 'r', kRight},
    {"pu", 'u', kPenUp},
    {"penup", 'u', kPenUp},
    {"up", 'u', kPenUp},
    {"zvedni", 'u', kPenUp},
    {"pd", 'd', kPenDown},
    {"pendown", 'd', kPenDown},
    {"down", 'd', kPenDown},
    {"poloz", 'd', kPenDown},
    {"color", 'c', kColour},
    {"colour", 'c', kColour},
    {"setcolor", 'c', kColour},
    {"setpencolor", 'c', kColour},
    {"pencolor", 'c', kColour},
    {"barva", 'c', kColour},
    {"pensize", 'p', kWidth},
    {"setpensize", 'p', kWidth},
    {"width", 'p', kWidth},
    {"setwidth", 'p', kWidth},
    {"pen", 'p', kWidth},
    {"pero", 'p', kWidth},
    {"home", 0, kNone},
    {"clear", 0, kNone},
    {"cs", 0, kNone},
    {"clearscreen", 0, kNone},
    {"circle", 0, kNone},
    {"goto", 0, kNone},
    {"setxy", 0, kNone},
    {"setheading", 0, kNone},
    {"hideturtle", 0, kNone},
    {"print", 0, kNone},
}};

// The size must match the list. A spare element would be an empty view, which an empty word would
// equal.
constexpr std::array<std::string_view, 14> kOtherLanguageWords = {
    "repeat", "to",  "end", "make", "for",     "while",  "if",
    "def",    "let", "var", "loop", "forever", "opakuj", "udelej"};

// Changes A to Z whatever the locale is, so 'F' becomes 'f'. Bytes of accented UTF-8 letters pass
// through unchanged.
char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// This form of std::equal compares the lengths too, so "FD" equals "fd" but "fdx" does not.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace

// Case matters here, unlike in the name lookups: 'F' is no command. The letters must stay the same
// as the cases of MeaningOf, or a command would be described as doing nothing.
bool IsCommandLetter(char first) {
  return first == 'l' || first == 'r' || first == 'p' || first == 'f' || first == 'c';
}

const char* MeaningOf(char first) {
  switch (first) {
    case 'f':
      return Marked("So it is f: a move forward.");
    case 'l':
      return Marked("So it is l: a turn to the left.");
    case 'r':
      return Marked("So it is r: a turn to the right.");
    case 'p':
      return Marked("So it is p: the pen.");
    case 'c':
      return Marked("So it is c: a colour.");
    default:
      return Marked("That is not a command, so nothing happens.");
  }
}

// Returns a pointer into the constant table, so it stays valid for the whole run. An entry must
// match in full: "Forward" is found, "forward1" is not.
const KnownName* FindKnownName(std::string_view name) {
  for (const KnownName& known : kKnownNames) {
    if (EqualsIgnoringCase(known.name, name)) return &known;
  }
  return nullptr;
}

bool IsOtherLanguageWord(std::string_view word) {
  return std::any_of(kOtherLanguageWords.begin(), kOtherLanguageWords.end(),
                     [word](std::string_view known) { return EqualsIgnoringCase(known, word); });
}

}  // namespace zelva::learner
