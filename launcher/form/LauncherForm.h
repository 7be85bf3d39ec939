#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "form/FormDescription.h"

// The launcher window as data: one description for every toolkit the launcher is built with.
namespace launcher {

inline constexpr std::size_t kLabelCount = 5;

struct LauncherFormDescription {
    std::string_view name;
    std::string_view caption;
    int clientWidth = 0;
    int clientHeight = 0;
    Rgb color;
    // Every pixel of the finished form in this colour is see-through.
    Rgb transparentColor;
    bool centredOnDesktop = false;
    FontDescription font;
    std::string_view icon;  // artwork base name: brakmoor2-16.png ... brakmoor2-256.png
    PictureDescription picture;
    std::array<LabelDescription, kLabelCount> labels;
    // Game paths, relative to the working directory.
    std::string_view enterSound;
    std::string_view clickSound;
    Rgb labelColor;
    // Not the key colour: a highlighted label must stay visible.
    Rgb highlightColor;
};

const LauncherFormDescription& LauncherForm();

}  // namespace launcher
