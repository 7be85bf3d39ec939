#include "LauncherHandlers.h"

#include <optional>
#include <utility>

#include "LauncherForm.h"

namespace launcher {

LauncherHandlers::LauncherHandlers(LauncherFrontEnd& frontEnd, std::filesystem::path gameFolder,
                                   ProgramNaming naming)
    : m_frontEnd(frontEnd), m_gameFolder(std::move(gameFolder)), m_naming(naming) {}

void LauncherHandlers::Click(std::size_t label) {
    const LauncherFormDescription& form = LauncherForm();
    const LabelDescription& described = form.labels.at(label);
    m_frontEnd.PlaySoundAsync(form.clickSound);
    switch (described.action) {
        case LabelAction::EndLauncher:
            m_frontEnd.End();
            break;
        case LabelAction::StartProgram:
            if (const std::optional<ProgramStart> start =
                    FindProgram(m_gameFolder, described.program, described.parameters, m_naming)) {
                m_frontEnd.StartProgram(*start);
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
