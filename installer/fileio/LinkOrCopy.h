#pragma once

#include <string_view>

#include "fileio/GameFolder.h"

namespace gh {

// Gives `toGamePath`, which must not exist, the bytes `fromGamePath` holds now, durably: a second
// name of the very same file where the file system allows it (no bytes are written, so it costs
// next to nothing), a synced copy where it does not. Throws FileError: naming `toGamePath`, with
// EEXIST when that name is taken; `toGamePath` is then not there.
void LinkOrCopy(const GameFolder& folder, std::string_view fromGamePath,
                std::string_view toGamePath);

// The same in two steps, for a caller with a sync of its own to make in between, which the system
// may then write out together with the link: LinkOrCopyLater() gives the name and says whether
// SyncLinked() must make it durable (a copy is at once). Both throw FileError naming
// `toGamePath`; a failed SyncLinked() removes the name again.
bool LinkOrCopyLater(const GameFolder& folder, std::string_view fromGamePath,
                     std::string_view toGamePath);
// `bytesOnDisk`: the file's bytes are known to be synced already (this program wrote them), so
// only the new name is.
void SyncLinked(const GameFolder& folder, std::string_view toGamePath, bool bytesOnDisk = false);

}  // namespace gh
