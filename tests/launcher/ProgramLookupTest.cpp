/*
 * Checks how FindProgram turns a program name into a file in the game folder, under both naming
 * rules. Each case writes its files to a fresh temporary folder, looks up one name there and
 * compares the resulting ProgramStart, or the lack of one. The name as given is tried before the
 * name without ".exe", letter case does not matter, and a file counts as a Windows program by its
 * first bytes rather than by its name.
 */
#include "form/ProgramLookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/TempFolder.h"

namespace launcher {
namespace {

const std::string kScript = "#!/bin/sh\n";
// Contains NULs, so the length of 6 is spelled out; without it the string would end after three
// bytes.
const std::string kWindowsProgram("MZ\x90\0\3\0", 6);

TEST(ProgramLookupTest, FindsTheProgramAsTheSystemNamesIt) {
    using Files = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* what;
        Files files;
        const char* file;
        ProgramNaming naming;
        std::optional<std::string> expected;  // as on the disk
        // Rows that leave this out expect false, so a script named "Gorvath.exe" must not be taken
        // for a Windows program.
        bool windowsProgram = false;
    };
    const ProgramNaming windows = ProgramNaming::Windows;
    const ProgramNaming exeOptional = ProgramNaming::ExeOptional;
    // The rows pair up to separate the rules: "Gearhoard" alone answers to "Gearhoard.exe" under
    // ExeOptional but not under Windows, and when both files exist the one with ".exe" wins. The
    // file holding only "M" is found all the same, but is one byte short of the "MZ" mark.
    const std::vector<Case> cases = {
        {"as spelt", {{"Gorvath.exe", kScript}}, "Gorvath.exe", windows, "Gorvath.exe"},
        {"in another case", {{"GORVATH.EXE", kScript}}, "Gorvath.exe", windows, "GORVATH.EXE"},
        {"a Windows program",
         {{"Trackhoard.exe", kWindowsProgram}},
         "Trackhoard.exe",
         exeOptional,
         "Trackhoard.exe",
         true},
        {"too short to be a Windows program",
         {{"Trackhoard.exe", "M"}},
         "Trackhoard.exe",
         exeOptional,
         "Trackhoard.exe"},
        {"our build without .exe",
         {{"Gearhoard", kScript}},
         "Gearhoard.exe",
         exeOptional,
         "Gearhoard"},
        {"without .exe, in another case",
         {{"GEARHOARD", kWindowsProgram}},
         "Gearhoard.exe",
         exeOptional,
         "GEARHOARD",
         true},
        {"the name as given comes first",
         {{"Gearhoard", kScript}, {"Gearhoard.exe", kWindowsProgram}},
         "Gearhoard.exe",
         exeOptional,
         "Gearhoard.exe",
         true},
        {"Windows programs carry .exe",
         {{"Gearhoard", kScript}},
         "Gearhoard.exe",
         windows,
         std::nullopt},
        {"no such program",
         {{"Gorvath.exe", kScript}},
         "Trackhoard.exe",
         exeOptional,
         std::nullopt},
        {"a folder of that name",
         {{"Gearhoard.exe/readme", "x"}, {"Gearhoard/readme", "x"}},
         "Gearhoard.exe",
         exeOptional,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gh::testing::TempFolder folder;
        for (const auto& [name, bytes] : c.files) {
            // A name with a slash, such as "Gearhoard.exe/readme", puts a folder where the program
            // would be, which must not be found.
            folder.Write(name, bytes);
        }
        const std::optional<ProgramStart> start =
            FindProgram(gh::GameFolder(folder.Path()), c.file, "-d3d", c.naming);
        // Stops the test on a mismatch, so that past the check below both `start` and `c.expected`
        // hold a value.
        ASSERT_EQ(start.has_value(), c.expected.has_value());
        if (!start) {
            continue;
        }
        // Windows spells a found name as asked; it is the same file all the same.
        EXPECT_TRUE(std::filesystem::equivalent(start->program, folder.Path() / *c.expected))
            << start->program;
        // The parameters are handed through unchanged, whichever file was found.
        EXPECT_EQ(start->parameters, "-d3d");
        EXPECT_EQ(start->workingFolder, folder.Path());
        EXPECT_EQ(start->windowsProgram, c.windowsProgram);
    }
}

}  // namespace
}  // namespace launcher
