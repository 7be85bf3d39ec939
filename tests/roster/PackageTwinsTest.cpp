// Which available packages hold the same car, and which the same bytes, as the roster keeps it
// while packages join and leave the available list.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/FaultInjection.h"
#include "support/RosterTestSupport.h"

namespace gh {
namespace {

using Strings = std::vector<std::string>;
using testing::CarText;
using testing::Game;

// Each other package of the car, "=" after it when it holds the same bytes.
Strings TwinsOfRow(const CRoster& roster, std::size_t row) {
    Strings twins;
    for (const Twin& twin : roster.TwinsOf(row)) {
        twins.push_back(twin.package + (twin.sameBytes ? "=" : ""));
    }
    return twins;
}

std::vector<Strings> SetsOf(const CRoster& roster) {
    std::vector<Strings> sets;
    for (const std::vector<std::size_t>& rows : roster.IdenticalSets()) {
        Strings& names = sets.emplace_back();
        for (const std::size_t row : rows) {
            names.push_back(roster.PackageOf(row));
        }
    }
    return sets;
}

struct TwinsCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> packages;  // file name, bytes
    std::vector<Strings> twins;                                 // of each package, in list order
    std::vector<Strings> identical;
};

const std::string kFalcon = CarText("Falcon");

TEST(PackageTwins, WhichPackagesHoldTheSameCarAndWhichTheSameBytes) {
    const std::vector<TwinsCase> cases{
        {"the same car in other bytes",
         {{"a.c2c", kFalcon}, {"b.c2c", "\r\n" + kFalcon}},
         {{"b.c2c"}, {"a.c2c"}},
         {}},
        {"the same bytes",
         {{"a.c2c", kFalcon}, {"FALCON (2).C2C", kFalcon}},
         {{"FALCON (2).C2C="}, {"a.c2c="}},
         {{"a.c2c", "FALCON (2).C2C"}}},
        {"three of one car, two of them the same bytes",
         {{"a.c2c", kFalcon}, {"b.c2c", "\r\n" + kFalcon}, {"c.c2c", kFalcon}},
         {{"b.c2c", "c.c2c="}, {"a.c2c", "c.c2c"}, {"a.c2c=", "b.c2c"}},
         {{"a.c2c", "c.c2c"}}},
        {"three the same bytes: one set",
         {{"a.c2c", kFalcon}, {"b.c2c", kFalcon}, {"c.c2c", kFalcon}},
         {{"b.c2c=", "c.c2c="}, {"a.c2c=", "c.c2c="}, {"a.c2c=", "b.c2c="}},
         {{"a.c2c", "b.c2c", "c.c2c"}}},
        {"one car, the same size, other bytes",
         {{"a.c2c", kFalcon + "// a\r\n"}, {"b.c2c", kFalcon + "// b\r\n"}},
         {{"b.c2c"}, {"a.c2c"}},
         {}},
        {"other cars of the same size are never compared",
         {{"a.c2c", kFalcon}, {"b.c2c", CarText("Fulcon")}},
         {{}, {}},
         {}},
    };
    for (const TwinsCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game game;
        game.WriteRoster({});
        for (const auto& [file, bytes] : c.packages) {
            game.temp.Write(file, bytes);
        }
        game.Load();
        ASSERT_EQ(game.roster.Available().size(), c.packages.size());
        for (std::size_t row = 0; row < c.twins.size(); ++row) {
            EXPECT_EQ(TwinsOfRow(game.roster, row), c.twins[row]) << "row " << row;
        }
        EXPECT_EQ(SetsOf(game.roster), c.identical);
    }
}

TEST(PackageTwins, OnlyPackagesOfACarHeldTwiceAreOpened) {
    Game game;
    game.WriteRoster({});
    game.temp.Write("a.c2c", kFalcon);
    game.temp.Write("b.c2c", CarText("Viper"));
    game.temp.Write("c.c2c", CarText("Mamba"));
    game.temp.Write("d.c2c", "\r\n" + kFalcon);
    game.Load();
    faults::Hold(1'000'000, 1);
    EXPECT_TRUE(game.roster.TwinsOf(1).empty());
    EXPECT_EQ(game.roster.IdenticalSetsOf({1, 2}), std::vector<std::vector<std::size_t>>{});
    EXPECT_EQ(faults::HoldableCount(), 0);
    // Of other sizes: opened for their sizes, never read whole, and not again once compared.
    EXPECT_EQ(TwinsOfRow(game.roster, 0), Strings{"d.c2c"});
    EXPECT_EQ(faults::HoldableCount(), 2);
    EXPECT_TRUE(game.roster.IdenticalSets().empty());
    EXPECT_EQ(faults::HoldableCount(), 2);
    faults::Disarm();
}

TEST(PackageTwins, KeptUpToDateAsPackagesJoinAndLeave) {
    Game game;
    game.WriteRoster({"Falcon"});
    game.temp.Write("a.c2c", kFalcon + "// first\r\n");
    game.Load();

    // Added later, among the packages in file name order.
    game.temp.Write("FALCON.c2c", kFalcon + "// first\r\n");
    ASSERT_EQ(game.roster.AddAvailable("FALCON.c2c"), std::optional<std::size_t>(1));
    EXPECT_EQ(TwinsOfRow(game.roster, 0), Strings{"FALCON.c2c="});

    // The roster's Falcon exported by its removal holds other bytes than either, and is one of
    // the car's packages once a removal of the same car has to find it.
    game.roster.RemovePackages({0, 1});
    EXPECT_TRUE(game.roster.Available().empty());
    const Removal removal = game.roster.Uninstall(0);
    ASSERT_EQ(removal.package, "Falcon.C2C");
    game.temp.Write("z.c2c", game.temp.Read("Falcon.C2C"));
    game.roster.AddAvailable("z.c2c");
    EXPECT_EQ(TwinsOfRow(game.roster, 0), Strings{"z.c2c="});
    game.ExpectViewsMirrorLists();
}

TEST(PackageTwins, RemovedPackagesAreKeptWhereMovingThemBackBringsThemBack) {
    Game game;
    game.WriteRoster({"Falcon"});
    game.temp.Write("a.c2c", kFalcon);
    game.temp.Write("b.c2c", kFalcon);
    game.temp.Write("c.c2c", kFalcon);
    game.temp.Write("data/removed/B.c2c", "an earlier one of that name");
    game.Load();
    ASSERT_EQ(game.roster.IdenticalSetsOf({2}), (std::vector<std::vector<std::size_t>>{{0, 1, 2}}));

    const PackagesRemoved removed = game.roster.RemovePackages({1, 2});
    EXPECT_FALSE(removed.error);
    EXPECT_EQ(removed.rows, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(removed.packages, (Strings{"b.c2c", "c.c2c"}));
    // A name taken there in any letter case is kept, and the package numbered.
    EXPECT_EQ(removed.movedTo, (Strings{"data\\removed\\b (2).C2C", "data\\removed\\c.c2c"}));
    EXPECT_EQ(game.temp.Read("data/removed/B.c2c"), "an earlier one of that name");
    EXPECT_EQ(game.temp.Read("data/removed/b (2).C2C"), kFalcon);
    EXPECT_EQ(game.temp.Read("data/removed/c.c2c"), kFalcon);
    EXPECT_FALSE(game.temp.Exists("b.c2c"));
    EXPECT_EQ(game.roster.PackageOf(0), "a.c2c");
    EXPECT_TRUE(game.roster.TwinsOf(0).empty());
    EXPECT_EQ(testing::Cars(game.roster.Installed()), Strings{"Falcon"});
    game.ExpectViewsMirrorLists();

    // Moved back, it is listed again as it was.
    std::filesystem::rename(game.temp.Path() / "data/removed/c.c2c", game.temp.Path() / "c.c2c");
    game.roster.LoadAvailable();
    EXPECT_EQ(TwinsOfRow(game.roster, 0), Strings{"c.c2c="});
}

TEST(PackageTwins, APackageThatCannotBeMovedStopsTheRemovalThere) {
    Game game;
    game.WriteRoster({});
    game.temp.Write("a.c2c", kFalcon);
    game.temp.Write("b.c2c", kFalcon);
    game.temp.Write("c.c2c", kFalcon);
    game.Load();
    std::filesystem::remove(game.temp.Path() / "c.c2c");
    const PackagesRemoved removed = game.roster.RemovePackages({1, 2});
    ASSERT_TRUE(removed.error);
    EXPECT_EQ(removed.error->FileName(), "c.c2c");
    EXPECT_EQ(removed.packages, Strings{"b.c2c"});
    EXPECT_EQ(testing::Cars(game.roster.Available()), (Strings{"Falcon", "Falcon"}));
    game.ExpectViewsMirrorLists();
}

}  // namespace
}  // namespace gh
