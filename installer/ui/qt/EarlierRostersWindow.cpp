#include "ui/qt/EarlierRostersWindow.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include "ui/DialogTemplates.h"
#include "ui/ResourceIds.h"
#include "ui/qt/dialogkit/DialogBuilder.h"

namespace gh::qt {

void RunEarlierRostersWindow(QWidget* parent, EarlierRostersForm& form) {
    QDialog window(parent);
    dialogkit::BuildDialog(EarlierRostersTemplate(), window);
    auto* list = dialogkit::Control<QListWidget>(window, res::kEarlierRostersList);
    auto* put = dialogkit::Control<QPushButton>(window, res::kOkCommand);
    auto* cancel = dialogkit::Control<QPushButton>(window, res::kCancelCommand);
    Q_ASSERT(list != nullptr && put != nullptr && cancel != nullptr);
    for (const std::string& row : form.Rows()) {
        list->addItem(QString::fromStdString(row));
    }
    list->setCurrentRow(form.FirstSelection());
    list->setFocus(Qt::OtherFocusReason);
    const auto selected = [list] {
        return list->selectedItems().isEmpty() ? -1 : list->currentRow();
    };
    const auto pass = [&](int id, Notification notification) {
        if (form.OnCommand(id, notification, selected())) {
            window.done(form.Chosen() ? QDialog::Accepted : QDialog::Rejected);
        }
    };
    put->setEnabled(form.CanChoose(selected()));
    QObject::connect(list, &QListWidget::itemSelectionChanged, &window,
                     [&] { put->setEnabled(form.CanChoose(selected())); });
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
