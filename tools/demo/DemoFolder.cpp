#include "DemoFolder.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "CarPainter.h"
#include "DemoCatalogue.h"
#include "DemoSounds.h"
#include "fixtures/CarArtwork.h"
#include "fixtures/FileWriter.h"
#include "fixtures/TwtBuilder.h"
#include "fixtures/Wav.h"

namespace gh::demo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMarkerName = ".make-demo-folder";

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Names compare as the game's file system compares them: without regard to letter case.
void RemoveFilesWhere(const fs::path& folder,
                      const std::function<bool(const std::string&)>& match) {
    if (!fs::is_directory(folder)) {
        return;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && match(Lower(entry.path().filename().string()))) {
            fs::remove(entry.path());
        }
    }
}

// Undoes what running the programs leaves behind: the unpacked and retired main archive, the
// roster backup, exported car packages and the stand-ins' call log.
void RemoveProgramLeftovers(const fs::path& folder, const DemoCatalogue& catalogue) {
    std::set<std::string> unpacked = {"opponent.txt", "opponent.old"};
    for (const NamedBytes& member : catalogue.otherData) {
        unpacked.insert(Lower(member.name));
    }
    RemoveFilesWhere(folder / "data",
                     [&](const std::string& name) { return unpacked.count(name); });
    RemoveFilesWhere(folder, [](const std::string& name) {
        return name == "data.twat" || name == "standin-calls.txt" ||
               (name.size() > 4 && name.ends_with(".c2c"));
    });
}

void CheckFolderIsOurs(const fs::path& folder) {
    if (fs::exists(folder) && !fs::is_directory(folder)) {
        throw std::runtime_error(folder.string() + " is not a folder");
    }
    if (fs::is_directory(folder) && !fs::is_empty(folder) && !fs::exists(folder / kMarkerName)) {
        throw std::runtime_error(folder.string() +
                                 " is not empty and was not made by make-demo-folder; "
                                 "give a new or empty folder");
    }
}

void WriteMainArchive(const fs::path& folder, const DemoCatalogue& catalogue) {
    fixtures::TwtBuilder archive;
    archive.add("opponent.txt", fixtures::RosterText(catalogue.roster));
    for (const NamedBytes& member : catalogue.otherData) {
        archive.add(member.name, member.bytes);
    }
    fixtures::WriteFile(folder / "data.twt", archive.build());
}

void WriteArtwork(const fs::path& folder, const CarArt& art) {
    const fixtures::Picture picture = PaintCar(art);
    if (art.source == ArtworkSource::LooseTiles) {
        const auto tiles = fixtures::SplitIntoTiles(picture);
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            fixtures::WriteFile(
                folder / fixtures::LooseTilePath(art.base, fixtures::kTileLetters[i]),
                fixtures::BuildLoosePix(tiles[i]));
        }
        return;
    }
    const fs::path path = art.archiveFileName.empty()
                              ? fixtures::CarImageArchivePath(art.base)
                              : fixtures::CarImageFolder() / art.archiveFileName;
    fixtures::WriteFile(folder / path, fixtures::BuildCarImageArchive(art.base, picture));
}

void WriteStandIn(const fs::path& folder, const std::string& name) {
    // A shell script needs LF line ends to run at all.
    const std::string script = "#!/bin/sh\n# Stand-in for " + name +
                               ": notes how it was started, then ends.\n"
                               "printf '%s\\t%s\\t%s\\n' \"" +
                               name + "\" \"$PWD\" \"$*\" >> standin-calls.txt\n";
    const fs::path path = folder / name;
    fixtures::WriteFile(path, script);
    fs::permissions(path, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add);
}

}  // namespace

void MakeDemoFolder(const fs::path& folder) {
    CheckFolderIsOurs(folder);
    const DemoCatalogue catalogue = BuildDemoCatalogue();
    RemoveProgramLeftovers(folder, catalogue);

    fs::create_directories(folder / "data");
    fixtures::WriteFile(folder / kMarkerName,
                        "Written by make-demo-folder; run it again to restore this folder.\r\n");
    WriteMainArchive(folder, catalogue);
    for (const NamedBytes& package : catalogue.carPackages) {
        fixtures::WriteFile(folder / package.name, package.bytes);
    }
    for (const CarArt& art : catalogue.artwork) {
        WriteArtwork(folder, art);
    }
    fixtures::WriteFile(folder / "data" / "SOUND" / "Swingout.wav",
                        fixtures::BuildWav(SwingoutSound(), kSoundRate));
    fixtures::WriteFile(folder / "data" / "SOUND" / "Done.wav",
                        fixtures::BuildWav(DoneSound(), kSoundRate));
    WriteStandIn(folder, "Gorvath.exe");
    WriteStandIn(folder, "Trackhoard.exe");
}

}  // namespace gh::demo
