/*
 * Settles under which name a roster is kept before anything is written: it takes the name from the
 * prompt, lets the user decide about a roster already kept under it, and only then calls keep.
 * Giving up at either point and a FileError both end in no name, but only the error gets a box.
 */
#include "ui/KeepUnderName.h"

#include "fileio/CodePage.h"

namespace gh {

std::string QuotedName(std::string_view gameName) {
    return "\xE2\x80\x9C" + Windows1252ToUtf8(gameName) + "\xE2\x80\x9D";
}

std::optional<std::string> KeepUnderName(
    IFormWindow& window, const GameFolder& folder, NamePromptForm prompt,
    const std::function<void(std::string_view name, NamedRosters::WhenTaken whenTaken)>& keep) {
    window.RunNamePrompt(prompt);
    if (!prompt.Name()) {
        return std::nullopt;
    }
    const std::string& name = *prompt.Name();
    try {
        // Keep gets Refuse unless the user has agreed to replace, so it can still turn down a name
        // that Find did not see taken.
        NamedRosters::WhenTaken whenTaken = NamedRosters::WhenTaken::Refuse;
        if (NamedRosters(folder).Find(name)) {
            enum : std::size_t { kReplace, kKeepIt };
            const Question question{
                "A named roster " + QuotedName(name) + " is kept already. Replace it?",
                "The one it replaces is kept in Earlier rosters (data\\history), and can be "
                "brought back from there.",
                {"Replace", "Cancel"},
                kKeepIt,
                kKeepIt};
            // Any answer but Replace gives up here, before keep has run.
            if (window.Ask(question) != kReplace) {
                return std::nullopt;
            }
            whenTaken = NamedRosters::WhenTaken::Replace;
        }
        keep(name, whenTaken);
    } catch (const FileError& error) {
        window.ReportFileError("The roster could not be kept as " + QuotedName(name) + ".", error);
        return std::nullopt;
    }
    return name;
}

}  // namespace gh
