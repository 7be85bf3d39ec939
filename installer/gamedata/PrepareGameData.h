#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "fileio/FileError.h"
#include "fileio/GameFolder.h"
#include "gamedata/UnpackProgress.h"

namespace gh {

// What PrepareGameData did, for callers that tell the user.
struct PrepareReport {
    enum class Archive {
        Absent,   // no "data.twt": nothing to unpack
        Retired,  // unpacked, then renamed to "data.twat"
        Deleted,  // unpacked, then deleted as "data.twat" already existed
        Left,     // unpacking or retiring failed: "data.twt" stays to be unpacked next time
    };
    enum class Backup { Written, AlreadyPresent };

    Archive archive = Archive::Absent;
    std::size_t filesUnpacked = 0;
    std::string unpackError;  // why the archive was left, when it was
    Backup backup = Backup::AlreadyPresent;
};

// Readies the game folder for editing the roster: unpacks "data.twt" into "data\" and retires it,
// then backs up "data\opponent.txt" once as "data\OPPONENT.OLD". A failure while unpacking only
// leaves the archive for the next run; a failed backup throws FileError. `progress` hears how far
// the unpacking has come, when there is an archive to unpack.
PrepareReport PrepareGameData(const GameFolder& folder,
                              const UnpackProgressListener& progress = {});

// Throws FileError (NotFound) naming the folder when it holds neither "data.twt" (nor its retired
// "data.twat") nor "data\opponent.txt": the sign of a program started outside the game's folder.
// `advice` says where to start it ("start Gearhoard from the game's folder").
void RequireGameData(const GameFolder& folder, std::string_view advice);

}  // namespace gh
