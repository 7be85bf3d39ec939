#pragma once

#include "form/FormDescription.h"

namespace launcher {

enum class TextAlignment { LeftJustify, RightJustify, Center };

// Where a label that sizes itself to its text stands: it takes the text's width and height, its
// top stays, and so does the edge its alignment names (the middle, when centred).
Bounds SizedToText(const Bounds& placed, TextAlignment alignment, int textWidth, int textHeight);

}  // namespace launcher
