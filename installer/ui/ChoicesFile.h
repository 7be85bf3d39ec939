#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "fileio/GameFolder.h"
#include "fileio/GamePaths.h"

namespace gh {

// The dialog's choices ("ShowPictures") in kChoicesPath: "name=value" lines ending in CR LF, a
// yes-or-no value written as 1 or 0. Names are ASCII, their letter case ignored. Lines the dialog
// does not know (a later version's choices, a comment) are kept as they are.
class ChoicesFile {
  public:
    explicit ChoicesFile(GameFolder folder) : folder_(std::move(folder)) {}

    // The value kept under `name`; none when the file holds none, cannot be read or is damaged:
    // the dialog then opens as it did before the choice was made.
    std::optional<bool> Read(std::string_view name) const;
    // Keeps `value` under `name` beside every other line the file holds now, replacing the file
    // as every file of the game folder is replaced; throws FileError. A damaged file is replaced
    // by one holding only this choice.
    void Keep(std::string_view name, bool value) const;

  private:
    GameFolder folder_;
};

}  // namespace gh
