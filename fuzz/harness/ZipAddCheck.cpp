#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "adding/AddCars.h"
#include "fileio/CaseFold.h"
#include "fileio/GamePaths.h"
#include "harness/FuzzChecks.h"
#include "harness/ScratchGame.h"
#include "previews/CarImagePaths.h"
#include "zip/LibarchiveZip.h"

namespace gh::fuzz {
namespace {

// Whether a file the add may have written: a package in the game folder itself, or artwork.
bool MayBeWritten(const std::string& file) {
    if (file.find('/') == std::string::npos) {
        return EndsWithIgnoringCase(file, kPackageExtension);
    }
    std::string gamePath = file;
    std::replace(gamePath.begin(), gamePath.end(), '/', '\\');
    return ArtworkBaseNameOf(gamePath).has_value();
}

}  // namespace

std::string CheckZipAdd(std::string_view bytes, const std::filesystem::path& scratch) {
    const ScratchGame game(scratch);
    game.Write("data/opponent.txt", "0\r\n\r\nEND\r\n");
    const std::filesystem::path zip = scratch / "up1" / "up2" / "in.zip";
    std::ofstream(zip, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    const AddReport report =
        AddCars(GameFolder(game.Root()), {zip},
                {OpenZipWithLibarchive(), [](std::string_view) { return true; }});

    std::vector<std::string> escaped;
    for (const std::string& path : game.Escaped()) {
        if (path != "up1/up2/in.zip") {
            escaped.push_back(path);
        }
    }
    if (!escaped.empty()) {
        return "written outside the game folder: " + JoinForMessage(escaped);
    }
    for (const std::string& file : game.Files()) {
        if (file != "data/opponent.txt" && !MayBeWritten(file)) {
            return "an add wrote " + Printable(file) + ", neither a package nor artwork";
        }
    }
    const GameFolder folder(game.Root());
    for (const AddedFile& file : report.files) {
        if (file.outcome == AddedFile::Outcome::Added && !folder.CanOpen(file.gamePath)) {
            return "reported " + Printable(file.gamePath) + " as added, but it is not there";
        }
    }
    return {};
}

}  // namespace gh::fuzz
