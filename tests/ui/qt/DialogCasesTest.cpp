// The shared table of dialog cases on the Qt dialog, worked with real mouse and key events.
#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "ui/ResourceIds.h"
#include "ui/cases/DialogCases.h"
#include "ui/qt/CCarCan.h"
#include "ui/qt/CInstallerDlg.h"
#include "ui/qt/KeyTranslation.h"
#include "ui/qt/ModalWatcher.h"
#include "ui/qt/TestRegistry.h"
#include "ui/qt/dialogkit/DialogBuilder.h"

namespace gh::qt::uitest {
namespace {

// The first entry of kQtKeys for the key wins. A key the table lacks comes back as Qt::Key_unknown
// rather than as an error.
Qt::Key ToQtKey(Key key) {
    for (const QtKeyName& name : kQtKeys) {
        if (name.key == key) {
            return name.qt;
        }
    }
    return Qt::Key_unknown;
}

// Types `text` key by key as a keyboard would; QTest's own typing knows only ASCII.
void TypeInto(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        // The key code stays 0 because an edit field inserts the text an event carries. That lets
        // letters such as é through, one press and one release for each UTF-16 unit.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

// Turns the steps of a case into events on a live dialog and reads the outcome back from its
// widgets. Open() has to come first, since the other methods use dialog_ without checking that it
// holds a dialog.
class QtDriver : public cases::IDialogDriver {
  public:
    explicit QtDriver(const std::filesystem::path& folder) : folder_(folder) {}

    bool Open() {
        // A dialog from an earlier Open() is destroyed here and a new one built on the same
        // folder. The wait matters because clicks are aimed by widget geometry, which counts once
        // the window is on screen.
        dialog_.emplace(folder_);
        dialog_->show();
        return QTest::qWaitForWindowExposed(&*dialog_);
    }

    // The result says whether the step could be carried out, not whether it had the right effect.
    // Effects are read separately through Rows(), SelectedRows(), Told() and the others.
    bool Do(const cases::Step& step) override {
        using cases::Do;
        switch (step.what) {
            case Do::Click:
                return ClickRow(step.control, step.row, Qt::NoModifier);
            case Do::ShiftClick:
                return ClickRow(step.control, step.row, Qt::ShiftModifier);
            case Do::CtrlClick:
                return ClickRow(step.control, step.row, Qt::ControlModifier);
            case Do::DoubleClick: {
                // A user's double click begins with a plain one, which selects the row. ClickRow()
                // has also checked the row and scrolled it into view, so the rectangle below is a
                // real place in the viewport.
                if (!ClickRow(step.control, step.row, Qt::NoModifier)) {
                    return false;
                }
                QListView& list = List(step.control);
                QTest::mouseDClick(list.viewport(), Qt::LeftButton, {},
                                   list.visualRect(list.model()->index(step.row, 0)).center());
                return true;
            }
            case Do::Press: {
                auto* button = dialogkit::Control<QPushButton>(*dialog_, step.control);
                if (button == nullptr) {
                    return false;
                }
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            }
            case Do::Key: {
                QWidget* target = Focus(step.control);
                if (target == nullptr) {
                    return false;
                }
                // Starts empty and gains one flag for each modifier the step sets: ctrl and shift
                // together give ControlModifier | ShiftModifier.
                Qt::KeyboardModifiers modifiers;
                modifiers.setFlag(Qt::ShiftModifier, step.key.shift);
                modifiers.setFlag(Qt::ControlModifier, step.key.ctrl);
                modifiers.setFlag(Qt::AltModifier, step.key.alt);
                QTest::keyClick(target, ToQtKey(step.key.key), modifiers);
                return true;
            }
            case Do::Type: {
                QWidget* target = Focus(step.control);
                if (target == nullptr) {
                    return false;
                }
                TypeInto(target, QString::fromUtf8(step.text));
                return true;
            }
            case Do::FindText:
                // The step types into a find box that is there already and does not open one
                // itself.
                if (dialog_->FindBox() == nullptr) {
                    return false;
                }
                TypeInto(dialog_->FindBox(), QString::fromUtf8(step.text));
                return true;
            case Do::FilterText: {
                QLineEdit& box = dialog_->FilterBox(step.control);
                if (box.isHidden()) {
                    return false;
                }
                box.setFocus(Qt::OtherFocusReason);
                // With everything selected the first typed letter replaces the old filter: "cor"
                // in the box and a step text "fal" leave "fal", not "corfal".
                box.selectAll();
                TypeInto(&box, QString::fromUtf8(step.text));
                return true;
            }
            case Do::Drop:
                // The step's text is a file path relative to the case's folder.
                return DropOn(step.control, folder_ / step.text);
            case Do::ChooseEarlier:
                return ChooseInWindow(res::kEarlierRostersCommand, res::kEarlierRostersList,
                                      step.row);
            case Do::KeepNamed:
                return KeepNamed(QString::fromUtf8(step.text));
            case Do::ChooseNamed:
                return ChooseInWindow(res::kNamedRostersCommand, res::kNamedRostersList, step.row);
            case Do::ShowPictures:
                // The command goes straight to its handler, without a menu being opened. The
                // result tells that it was sent; PicturesShown() tells what came of it.
                dialog_->OnSysCommand(res::kShowPicturesCommand);
                return true;
            case Do::RemoveDuplicates:
                return RemoveDuplicates();
            case Do::PutFile:
                return false;  // RunCase's own
            case Do::Reopen: {
                auto* button = dialogkit::Control<QPushButton>(*dialog_, step.control);
                if (button == nullptr) {
                    return false;
                }
                QTest::mouseClick(button, Qt::LeftButton);
                // The button has to end the dialog. If it is still visible, the step fails and the
                // dialog stays as it is for the checks that follow.
                if (dialog_->isVisible()) {
                    return false;
                }
                // The old dialog goes before the next is built, so the new one starts from the
                // files in folder_ and not from members of the old.
                dialog_.reset();
                return Open();
            }
        }
        return false;
    }
    std::vector<std::string> Rows(int listId) override {
        std::vector<std::string> rows;
        QListView& list = List(listId);
        // Read from the model, not from what is painted, so rows scrolled out of view are
        // included.
        for (int row = 0; row < list.model()->rowCount(); ++row) {
            rows.push_back(list.model()->index(row, 0).data().toString().toStdString());
        }
        return rows;
    }
    std::vector<int> SelectedRows(int listId) override {
        std::vector<int> rows;
        QListView& list = List(listId);
        // Walking the rows from 0 gives the result in ascending order, whatever the order in which
        // they were selected.
        for (int row = 0; row < list.model()->rowCount(); ++row) {
            if (list.selectionModel()->isRowSelected(row, {})) {
                rows.push_back(row);
            }
        }
        return rows;
    }
    // Without a current row the index is invalid and its row() is -1.
    int FocusedRow(int listId) override { return List(listId).currentIndex().row(); }
    bool FindBoxOpen() override {
        // The find box can exist while hidden, so both are asked.
        return dialog_->FindBox() != nullptr && dialog_->FindBox()->isVisible();
    }
    bool DialogOpen() override { return dialog_->isVisible(); }
    bool PicturesShown() override {
        // Judged by place rather than visibility: each frame must lie wholly inside the dialog's
        // rectangle. In a dialog too small for them, one reaching past the edge is enough for
        // false.
        return dialog_->rect().contains(dialog_->InstalledCan().geometry()) &&
               dialog_->rect().contains(dialog_->AvailableCan().geometry());
    }
    std::vector<std::string> Told() override {
        std::vector<std::string> told;
        // Texts of windows that no step had announced to watcher_. Those a step answers itself,
        // such as the question in RemoveDuplicates(), are announced beforehand.
        for (const QString& text : watcher_.UnexpectedTexts()) {
            told.push_back(text.toStdString());
        }
        return told;
    }

  private:
    // The id must belong to a list of the dialog: the pointer is followed unchecked.
    QListView& List(int id) { return *dialogkit::Control<QListView>(*dialog_, id); }

    bool ClickRow(int listId, int row, Qt::KeyboardModifiers modifiers) {
        QListView& list = List(listId);
        // Rows count from 0, so in a list of three rows, row 3 is already refused.
        if (row >= list.model()->rowCount()) {
            return false;
        }
        // visualRect() is in viewport coordinates. Without scrolling first, the centre of a row
        // further down would lie outside the viewport and the click would miss it.
        list.scrollTo(list.model()->index(row, 0));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers,
                          list.visualRect(list.model()->index(row, 0)).center());
        return true;
    }

    // A drag of the file from elsewhere, entering the list's middle and dropped there.
    bool DropOn(int listId, const std::filesystem::path& file) {
        // Item views receive mouse and drag events on their viewport, not on the outer widget.
        QWidget* target = List(listId).viewport();
        // The events keep a pointer to this object, so it has to outlive both of them.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdU16String(file.u16string()))});
        const QPointF at = QRectF(target->rect()).center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // Qt offers a drop just to a widget that has accepted the drag. Events sent by hand skip
        // that rule, so it is kept here: no accepted enter, no drop.
        if (!enter.isAccepted()) {
            return false;
        }
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }

    // The window a command of the dialog's menu opens ("Earlier rosters…", "Named rosters…"); in
    // it a click on the row of list `listId` and on "Put in place".
    bool ChooseInWindow(int command, int listId, int row) {
        bool chosen = false;
        // The answer is queued before the command because `chosen` is read straight after
        // OnSysCommand(). The window has to open, be answered and close within that call.
        watcher_.Expect([listId, row, &chosen](QWidget& window) {
            auto* list = dialogkit::Control<QListWidget>(window, listId);
            auto* put = dialogkit::Control<QPushButton>(window, res::kOkCommand);
            // A missing control or row closes the window instead of leaving it open and the test
            // waiting on it. `chosen` then stays false and the step fails.
            if (list == nullptr || put == nullptr || row >= list->count()) {
                window.close();
                return;
            }
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(row)).center());
            QTest::mouseClick(put, Qt::LeftButton);
            chosen = true;
        });
        dialog_->OnSysCommand(command);
        // Both are needed: `chosen` shows that the clicks were made, and a count of 0 that no
        // announced window is still awaited.
        return chosen && watcher_.Pending() == 0;
    }

