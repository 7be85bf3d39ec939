#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "adding/ArchiveMembers.h"
#include "check/RosterCheck.h"
#include "fileio/FileError.h"

namespace gh {

struct AddOptions {
    // Reads zips: every program hands in libarchive's reader (zip/LibarchiveZip.h).
    ArchiveOpener openArchive;
    // Asked before a zip's artwork replaces a file of the game folder (its game path); none:
    // never replaced.
    std::function<bool(std::string_view gamePath)> replaceArtwork;
};

// What became of one file given, or of one member of a zip.
struct AddedFile {
    enum class Outcome {
        Added,     // written to `gamePath`
        Skipped,   // `gamePath` holds the same bytes already, or artwork not to be replaced
        Refused,   // not a car package the installer can read, or a hostile member
        LeftOut,   // a zip member that is neither a car package nor its artwork
        NotAdded,  // a package that a file error stopped before it was in place
    };
    Outcome outcome = Outcome::Added;
    std::string source;             // UTF-8: the file as given, or "ZIP: MEMBER"
    std::string gamePath;           // where it went, or the file it equals
    std::string reason;             // UTF-8, one sentence without its stop; empty for a plain add
    std::vector<Finding> findings;  // the check's, for a package (warnings when added)
    // For a package added: its car (game text) and the folder's other packages that hold a car of
    // that name (game file names, in file name order), which the available list then shows twice.
    std::string car;
    std::vector<std::string> carAlsoIn;
};

// What an add did, in the order of the files given. It stops at the first file error; what was
// added before it stays, and is durable.
struct AddReport {
    std::vector<AddedFile> files;
    std::vector<std::string> packages;  // the car packages written, as game file names
    std::optional<FileError> error;
    bool AnyRefused() const;
};

// What a zip may unpack to: each package or artwork file, all its members together, and the
// multiple of the zip's own size beyond which it is taken for a zip bomb (a small zip may always
// unpack to kZipRatioFloor).
inline constexpr std::uint64_t kAddedFileLimit = 64ull << 20;
inline constexpr std::uint64_t kZipUnpackLimit = 256ull << 20;
inline constexpr std::uint64_t kZipRatioLimit = 200;
inline constexpr std::uint64_t kZipRatioFloor = 16ull << 20;

// Adds car packages ("*.c2c") and zips of them to the game folder, in the order given; never
// replaces a package. Artwork is written durably file by file; packages in batches, each synced
// and then all renamed and their folder synced once, so that many packages do not cost a folder
// sync each. Everything reported added is durable when it returns. A file error ends the add, in
// AddReport::error. `previewLookup` is the check's (see RosterCheck).
AddReport AddCars(const GameFolder& folder, const std::vector<std::filesystem::path>& files,
                  const AddOptions& options, const PreviewLookup& previewLookup = {});

}  // namespace gh
