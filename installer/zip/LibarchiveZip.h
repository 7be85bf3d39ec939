#pragma once

#include "adding/ArchiveMembers.h"

namespace gh {

// Opens zips (and only zips) member by member with libarchive. Linux builds only.
ArchiveOpener OpenZipWithLibarchive();

}  // namespace gh
