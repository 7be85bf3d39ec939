/*
 * Turns the labels' events into requests to the front end: sounds, colours, program starts and the
 * end of the application. What a click does is read from the form description, so Click finds the
 * label's program, settles the Wine for a Windows program and then asks for the start. The Wine
 * choice and the note that the player was told about missing Wine last as long as the object.
 */
#include "form/LauncherHandlers.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "form/LauncherForm.h"

namespace launcher {

namespace {

std::string WineMissingMessage(std::string_view program) {
    return std::string(program) +
           " is a Windows program, and Wine, which runs Windows programs here, is not "
           "installed.\n\nInstall the package \"wine\" (sudo apt install wine), then try "
           "again.";
}

}  // namespace

// The front end is held by reference and must outlive this object; the surroundings are copied, so
// the default temporary may go.
LauncherHandlers::LauncherHandlers(LauncherFrontEnd& frontEnd, std::filesystem::path gameFolder,
                                   ProgramNaming naming, const WineSurroundings& surroundings)
    : m_frontEnd(frontEnd),
      m_gameFolder(std::move(gameFolder)),
      m_naming(naming),
      m_surroundings(surroundings) {}

void LauncherHandlers::Click(std::size_t label) {
    const LauncherFormDescription& form = LauncherForm();
    // at() throws std::out_of_range for a number with no label, before any sound is asked for.
    const LabelDescription& described = form.labels.at(label);
    m_frontEnd.PlaySoundAsync(form.clickSound);
    switch (described.action) {
        case LabelAction::EndLauncher:
            m_frontEnd.End();
            break;
        case LabelAction::StartProgram:
            // When no program is found, the click ends with its sound.
            if (std::optional<ProgramStart> start =
                    FindProgram(m_gameFolder, described.program, described.parameters, m_naming)) {
                if (start->windowsProgram) {
                    // Looked for at the first start, not while the launcher comes up: it reads
                    // other programs' files.
                    if (!m_wine) {
                        m_wine = ChooseWine(m_gameFolder.Root(), m_surroundings);
                    }
                    // These fields come empty from FindProgram and must be filled before the start
                    // below.
                    start->winePrefix = m_wine->prefix;
                    start->wine = m_wine->wine;
                }
                // The start stands first in the condition, so it is tried at each click, also
                // after the message has been shown.
                if (m_frontEnd.StartProgram(*start) == StartOutcome::WineMissing &&
                    !m_toldWineMissing) {
                    // Once a run: every later click would only say it again.
                    m_toldWineMissing = true;
                    m_frontEnd.ShowMessage(WineMissingMessage(described.program));
                }
            }
            break;
    }
}

void LauncherHandlers::MouseEnter(std::size_t label) {
    const LauncherFormDescription& form = LauncherForm();
    m_frontEnd.PlaySoundAsync(form.enterSound);
    m_frontEnd.SetLabelColor(label, form.highlightColor);
}

void LauncherHandlers::MouseLeave(std::size_t label) {
    m_frontEnd.SetLabelColor(label, LauncherForm().labelColor);
}

}  // namespace launcher
