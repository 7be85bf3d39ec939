#pragma once

#include "generated/ProjectVersion.h"

namespace gh::appinfo {

// What the program says about itself: its name, version and maker.
inline constexpr const char* kName = "Gearhoard";
inline constexpr const char* kVersion = GH_VERSION_FOUR_PARTS;
inline constexpr const char* kOrganization = "Brakmoor 2 project";
inline constexpr const char* kDescription = "Car Installer";
inline constexpr const char* kProductName = "Gearhoard Application";
inline constexpr const char* kDesktopFile = "gearhoard";

}  // namespace gh::appinfo
