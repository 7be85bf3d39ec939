#include "LauncherHandlers.h"

#include "LauncherForm.h"

namespace launcher {

void LauncherHandlers::Click(std::size_t label) {
    const LauncherFormDescription& form = LauncherForm();
    const LabelDescription& described = form.labels.at(label);
    m_frontEnd.PlaySoundAsync(form.clickSound);
    switch (described.action) {
        case LabelAction::EndLauncher:
            m_frontEnd.End();
            break;
        case LabelAction::StartProgram:
            m_frontEnd.StartProgram(described.program, described.parameters);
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
