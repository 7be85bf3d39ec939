#include "support/ChildPeak.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

extern char** environ;

namespace gh::bench {

namespace {

// Starts the program with its output thrown away and waits for it; its resource use.
struct rusage RunToEnd(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int rc = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        throw std::runtime_error("cannot start " + arguments.at(0));
    }
    int status = 0;
    struct rusage usage {};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        throw std::runtime_error(arguments.at(0) + " failed (status " + std::to_string(status) +
                                 ")");
    }
    return usage;
}

}  // namespace

std::uint64_t PeakMemoryOfProgram(const std::vector<std::string>& arguments) {
    // The kernel counts our own peak as the child's when the child replaces its image, so a
    // figure no higher than ours says nothing.
    struct rusage self {};
    ::getrusage(RUSAGE_SELF, &self);
    const struct rusage usage = RunToEnd(arguments);
    if (usage.ru_maxrss <= self.ru_maxrss) {
        throw std::runtime_error("the peak of " + arguments.at(0) +
                                 " is hidden by this process's own; measure it from a smaller one");
    }
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;  // given in KiB
}

double SecondsOfProgram(const std::vector<std::string>& arguments) {
    const auto start = std::chrono::steady_clock::now();
    RunToEnd(arguments);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace gh::bench
