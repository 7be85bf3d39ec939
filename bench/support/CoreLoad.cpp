#include "support/CoreLoad.h"

#include "fileio/GameFolder.h"
#include "previews/CPreviewTable.h"
#include "roster/CRoster.h"
#include "roster/MemoryListView.h"
#include "support/PlainIo.h"

namespace gh::bench {

CoreLoadResult LoadCore(const std::filesystem::path& folder) {
    const GameFolder game(folder);
    CPreviewTable previews(game);
    MemoryListView available;
    MemoryListView installed;
    CRoster roster(game, available, installed,
                   [&previews](const std::string& base) { return previews.GetPreviewIndex(base); });
    roster.LoadAvailable();
    roster.LoadInstalled();
    return {roster.Available().size(), roster.Installed().size(), previews.Count()};
}

std::vector<std::filesystem::path> FilesOfLoad(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files = FilesEndingWith(folder, ".c2c");
    files.push_back(folder / "data" / "opponent.txt");
    for (const auto& archive :
         FilesEndingWith(folder / "data" / "intrface" / "carimage", "ci.twt")) {
        files.push_back(archive);
    }
    return files;
}

}  // namespace gh::bench
