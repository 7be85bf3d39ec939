/*
 * Adds cars and artwork from zips and checks the report against the files on disk. The tests of
 * adding write a game folder and a zip into a temporary folder, run with libarchive as the opener,
 * and then compare outcomes with what was written. Those that go through RosterEditor load it
 * first, because they also check which pictures the cars end up with. The last two drive the
 * libarchive reader alone, for its byte limit and its errors on damaged input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "fixtures/CarArtwork.h"
#include "fixtures/ZipBuilder.h"
#include "previews/PreviewTestSupport.h"
#include "session/RosterEditor.h"
#include "support/RosterEntries.h"
#include "support/TempFolder.h"
#include "zip/Deflate.h"
#include "zip/LibarchiveZip.h"

namespace gh {
namespace {

using fixtures::BuildZip;
using fixtures::ZipMember;
using testing::CarText;
using testing::TempFolder;
using Outcome = AddedFile::Outcome;

// Every file below `root` but those in `except`, with its bytes.
std::map<std::string, std::string> Snapshot(const TempFolder& temp, const std::string& except) {
    std::map<std::string, std::string> files;
    for (const std::string& file : temp.Files()) {
        // `except` is a prefix: "game/" drops that folder's whole tree and keeps "outside/" and
        // "downloads/", where a member that climbed out could show up.
        if (!file.starts_with(except)) {
            files[file] = temp.Read(file);
        }
    }
    return files;
}

// The header says `declared` whatever the data holds: with a size of 17 MiB and 100 declared, the
// member claims 100 bytes and unpacks to 17 MiB. 0100644 is the Unix mode of a plain file.
ZipMember Zeros(const std::string& name, std::size_t size, std::uint32_t declared) {
    const std::string zeros(size, '\0');
    return {name, zeros, testing::Deflate(zeros), declared, 0100644};
}

// A member that says it unpacks to 100 bytes and unpacks to 65 MiB of zeros: only the bytes read
// can hold it to a limit. It is never read to its end, so its checksum is never looked at.
ZipMember Liar(const std::string& name) {
    // Static, so that the 65 MiB are deflated once and shared by all the liars. That is 1 MiB more
    // than the 64 MiB a single file may have.
    static const std::string deflated = testing::DeflateZeros(65u << 20);
    return {name, "", deflated, 100, 0100644};
}

// Bytes that do not compress, so that a zip holding them is as large as they are.
std::string Noise(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

// One zip to add. Members before the last set the scene, such as the first of two twins or the
// liars that use up the total.
struct HostileCase {
    const char* what;
    std::vector<ZipMember> members;  // after a good package; the last one is the hostile one
    std::string reason;              // part of the reason it is refused for
};

TEST(ZipAddTest, HostileMembersAreRefusedOneByOneAndNothingIsWrittenOutsideTheGameFolder) {
    const std::string evil = CarText("Evil");
    // A small zip may unpack to 16 MiB even where that is over 200 times its size. The bombs hold
    // 6 MiB each, so two make 12 MiB and the third would make 18 MiB. In the large zip four liars
    // are read up to 64 MiB each, which uses up the 256 MiB and leaves nothing for Late.c2c.
    const std::vector<HostileCase> cases = {
        {"climbing out", {{"../Evil.c2c", evil}}, "out of its folder"},
        {"climbing out deeper", {{"cars/../../outside/Evil.c2c", evil}}, "out of its folder"},
        {"an absolute path", {{"/tmp/Evil.c2c", evil}}, "absolute"},
        {"a server share", {{"\\\\server\\share\\Evil.c2c", evil}}, "absolute"},
        {"a drive", {{"C:\\Evil.c2c", evil}}, "drive"},
        {"a drive-relative path", {{"C:Evil.c2c", evil}}, "drive"},
        {"a stream name", {{"Evil.c2c:hidden", evil}}, "colon"},
        {"a device", {{"NUL.c2c", evil}}, "device name"},
        {"a device folder", {{"com1/Evil.c2c", evil}}, "device name"},
        {"a control character", {{"Ev\til.c2c", evil}}, "control character"},
        {"artwork some system cannot hold", {{"art/Ev?lCI.TWT", "archive"}}, "on every system"},
        {"a link", {ZipMember::Link("Evil.c2c", "../outside/keep.c2c")}, "not a plain file"},
        {"a twin in letter case",
         {{"Twin.c2c", evil}, {"TWIN.C2C", CarText("Other")}},
         "ignoring letter case"},
        {"a size past the limit", {{"Huge.c2c", evil, std::nullopt, 65u << 20}}, "64 MiB"},
        {"more bytes than declared", {Zeros("Liar.c2c", 17u << 20, 100)}, "unpacks to more than"},
        {"a zip bomb",
         {Zeros("Bomb1.c2c", 6u << 20, 6u << 20), Zeros("Bomb2.c2c", 6u << 20, 6u << 20),
          Zeros("Bomb3.c2c", 6u << 20, 6u << 20)},
         "times its own size"},
        // Larger than 1.28 MiB, so 200 times its size is past 256 MiB: the total alone holds it.
        {"a large zip past the total",
         {{"noise.bin", Noise(1400u << 10)},
          Liar("Liar1.c2c"),
          Liar("Liar2.c2c"),
          Liar("Liar3.c2c"),
          Liar("Liar4.c2c"),
          Liar("Late.c2c")},
         "256 MiB in all"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        temp.Write("game/data/opponent.txt", testing::RosterOf({}));
        temp.Write("outside/keep.c2c", CarText("Kept"));
        std::vector<ZipMember> members = {{"Good.c2c", CarText("Good")}};
        members.insert(members.end(), c.members.begin(), c.members.end());
        temp.Write("downloads/cars.zip", BuildZip(members));
        // Taken after the zip is written, so that the zip itself is compared too and must come out
        // unchanged.
        const auto before = Snapshot(temp, "game/");

        GameFolder folder(temp.Path() / "game");
        const AddReport report =
            AddCars(folder, {temp.Path() / "downloads/cars.zip"}, {OpenZipWithLibarchive(), {}});

        ASSERT_FALSE(report.error) << report.error->Message();
        // Refusing a member must not stop the run: the error stays unset and the members, Good.c2c
        // included, have entries of their own.
        ASSERT_EQ(report.files.size(), members.size());
        // Packages are reported after the zip's other members, names as libarchive spells them.
        const auto of = [&report](std::string name) {
            std::replace(name.begin(), name.end(), '\\', '/');
            // `source` ends in ": " and the member's name. Matching the separator too keeps a name
            // from being found as the tail of a longer one.
            const auto found = std::find_if(
                report.files.begin(), report.files.end(),
                [&name](const AddedFile& file) { return file.source.ends_with(": " + name); });
            if (found == report.files.end()) {
                ADD_FAILURE() << name << " is not reported";
                return AddedFile{};
            }
            return *found;
        };
        EXPECT_EQ(of("Good.c2c").outcome, Outcome::Added);
        const AddedFile hostile = of(c.members.back().name);
        EXPECT_EQ(hostile.outcome, Outcome::Refused);
        EXPECT_NE(hostile.reason.find(c.reason), std::string::npos) << hostile.reason;
        EXPECT_TRUE(hostile.gamePath.empty());
        EXPECT_EQ(Snapshot(temp, "game/"), before);
        const std::vector<std::string> inGame = {"game/Good.c2c", "game/data/opponent.txt"};
        std::vector<std::string> written;
        for (const std::string& file : temp.Files()) {
            // Twin.c2c is the first of the twins and may be added; the one refused is TWIN.C2C,
            // which comes second.
            if (file.starts_with("game/") && file != "game/Twin.c2c") {
                written.push_back(file);
            }
        }
        EXPECT_EQ(written, inGame);
    }
}

TEST(ZipAddTest, ASmallZipMayUnpackToManyTimesItsSizeUpTo16MiB) {
    // A package padded with spaces: a thousand times smaller zipped, and no bomb.
    const std::string padded = CarText("Kestrel") + "//" + std::string(8u << 20, ' ') + "\r\n";
    TempFolder temp;
    temp.Write("game/data/opponent.txt", testing::RosterOf({}));
    temp.Write("downloads/cars.zip", BuildZip({{"Kestrel.c2c", padded, testing::Deflate(padded)}}));
    // Makes sure of the premise: 200 times the zip's size is still less than the 8 MiB it unpacks
    // to, so it is the 16 MiB allowance that lets it through.
    ASSERT_LT(std::filesystem::file_size(temp.Path() / "downloads/cars.zip") * 200, padded.size());

    const AddReport report =
        AddCars(GameFolder(temp.Path() / "game"), {temp.Path() / "downloads/cars.zip"},
                {OpenZipWithLibarchive(), {}});

    ASSERT_FALSE(report.error) << report.error->Message();
    ASSERT_EQ(report.files.size(), 1u);
    EXPECT_EQ(report.files[0].outcome, Outcome::Added) << report.files[0].reason;
    EXPECT_EQ(temp.Read("game/Kestrel.c2c"), padded);
}

// Three steps on one game folder: a first zip adds its cars and artwork, a second with newer
// artwork is skipped without permission, and the same zip then replaces the artwork once the
// callback agrees. Each step relies on the files the one before left.
TEST(ZipAddTest, ArtworkGoesWherePreviewsLookAndReplacesOnlyWhenAllowed) {
    TempFolder temp;
    temp.Write("game/data/opponent.txt", testing::RosterOf({}));
    std::vector<ZipMember> members = {
        {"Kestrel/", "", std::nullopt, std::nullopt, 040755},
        {"Kestrel/Kestrel.c2c", CarText("Kestrel")},  // artwork "IMGKes"
        {"Kestrel/data/intrface/CARIMAGE/imgkesci.twt", "archive one"},
        {"Osprey.c2c", CarText("Osprey")},  // artwork "IMGOsp"
        {"read me.txt", "thanks"},
    };
    for (char letter : std::string("ABCDEF")) {
        members.push_back({std::string("art/IMGOspCI/pix16/IMGOsp") + letter + ".pix",
                           std::string("tile ") + letter});
    }
    temp.Write("downloads/cars.zip", BuildZip(members));
    RosterEditor editor(temp.Path() / "game");
    editor.Load();

    AddReport report =
        editor.AddCars({temp.Path() / "downloads/cars.zip"}, {OpenZipWithLibarchive(), {}});

    ASSERT_FALSE(report.error) << report.error->Message();
    std::map<std::string, Outcome> outcomes;
    for (const AddedFile& file : report.files) {
        outcomes[file.gamePath.empty() ? file.source : file.gamePath] = file.outcome;
    }
    const std::string zip = (temp.Path() / "downloads/cars.zip").string();
    EXPECT_EQ(outcomes["Kestrel.c2c"], Outcome::Added);
    EXPECT_EQ(outcomes["Osprey.c2c"], Outcome::Added);
    EXPECT_EQ(outcomes["data\\intrface\\carimage\\imgkesCI.TWT"], Outcome::Added);
    EXPECT_EQ(outcomes["data\\intrface\\carimage\\IMGOspCI\\PIX16\\IMGOspF.PIX"], Outcome::Added);
    EXPECT_EQ(outcomes[zip + ": read me.txt"], Outcome::LeftOut);
    // Eleven members went in: 2 cars, 1 archive, 6 tiles, the text and the folder "Kestrel/". A
    // folder gets no entry, which leaves 10.
    EXPECT_EQ(report.files.size(), 10u);
    EXPECT_EQ(temp.Read("game/data/intrface/carimage/imgkesCI.TWT"), "archive one");
    EXPECT_EQ(temp.Read("game/data/intrface/carimage/IMGOspCI/PIX16/IMGOspA.PIX"), "tile A");
    // Both cars find their artwork, through the archive and through the loose tiles.
    ASSERT_EQ(editor.Roster().Available().size(), 2u);
    for (const auto& car : editor.Roster().Available()) {
        EXPECT_GE(car->m_nImage, 0) << car->m_strCar;
    }

    temp.Write("downloads/newer.zip",
               BuildZip({{"IMGKESCI.TWT", "archive two"}, {"Kestrel.c2c", CarText("Kestrel")}}));
    report = editor.AddCars({temp.Path() / "downloads/newer.zip"}, {OpenZipWithLibarchive(), {}});
    ASSERT_EQ(report.files.size(), 2u);
    // IMGKESCI.TWT differs from the installed imgkesCI.TWT only in letter case, and so counts as
    // the same file.
    EXPECT_EQ(report.files[0].outcome, Outcome::Skipped);
    EXPECT_EQ(report.files[1].outcome, Outcome::Skipped);
    EXPECT_EQ(temp.Read("game/data/intrface/carimage/imgkesCI.TWT"), "archive one");

    // Asked for before the replacement, so that an index still remembered from the old artwork
    // would come back unchanged below and fail the test.
    const std::int32_t oldPicture = editor.Previews().GetPreviewIndex("IMGKes");
    std::vector<std::string> asked;
    const auto replace = [&asked](std::string_view gamePath) {
        asked.emplace_back(gamePath);
        return true;
    };
    report =
        editor.AddCars({temp.Path() / "downloads/newer.zip"}, {OpenZipWithLibarchive(), replace});
    EXPECT_EQ(report.files[0].outcome, Outcome::Added);
    // The artwork is asked about but not the package Kestrel.c2c, though both exist. The question
    // carries the zip's spelling, while the bytes are found under the name the game folder already
    // had.
    EXPECT_EQ(asked, std::vector<std::string>{"data\\intrface\\carimage\\IMGKESCI.TWT"});
    EXPECT_EQ(temp.Read("game/data/intrface/carimage/imgkesCI.TWT"), "archive two");
    // A car added from now on gets a picture built from the new artwork.
    EXPECT_NE(editor.Previews().GetPreviewIndex("IMGKes"), oldPicture);
    EXPECT_EQ(editor.Roster().Available().size(), 2u);
}

// Osprey is installed with the old artwork, and Ospreyling comes in the zip with new artwork of
// the same name. A picture remembered by that name would give Ospreyling the old one, so both its
// index and its pixels are checked.
TEST(ZipAddTest, ACarAddedAfterAZipReplacedItsArtworkShowsTheNewPicture) {
    const fixtures::Picture oldArtwork = testing::ArtworkPicture(1);
    const fixtures::Picture newArtwork = testing::ArtworkPicture(2);
    struct Case {
        const char* what;
        bool archive;
    };
    for (const Case c : {Case{"a picture archive", true}, Case{"loose tiles", false}}) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        temp.Write("game/data/opponent.txt", testing::RosterOf({"Osprey"}));  // artwork "IMGOsp"
        // The zip spells the artwork in another letter case than the game folder and the cars.
        std::vector<ZipMember> members;
        // Old and new artwork take the same form, one archive or a set of tiles, so that the zip's
        // files replace the old ones instead of landing beside them.
        if (c.archive) {
            temp.Write(std::filesystem::path("game") / fixtures::CarImageArchivePath("IMGOsp"),
                       fixtures::BuildCarImageArchive("IMGOsp", oldArtwork));
            members.push_back(
                {"imgospci.twt", fixtures::BuildCarImageArchive("imgosp", newArtwork)});
        } else {
            const auto oldTiles = fixtures::SplitIntoTiles(oldArtwork);
            const auto newTiles = fixtures::SplitIntoTiles(newArtwork);
            for (std::size_t i = 0; i < kTileLetters.size(); ++i) {
                const char letter = kTileLetters[i];
                temp.Write(
                    std::filesystem::path("game") / fixtures::LooseTilePath("IMGOsp", letter),
                    fixtures::BuildLoosePix(oldTiles[i]));
                members.push_back({std::string("imgospci/pix16/imgosp") + letter + ".pix",
                                   fixtures::BuildLoosePix(newTiles[i])});
            }
        }
        members.push_back({"Ospreyling.c2c", CarText("Ospreyling")});  // artwork "IMGOsp" too
        temp.Write("downloads/cars.zip", BuildZip(members));
        RosterEditor editor(temp.Path() / "game");
        // Loading has to come first: it gives Osprey its picture from the old artwork, the one
        // that must not be handed out again later.
        editor.Load();
        ASSERT_EQ(editor.Roster().Installed().size(), 1u);
        const std::int32_t oldIndex = editor.Roster().Installed()[0]->m_nImage;
        ASSERT_GE(oldIndex, 0);
        ASSERT_TRUE(testing::SamePixels(editor.Previews().Images().At(oldIndex),
                                        testing::ExpectedPicture(oldArtwork)));

        const AddReport report =
            editor.AddCars({temp.Path() / "downloads/cars.zip"},
                           {OpenZipWithLibarchive(), [](std::string_view) { return true; }});

        ASSERT_FALSE(report.error) << report.error->Message();
        for (const AddedFile& file : report.files) {
            EXPECT_EQ(file.outcome, Outcome::Added) << file.source << ": " << file.reason;
        }
        const auto& available = editor.Roster().Available();
        const auto added = std::find_if(available.begin(), available.end(), [](const auto& car) {
            return car->m_strCar == "Ospreyling";
        });
        ASSERT_NE(added, available.end());
        ASSERT_GE((*added)->m_nImage, 0);
        // The new picture must get an index of its own, not overwrite the pixels at the one Osprey
        // was given.
        EXPECT_NE((*added)->m_nImage, oldIndex);
        EXPECT_TRUE(testing::SamePixels(editor.Previews().Images().At((*added)->m_nImage),
                                        testing::ExpectedPicture(newArtwork)));
    }
}

TEST(LibarchiveZipTest, ReadStopsAtTheLimitWhateverTheHeaderSays) {
    // Many read blocks long, so that the limit holds across blocks and not only within one.
    TempFolder temp;
    const std::string bytes(1u << 20, 'x');
    temp.Write("liar.zip", BuildZip({{"a.c2c", bytes, testing::Deflate(bytes), 5}}));
    struct Case {
        std::uint64_t limit;
        bool refused;
    };
    // The limit is inclusive: the 1048576 bytes pass at exactly that limit and are refused at
    // 1048575. The first case, 204801, stops about a fifth of the way through. All three are far
    // above the declared 5 bytes, which must play no part.
    for (const Case c :
         {Case{(200u << 10) + 1, true}, Case{bytes.size() - 1, true}, Case{bytes.size(), false}}) {
        SCOPED_TRACE(c.limit);
        auto zip = OpenZipWithLibarchive()(temp.Path() / "liar.zip");
        IArchiveMembers::Member member;
        ASSERT_TRUE(zip->Next(member));
        EXPECT_EQ(member.name, "a.c2c");
        std::string handed;
        try {
            zip->Read(
                [&handed](const void* data, std::size_t size) {
                    handed.append(static_cast<const char*>(data), size);
                },
                c.limit);
            EXPECT_FALSE(c.refused) << "read past the limit";
            EXPECT_EQ(handed, bytes);
        } catch (const FileError& error) {
            EXPECT_TRUE(c.refused) << error.Message();
            EXPECT_EQ(error.Cause(), FileCause::Refused);
            // Pieces may already have been handed over when the limit is hit. They must be the
            // true beginning of the data and stay within the limit, but a caller has to discard
            // them after the error.
            EXPECT_LE(handed.size(), c.limit);
            EXPECT_EQ(handed, bytes.substr(0, handed.size()));
        }
    }
}

TEST(LibarchiveZipTest, ADamagedZipIsAFileErrorNamingIt) {
    TempFolder temp;
    std::string zip = BuildZip({{"a.c2c", CarText("Kestrel")}});
    temp.Write("cut.zip", zip.substr(0, zip.size() / 2));
    temp.Write("text.zip", "not a zip at all");
    for (const char* name : {"cut.zip", "text.zip", "missing.zip"}) {
        SCOPED_TRACE(name);
        try {
            // The failure may come from opening, Next or Read, depending on the damage, so all
            // three are inside the try and the members are read through. Whichever throws has to
            // name the zip.
            auto archive = OpenZipWithLibarchive()(temp.Path() / name);
            IArchiveMembers::Member member;
            while (archive->Next(member)) {
                archive->Read([](const void*, std::size_t) {}, 1 << 20);
            }
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_NE(error.Message().find(name), std::string::npos) << error.Message();
        }
    }
}

}  // namespace
}  // namespace gh
