// How a roster ends: its "END" line, the file's end, or inside an entry (a cut roster, which must
// not be saved over with what was read before the cut).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/SystemCalls.h"
#include "roster/RestoreRoster.h"
#include "support/RosterTestSupport.h"

namespace gh {
namespace {

using Strings = std::vector<std::string>;
using testing::CarEntry;
using testing::Cars;
using testing::Game;
using testing::RosterOf;

// The roster of Falcon and Mamba, without its "END", and what stands after it.
std::string TwoEntriesThen(const std::string& rest) {
    std::string roster = RosterOf({"Falcon", "Mamba"});
    return roster.substr(0, roster.size() - 5) + rest;
}

TEST(RosterEnd, ALoneEndOrTheFilesEndEndsTheRosterCompletely) {
    for (const std::string end : {"END\r\n", "END", "END // no more\r\n", ""}) {
        SCOPED_TRACE(end);
        Game game;
        game.temp.Write("data/opponent.txt", TwoEntriesThen(end));
        game.Load();
        EXPECT_EQ(Cars(game.roster.Installed()), (Strings{"Falcon", "Mamba"}));
        EXPECT_TRUE(game.roster.IsComplete());
        EXPECT_FALSE(game.roster.Cut());
        game.roster.Save();
        EXPECT_EQ(game.temp.Read("data/opponent.txt"), RosterOf({"Falcon", "Mamba"}));
    }
}

TEST(RosterEnd, ARosterCutInsideItsLastEntryIsLoadedAsFarAsItGoesAndNeverSaved) {
    // The third entry with a comment before its second value line, cut after value line k.
    fixtures::OpponentEntry third = CarEntry("Viper");
    third.comments = {{2, "// the code"}};
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> all;
        std::string text = fixtures::EntryText(third);
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            all.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return all;
    }();
    for (int k = 1; k <= 10; ++k) {
        for (const bool lineEnd : {true, false}) {
            SCOPED_TRACE("cut after value line " + std::to_string(k) +
                         (lineEnd ? "" : ", no final line end"));
            std::string cut = "// Opponent 2\r\n";
            const int kept = k == 1 ? 1 : k + 1;  // value lines and the comment
            for (int i = 0; i < kept; ++i) {
                cut += lines[static_cast<std::size_t>(i)] + "\r\n";
            }
            if (!lineEnd) {
                cut.resize(cut.size() - 2);
            }
            Game game;
            const std::string roster = TwoEntriesThen(cut);
            game.temp.Write("data/opponent.txt", roster);
            game.roster.LoadAvailable();
            try {
                game.roster.LoadInstalled();
                FAIL() << "the cut roster loaded completely";
            } catch (const FileError& error) {
                EXPECT_EQ(error.FileName(), "data\\opponent.txt");
                EXPECT_NE(error.Message().find("inside opponent 2"), std::string::npos)
                    << error.Message();
                EXPECT_NE(error.Message().find("lose its " + std::to_string(kept) + " line"),
                          std::string::npos)
                    << error.Message();
            }
            EXPECT_EQ(Cars(game.roster.Installed()), (Strings{"Falcon", "Mamba"}));
            game.ExpectViewsMirrorLists();
            ASSERT_TRUE(game.roster.Cut());
            EXPECT_EQ(game.roster.Cut()->opponent, 2u);
            EXPECT_EQ(game.roster.Cut()->valueLines, k);
            EXPECT_EQ(game.roster.Cut()->lines, kept);
            EXPECT_FALSE(game.roster.IsComplete());
            EXPECT_THROW(game.roster.Save(), FileError);
            EXPECT_THROW(game.roster.Save(CRoster::WhenChanged::Replace), FileError);
            EXPECT_EQ(game.temp.Read("data/opponent.txt"), roster);

            // Mended, hidden and shown again: a whole roster, saved as any other.
            game.roster.Clear();
            EXPECT_FALSE(game.roster.Cut());
        }
    }
}

TEST(RosterEnd, AfterAnIncompleteLoadTheAdviceSaysHowToGetTheRosterBack) {
    Game game;
    const FileError cut(FileCause::Damaged, 0, "data\\opponent.txt", "load", "cut");
    EXPECT_EQ(IncompleteLoadAdvice(game.folder, cut).find("OPPONENT.OLD"), std::string::npos);
    EXPECT_NE(IncompleteLoadAdvice(game.folder, cut).find("will not be saved"), std::string::npos);
    game.temp.Write("DATA/opponent.old", RosterOf({"Falcon"}));
    EXPECT_NE(IncompleteLoadAdvice(game.folder, cut).find("gearhoard-cli restore"),
              std::string::npos);
    // Held by another program, the roster is whole: there is nothing to restore.
    const FileError held = FileError::FromSystem(sys::kInUse, "data\\opponent.txt", "open");
    EXPECT_EQ(held.Cause(), FileCause::InUse);
    EXPECT_NE(held.Message().find("in use by another program"), std::string::npos);
    const std::string advice = IncompleteLoadAdvice(game.folder, held);
    EXPECT_EQ(advice.find("restore"), std::string::npos) << advice;
    EXPECT_EQ(advice.find("damaged"), advice.find("not damaged") + 4) << advice;
    EXPECT_NE(advice.find("nothing was changed"), std::string::npos) << advice;
}

}  // namespace
}  // namespace gh
