#pragma once

#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>

namespace gh::testing {

// Runs `body` where permission bits decide what can be read, as they do for a player: right here
// when the process is not root, else in a forked child that takes the user "nobody"'s ids (root
// reads every file). The child prints its own failures; they come back here as one failure.
// Returns why `body` could not run that way, or "" when it ran.
inline std::string RunUnprivileged(const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return "";
    }
    constexpr int kCannotDrop = 77;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        return "cannot fork to run as an unprivileged user";
    }
    if (child == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody == nullptr || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
            ::setuid(nobody->pw_uid) != 0) {
            ::_exit(kCannotDrop);
        }
        bool failed = false;
        try {
            body();
        } catch (const std::exception& error) {
            std::printf("as user nobody: %s\n", error.what());
            failed = true;
        }
        std::fflush(nullptr);
        ::_exit(failed || ::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop) {
        return "cannot take the ids of the user nobody";
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "failed as the user nobody (see above)";
    }
    return "";
}

}  // namespace gh::testing
#endif
