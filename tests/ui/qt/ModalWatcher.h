#pragma once

#include <deque>
#include <functional>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace gh::qt::uitest {

// Answers the modal windows and pop-up menus that a handler opens while it blocks the test: each
// one that appears is handed to the next expected answer, which looks at it and closes it.
class ModalWatcher : public QObject {
    Q_OBJECT

  public:
    using Answer = std::function<void(QWidget& window)>;

    ModalWatcher();

    void Expect(Answer answer);
    // Records a message box's texts and presses its OK button.
    void ExpectMessageBox(QString* text, QString* informativeText = nullptr);

    // Answers not yet used.
    int Pending() const { return static_cast<int>(answers_.size()); }
    // Windows that appeared with no answer waiting for them (closed all the same).
    int Unexpected() const { return unexpected_; }
    // The texts of the message boxes among them (the text, a line break, the informative text),
    // and the captions of the other windows.
    const QStringList& UnexpectedTexts() const { return unexpectedTexts_; }

  private:
    void Poll();

    QTimer timer_;
    std::deque<Answer> answers_;
    // Each window answered once: one that is active again when a window it opened closes is
    // not a new one.
    QList<QPointer<QWidget>> seen_;
    int unexpected_ = 0;
    QStringList unexpectedTexts_;
};

}  // namespace gh::qt::uitest
