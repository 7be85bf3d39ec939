#pragma once

#include <array>

#include "form/LauncherForm.h"
#include "form/LauncherFrontEnd.h"
#include "form/LauncherHandlers.h"
#include "qt/formkit/SoundPlayer.h"
#include "qt/formkit/TForm.h"
#include "qt/formkit/TImage.h"
#include "qt/formkit/TLabel.h"

// The launcher window on Qt: the widgets of the launcher's form description, each label's
// events handed to the launcher's handlers.
class TLauncher : public formkit::TForm, private launcher::LauncherFrontEnd {
    Q_OBJECT

  public:
    explicit TLauncher(QWidget* parent = nullptr);

    formkit::TImage* Image1;
    formkit::TLabel* Label1;
    formkit::TLabel* Label2;
    formkit::TLabel* Label3;
    formkit::TLabel* Label4;
    formkit::TLabel* Label5;

    formkit::TSoundPlayer& Sounds() { return m_sounds; }

  private:
    void PlaySoundAsync(std::string_view gamePath) override;
    launcher::StartOutcome StartProgram(const launcher::ProgramStart& start) override;
    void ShowMessage(std::string_view text) override;
    void SetLabelColor(std::size_t label, launcher::Rgb color) override;
    void End() override;

    formkit::TLabel* CreateLabel(const launcher::LabelDescription& described);

    formkit::TSoundPlayer m_sounds;
    launcher::LauncherHandlers m_handlers{*this};
    std::array<formkit::TLabel*, launcher::kLabelCount> m_labels{};
};

// The main form, created by the application at start.
extern TLauncher* Launcher;
