#include "LauncherHandlers.h"

#include "LauncherForm.h"

namespace launcher {

void LauncherHandlers::Click(std::size_t label) {
    const LauncherFormSpec& form = LauncherForm();
    const LabelSpec& spec = form.labels.at(label);
    m_frontEnd.PlaySoundAsync(form.clickSound);
    switch (spec.action) {
        case LabelAction::EndLauncher:
            m_frontEnd.End();
            break;
        case LabelAction::StartProgram:
            m_frontEnd.StartProgram(spec.program, spec.parameters);
            break;
    }
}

void LauncherHandlers::MouseEnter(std::size_t label) {
    const LauncherFormSpec& form = LauncherForm();
    m_frontEnd.PlaySoundAsync(form.enterSound);
    m_frontEnd.SetLabelColor(label, form.highlightColor);
}

void LauncherHandlers::MouseLeave(std::size_t label) {
    m_frontEnd.SetLabelColor(label, LauncherForm().labelColor);
}

}  // namespace launcher
