#pragma once

namespace launcher::appinfo {

// The desktop entry and icon it is known by ("brakmoor2.desktop", "brakmoor2.png").
inline constexpr const char* kDesktopFile = "brakmoor2";

}  // namespace launcher::appinfo
