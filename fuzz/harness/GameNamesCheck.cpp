/*
 * Takes one byte string as three kinds of name and checks that the file names made from it stay in
 * the folders they belong to. CheckGameNames() builds a scratch game with its folders on disk,
 * then passes the bytes to the package, archive member and image checks in turn until one reports
 * a failure. Package names must come out usable for any input, while the other two checks pass
 * over names that the game code's own test refuses.
 */
#include <array>
#include <string>

#include "fileio/CaseFold.h"
#include "fileio/FileError.h"
#include "fileio/GameFileName.h"
#include "fileio/GameFolder.h"
#include "harness/FuzzChecks.h"
#include "harness/ScratchGame.h"
#include "previews/CarImagePaths.h"
#include "roster/PackageName.h"

namespace gh::fuzz {
namespace {

// Windows takes these for devices whatever follows the first dot, and after trailing spaces.
bool IsWindowsDevice(std::string_view name) {
    // Without a dot the whole name is the stem. "CON .txt" becomes "con " here and "con" once its
    // trailing spaces are gone.
    std::string stem = AsciiLower(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') {
        stem.pop_back();
    }
    for (const char* device : {"con", "prn", "aux", "nul"}) {
        if (stem == device) {
            return true;
        }
    }
    const std::string digits = "123456789\xB9\xB2\xB3";
    // The length test comes first so that stem[3] exists. "com1.C2C" is a device, while "com10" is
    // too long and "com0" has a digit outside the set.
    return stem.size() == 4 && (stem.starts_with("com") || stem.starts_with("lpt")) &&
           digits.find(stem[3]) != std::string::npos;
}

std::string CheckPackageName(std::string_view car, const GameFolder& folder) {
    const std::string name = PackageFileName(car);
    // A name of 4 bytes would be the bare extension, with nothing left of the car's name.
    if (!name.ends_with(".C2C") || name.size() == 4) {
        return "package name " + Printable(name);
    }
    for (char c : name) {
        // Compared as unsigned, since bytes from 0x80 up would be negative where char is signed
        // and be mistaken for control characters.
        if (static_cast<unsigned char>(c) < 0x20 ||
            std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos) {
            return "package name " + Printable(name) + " holds a byte no file name may";
        }
    }
    if (IsWindowsDevice(name)) {
        return "package name " + Printable(name) + " is a device";
    }
    // The free name is checked on its own because it may differ from the plain one. Its parent
    // must be the root itself, so a subfolder is a failure too.
    const std::string free = FreePackageFileName(folder, car);
    if (folder.Resolve(free).parent_path() != folder.Root()) {
        return "package " + Printable(free) + " lies outside the game folder";
    }
    return {};
}

std::string CheckMemberName(std::string_view name, const GameFolder& folder) {
    if (!IsGameFileName(name)) {
        return {};
    }
    const std::filesystem::path path = folder.Resolve(JoinGamePath("data", name));
    // Both sides go through Resolve(), because the folder is "DATA" on disk and a literal "data"
    // could differ in case alone.
    if (path.parent_path() != folder.Resolve("data")) {
        return "member " + Printable(name) + " unpacks to " + path.string();
    }
    return {};
}

std::string CheckImageBaseName(std::string_view baseName, const GameFolder& folder) {
    // A refused name passes: the promise about paths covers the names that IsSafeImageBaseName()
    // accepts.
    if (!IsSafeImageBaseName(baseName)) {
        return {};
    }
    const std::filesystem::path carImages = folder.Resolve(kCarImageFolder);
    const std::filesystem::path archive = folder.Resolve(CarImageArchivePath(baseName));
    if (archive.parent_path() != carImages) {
        return "image " + Printable(baseName) + " has its archive at " + archive.string();
    }
    const std::filesystem::path tile = folder.Resolve(LooseTilePath(baseName, 'A'));
    // The tile belongs two folders below the car images, hence three steps up: from the file to
    // its folder, to that folder's parent, to the car images. A base name that added or removed a
    // level would end elsewhere.
    if (tile.parent_path().parent_path().parent_path() != carImages) {
        return "image " + Printable(baseName) + " has its tile at " + tile.string();
    }
    return {};
}

}  // namespace

std::string CheckGameNames(std::string_view bytes, const std::filesystem::path& scratch) {
    const ScratchGame game(scratch);
    // Spelled unlike the game, so names go through the resolver's case matching.
    std::filesystem::create_directories(game.Root() / "DATA" / "Intrface" / "CARIMAGE");
    const GameFolder folder(game.Root());
    try {
        for (auto check : {CheckPackageName, CheckMemberName, CheckImageBaseName}) {
            if (std::string failure = check(bytes, folder); !failure.empty()) {
                return failure;
            }
        }
    } catch (const FileError& error) {
        // The names resolved above were either generated or accepted beforehand, so a FileError
        // means that two parts of the game code disagree about them. Other exceptions are left to
        // escape.
        return "a name taken as safe was refused: " + error.Message();
    }
    return {};
}

}  // namespace gh::fuzz
