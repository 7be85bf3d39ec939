#pragma once

#include <string_view>

// The pieces a form is described with, as plain data: each toolkit builds its widgets from them.
namespace launcher {

struct Rgb {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;

    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// Pixels, relative to the form's client area.
struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int Right() const { return left + width; }
};

// Height is the height of the characters in pixels, not a point size.
struct FontDescription {
    std::string_view family;
    int height = 0;
    bool bold = false;
};

struct PictureDescription {
    std::string_view name;  // the artwork file of launcher/artwork, e.g. "launcher.png"
    Bounds bounds;
};

enum class LabelAction { EndLauncher, StartProgram };

// A right-aligned label with a see-through background that sizes itself to its caption: the
// right edge of its bounds stays, width and height follow the text.
struct LabelDescription {
    std::string_view name;
    std::string_view caption;
    Bounds bounds;
    FontDescription font;
    LabelAction action = LabelAction::StartProgram;
    // For StartProgram: the program in the working directory and its parameter text.
    std::string_view program;
    std::string_view parameters;
};

}  // namespace launcher
