#include "demo/DemoFolder.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "demo/CarPainter.h"
#include "demo/DemoCatalogue.h"
#include "demo/DemoSounds.h"
#include "fileio/GameFolder.h"
#include "fileio/GamePaths.h"
#include "fixtures/CarArtwork.h"
#include "fixtures/TwtBuilder.h"
#include "fixtures/Wav.h"

namespace gh::demo {

namespace fs = std::filesystem;

namespace {

// CheckFolderIsOurs takes a non-empty folder only if a file of this name lies in its root.
constexpr const char* kMarkerName = ".make-demo-folder";

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 can be.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// generic_string gives forward slashes on every platform, so one replacement is enough:
// "data/a.txt" becomes "data\a.txt".
std::string ToGamePath(const fs::path& relative) {
    std::string path = relative.generic_string();
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// Creates the parent folders first, so callers need not: "data\SOUND\Done.wav" first makes
// "data\SOUND". A path without a backslash lies in the root and needs none.
void Write(const GameFolder& folder, const std::string& gamePath, std::string_view bytes) {
    const std::size_t slash = gamePath.rfind('\\');
    if (slash != std::string::npos) {
        folder.MakeDirectories(gamePath.substr(0, slash));
    }
    AtomicOutputFile out = folder.Replace(gamePath);
    out.Write(bytes);
    out.Commit(AtomicOutputFile::Durability::Flushed);
}

void RemoveIfPresent(const GameFolder& folder, const std::string& gamePath) {
    // Several spellings of one name may lie side by side on a case-sensitive file system.
    while (folder.CanOpen(gamePath)) {
        folder.Remove(gamePath);
    }
}

// Undoes what running the programs leaves behind: the unpacked and retired main archive, the
// roster backup, the dialog's choices, exported car packages and the stand-ins' call log.
void RemoveProgramLeftovers(const GameFolder& folder, const DemoCatalogue& catalogue) {
    // Names are held in lower case, since the files found are compared through Lower:
    // "OPPONENT.OLD" matches "opponent.old".
    std::set<std::string> unpacked = {"opponent.txt", "opponent.old"};
    for (const NamedBytes& member : catalogue.otherData) {
        unpacked.insert(Lower(member.name));
    }
    // A new folder has no data folder yet, so there is nothing to search.
    if (folder.IsDirectory(kDataFolder)) {
        for (const std::string& name : folder.FindFiles(kDataFolder, "")) {
            if (unpacked.count(Lower(name))) {
                RemoveIfPresent(folder, JoinGamePath(kDataFolder, name));
            }
        }
    }
    // No comparison with the catalogue here: each package found in the root goes, and
    // MakeDemoFolder writes the catalogue's own again.
    for (const std::string& name : folder.FindFiles("", kPackageExtension)) {
        RemoveIfPresent(folder, name);
    }
    RemoveIfPresent(folder, kRetiredArchivePath);
    RemoveIfPresent(folder, kChoicesPath);
    RemoveIfPresent(folder, "standin-calls.txt");
}

// A missing or an empty folder passes; a non-empty one needs the marker. Nothing is changed before
// both tests have passed.
void CheckFolderIsOurs(const fs::path& root) {
    if (fs::exists(root) && !fs::is_directory(root)) {
        throw std::runtime_error(root.string() + " is not a folder");
    }
    if (fs::is_directory(root) && !fs::is_empty(root) && !fs::exists(root / kMarkerName)) {
        throw std::runtime_error(root.string() +
                                 " is not empty and was not made by make-demo-folder; "
                                 "give a new or empty folder");
    }
}

void WriteMainArchive(const GameFolder& folder, const DemoCatalogue& catalogue) {
    fixtures::TwtBuilder archive;
    archive.add("opponent.txt", fixtures::RosterText(catalogue.roster));
    for (const NamedBytes& member : catalogue.otherData) {
        archive.add(member.name, member.bytes);
    }
    Write(folder, kMainArchivePath, archive.build());
}

void WriteArtwork(const GameFolder& folder, const CarArt& art) {
    const fixtures::Picture picture = PaintCar(art);
    if (art.source == ArtworkSource::LooseTiles) {
        const auto tiles = fixtures::SplitIntoTiles(picture);
        // Tile i is named by letter i, so SplitIntoTiles and kTileLetters must keep the same
        // order.
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            Write(folder, ToGamePath(fixtures::LooseTilePath(art.base, fixtures::kTileLetters[i])),
                  fixtures::BuildLoosePix(tiles[i]));
        }
        return;
    }
    const fs::path path = art.archiveFileName.empty()
                              ? fixtures::CarImageArchivePath(art.base)
                              : fixtures::CarImageFolder() / art.archiveFileName;
    Write(folder, ToGamePath(path), fixtures::BuildCarImageArchive(art.base, picture));
}

// The log path is relative, so each start adds a line of name, working directory and arguments to
// a log in the directory it was started in.
void WriteStandIn(const GameFolder& folder, const std::string& name) {
    // A shell script needs LF line ends to run at all.
    const std::string script = "#!/bin/sh\n# Stand-in for " + name +
                               ": notes how it was started, then ends.\n"
                               "printf '%s\\t%s\\t%s\\n' \"" +
                               name + "\" \"$PWD\" \"$*\" >> standin-calls.txt\n";
    Write(folder, name, script);
    // add keeps the permissions the file already has and only sets the execute bits.
    fs::permissions(folder.Resolve(name),
                    fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add);
}

}  // namespace

void MakeDemoFolder(const fs::path& root) {
    CheckFolderIsOurs(root);
    fs::create_directories(root);
    const GameFolder folder(root);
    const DemoCatalogue catalogue = BuildDemoCatalogue();
    RemoveProgramLeftovers(folder, catalogue);

    // The marker is written before the other files, so a folder left half-written by a failed run
    // is still accepted by the next one.
    Write(folder, kMarkerName,
          "Written by make-demo-folder; run it again to restore this folder.\r\n");
    WriteMainArchive(folder, catalogue);
    for (const NamedBytes& package : catalogue.carPackages) {
        Write(folder, package.name, package.bytes);
    }
    for (const CarArt& art : catalogue.artwork) {
        WriteArtwork(folder, art);
    }
    Write(folder, "data\\SOUND\\Swingout.wav", fixtures::BuildWav(SwingoutSound(), kSoundRate));
    Write(folder, "data\\SOUND\\Done.wav", fixtures::BuildWav(DoneSound(), kSoundRate));
    WriteStandIn(folder, "Gorvath.exe");
    WriteStandIn(folder, "Trackhoard.exe");
}

}  // namespace gh::demo
