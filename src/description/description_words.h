#pragma once

#include <string>
#include <vector>

#include "description/drawing_facts.h"
#include "description/word_catalogue.h"

namespace zelva::description {

// The picture described in sentences, in the catalogue's words: how many
// lines, their colours and widths, where the drawing lies, the closed shapes
// its lines form, the last move and the turtle marking it.
std::vector<std::string> DescribeDrawing(const DrawingFacts& facts, const WordCatalogue& words);

// What the last move did, "Move 3: a line 100 long to the right, to 450,
// 350."; empty when no move was made. DescribeDrawing says it too.
std::string LastMoveSentence(const DrawingFacts& facts, const WordCatalogue& words);

}  // namespace zelva::description
