#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "form/FormScaling.h"
#include "form/LabelPointer.h"
#include "form/LauncherForm.h"
#include "form/LauncherFrontEnd.h"
#include "form/LauncherHandlers.h"

// The launcher's form on Win32: a borderless layered window whose pixels of the key colour are
// see-through, the artwork painted on it, and the labels drawn over the artwork, all scaled
// together to the dots per inch of the screen the window is on. Labels are
// windowless, as a form library's labels are: the window finds the label under the pointer and
// hands enter, leave and click to the launcher's handlers.
class LauncherWindow final : private launcher::LauncherFrontEnd {
  public:
    explicit LauncherWindow(HINSTANCE instance);
    ~LauncherWindow() override;
    LauncherWindow(const LauncherWindow&) = delete;
    LauncherWindow& operator=(const LauncherWindow&) = delete;

    // Creates and shows the window, centred on the desktop. False when the system refused.
    bool Show(int showCommand);

  private:
    struct Label {
        std::wstring caption;
        HFONT font = nullptr;
        COLORREF color = 0;
        RECT bounds{};  // sized to the caption, right edge as designed
    };

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    void CreateLabels();
    // Fonts and places of the labels at the window's dots per inch.
    void ScaleLabels();
    void DeleteLabelFonts();
    void OnDpiChanged(int dpi, const RECT& suggested);
    void Paint(HDC target) const;
    launcher::LabelUnder LabelAt(POINT point) const;
    void OnMouseMove(POINT point);
    void OnMouseLeave();
    void ReportCrossing(const launcher::LabelPointer::Crossing& crossing);
    void OnButtonDown(POINT point);
    void OnButtonUp(POINT point);

    void PlaySoundAsync(std::string_view gamePath) override;
    launcher::StartOutcome StartProgram(const launcher::ProgramStart& start) override;
    void ShowMessage(std::string_view text) override;
    void SetLabelColor(std::size_t label, launcher::Rgb color) override;
    void End() override;

    HINSTANCE m_instance;
    HWND m_window = nullptr;
    HBITMAP m_picture = nullptr;
    int m_dpi =
        launcher::kDesignDpi;  // of the screen the window is on; the form is designed for 96
    std::array<Label, launcher::kLabelCount> m_labels;
    launcher::LabelPointer m_pointer;
    bool m_trackingLeave = false;
    launcher::LauncherHandlers m_handlers{*this};
};
