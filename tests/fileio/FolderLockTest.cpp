/*
 * Checks that one holder at a time gets the lock on a game folder, however its path is spelled,
 * and that the lock goes away with its holder, even one that ends without cleaning up.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <optional>

#include "fileio/FolderLock.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

TEST(FolderLock, ASecondEditorOnTheSameFolderIsToldUntilTheFirstEnds) {
    testing::TempFolder temp;
    std::filesystem::create_directories(temp.Path() / "game" / "data");
    std::filesystem::create_directories(temp.Path() / "other");
    const GameFolder game(temp.Path() / "game");
    // The same folder spelled another way.
    const GameFolder again(temp.Path() / "game" / "data" / "..");
    const GameFolder other(temp.Path() / "other");

    // Held in an optional so that reset can end it midway through the test.
    std::optional<FolderLock> first(std::in_place, game);
    EXPECT_EQ(first->GetState(), FolderLock::State::Held);
    // Each unnamed lock lives only until its statement ends, so none affects the checks that
    // follow.
    EXPECT_EQ(FolderLock(again).GetState(), FolderLock::State::HeldElsewhere);
    EXPECT_EQ(FolderLock(other).GetState(), FolderLock::State::Held);

    first.reset();
    EXPECT_EQ(FolderLock(again).GetState(), FolderLock::State::Held);
    EXPECT_EQ(FolderLock(GameFolder(temp.Path() / "gone")).GetState(),
              FolderLock::State::Unavailable);
}

#ifndef _WIN32
TEST(FolderLock, AProgramThatEndsWithoutLettingGoLeavesNoMark) {
    testing::TempFolder temp;
    const GameFolder game(temp.Path());
    // The child reports through its exit code whether it held the lock.
    const pid_t child = ::fork();
    if (child == 0) {
        // Ends at once, as a crash would: no destructor runs.
        FolderLock lock(game);
        ::_exit(lock.GetState() == FolderLock::State::Held ? 0 : 1);
    }
    int status = -1;
    // Waiting makes sure the child has ended before the parent tries the lock.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(FolderLock(game).GetState(), FolderLock::State::Held);
}
#endif

}  // namespace
}  // namespace gh
