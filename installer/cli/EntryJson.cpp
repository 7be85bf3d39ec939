/*
 * Builds the JSON of one entry; ParsedEntryJson extends EntryJson, so a key added there appears in
 * both.
 */
#include "cli/EntryJson.h"

#include "cli/ConsoleText.h"

namespace gh::cli {

Json EntryJson(const COpponent& entry) {
    // An m_nImage of -1 means no picture.
    return Json{{"car", ToUtf8(entry.m_strCar)},
                {"summary", ToUtf8(entry.m_strSummary)},
                {"text", ToUtf8(entry.m_strText)},
                {"picture", entry.m_nImage != -1}};
}

Json ParsedEntryJson(const COpponent& entry) {
    Json json = EntryJson(entry);
    json["imageName"] = ToUtf8(entry.m_strImageName);
    return json;
}

}  // namespace gh::cli
