/*
 * Loads both car lists as the program does and counts what came of it, and names the files such a
 * load involves, so that its cost can be set against their plain reading.
 */
#include "support/CoreLoad.h"

#include "fileio/GameFolder.h"
#include "previews/CPreviewTable.h"
#include "roster/CRoster.h"
#include "support/PlainIo.h"

namespace gh::bench {

CoreLoadResult LoadCore(const std::filesystem::path& folder) {
    const GameFolder game(folder);
    // Declared before the roster, whose callback holds a reference to it, and so destroyed after
    // it.
    CPreviewTable previews(game);
    // As the command line loads: no view mirrors the lists.
    CRoster roster(game,
                   [&previews](const std::string& base) { return previews.GetPreviewIndex(base); });
    roster.LoadAvailable();
    roster.LoadInstalled();
    CoreLoadResult result{roster.Available().size(), roster.Installed().size(), previews.Count()};
    for (int index = 0; index < previews.Count(); ++index) {
        result.built += previews.Images().IsBuilt(index) ? 1 : 0;
    }
    return result;
}

std::vector<std::filesystem::path> PackagesAndRoster(const std::filesystem::path& folder) {
    // The roster adds exactly one entry to the packages; MeasurePeakMemory subtracts it again to
    // get their number.
    std::vector<std::filesystem::path> files = FilesEndingWith(folder, ".c2c");
    files.push_back(folder / "data" / "opponent.txt");
    return files;
}

std::vector<std::filesystem::path> PictureArchives(const std::filesystem::path& folder) {
    return FilesEndingWith(folder / "data" / "intrface" / "carimage", "ci.twt");
}

}  // namespace gh::bench
