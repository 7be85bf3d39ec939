#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "fileio/GameFolder.h"
#include "roster/NamedRosters.h"
#include "ui/FormWindow.h"
#include "ui/NamePromptForm.h"

namespace gh {

// Keeps a roster under a name the user gives: asks for it with `prompt` in `window`, asks
// whether to replace the named roster of that name when there is one, and calls `keep` with the
// name and what to do when it is taken. Returns the name kept under (game text); none when the
// user gave up, or when it failed, which is told in a box of `window`.
std::optional<std::string> KeepUnderName(
    IFormWindow& window, const GameFolder& folder, NamePromptForm prompt,
    const std::function<void(std::string_view name, NamedRosters::WhenTaken whenTaken)>& keep);

// "“Name”" (UTF-8) for the texts of the boxes, from the game's text of a name.
std::string QuotedName(std::string_view gameName);

}  // namespace gh
