#pragma once

#include <string>
#include <string_view>

#include "fileio/GameFolder.h"
#include "fileio/InputFile.h"
#include "roster/COpponent.h"

namespace gh {

// The entries of a roster file other than the installed one (a kept one, one given on the
// command line), read as a load reads the roster. Throws FileError, also when the file ends
// inside an entry: such a roster would lose opponents.
OpponentList ReadRosterFile(const GameFolder& folder, std::string_view gamePath,
                            const PreviewLookup& previewLookup = {});
// The same of a file opened already (one outside the game folder); errors name it as it does.
OpponentList ReadRosterFile(InputFile& file, const PreviewLookup& previewLookup = {});
// The same, giving the line that holds the count too, for a file that notes more on it.
OpponentList ReadRosterFile(InputFile& file, std::string& countLine,
                            const PreviewLookup& previewLookup = {});

}  // namespace gh
