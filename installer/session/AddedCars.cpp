// The session's part in adding cars: the files are written by the add, the available list then
// learns of the packages written, and the preview table of the artwork.
#include "previews/CarImagePaths.h"
#include "session/RosterEditor.h"

namespace gh {

AddReport RosterEditor::AddCars(const std::vector<std::filesystem::path>& files,
                                const AddOptions& options) {
    AddReport report = gh::AddCars(folder_, files, options, [this](const std::string& baseName) {
        return previews_.GetPreviewIndex(baseName);
    });
    for (const AddedFile& file : report.files) {
        if (file.outcome != AddedFile::Outcome::Added) {
            continue;
        }
        if (const std::optional<std::string> base = ArtworkBaseNameOf(file.gamePath)) {
            previews_.ForgetIndex(*base);
        }
    }
    try {
        for (const std::string& package : report.packages) {
            roster_.AddAvailable(package);
        }
    } catch (const FileError& error) {
        if (!report.error) {
            report.error = error;
        }
    }
    return report;
}

}  // namespace gh
