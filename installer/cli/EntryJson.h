#pragma once

#include <nlohmann/json.hpp>

#include "roster/COpponent.h"

namespace gh::cli {

using Json = nlohmann::ordered_json;

// {"car", "summary", "text", "picture"}: the entry as a list shows it, text in UTF-8.
Json EntryJson(const COpponent& entry);
// EntryJson and the "imageName" that only a freshly parsed entry has.
Json ParsedEntryJson(const COpponent& entry);

}  // namespace gh::cli
