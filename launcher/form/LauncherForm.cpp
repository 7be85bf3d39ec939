/*
 * Holds the launcher window as one compile-time constant and hands out a reference to it, so its
 * readers share the same unchanging data. A label's place in the list is the number
 * LauncherHandlers knows it by.
 */
#include "form/LauncherForm.h"

#include "form/AppInfo.h"

namespace launcher {

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// The labels share a right edge at 350: 336 + 14 for the first, 290 + 60 for the third. A new
// width needs a new left to keep it. The highlight {1, 0, 0} looks black but differs by one step
// from the see-through {0, 0, 0}, so highlighted text is not cut out of the form.
constexpr LauncherFormDescription kLauncher{
    .name = "Launcher",
    .caption = "Brakmoor 2 Launcher",
    .clientWidth = 370,
    .clientHeight = 450,
    .color = kBlack,
    .transparentColor = kBlack,
    .centredOnDesktop = true,
    .font = {"Tahoma", 11, false},
    .icon = appinfo::kDesktopFile,
    .picture = {"launcher.png", {5, 5, 360, 440}},
    .labels = {{
        {"Label1",
         "X",
         {336, 16, 14, 24},
         {"MS Sans Serif", 19, false},
         LabelAction::EndLauncher,
         {},
         {}},
        {"Label2",
         "Glidewrapper",
         {265, 280, 85, 16},
         {"Tahoma", 13, true},
         LabelAction::StartProgram,
         "Gorvath.exe",
         {}},
        {"Label3",
         "Direct 3D",
         {290, 311, 60, 16},
         {"Tahoma", 13, true},
         LabelAction::StartProgram,
         "Gorvath.exe",
         "-d3d"},
        {"Label4",
         "Install Cars",
         {286, 358, 64, 16},
         {"Tahoma", 13, false},
         LabelAction::StartProgram,
         "Gearhoard.exe",
         {}},
        {"Label5",
         "Install Tracks",
         {274, 389, 76, 16},
         {"Tahoma", 13, false},
         LabelAction::StartProgram,
         "Trackhoard.exe",
         {}},
    }},
    .enterSound = ".\\data\\SOUND\\Swingout.wav",
    .clickSound = ".\\data\\SOUND\\Done.wav",
    .labelColor = kWhite,
    .highlightColor = {1, 0, 0},
};

}  // namespace

const LauncherFormDescription& LauncherForm() {
    return kLauncher;
}

}  // namespace launcher
