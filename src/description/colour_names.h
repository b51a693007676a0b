#pragma once

namespace zelva::description {

// The everyday name of a pen colour, in English (a key of the message
// catalogues): a grey by its lightness, any other colour by its hue, with
// a dark orange called brown.
const char* ColourName(int red, int green, int blue);

}  // namespace zelva::description
