#pragma once

#include <QProgressDialog>

#include "ui/DialogHost.h"

namespace gh::qt {

// A modal progress window over the dialog; the work runs on the user-interface thread, so each
// step lets the window repaint.
class ProgressWindow : public IProgress {
  public:
    ProgressWindow(QWidget* parent, const QString& title);

    void Step(std::size_t done, std::size_t total, std::string_view what) override;

  private:
    QProgressDialog window_;
};

}  // namespace gh::qt
