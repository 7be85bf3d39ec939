/*
 * Shows modal message boxes: one asks a question and maps the button pressed back to the answer's
 * index, the other only tells. Both block in exec() until the box is closed.
 */
#include "ui/qt/QuestionBox.h"

#include <vector>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "ui/qt/GameText.h"

namespace gh::qt {

std::size_t AskQuestion(QWidget* parent, const Question& question) {
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(),
                    QString::fromStdString(question.headline), QMessageBox::NoButton, parent);
    if (!question.detail.empty()) {
        box.setInformativeText(QString::fromStdString(question.detail));
    }
    // Kept in the order of the answers, so a button's position here is the index to return. The
    // box owns the buttons.
    std::vector<QAbstractButton*> buttons;
    for (const std::string& answer : question.answers) {
        buttons.push_back(box.addButton(QString::fromStdString(answer), QMessageBox::ActionRole));
    }
    // An index past the last answer leaves the choice of default button to Qt.
    if (question.defaultAnswer < buttons.size()) {
        box.setDefaultButton(static_cast<QPushButton*>(buttons[question.defaultAnswer]));
    }
    // Buttons with the action role do not count as a way out, so with several of them Escape and
    // the close box work only once one is named here.
    if (question.cancelAnswer < buttons.size()) {
        box.setEscapeButton(buttons[question.cancelAnswer]);
    }
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i]) {
            return i;
        }
    }
    // Reached when no answer's button was recorded as clicked.
    return question.cancelAnswer;
}

void TellInBox(QWidget* parent, const QString& title, std::string_view headline,
               std::string_view detail) {
    QMessageBox box(QMessageBox::Information, title, FromUtf8(headline), QMessageBox::Ok, parent);
    if (!detail.empty()) {
        box.setInformativeText(FromUtf8(detail));
    }
    box.exec();
}

}  // namespace gh::qt
