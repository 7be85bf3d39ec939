/*
 * Drives LauncherHandlers with label events and checks the sounds, program starts, colors and
 * messages it asks of its front end. Each test lays out a temporary game folder, builds a
 * recording front end, hands both to the handlers and then reads the front end's fields. The
 * program files must be in place before the clicks, and their first bytes matter, since "MZ" marks
 * a Windows program. No program is really started: the front end notes the request and answers
 * from its own flag whether Wine was there.
 */
#include "form/LauncherHandlers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "form/LauncherForm.h"
#include "support/TempFolder.h"

namespace launcher {
namespace {

// The front end as the handlers see it, keeping what they asked of it.
class StandInFrontEnd final : public LauncherFrontEnd {
  public:
    std::vector<std::string> sounds;
    std::vector<ProgramStart> started;
    std::vector<std::pair<std::size_t, Rgb>> colors;
    std::vector<std::string> messages;
    bool ended = false;
    // Set to false before the clicks, this makes each start of a Windows program come back as
    // WineMissing.
    bool wineInstalled = true;

  private:
    void PlaySoundAsync(std::string_view gamePath) override { sounds.emplace_back(gamePath); }
    StartOutcome StartProgram(const ProgramStart& start) override {
        // The request is noted before the answer is chosen, so a start refused for want of Wine
        // still counts in `started`.
        started.push_back(start);
        return start.windowsProgram && !wineInstalled ? StartOutcome::WineMissing
                                                      : StartOutcome::Started;
    }
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    void SetLabelColor(std::size_t label, Rgb color) override { colors.emplace_back(label, color); }
    void End() override { ended = true; }
};

enum class Event { Click, MouseEnter, MouseLeave };

// The start a click should lead to; `program` is relative to the test's folder and is compared as
// a file, not as text.
struct Started {
    const char* program;  // as on the disk
    const char* parameters;
    bool windowsProgram;
};

TEST(LauncherHandlersTest, EachLabelEventDoesWhatTheFormSays) {
    const char* const kClick = ".\\data\\SOUND\\Done.wav";
    const char* const kEnter = ".\\data\\SOUND\\Swingout.wav";
    const Rgb kWhite{255, 255, 255};
    const Rgb kHighlight{1, 0, 0};
    struct Case {
        const char* what;
        std::size_t label;
        Event event;
        bool programsThere;
        std::vector<std::string> sounds;
        std::optional<Started> started;
        std::optional<Rgb> color;
        bool ended;
    };
    // An empty `started` or `color` means that nothing of the kind may be asked. Labels 1 and 2
    // start the same program and differ only in "-d3d", while a missing program still plays the
    // click sound but starts nothing.
    const std::vector<Case> cases = {
        {"X ends the launcher", 0, Event::Click, true, {kClick}, {}, {}, true},
        {"Glidewrapper",
         1,
         Event::Click,
         true,
         {kClick},
         Started{"Gorvath.exe", "", false},
         {},
         false},
        {"Direct 3D",
         2,
         Event::Click,
         true,
         {kClick},
         Started{"Gorvath.exe", "-d3d", false},
         {},
         false},
        {"Install Cars, our build",
         3,
         Event::Click,
         true,
         {kClick},
         Started{"Gearhoard", "", false},
         {},
         false},
        {"Install Tracks, a Windows program",
         4,
         Event::Click,
         true,
         {kClick},
         Started{"TRACKHOARD.EXE", "", true},
         {},
         false},
        {"a missing program", 1, Event::Click, false, {kClick}, {}, {}, false},
        {"entering highlights", 3, Event::MouseEnter, true, {kEnter}, {}, kHighlight, false},
        {"leaving restores, silently", 3, Event::MouseLeave, true, {}, {}, kWhite, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder and front end for each case keep one case's files and records out of the
        // next.
        gh::testing::TempFolder folder;
        if (c.programsThere) {
            folder.Write("Gorvath.exe", "#!/bin/sh\n");
            folder.Write("Gearhoard", "#!/bin/sh\n");
            // The length is given because the bytes end in a NUL: built from the literal alone,
            // the string would stop after three bytes.
            folder.Write("TRACKHOARD.EXE", std::string("MZ\x90\0", 4));
        }
        StandInFrontEnd frontEnd;
        LauncherHandlers handlers(frontEnd, folder.Path(), ProgramNaming::ExeOptional);
        switch (c.event) {
            case Event::Click:
                handlers.Click(c.label);
                break;
            case Event::MouseEnter:
                handlers.MouseEnter(c.label);
                break;
            case Event::MouseLeave:
                handlers.MouseLeave(c.label);
                break;
        }

        EXPECT_EQ(frontEnd.sounds, c.sounds);
        // This has to be an ASSERT, as front() below must not be called on an empty vector.
        ASSERT_EQ(frontEnd.started.size(), c.started ? 1u : 0u);
        if (c.started) {
            const ProgramStart& start = frontEnd.started.front();
            // Comparing the files rather than their paths lets the handlers spell the name
            // differently from the disk.
            EXPECT_TRUE(
                std::filesystem::equivalent(start.program, folder.Path() / c.started->program))
                << start.program;
            EXPECT_EQ(start.parameters, c.started->parameters);
            EXPECT_EQ(start.workingFolder, folder.Path());
            EXPECT_EQ(start.windowsProgram, c.started->windowsProgram);
        }
        // A case with a color expects exactly one change, on the label the event went to; a case
        // without one expects none at all.
        const std::vector<std::pair<std::size_t, Rgb>> colors =
            c.color ? std::vector{std::pair{c.label, *c.color}}
                    : std::vector<std::pair<std::size_t, Rgb>>{};
        EXPECT_EQ(frontEnd.colors, colors);
        EXPECT_EQ(frontEnd.ended, c.ended);
    }
}

TEST(LauncherHandlersTest, WindowsProgramsRunInThePrefixTheGameLiesIn) {
    gh::testing::TempFolder home;
    const std::filesystem::path prefix = home.Path() / ".wine";
    // The two registry files make ".wine" a prefix; the game lies three folders below it, in
    // "drive_c/Games/Brakmoor".
    home.Write(".wine/system.reg", "");
    home.Write(".wine/user.reg", "");
    const std::filesystem::path game = prefix / "drive_c/Games/Brakmoor";
    home.Write(game / "Gorvath.exe", std::string("MZ\x90\0", 4));
    home.Write(game / "Gearhoard", "#!/bin/sh\n");

    StandInFrontEnd frontEnd;
    LauncherHandlers handlers(frontEnd, game, ProgramNaming::ExeOptional, {home.Path(), {}});
    // Label 2 leads to an "MZ" file and label 3 to a shell script, so only the first start should
    // carry a prefix.
    handlers.Click(2);
    handlers.Click(3);
    ASSERT_EQ(frontEnd.started.size(), 2u);
    // The prefix comes back with symbolic links resolved, so the expected path is made canonical
    // too.
    EXPECT_EQ(frontEnd.started[0].winePrefix, std::filesystem::canonical(prefix));
    EXPECT_EQ(frontEnd.started[0].parameters, "-d3d");
    // Our own Linux programs need no prefix.
    EXPECT_EQ(frontEnd.started[1].winePrefix, std::filesystem::path());
}

// Three clicks on two different Windows programs all fail for want of Wine, yet only the first
// failure is told.
TEST(LauncherHandlersTest, MissingWineIsToldOnceNamingThePackage) {
    gh::testing::TempFolder folder;
    folder.Write("Gorvath.exe", std::string("MZ\x90\0", 4));
    folder.Write("Trackhoard.exe", std::string("MZ\x90\0", 4));
    StandInFrontEnd frontEnd;
    frontEnd.wineInstalled = false;
    LauncherHandlers handlers(frontEnd, folder.Path(), ProgramNaming::ExeOptional);
    handlers.Click(1);
    handlers.Click(4);
    handlers.Click(2);
    ASSERT_EQ(frontEnd.messages.size(), 1u);
    EXPECT_NE(frontEnd.messages[0].find("Gorvath.exe"), std::string::npos) << frontEnd.messages[0];
    EXPECT_NE(frontEnd.messages[0].find("\"wine\""), std::string::npos) << frontEnd.messages[0];
    // Each click still tried its start: the message is held back after the first time, not the
    // attempt.
    EXPECT_EQ(frontEnd.started.size(), 3u);
}

}  // namespace
}  // namespace launcher
