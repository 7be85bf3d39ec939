/*
 * Checks the text file that keeps yes or no choices in the game folder: how a value is read, how
 * one is written beside lines that belong to others, and what a failing file system leaves behind.
 * The cases of both tables start from a fresh temporary folder with known bytes, then compare the
 * value or the whole file. A value that cannot be made out comes back as nullopt, not as an error.
 */
#include "ui/ChoicesFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fileio/FileError.h"
#include "support/FaultInjection.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

constexpr const char* kFile = "data/gearhoard.ini";

struct ReadCase {
    const char* name;
    std::string bytes;
    std::optional<bool> shown;
};

TEST(ChoicesFileTest, readsAChoiceAndIgnoresWhatIsDamaged) {
    // The first matching line decides, so 0 followed by 1 reads as false. A zero byte spoils the
    // whole file even after a good line; that string needs its explicit length of 18, since a
    // plain literal would end at the zero.
    const std::vector<ReadCase> cases{
        {"as written", "ShowPictures=1\r\n", true},
        {"off", "ShowPictures=0\r\n", false},
        {"letter case, spaces, LF", "; mine\nother=x\n  showpictures = 1 \n", true},
        {"no last line end", "Later=2\r\nShowPictures=1", true},
        {"the first line decides", "ShowPictures=0\r\nShowPictures=1\r\n", false},
        {"empty", "", std::nullopt},
        {"another choice only", "ShowPicturesLater=1\r\n", std::nullopt},
        {"a value that is no yes or no", "ShowPictures=yes\r\n", std::nullopt},
        {"no value", "ShowPictures\r\n", std::nullopt},
        {"a zero byte", std::string("ShowPictures=1\r\n\0\x01", 18), std::nullopt},
        {"far too big", std::string(70 * 1024, ' ') + "\r\nShowPictures=1\r\n", std::nullopt},
    };
    for (const ReadCase& c : cases) {
        testing::TempFolder temp;
        temp.Write(kFile, c.bytes);
        EXPECT_EQ(ChoicesFile(GameFolder(temp.Path())).Read("ShowPictures"), c.shown) << c.name;
    }

    testing::TempFolder temp;
    EXPECT_EQ(ChoicesFile(GameFolder(temp.Path())).Read("ShowPictures"), std::nullopt) << "none";
    // A directory named gearhoard.ini now stands where the file would be.
    std::filesystem::create_directories(temp.Path() / kFile);
    EXPECT_EQ(ChoicesFile(GameFolder(temp.Path())).Read("ShowPictures"), std::nullopt)
        << "a folder in its place";
}

struct KeepCase {
    const char* name;
    std::optional<std::string> before;  // none: no file
    bool value;
    std::string after;
};

TEST(ChoicesFileTest, keepsAChoiceBesideEveryOtherLine) {
    // In the second case a 0 stands before a duplicate 1: the first line is rewritten in place and
    // the duplicate dropped, which leaves one line for the name.
    const std::vector<KeepCase> cases{
        {"no file yet", std::nullopt, true, "ShowPictures=1\r\n"},
        {"replaced in place, others kept, in CR LF",
         "; mine\nLater=abc\r\nshowpictures=0\r\n\r\nShowPictures=1\nZ=1", true,
         "; mine\r\nLater=abc\r\nShowPictures=1\r\n\r\nZ=1\r\n"},
        {"added after the others", "Later=abc\r\n", false, "Later=abc\r\nShowPictures=0\r\n"},
        {"a damaged file starts afresh", std::string("Later=1\r\n\0", 10), false,
         "ShowPictures=0\r\n"},
    };
    for (const KeepCase& c : cases) {
        testing::TempFolder temp;
        // Puts a neighbour into data, so that the list of files below also shows that no temporary
        // file stays behind.
        temp.Write("data/opponent.txt", "");
        if (c.before) {
            temp.Write(kFile, *c.before);
        }
        ChoicesFile(GameFolder(temp.Path())).Keep("ShowPictures", c.value);
        EXPECT_EQ(temp.Read(kFile), c.after) << c.name;
        EXPECT_EQ(temp.Files(), (std::vector<std::string>{kFile, "data/opponent.txt"})) << c.name;
    }
}

TEST(ChoicesFileTest, isReplacedDurablyAndAFailureLeavesItAsItWas) {
    testing::TempFolder temp;
    temp.Write(kFile, "ShowPictures=0\r\n");
    const ChoicesFile choices{GameFolder(temp.Path())};

    faults::StartRecording();
    choices.Keep("ShowPictures", true);
    faults::StopRecording();
    std::vector<faults::Op> steps;
    for (const faults::Operation& op : faults::Recorded()) {
        steps.push_back(op.op);
    }
    using faults::Op;
    EXPECT_EQ(steps, (std::vector<Op>{Op::Create, Op::Write, Op::Sync, Op::Close, Op::Rename,
                                      Op::SyncDirectory}));
    ASSERT_EQ(faults::Recorded().size(), 6u);
    EXPECT_EQ(faults::Recorded()[4].to, GameFolder(temp.Path()).Resolve("data\\gearhoard.ini"));

    for (const int systemError : {ENOSPC, EACCES}) {
        // Operations 1 to 5 end with the rename, so a failure in one of them must leave the old 1
        // in place. The sixth, the directory sync, is left out because the new bytes already stand
        // by then.
        for (long n = 1; n <= 5; ++n) {
            faults::Arm(n, systemError);
            EXPECT_THROW(choices.Keep("ShowPictures", false), FileError) << n;
            faults::Disarm();
            EXPECT_EQ(temp.Read(kFile), "ShowPictures=1\r\n") << n;
            EXPECT_EQ(temp.Files(), std::vector<std::string>{kFile}) << n;
        }
    }
}

}  // namespace
}  // namespace gh