    // "Remove exact duplicates…" from the dialog's menu, and "Move them" clicked in its question.
    bool RemoveDuplicates() {
        bool moved = false;
        watcher_.Expect([&moved](QWidget& window) {
            auto* box = qobject_cast<QMessageBox*>(&window);
            // For a window that is no message box the list is empty, the loop does nothing, and
            // the window is closed below with `moved` still false.
            for (QAbstractButton* button : box ? box->buttons() : QList<QAbstractButton*>{}) {
                if (button->text() == QStringLiteral("Move them")) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    moved = true;
                    return;
                }
            }
            window.close();
        });
        dialog_->OnSysCommand(res::kRemoveDuplicatesCommand);
        return moved && watcher_.Pending() == 0;
    }

    // "Named rosters…"; in its window a click on "Keep current as…", the name typed into the
    // prompt and "Ok" clicked, then "Close".
    bool KeepNamed(const QString& name) {
        bool kept = false;
        // Two answers are queued in the order the windows open. The prompt comes up during the
        // click on `keep`, so the second answer runs nested inside the first.
        watcher_.Expect([&kept](QWidget& window) {
            auto* keep = dialogkit::Control<QPushButton>(window, res::kKeepCurrentButton);
            auto* list = dialogkit::Control<QListWidget>(window, res::kNamedRostersList);
            auto* close = dialogkit::Control<QPushButton>(window, res::kCancelCommand);
            if (keep == nullptr || list == nullptr || close == nullptr) {
                window.close();
                return;
            }
            const int before = list->count();
            QTest::mouseClick(keep, Qt::LeftButton);
            // The list has to grow by exactly one, from 2 rows to 3 for instance. A name that
            // replaced an existing entry would leave the count alone and fail the step.
            kept = list->count() == before + 1;
            QTest::mouseClick(close, Qt::LeftButton);
        });
        bool typed = false;
        watcher_.Expect([&typed, name](QWidget& window) {
            auto* text = dialogkit::Control<QLineEdit>(window, res::kNamePromptText);
            auto* ok = dialogkit::Control<QPushButton>(window, res::kOkCommand);
            // Focus is checked because events sent straight to the field would reach it without
            // focus, while a user's typing would not.
            if (text == nullptr || ok == nullptr || !text->hasFocus()) {
                window.close();
                return;
            }
            TypeInto(text, name);
            QTest::mouseClick(ok, Qt::LeftButton);
            typed = true;
        });
        dialog_->OnSysCommand(res::kNamedRostersCommand);
        return kept && typed && watcher_.Pending() == 0;
    }

    // Gives the control the focus as Tab would (the find box has it already while open).
    QWidget* Focus(int id) {
        if (id == res::kFindBox) {
            return dialog_->FindBox();
        }
        QWidget* control = dialogkit::FindControl(*dialog_, id);
        if (control != nullptr) {
            // The reason matters: a line edit entered by Tab selects its whole text, so typing
            // then replaces it.
            control->setFocus(Qt::TabFocusReason);
        }
        return control;
    }

    std::filesystem::path folder_;
    std::optional<CInstallerDlg> dialog_;
    // Closes the boxes the dialog tells something in, and answers the windows a step expects.
    ModalWatcher watcher_;
};

