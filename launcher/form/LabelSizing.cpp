/*
 * Fits a label's box to its measured text by moving only the left edge.
 */
#include "form/LabelSizing.h"

namespace launcher {

Bounds SizedToText(const Bounds& placed, TextAlignment alignment, int textWidth, int textHeight) {
    int left = placed.left;
    switch (alignment) {
        case TextAlignment::LeftJustify:
            break;
        case TextAlignment::RightJustify:
            left = placed.Right() - textWidth;
            break;
        case TextAlignment::Center:
            // In a box at 100, 60 wide, text 50 wide starts at 105 and text 80 wide at 90.
            left = placed.left + (placed.width - textWidth) / 2;
            break;
    }
    return Bounds{left, placed.top, textWidth, textHeight};
}

}  // namespace launcher
