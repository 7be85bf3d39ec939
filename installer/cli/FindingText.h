#pragma once

#include <string>

#include "check/RosterCheck.h"

namespace gh::cli {

// "error" or "warning".
const char* SeverityName(Finding::Severity severity);
// A finding as compilers report, "FILE:LINE: error: message" (no LINE for the whole file), in
// UTF-8, so editors and build tools can jump to the line.
std::string CompilerForm(const Finding& finding);

}  // namespace gh::cli
