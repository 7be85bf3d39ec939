#pragma once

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
    // Reads zips; none where the program cannot (they are then refused, saying so).
    ArchiveOpener openArchive;
    // Asked before a zip's artwork replaces a file of the game folder (its game path); none:
    // never replaced.
    std::function<bool(std::string_view gamePath)> replaceArtwork;
};

// What became of one file given, or of one member of a zip.
struct AddedFile {
    enum class Outcome {
        Added,    // written to `gamePath`
        Skipped,  // `gamePath` holds the same bytes already
        Refused,  // not a car package the installer can read, or a hostile member
        LeftOut,  // a zip member that is neither a car package nor its artwork
    };
    Outcome outcome = Outcome::Added;
    std::string source;             // UTF-8: the file as given, or "ZIP: MEMBER"
    std::string gamePath;           // where it went, or the file it equals
    std::string reason;             // UTF-8, one sentence without its stop; empty for a plain add
    std::vector<Finding> findings;  // the check's, for a package (warnings when added)
};

// What an add did, in the order of the files given. It stops at the first file error; what was
// added before it stays, each file durable before the next was begun.
struct AddReport {
    std::vector<AddedFile> files;
    std::vector<std::string> packages;  // the car packages written, as game file names
    std::optional<FileError> error;
    bool AnyRefused() const;
};

}  // namespace gh
