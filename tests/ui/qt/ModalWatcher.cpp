/*
 * Polls every 10 ms for an active pop-up or modal window and hands a new one to the oldest queued
 * answer. The timer keeps firing inside the event loop of a blocking exec(), so a window is
 * answered while the test's call is still waiting. Queue answers before that call: a window that
 * finds the queue empty is counted and closed.
 */
#include "ui/qt/ModalWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace gh::qt::uitest {

ModalWatcher::ModalWatcher() {
    connect(&timer_, &QTimer::timeout, this, &ModalWatcher::Poll);
    timer_.start(10);
}

void ModalWatcher::Expect(Answer answer) {
    answers_.push_back(std::move(answer));
}

// The pointers are held until the answer runs, so the strings must live that long. The box needs
// an OK button.
void ModalWatcher::ExpectMessageBox(QString* text, QString* informativeText) {
    Expect([text, informativeText](QWidget& window) {
        auto* box = qobject_cast<QMessageBox*>(&window);
        if (box == nullptr) {
            if (text != nullptr) {
                *text = QStringLiteral("<not a message box: %1>")
                            .arg(QString::fromUtf8(window.metaObject()->className()));
            }
            window.close();
            return;
        }
        if (text != nullptr) {
            *text = box->text();
        }
        if (informativeText != nullptr) {
            *informativeText = box->informativeText();
        }
        box->button(QMessageBox::Ok)->click();
    });
}

void ModalWatcher::Poll() {
    QWidget* window = QApplication::activePopupWidget();
    if (window == nullptr) {
        window = QApplication::activeModalWidget();
    }
    if (window == nullptr || seen_.contains(window) || !window->isVisible()) {
        return;
    }
    // A QPointer turns null when its window is destroyed, so a new window at a reused address is
    // not taken for a seen one. The nulls are dropped here.
    seen_.removeAll(nullptr);
    seen_.append(window);
    Answer answer;
    if (answers_.empty()) {
        ++unexpected_;
        if (auto* box = qobject_cast<QMessageBox*>(window)) {
            unexpectedTexts_.append(box->text() + "\n" + box->informativeText());
        } else if (!window->windowTitle().isEmpty()) {
            unexpectedTexts_.append(window->windowTitle());
        }
        answer = [](QWidget& w) { w.close(); };
    } else {
        answer = std::move(answers_.front());
        // Pending() falls here, before the answer has run.
        answers_.pop_front();
    }
    // Answered from a fresh call, so that a window opened by the answer is seen by the next poll.
    QPointer<QWidget> target = window;
    QTimer::singleShot(0, this, [target, answer] {
        if (target != nullptr) {
            answer(*target);
        }
    });
}

}  // namespace gh::qt::uitest
