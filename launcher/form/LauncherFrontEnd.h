#pragma once

#include <cstddef>
#include <string_view>

#include "form/FormDescription.h"
#include "form/ProgramStart.h"

namespace launcher {

enum class StartOutcome { Started, NotStarted, WineMissing };

// What the launcher's handlers ask of the toolkit and the system it runs on. Labels are
// numbered as in LauncherForm().labels, from 0.
class LauncherFrontEnd {
  public:
    virtual ~LauncherFrontEnd() = default;

    // Starts the sound file (a game path) and returns at once; a missing file or sound device
    // is the sound service's business.
    virtual void PlaySoundAsync(std::string_view gamePath) = 0;
    // Starts a program found in the game folder, without waiting. WineMissing: a Windows
    // program and no Wine to run it.
    virtual StartOutcome StartProgram(const ProgramStart& start) = 0;
    // Tells the player something that needs doing, in a message box over the launcher.
    virtual void ShowMessage(std::string_view text) = 0;
    virtual void SetLabelColor(std::size_t label, Rgb color) = 0;
    // Ends the application at once, without waiting for a sound.
    virtual void End() = 0;
};

}  // namespace launcher
