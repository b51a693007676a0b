#pragma once

#include <string>
#include <vector>

#include "description/drawing_facts.h"
#include "learner/language.h"

namespace zelva::description {

// The picture described in sentences, in the words of `words`: how many
// lines, their colours and widths, where the drawing lies, the closed shapes
// its lines form, the last move and the turtle marking it.
std::vector<std::string> DescribeDrawing(const DrawingFacts& facts, const learner::Language& words);

// What the last move did, "Move 3: a line 100 long to the right, to 450,
// 350."; empty when no move was made. DescribeDrawing says it too.
std::string LastMoveSentence(const DrawingFacts& facts, const learner::Language& words);

}  // namespace zelva::description
