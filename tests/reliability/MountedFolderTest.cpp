// A really full disk and a really read-only folder, on mounts that scripts/mounted-tests.sh makes
// (root only) and names in the environment; without them these tests skip.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "fixtures/TwtBuilder.h"
#include "gamedata/PrepareGameData.h"
#include "reliability/RosterGame.h"

namespace gh {
namespace {

using testing::RosterGame;
using Strings = std::vector<std::string>;

std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

// A game folder of its own inside a mounted folder, removed afterwards.
class MountedGame {
  public:
    explicit MountedGame(const std::filesystem::path& mount) : root_(mount / "game") {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~MountedGame() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    const std::filesystem::path& Root() const { return root_; }

  private:
    std::filesystem::path root_;
};

// Every file below `root` with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[std::filesystem::relative(entry.path(), root).generic_string()] = {
                std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        }
    }
    return files;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Writes `path` until the file system has no room left.
void FillDisk(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    for (std::size_t size = block.size(); size > 0;) {
        if (::write(fd, block.data(), size) < 0) {
            ASSERT_EQ(errno, ENOSPC);
            size /= 2;  // the last pages may take less than a block
        }
    }
    ::close(fd);
    struct statvfs disk {};
    ASSERT_EQ(::statvfs(path.parent_path().c_str(), &disk), 0);
    ASSERT_EQ(disk.f_bavail, 0u);
}

const std::string& MainArchive() {
    static const std::string bytes = fixtures::TwtBuilder()
                                         .add("opponent.txt", testing::RosterOf({"Falcon", "Kite"}))
                                         .add("BIG.BIN", std::string(40 * 1024, 'b'))
                                         .add("car.pix", "tile")
                                         .build();
    return bytes;
}

void ExpectError(const std::function<void()>& action, FileCause cause, const std::string& name) {
    try {
        action();
        ADD_FAILURE() << "no error for " << name;
    } catch (const FileError& error) {
        EXPECT_EQ(error.Cause(), cause) << error.Message();
        EXPECT_EQ(error.FileName(), name) << error.Message();
    }
}

TEST(MountedFolders, AFullDiskLosesNothingAndEveryWriteWorksOnceThereIsRoom) {
    const std::filesystem::path mount = FromEnvironment("GH_FULL_DISK_DIR");
    if (mount.empty()) {
        GTEST_SKIP() << "GH_FULL_DISK_DIR is not set: scripts/mounted-tests.sh mounts it (root)";
    }
    const MountedGame game(mount);
    const std::filesystem::path root = game.Root();
    const std::string roster = testing::RosterOf({"Falcon", "Mamba", "Viper"});
    WriteFile(root / "data" / "opponent.txt", roster);
    WriteFile(root / "data" / "car.pix", "old tile");
    WriteFile(root / "viper.c2c", testing::CarText("Viper"));
    WriteFile(root / "data.twt", MainArchive());
    const GameFolder folder(root);
    FillDisk(mount / "filler");
    const auto before = Snapshot(root);

    // Unpacking stops at the first member and leaves the archive; the backup cannot be made.
    ExpectError([&] { PrepareGameData(folder); }, FileCause::DiskFull, "data\\OPPONENT.OLD");
    EXPECT_EQ(Snapshot(root), before);

    RosterGame lists(folder);
    lists.Load();
    lists.roster.Install(0);
    const testing::ListsState state = lists.State();
    ExpectError([&] { lists.roster.Save(); }, FileCause::DiskFull, "data\\opponent.txt");
    ExpectError([&] { lists.roster.Uninstall(1); }, FileCause::DiskFull, "Mamba.C2C");
    EXPECT_TRUE(lists.State() == state);
    EXPECT_EQ(Snapshot(root), before);

    // With room again, everything goes through.
    std::filesystem::remove(mount / "filler");
    const PrepareReport report = PrepareGameData(folder);
    EXPECT_EQ(report.archive, PrepareReport::Archive::Retired);
    EXPECT_EQ(report.backup, PrepareReport::Backup::Written);
    EXPECT_EQ(lists.roster.Uninstall(1).package, "Mamba.C2C");
    // Unpacking replaced the roster the lists were loaded from: saving asks first, and here the
    // user chooses to keep their edits.
    ExpectError([&] { lists.roster.Save(); }, FileCause::Refused, "data\\opponent.txt");
    lists.roster.Save(CRoster::WhenChanged::Replace);
    const auto after = Snapshot(root);
    EXPECT_EQ(after.at("data/OPPONENT.OLD"), testing::RosterOf({"Falcon", "Kite"}));
    EXPECT_EQ(after.at("Mamba.C2C"), testing::CarText("Mamba"));
    EXPECT_EQ(after.at("data/opponent.txt"), testing::RosterOf({"Falcon", "Viper", "Viper"}));
    EXPECT_EQ(after.at("data/car.pix"), "tile");
    EXPECT_EQ(after.count("data.twt"), 0u);
}

TEST(MountedFolders, AReadOnlyFolderLosesNothingAndEveryEditReportsTheError) {
    const std::filesystem::path view = FromEnvironment("GH_READ_ONLY_DIR");
    const std::filesystem::path source = FromEnvironment("GH_READ_ONLY_SOURCE");
    if (view.empty() || source.empty()) {
        GTEST_SKIP() << "GH_READ_ONLY_DIR is not set: scripts/mounted-tests.sh mounts it (root)";
    }
    const MountedGame game(source);
    WriteFile(game.Root() / "data" / "opponent.txt",
              testing::RosterOf({"Falcon", "Mamba", "Viper"}));
    WriteFile(game.Root() / "viper.c2c", testing::CarText("Viper"));
    WriteFile(game.Root() / "kite.c2c", testing::CarText("Kite"));
    WriteFile(game.Root() / "data.twt", MainArchive());
    const auto before = Snapshot(game.Root());
    const GameFolder folder(view / "game");

    // Unpacking is abandoned quietly and the archive left; the backup cannot be made.
    ExpectError([&] { PrepareGameData(folder); }, FileCause::AccessDenied, "data\\OPPONENT.OLD");

    RosterGame lists(folder);
    lists.Load();
    // Edits that only change the lists work; every one that writes reports the error and
    // changes nothing.
    lists.roster.Install(0);
    lists.roster.MoveUp(3);
    lists.roster.MoveDown(2);
    const testing::ListsState state = lists.State();
    ExpectError([&] { lists.roster.Uninstall(1); }, FileCause::AccessDenied, "Mamba.C2C");
    EXPECT_TRUE(lists.State() == state);
    lists.roster.Uninstall(2);  // Viper has a package: removing it writes nothing
    EXPECT_EQ(testing::Cars(lists.roster.Installed()), (Strings{"Falcon", "Mamba", "Kite"}));
    ExpectError([&] { lists.roster.Save(); }, FileCause::AccessDenied, "data\\opponent.txt");
    EXPECT_EQ(Snapshot(game.Root()), before);
}

}  // namespace
}  // namespace gh
