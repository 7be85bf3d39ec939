/*
 * Shows the progress of work that blocks the user-interface thread: each Step updates the window
 * and then handles waiting events, so it repaints only as often as the work reports.
 */
#include "ui/qt/ProgressWindow.h"

#include <QCoreApplication>

#include "ui/qt/GameText.h"

namespace gh::qt {

ProgressWindow::ProgressWindow(QWidget* parent, const QString& title) : window_(parent) {
    window_.setWindowTitle(title);
    window_.setWindowModality(Qt::WindowModal);
    window_.setCancelButton(nullptr);
    // Quick work finishes before a window could flash up.
    window_.setMinimumDuration(500);
}

void ProgressWindow::Step(std::size_t done, std::size_t total, std::string_view what) {
    // The maximum goes first so that the new value falls within range; a value that reaches it
    // makes Qt reset and hide the window by default.
    window_.setMaximum(static_cast<int>(total));
    window_.setLabelText(FromUtf8(what));
    window_.setValue(static_cast<int>(done));
    QCoreApplication::processEvents();
}

}  // namespace gh::qt
