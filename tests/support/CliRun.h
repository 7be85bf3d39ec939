#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace gh::testing {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Runs `program -C game args...`; its output goes to files in `scratch`, beside the game folder,
// so the program sees only what a test made.
inline Outcome RunCli(const std::string& program, const std::filesystem::path& game,
                      const std::vector<std::string>& args, const TempFolder& scratch) {
    std::string command = ShellQuoted(program) + " -C " + ShellQuoted(game.string());
    for (const std::string& arg : args) {
        command += " " + ShellQuoted(arg);
    }
    command += " >" + ShellQuoted((scratch.Path() / "out").string()) + " 2>" +
               ShellQuoted((scratch.Path() / "err").string());
    int status = std::system(command.c_str());
    Outcome run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = scratch.Read("out");
    run.err = scratch.Read("err");
    return run;
}

}  // namespace gh::testing
