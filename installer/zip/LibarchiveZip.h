#pragma once

#include "adding/ArchiveMembers.h"

namespace gh {

// Opens zips (and only zips) member by member with libarchive.
ArchiveOpener OpenZipWithLibarchive();

}  // namespace gh
