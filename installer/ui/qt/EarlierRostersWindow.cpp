/*
 * Runs a modal window over the form until the user picks a row or cancels. The dialog is built
 * from its template, its list is filled once from the form's rows, and signals are then wired so
 * that clicks and double clicks go to the form with the row selected. The form decides when the
 * window closes and what was chosen. The lambdas refer to locals by reference, which works because
 * exec() returns only when the window is done.
 */
#include "ui/qt/EarlierRostersWindow.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include "ui/DialogTemplates.h"
#include "ui/ResourceIds.h"
#include "ui/qt/FormWindowBoxes.h"
#include "ui/qt/dialogkit/DialogBuilder.h"

namespace gh::qt {

void RunEarlierRostersWindow(QWidget* parent, EarlierRostersForm& form) {
    QDialog window(parent);
    dialogkit::BuildDialog(EarlierRostersTemplate(), window);
    auto* list = dialogkit::Control<QListWidget>(window, res::kEarlierRostersList);
    auto* put = dialogkit::Control<QPushButton>(window, res::kOkCommand);
    auto* cancel = dialogkit::Control<QPushButton>(window, res::kCancelCommand);
    auto* keepAs = dialogkit::Control<QPushButton>(window, res::kKeepAsButton);
    Q_ASSERT(list != nullptr && put != nullptr && cancel != nullptr && keepAs != nullptr);
    FormWindowBoxes boxes(window);
    for (const std::string& row : form.Rows()) {
        list->addItem(QString::fromStdString(row));
    }
    list->setCurrentRow(form.FirstSelection());
    list->setFocus(Qt::OtherFocusReason);
    // The current row can outlive its selection, so an empty selection is passed on as -1.
    const auto selected = [list] {
        return list->selectedItems().isEmpty() ? -1 : list->currentRow();
    };
    const auto pass = [&](int id, Notification notification) {
        if (form.OnCommand(id, notification, selected())) {
            window.done(form.Chosen() ? QDialog::Accepted : QDialog::Rejected);
        }
    };
    const auto enable = [&] {
        put->setEnabled(form.CanChoose(selected()));
        keepAs->setEnabled(form.CanChoose(selected()));
    };
    // The first row was selected before the signal was connected, so the buttons are set once by
    // hand.
    enable();
    QObject::connect(list, &QListWidget::itemSelectionChanged, &window, enable);
    QObject::connect(keepAs, &QPushButton::clicked, &window, [&] {
        form.OnKeepAs(selected(), boxes);
        // The click took the focus to the button; the window stays open and the list gets it back.
        list->setFocus(Qt::OtherFocusReason);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, &window,
                     [&] { pass(res::kEarlierRostersList, Notification::DoubleClicked); });
    QObject::connect(put, &QPushButton::clicked, &window,
                     [&] { pass(res::kOkCommand, Notification::Clicked); });
    QObject::connect(cancel, &QPushButton::clicked, &window,
                     [&] { pass(res::kCancelCommand, Notification::Clicked); });
    // Escape and the close box: nothing chosen, as the form starts.
    window.exec();
}

}  // namespace gh::qt
