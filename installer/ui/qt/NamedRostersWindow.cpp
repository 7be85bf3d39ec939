/*
 * Runs a modal window with a list that the user can choose from and change in place. Buttons,
 * double clicks and the list's keys all go to the form with the selected row, and its outcome
 * comes back through `after`, which closes the window, fills the list anew or does nothing. The
 * form owns the rows and the selection; the list widget is only a copy, rebuilt whole when they
 * change.
 */
#include "ui/qt/NamedRostersWindow.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include "ui/DialogTemplates.h"
#include "ui/ResourceIds.h"
#include "ui/qt/FormWindowBoxes.h"
#include "ui/qt/KeyTranslation.h"
#include "ui/qt/dialogkit/DialogBuilder.h"

namespace gh::qt {

namespace {

// The buttons whose use depends on the row selected.
constexpr int kRowButtons[] = {res::kOkCommand, res::kRenameButton, res::kDeleteButton};
constexpr int kButtons[] = {res::kKeepCurrentButton, res::kRenameButton, res::kDeleteButton,
                            res::kOkCommand, res::kCancelCommand};

// Hands the list's keys to the window before the list takes them.
class ListKeys : public QObject {
  public:
    ListKeys(QObject* parent, std::function<bool(const QKeyEvent&)> take)
        : QObject(parent), take_(std::move(take)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning true keeps the key from the list; keys not taken go on to it as usual.
        if (event->type() == QEvent::KeyPress && take_(static_cast<const QKeyEvent&>(*event))) {
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<bool(const QKeyEvent&)> take_;
};

}  // namespace

void RunNamedRostersWindow(QWidget* parent, NamedRostersForm& form) {
    QDialog window(parent);
    dialogkit::BuildDialog(NamedRostersTemplate(), window);
    FormWindowBoxes boxes(window);
    auto* list = dialogkit::Control<QListWidget>(window, res::kNamedRostersList);
    Q_ASSERT(list != nullptr);
    const auto selected = [list] {
        // The current row may remain when nothing is selected; the form then gets -1.
        return list->selectedItems().isEmpty() ? -1 : list->currentRow();
    };
    const auto enable = [&] {
        for (const int id : kRowButtons) {
            dialogkit::Control<QPushButton>(window, id)->setEnabled(form.CanAct(id, selected()));
        }
    };
    const auto show = [&] {
        // Clearing and refilling would otherwise report selection changes halfway through, with
        // the buttons set for rows not yet complete. As the signals are held back, enable() is
        // called by hand at the end.
        const QSignalBlocker quiet(list);
        list->clear();
        for (const std::string& row : form.Rows()) {
            list->addItem(QString::fromStdString(row));
        }
        list->setCurrentRow(form.Selection());
        enable();
    };
    const auto after = [&](NamedRostersForm::Outcome outcome) {
        if (outcome == NamedRostersForm::Outcome::Closed) {
            window.done(form.Chosen() ? QDialog::Accepted : QDialog::Rejected);
        } else if (outcome == NamedRostersForm::Outcome::RowsChanged) {
            show();
            // A button may have taken the focus, so it goes back to the list for the next key.
            list->setFocus(Qt::OtherFocusReason);
        }
        // Tells the key filter whether the key was used; `pass` has no need of it. An ignored key
        // is left to the list, which can still move its selection with it.
        return outcome != NamedRostersForm::Outcome::Ignored;
    };
    const auto pass = [&](int id, Notification notification) {
        after(form.OnCommand(id, notification, selected(), boxes));
    };
    show();
    list->setFocus(Qt::OtherFocusReason);
    for (const int id : kButtons) {
        auto* button = dialogkit::Control<QPushButton>(window, id);
        Q_ASSERT(button != nullptr);
        QObject::connect(button, &QPushButton::clicked, &window,
                         [&pass, id] { pass(id, Notification::Clicked); });
    }
    QObject::connect(list, &QListWidget::itemSelectionChanged, &window, enable);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &window,
                     [&] { pass(res::kNamedRostersList, Notification::DoubleClicked); });
    // The window owns the filter. Its lambda refers to locals here, which stay alive while exec()
    // runs.
    list->installEventFilter(new ListKeys(&window, [&](const QKeyEvent& event) {
        return after(form.OnKey(ToKeyPress(event), selected(), boxes));
    }));
    // Escape and the close box: nothing chosen, as the form starts.
    window.exec();
}

}  // namespace gh::qt
