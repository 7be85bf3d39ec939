// Looking names up ignoring case reads a directory once and keeps its names; what is kept must
// never hide a change of the directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "fileio/GameFolder.h"
#include "support/FaultInjection.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
TEST(DirectoryIndex, keptNamesFollowTheDirectoryAsItChanges) {
    testing::TempFolder folder;
    folder.Write("DATA/FALCON.TWT", "x");
    folder.Write("DATA/other.txt", "x");
    const fs::path data = folder.Path() / "DATA";
    // Names are kept only for a directory that has not changed for a few seconds: every look
    // below happens a minute later, so each listing is kept, and every change must still show.
    struct Later {
        Later() { faults::SetClockOffset(60'000'000'000); }
        ~Later() { faults::SetClockOffset(0); }
    } later;
    GameFolder game(folder.Path());
    EXPECT_EQ(game.Resolve("data\\falcon.twt"), data / "FALCON.TWT");
    EXPECT_EQ(game.Resolve("data\\OTHER.TXT"), data / "other.txt");

    fs::rename(data / "FALCON.TWT", data / "Falcon.Twt");
    EXPECT_EQ(game.Resolve("data\\falcon.twt"), data / "Falcon.Twt");
    folder.Write("DATA/FALCON.twt", "y");
    EXPECT_EQ(game.Resolve("data\\falcon.twt"), data / "FALCON.twt");
    fs::remove(data / "FALCON.twt");
    fs::remove(data / "Falcon.Twt");
    // Gone altogether: the game's spelling, as for a file to be made.
    EXPECT_EQ(game.Resolve("data\\falcon.twt"), data / "falcon.twt");
}

TEST(DirectoryIndex, keepsNoListingWhileTheDirectoryCouldChangeUnderTheSameTimes) {
    // Where times are kept in whole seconds (two on FAT), two renames in one second leave the
    // directory's stamp as it was: a listing kept after the first would name a file that is gone.
    struct Coarse {
        ~Coarse() {
            faults::SetDirectoryTimeGrain(0);
            faults::SetClockOffset(0);
        }
    } coarse;
    struct Row {
        std::int64_t grain;
        std::int64_t later;  // how much later than now the file layer's clock says it is
    };
    for (const Row& row : {Row{1'000'000'000, 0}, Row{1'000'000'000, 1'500'000'000},
                           Row{2'000'000'000, 500'000'000}}) {
        SCOPED_TRACE(::testing::Message()
                     << row.grain << " ns grain, " << row.later << " ns later");
        faults::SetDirectoryTimeGrain(row.grain);
        faults::SetClockOffset(row.later);
        testing::TempFolder folder;
        folder.Write("DATA/FALCON.TWT", "x");
        const fs::path data = folder.Path() / "DATA";
        GameFolder game(folder.Path());

        fs::rename(data / "FALCON.TWT", data / "Falcon.twt");
        EXPECT_EQ(game.Resolve("data\\falcon.twt"), data / "Falcon.twt");
        fs::rename(data / "Falcon.twt", data / "falcon.TWT");
        EXPECT_EQ(game.Resolve("data\\falcon.twt"), data / "falcon.TWT");
    }
}
#endif

}  // namespace
}  // namespace gh
