#pragma once

#include <cstddef>
#include <string_view>

#include "FormDescription.h"

namespace launcher {

// What the launcher's handlers ask of the toolkit and the system it runs on. Labels are
// numbered as in LauncherForm().labels, from 0.
class LauncherFrontEnd {
  public:
    virtual ~LauncherFrontEnd() = default;

    // Starts the sound file (a game path) and returns at once; a missing file or sound device
    // is the sound service's business.
    virtual void PlaySoundAsync(std::string_view gamePath) = 0;
    // Starts a program of the working directory with a parameter text, without waiting; a
    // program that cannot be started is ignored.
    virtual void StartProgram(std::string_view file, std::string_view parameters) = 0;
    virtual void SetLabelColor(std::size_t label, Rgb color) = 0;
    // Ends the application at once, without waiting for a sound.
    virtual void End() = 0;
};

}  // namespace launcher
