#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "roster/PackageTwins.h"
#include "ui/DialogHost.h"

namespace gh {

// What the available list's description box adds below a car's `summary` when other packages
// hold the same car (game text, lines ended by CR LF), after a blank line: "Also in: FALCON
// (2).C2C (the same bytes), Falcon.c2c". Empty when none does.
std::string AlsoInText(std::string_view summary, const std::vector<Twin>& twins);

// The question before letting go of exact duplicates: of each set (package names, game text,
// the one kept first) what stays and what moves into data\removed, and how to bring one back.
// Answer kMoveThem moves them.
enum RemoveDuplicatesAnswer : std::size_t { kMoveThem, kKeepThem };
Question RemoveDuplicatesQuestion(const std::vector<std::vector<std::string>>& sets);

}  // namespace gh