// Runs the shared table with one data row for each case, each on a temporary game folder of its
// own.
class DialogCasesTest : public QObject {
    Q_OBJECT

  private slots:
    void eachCasePassesOnTheQtDialog_data() {
        QTest::addColumn<int>("index");
        const auto& all = cases::DialogCases();
        for (std::size_t i = 0; i < all.size(); ++i) {
            // The row carries the case's index, a plain int that QFETCH can read back, and takes
            // the case's name so that a failure is reported under it.
            QTest::newRow(all[i].name) << static_cast<int>(i);
        }
    }

    void eachCasePassesOnTheQtDialog() {
        QFETCH(int, index);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::filesystem::path path = folder.path().toStdString();
        // The game files have to be there before the driver opens the dialog on them.
        cases::WriteCaseGame(path);
        // Declared after `folder`, so the dialog is destroyed before the temporary directory is
        // removed.
        QtDriver driver(path);
        QVERIFY(driver.Open());
        // The case reports by text: an empty string means it passed, anything else becomes the
        // failure message. It gets the path as well because it puts files into the folder itself.
        const std::string failures =
            cases::RunCase(cases::DialogCases()[static_cast<std::size_t>(index)], driver, path);
        QVERIFY2(failures.empty(), failures.c_str());
    }
};

}  // namespace

GH_REGISTER_UI_TEST(DialogCasesTest);

}  // namespace gh::qt::uitest

#include "DialogCasesTest.moc"
