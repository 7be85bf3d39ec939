/*
 * Asks for a name in a modal window whose caption, label and first text come from the form. Both
 * buttons hand the typed text to the form, which either lets the window close or refuses. After a
 * refusal its message is shown and the prompt stays open with the text as typed, for another try.
 */
#include "ui/qt/NamePromptWindow.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "ui/DialogTemplates.h"
#include "ui/ResourceIds.h"
#include "ui/qt/dialogkit/DialogBuilder.h"

namespace gh::qt {

void RunNamePromptWindow(QWidget* parent, NamePromptForm& form) {
    QDialog window(parent);
    dialogkit::BuildDialog(NamePromptTemplate(), window);
    auto* label = dialogkit::Control<QLabel>(window, res::kNamePromptLabel);
    auto* text = dialogkit::Control<QLineEdit>(window, res::kNamePromptText);
    auto* ok = dialogkit::Control<QPushButton>(window, res::kOkCommand);
    auto* cancel = dialogkit::Control<QPushButton>(window, res::kCancelCommand);
    Q_ASSERT(label != nullptr && text != nullptr && ok != nullptr && cancel != nullptr);
    window.setWindowTitle(QString::fromStdString(form.Caption()));
    label->setText(QString::fromStdString(form.Label()));
    label->setBuddy(text);
    text->setText(QString::fromStdString(form.InitialText()));
    // Selected whole, so that typing replaces the suggested name.
    text->selectAll();
    text->setFocus(Qt::OtherFocusReason);
    const auto pass = [&](int id) {
        // Keeps the UTF-8 bytes alive while the form reads them through a view.
        const QByteArray typed = text->text().toUtf8();
        if (form.OnCommand(id, std::string_view(typed.constData(), std::size_t(typed.size())))) {
            // Whether the form now holds a name decides the result, not which button was pressed.
            window.done(form.Name() ? QDialog::Accepted : QDialog::Rejected);
            return;
        }
        QMessageBox::information(&window, QCoreApplication::applicationName(),
                                 QString::fromStdString(form.Refusal()));
        text->setFocus(Qt::OtherFocusReason);
    };
    QObject::connect(ok, &QPushButton::clicked, &window, [&] { pass(res::kOkCommand); });
    QObject::connect(cancel, &QPushButton::clicked, &window, [&] { pass(res::kCancelCommand); });
    // Escape and the close box: no name, as the form starts.
    window.exec();
}

}  // namespace gh::qt
