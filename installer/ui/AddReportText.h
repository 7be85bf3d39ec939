#pragma once

#include <optional>
#include <string>

#include "adding/AddCars.h"

namespace gh {

// A box's texts (UTF-8).
struct ToldText {
    std::string headline;
    std::string detail;
};

// What the user is told of an add: every file refused, skipped or left out, and every one added
// under another name, over other artwork, with the check's warnings or beside another package of
// its car, with why. None when each file was added as it was, with no warning but a missing
// picture and no car held twice: the new rows show that.
std::optional<ToldText> AddReportText(const AddReport& report);

// The headline over the file error that stopped an add.
std::string AddErrorHeadline(const AddReport& report);

}  // namespace gh
