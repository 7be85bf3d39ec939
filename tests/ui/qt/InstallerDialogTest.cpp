// The installer dialog driven as a user drives it, on a small game folder.
#include <cerrno>

#include <QtTest/qtestspontaneevent.h>
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QWindow>

#include <fstream>

#include "fixtures/OpponentText.h"
#include "session/RosterEditor.h"
#include "support/FaultInjection.h"
#include "ui/DialogTemplates.h"
#include "ui/ResourceIds.h"
#include "ui/qt/CAboutDlg.h"
#include "ui/qt/CCarCan.h"
#include "ui/qt/CInstallerDlg.h"
#include "ui/qt/ModalWatcher.h"
#include "ui/qt/PictureImage.h"
#include "ui/qt/TestGameFolder.h"
#include "ui/qt/TestRegistry.h"
#include "ui/qt/dialogkit/DialogBuilder.h"

namespace gh::qt::uitest {
namespace {

// Both lists are in the order the dialog shows them, and the tests use row numbers that follow
// from it. Falcon GT stands in both, which is why uninstalling it needs no export while Vesper 900
// does.
const QStringList kAvailableRows = {QStringLiteral("Corvid Nightjar"), QStringLiteral("Falcon GT")};
const QStringList kInstalledRows = {QStringLiteral("Falcon GT"), QStringLiteral("Vesper 900"),
                                    QStringLiteral(u"M\u00E9ribel")};

// Compared in full, line ends included. The accented letters are written as escapes so the value
// does not depend on the encoding of the source.
const QString kFalconSummary = QStringLiteral(
    u"Driver: J\u00F6rg M\u00FCller\nCar: Falcon GT\nStrength: 5\nCost: 30000\n"
    u"Network Availability: yes\nEngine: V8\nTop: 250 km/h\nWeight: 1200 kg\n"
    u"Description: Fast on the straights.\n");

// The dialog on a fresh test folder (or one a test keeps), with its controls at hand.
class Harness {
  public:
    // `folder` refers to the Harness's own test folder here and to the caller's in the other
    // constructor. Tests go through `folder`, so they need not know which.
    Harness() : folder(ownFolder), dialog(folder.Path()) {}
    // The caller's folder has to outlive the Harness. Keeping it lets several dialogs in turn work
    // on the same files.
    explicit Harness(const TestGameFolder& kept) : folder(kept), dialog(folder.Path()) {}

    // Showing is a separate step because it is what loads the lists; a test can still change the
    // folder between construction and this call.
    bool Show() {
        dialog.show();
        return QTest::qWaitForWindowExposed(&dialog);
    }

    // These three follow the pointer unchecked, so the id must name a control of that kind in the
    // dialog.
    QListView& List(int id) { return *dialogkit::Control<QListView>(dialog, id); }
    QPlainTextEdit& Box(int id) { return *dialogkit::Control<QPlainTextEdit>(dialog, id); }
    QPushButton& Button(int id) { return *dialogkit::Control<QPushButton>(dialog, id); }

    QStringList Rows(int id) {
        QStringList rows;
        for (int i = 0; i < List(id).model()->rowCount(); ++i) {
            rows << List(id).model()->index(i, 0).data().toString();
        }
        return rows;
    }
    int SelectedRow(int id) {
        const auto selected = List(id).selectionModel()->selectedRows();
        // -1 stands for no selection, the value the tests compare with after a car has been
        // removed.
        return selected.isEmpty() ? -1 : selected.front().row();
    }
    QString Text(int boxId) { return Box(boxId).toPlainText(); }

    void ClickRow(int listId, int row) {
        // Nothing is scrolled and the row is not checked, so it has to exist and be in view. The
        // few rows of the test folder make that easy to keep.
        QListView& list = List(listId);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(list.model()->index(row, 0)).center());
    }
    void DoubleClickRow(int listId, int row) {
        // The plain click comes first, as with a real mouse, so the row is selected before the
        // double click acts on it.
        ClickRow(listId, row);
        QListView& list = List(listId);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {},
                           list.visualRect(list.model()->index(row, 0)).center());
    }
    void Click(int buttonId) { QTest::mouseClick(&Button(buttonId), Qt::LeftButton); }

    // grab() paints the frame into an image of its own, so the colour can be read even while the
    // dialog is too small to show the frame. The point (10, 10) keeps clear of the border.
    QRgb FramePixel(CCarCan& can) { return can.grab().toImage().pixel(10, 10); }

    // The order of these members matters. They are initialised as declared, so the folder exists
    // before the dialog is built on it, and they are destroyed in reverse, so the dialog is gone
    // before its folder.
    TestGameFolder ownFolder;
    const TestGameFolder& folder;
    CInstallerDlg dialog;
};

}  // namespace

// Works the dialog through clicks and keys and checks its lists, boxes, frames and files. Each
// test builds its own Harness, so edits do not carry over; where several dialogs share a folder,
// they do so within one test.
class InstallerDialogTest : public QObject {
    Q_OBJECT

  private slots:
    // QtTest runs this after every test function and data row, even when a check has returned
    // early. A fault armed by one test therefore cannot reach the next.
    void cleanup() { faults::Disarm(); }

    void showingPreparesAndLoadsBothLists() {
        Harness h;
        // Checked before showing, so the backup found afterwards is known to come from showing the
        // dialog and not from building it.
        QVERIFY(!h.folder.Exists("data/OPPONENT.OLD"));
        QVERIFY(h.Show());
        QCOMPARE(h.Rows(res::kAvailableList), kAvailableRows);
        QCOMPARE(h.Rows(res::kInstalledList), kInstalledRows);
        // The backup holds the roster byte for byte as it was before any edit.
        QCOMPARE(h.folder.Read("data/OPPONENT.OLD"), TestGameFolder::InitialRoster());
        QCOMPARE(h.SelectedRow(res::kAvailableList), -1);
        QCOMPARE(h.SelectedRow(res::kInstalledList), -1);
        QCOMPARE(h.Text(res::kInstalledDescription), QString());
    }

    void selectingARowShowsItsSummaryAndPicture() {
        Harness h;
        QVERIFY(h.Show());
        h.ClickRow(res::kInstalledList, TestGameFolder::kFalcon);
        QCOMPARE(h.Text(res::kInstalledDescription), kFalconSummary);
        // -1 would mean that no picture is chosen. The colour is checked as well, since a valid
        // index alone does not prove that anything was painted.
        QVERIFY(h.dialog.InstalledCan().ImageIndex() != -1);
        QCOMPARE(h.FramePixel(h.dialog.InstalledCan()), TestGameFolder::FalconColour());

        // An entry without a picture leaves the last one in the frame.
        h.ClickRow(res::kInstalledList, TestGameFolder::kVesper);
        QVERIFY(
            h.Text(res::kInstalledDescription).startsWith(QStringLiteral("Driver: Ana Reyes\n")));
        QCOMPARE(h.FramePixel(h.dialog.InstalledCan()), TestGameFolder::FalconColour());

        // The keyboard selects too; the summary is shown in the game's code page.
        QTest::keyClick(&h.List(res::kInstalledList), Qt::Key_Down);
        QVERIFY(
            h.Text(res::kInstalledDescription).contains(QStringLiteral(u"Car: M\u00E9ribel\n")));

        // Each side has its own box and frame.
        h.ClickRow(res::kAvailableList, TestGameFolder::kCorvidPackage);
        QVERIFY(
            h.Text(res::kAvailableDescription).startsWith(QStringLiteral("Driver: Ida Brook\n")));
        QCOMPARE(h.FramePixel(h.dialog.AvailableCan()), TestGameFolder::CorvidColour());
        // Selecting on the available side must leave the installed side's frame as it was.
        QCOMPARE(h.FramePixel(h.dialog.InstalledCan()), TestGameFolder::FalconColour());
    }

    void doubleClickAndInstallButtonAppendACopy() {
        Harness h;
        QVERIFY(h.Show());
        h.DoubleClickRow(res::kAvailableList, TestGameFolder::kCorvidPackage);
        // The copy goes to the end: three rows become four, and the new one, row 3, is selected
        // with its summary and picture shown.
        QCOMPARE(h.Rows(res::kInstalledList), kInstalledRows + QStringList{"Corvid Nightjar"});
        QCOMPARE(h.SelectedRow(res::kInstalledList), 3);
        QVERIFY(
            h.Text(res::kInstalledDescription).startsWith(QStringLiteral("Driver: Ida Brook\n")));
        QCOMPARE(h.FramePixel(h.dialog.InstalledCan()), TestGameFolder::CorvidColour());

        h.ClickRow(res::kAvailableList, TestGameFolder::kFalconPackage);
        h.Click(res::kInstallButton);
        // Falcon GT was installed already, so this makes it the fifth row and the second of its
        // name. A duplicate is appended like any other car.
        QCOMPARE(h.Rows(res::kInstalledList).size(), 5);
        QCOMPARE(h.Rows(res::kInstalledList).last(), QStringLiteral("Falcon GT"));
        QCOMPARE(h.SelectedRow(res::kInstalledList), 4);
        QCOMPARE(h.Rows(res::kAvailableList), kAvailableRows);
    }

    void removingACarThatIsAvailableWritesNoPackage() {
        Harness h;
        QVERIFY(h.Show());
        // Kept for comparison, so that a package rewritten by the removal would be noticed.
        const auto filesBefore = h.folder.Read("falcon.c2c");
        h.DoubleClickRow(res::kInstalledList, TestGameFolder::kFalcon);
        // mid(1) drops the first name, that of the removed Falcon GT, and leaves the other two in
        // their order.
        QCOMPARE(h.Rows(res::kInstalledList), kInstalledRows.mid(1));
        QCOMPARE(h.Rows(res::kAvailableList), kAvailableRows);
        QCOMPARE(h.SelectedRow(res::kInstalledList), -1);
        QCOMPARE(h.folder.Read("falcon.c2c"), filesBefore);
        // This is the name an export would have used, as the next test shows with Vesper 900.C2C.
        QVERIFY(!h.folder.Exists("Falcon GT.C2C"));
        // The box keeps showing the opponent that is gone.
        QCOMPARE(h.Text(res::kInstalledDescription), kFalconSummary);
    }

    void removingACarThatIsNotAvailableExportsIt() {
        Harness h;
        QVERIFY(h.Show());
        h.ClickRow(res::kInstalledList, TestGameFolder::kVesper);
        // Read while the car is still installed, because after the removal both description boxes
        // are compared with it.
        const QString vesperSummary = h.Text(res::kInstalledDescription);
        h.Click(res::kUninstallButton);

        // The package has to hold exactly the entry's text from the roster, so the car can be
        // installed again unchanged.
        QCOMPARE(h.folder.Read("Vesper 900.C2C"), fixtures::EntryText(TestGameFolder::Vesper()));
        // The export shows up at once as a third available row, row 2, which is selected and
        // described.
        QCOMPARE(h.Rows(res::kAvailableList), kAvailableRows + QStringList{"Vesper 900"});
        QCOMPARE(h.SelectedRow(res::kAvailableList), 2);
        QCOMPARE(h.Text(res::kAvailableDescription), vesperSummary);
        // The rows left are those at 0 and 2. None of them takes over the selection.
        QCOMPARE(h.Rows(res::kInstalledList), (QStringList{kInstalledRows[0], kInstalledRows[2]}));
        QCOMPARE(h.SelectedRow(res::kInstalledList), -1);
        QCOMPARE(h.Text(res::kInstalledDescription), vesperSummary);
    }

    void upAndDownMoveTheSelectedOpponent_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("selected");
        const QString f = kInstalledRows[0];
        const QString v = kInstalledRows[1];
        const QString m = kInstalledRows[2];
        // At either end the button changes nothing, neither the order nor the selection.
        QTest::newRow("up at the top") << 0 << res::kUpButton << QStringList{f, v, m} << 0;
        QTest::newRow("down at the bottom") << 2 << res::kDownButton << QStringList{f, v, m} << 2;
        // From f, v, m with row 1 selected, Up gives v, f, m and row 0: the selection goes with
        // the opponent and does not stay at its old position.
        QTest::newRow("up") << 1 << res::kUpButton << QStringList{v, f, m} << 0;
        QTest::newRow("down") << 1 << res::kDownButton << QStringList{f, m, v} << 2;
    }
    void upAndDownMoveTheSelectedOpponent() {
        QFETCH(int, row);
        QFETCH(int, button);
        QFETCH(QStringList, rows);
        QFETCH(int, selected);
        Harness h;
        QVERIFY(h.Show());
        h.ClickRow(res::kInstalledList, row);
        h.Click(button);
        QCOMPARE(h.Rows(res::kInstalledList), rows);
        QCOMPARE(h.SelectedRow(res::kInstalledList), selected);
        // The car now standing in the selected row is the one that was moved, so the box must
        // still describe it.
        QVERIFY(h.Text(res::kInstalledDescription)
                    .contains(QStringLiteral("Car: ") + rows[selected] + u'\n'));
    }

    void endingTheDialog_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("saves");
        // `how` picks the branch in the test below; `saves` says whether the edit made there has
        // to reach the roster file.
        QTest::newRow("Ok") << "ok" << true;
        QTest::newRow("Enter on a list") << "enter" << true;
        QTest::newRow("Enter on a description") << "enter-box" << true;
        QTest::newRow("Can") << "can" << false;
        QTest::newRow("Escape") << "escape" << false;
        QTest::newRow("title bar close") << "close" << false;
    }
    void endingTheDialog() {
        QFETCH(QString, how);
        QFETCH(bool, saves);
        Harness h;
        QVERIFY(h.Show());
        // An edit comes first so that saving and not saving leave different files: four cars
        // against the original three.
        h.DoubleClickRow(res::kAvailableList, TestGameFolder::kCorvidPackage);

        if (how == "ok") {
            h.Click(res::kSaveButton);
        } else if (how == "enter") {
            // The key has to be handled while the list has the focus, without the "Ok" button
            // being clicked.
            h.List(res::kInstalledList).setFocus();
            QTest::keyClick(&h.List(res::kInstalledList), Qt::Key_Return);
        } else if (how == "enter-box") {
            // A text box has a use of its own for Return. Here the key must end the dialog all the
            // same.
            h.Box(res::kInstalledDescription).setFocus();
            QTest::keyClick(&h.Box(res::kInstalledDescription), Qt::Key_Return);
        } else if (how == "can") {
            h.Click(res::kCancelButton);
        } else if (how == "escape") {
            QTest::keyClick(&h.List(res::kAvailableList), Qt::Key_Escape);
        } else {
            h.dialog.close();
        }
        QVERIFY(!h.dialog.isVisible());
        // A saved roster has the added car last, in the order of the list. In the other cases the
        // file must be the initial one to the byte.
        const std::string expected =
            saves ? TestGameFolder::RosterOf({TestGameFolder::Falcon(), TestGameFolder::Vesper(),
                                              TestGameFolder::Meribel(),
                                              TestGameFolder::CorvidPackage()})
                  : TestGameFolder::InitialRoster();
        QCOMPARE(h.folder.Read(TestGameFolder::RosterPath()), expected);
    }

    void hidingClearsTheListsAndShowingReloadsThem() {
        Harness h;
        QVERIFY(h.Show());
        h.ClickRow(res::kInstalledList, TestGameFolder::kFalcon);
        // Leaves an unsaved fourth row, by which the steps below tell a kept edit from a reloaded
        // list.
        h.DoubleClickRow(res::kAvailableList, TestGameFolder::kCorvidPackage);

        // Minimizing hides the window too; that must not lose the edit.
        QHideEvent minimized;
        // Qt marks events that come from the window system as spontaneous. The flag is what sets
        // minimizing apart from the hide() call further down.
        QSpontaneKeyEvent::setSpontaneous(&minimized);
        qApp->notify(&h.dialog, &minimized);  // sendEvent() would drop the flag
        // Still four rows, so the lists were neither cleared nor loaded again.
        QCOMPARE(h.Rows(res::kInstalledList).size(), 4);

        // Hiding by the program is the real end of a session: the lists and the roster behind them
        // are emptied, while the description keeps its text.
        h.dialog.hide();
        QCOMPARE(h.List(res::kAvailableList).model()->rowCount(), 0);
        QCOMPARE(h.List(res::kInstalledList).model()->rowCount(), 0);
        QVERIFY(h.dialog.Roster().Available().empty());
        QVERIFY(h.dialog.Roster().Installed().empty());
        QVERIFY(!h.Text(res::kInstalledDescription).isEmpty());

        QVERIFY(h.Show());
        QCOMPARE(h.Rows(res::kAvailableList), kAvailableRows);
        // Three rows again: the lists are read from the files, and the fourth car had not been
        // saved.
        QCOMPARE(h.Rows(res::kInstalledList), kInstalledRows);
    }

    void aFailedExportIsShownAndTheDialogStaysUsable() {
        Harness h;
        QVERIFY(h.Show());
        ModalWatcher watcher;
        QString text;
        QString reason;
        // Announced before the click, because the box opens and has to be answered while the click
        // is still being handled.
        watcher.ExpectMessageBox(&text, &reason);
        h.ClickRow(res::kInstalledList, TestGameFolder::kVesper);
        // Armed after the row has been selected, so the fault can strike nothing but the
        // uninstall.
        faults::Arm(1, EIO);
        h.Click(res::kUninstallButton);
        // Lifted before the checks, which read the folder themselves.
        faults::Disarm();

        QCOMPARE(watcher.Pending(), 0);
        QVERIFY2(text.contains(QStringLiteral("could not be removed")), qPrintable(text));
        QVERIFY2(reason.contains(QStringLiteral("Vesper 900.C2C")), qPrintable(reason));
        // The reason has to name the file and give the system's own words for the error, so a user
        // can tell what failed and why.
        QVERIFY2(reason.contains(QString::fromLocal8Bit(std::strerror(EIO))), qPrintable(reason));
        // A failed export takes nothing away: the car stays installed, no row is added to the
        // other list and no file is left behind.
        QCOMPARE(h.Rows(res::kAvailableList), kAvailableRows);
        QCOMPARE(h.Rows(res::kInstalledList), kInstalledRows);
        QVERIFY(!h.folder.Exists("Vesper 900.C2C"));
        QVERIFY(h.dialog.isVisible());

        // The same edit goes through once the file can be written.
        h.ClickRow(res::kInstalledList, TestGameFolder::kVesper);
        h.Click(res::kUninstallButton);
        QVERIFY(h.folder.Exists("Vesper 900.C2C"));
        QCOMPARE(watcher.Unexpected(), 0);
    }

    void aRosterThatCouldNotBeLoadedIsNeverSaved() {
        Harness h;
        // Removed after the Harness is built but before Show(), since loading happens on showing.
        h.folder.Remove(TestGameFolder::RosterPath());
        ModalWatcher watcher;
        QString loadText;
        QString loadReason;
        bool overTheDialog = false;
        // Told over the dialog once it is on screen, not before it somewhere else.
        watcher.Expect([&](QWidget& window) {
            auto* box = qobject_cast<QMessageBox*>(&window);
            if (box == nullptr) {
                window.close();
                return;
            }
            // Three things together make it "over the dialog": the box is its child, the dialog's
            // native window is visible, and the centre of the box lies within the dialog's frame.
            overTheDialog = box->parentWidget() == &h.dialog && h.dialog.windowHandle() &&
                            h.dialog.windowHandle()->isVisible() &&
                            h.dialog.frameGeometry().contains(box->frameGeometry().center());
            loadText = box->text();
            loadReason = box->informativeText();
            box->button(QMessageBox::Ok)->click();
        });
        QVERIFY(h.Show());
        // The box may still be due when Show() returns. QTRY_COMPARE keeps events running until it
        // has been answered or the time is up.
        QTRY_COMPARE(watcher.Pending(), 0);
        QVERIFY(overTheDialog);
        QVERIFY2(loadReason.contains(QStringLiteral("data\\opponent.txt")), qPrintable(loadReason));
        QCOMPARE(h.List(res::kInstalledList).model()->rowCount(), 0);

        QString saveText;
        QString saveReason;
        // A second answer, for the refusal. Saving now would write the empty list as if it were
        // the roster.
        watcher.ExpectMessageBox(&saveText, &saveReason);
        h.Click(res::kSaveButton);
        QCOMPARE(watcher.Pending(), 0);
        QVERIFY2(saveText.contains(QStringLiteral("not saved")), qPrintable(saveText));
        QVERIFY2(saveReason.contains(QStringLiteral("not loaded completely")),
                 qPrintable(saveReason));
        QVERIFY(h.dialog.isVisible());
        // The refusal has to leave no file at all, not even an empty one.
        QVERIFY(!h.folder.Exists(TestGameFolder::RosterPath()));
        QCOMPARE(watcher.Unexpected(), 0);
    }

    void aboutBoxOpensFromF1AndTheContextMenu() {
        Harness h;
        QVERIFY(h.Show());
        // focusWidget() is null while no window of the application is active, so the key test
        // below depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&h.dialog));
        ModalWatcher watcher;
        int aboutBoxes = 0;
        // The count goes up just for the right class with the right title. The button is clicked
        // either way, so that a wrong window does not stay open; the counts checked later show the
        // mistake.
        const auto answerAbout = [&aboutBoxes](QWidget& window) {
            auto* about = qobject_cast<CAboutDlg*>(&window);
            if (about != nullptr && about->windowTitle() == QStringLiteral("About Gearhoard")) {
                ++aboutBoxes;
            }
            QTest::mouseClick(dialogkit::Control<QPushButton>(window, res::kOkCommand),
                              Qt::LeftButton);
        };

        watcher.Expect(answerAbout);
        // Where a keyboard sends it: to the control with the focus ("Ok" as the dialog opens).
        QVERIFY(QApplication::focusWidget() != nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(aboutBoxes, 1);

        QString item;
        // The context menu comes to the watcher as a window like the dialogs. Its last entry is
        // taken, and its text is kept for the check below.
        watcher.Expect([&item](QWidget& window) {
            auto* menu = qobject_cast<QMenu*>(&window);
            QAction* action =
                menu != nullptr && !menu->actions().isEmpty() ? menu->actions().last() : nullptr;
            // Hidden before the action is triggered, as when a user picks an entry, so the box
            // does not open above a popup still on screen.
            window.hide();
            if (action != nullptr) {
                item = action->text();
                action->trigger();
            }
        });
        // Second in the queue, since the About box opens after the menu.
        watcher.Expect(answerAbout);
        const QPoint where(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, where, h.dialog.mapToGlobal(where));
        QApplication::sendEvent(&h.dialog, &event);
        QCOMPARE(item, QStringLiteral("&About Gearhoard..."));
        // One from F1 and one from the menu.
        QCOMPARE(aboutBoxes, 2);
        QCOMPARE(watcher.Unexpected(), 0);
    }

    void showPicturesGrowsTheDialogToShowBothFramesAndIsKept() {
        const auto picturesShown = [](Harness& h) {
            const dialogkit::BaseUnits units = h.dialog.Units();
            // The height is compared in pixels converted with the dialog's own units, so the check
            // does not depend on the font.
            return h.dialog.height() == dialogkit::ToPixelsY(InstallerPicturesTemplate().cy, units);
        };
        // Shared by three dialogs in turn, each in its own block. One is destroyed before the next
        // is built, so the choice can pass between them through this folder.
        const TestGameFolder folder;
        {
            Harness h(folder);
            QVERIFY(h.Show());
            QCOMPARE(h.dialog.height(), dialogkit::ToPixelsY(294, h.dialog.Units()));
            // Nothing has been edited yet. The entry is there but cannot be chosen until the move
            // further down.
            QCOMPARE(ContextMenuItem(h, QStringLiteral("&Undo")).enabled, false);
            QVERIFY(!ContextMenuItem(h, QStringLiteral("Show &pictures")).checked);

            // Choosing the entry toggles it, so the same call turns the pictures on here and off
            // again in the second dialog.
            ContextMenuItem(h, QStringLiteral("Show &pictures"), true);
            QVERIFY(picturesShown(h));
            for (CCarCan* can : {&h.dialog.InstalledCan(), &h.dialog.AvailableCan()}) {
                QVERIFY(h.dialog.rect().contains(can->geometry()));
            }
            h.ClickRow(res::kInstalledList, TestGameFolder::kFalcon);
            // Drawn again by every repaint, here the whole dialog's.
            const QPoint inFrame = h.dialog.InstalledCan().geometry().topLeft() + QPoint(10, 10);
            QCOMPARE(h.dialog.grab().toImage().pixel(inFrame), TestGameFolder::FalconColour());
            QVERIFY(ContextMenuItem(h, QStringLiteral("Show &pictures")).checked);
            // Moves Falcon GT down from row 0, an edit that can be undone; the entry must now be
            // enabled.
            h.Click(res::kDownButton);
            QCOMPARE(ContextMenuItem(h, QStringLiteral("&Undo")).enabled, true);
        }
        // Kept in the game folder, not in the user's settings.
        QCOMPARE(folder.Read("data/gearhoard.ini"), std::string("ShowPictures=1\r\n"));
        QVERIFY(!QSettings().contains(QStringLiteral("ShowPictures")));
        {
            Harness again(folder);  // the choice outlives the dialog
            QVERIFY(again.Show());
            QVERIFY(picturesShown(again));
            ContextMenuItem(again, QStringLiteral("Show &pictures"), true);
            QCOMPARE(again.dialog.height(), dialogkit::ToPixelsY(294, again.dialog.Units()));
        }
        {
            Harness last(folder);
            QVERIFY(last.Show());
            // Turning the pictures off has to be kept just as turning them on was.
            QVERIFY(!picturesShown(last));
        }

        // Where earlier versions kept it, a choice is taken over into a folder that has none.
        QSettings().setValue(QStringLiteral("ShowPictures"), true);
        // This Harness has a new folder without an ini file, so the choice can come from nowhere
        // but the settings.
        Harness old;
        QVERIFY(old.Show());
        QVERIFY(picturesShown(old));
        QCOMPARE(old.folder.Read("data/gearhoard.ini"), std::string("ShowPictures=1\r\n"));
        // The settings outlive the test, so a value left in them would enlarge the dialog in later
        // tests.
        QSettings().remove(QStringLiteral("ShowPictures"));
    }

    // Run at 96 dpi and again with QT_SCALE_FACTOR=1.5 (ctest's ".scaled"): the screen each
    // stands for, less room for a taskbar (at most 700 of 768 at 96, 60 of 1080 at 150 %).
    void picturesShownFitTheScreenAndAreTheCars() {
        Harness h;
        QVERIFY(h.Show());
        const qreal ratio = h.dialog.devicePixelRatioF();
        // An empty size marks a scale that has no screen to compare with. The test is then skipped
        // rather than passed or failed.
        const QSize screen = qFuzzyCompare(ratio, 1.0)   ? QSize(1366, 700)
                             : qFuzzyCompare(ratio, 1.5) ? QSize(1920, 1020)
                                                         : QSize();
        if (screen.isEmpty()) {
            QSKIP("no screen to compare with at this scale");
        }
        h.dialog.OnSysCommand(res::kShowPicturesCommand);
        h.ClickRow(res::kInstalledList, TestGameFolder::kFalcon);
        h.ClickRow(res::kAvailableList, TestGameFolder::kCorvidPackage);
        // Lets the pending layout and painting finish before anything is measured or grabbed.
        QApplication::processEvents();

        // The whole window in the screen's pixels, its frame included where it has one.
        const QSize window = h.dialog.frameGeometry().size() * ratio;
        QVERIFY2(
            window.width() <= screen.width() && window.height() <= screen.height(),
            qPrintable(
                QStringLiteral("%1x%2 at %3").arg(window.width()).arg(window.height()).arg(ratio)));

        // A second reader on the same folder, so the expected pictures do not come from the dialog
        // being tested.
        RosterEditor editor(h.folder.Path());
        const QImage shot = h.dialog.grab().toImage();
        const struct {
            CCarCan& can;
            const char* image;
            int description;
        } frames[] = {{h.dialog.InstalledCan(), "FALCON", res::kInstalledDescription},
                      {h.dialog.AvailableCan(), "CORVID", res::kAvailableDescription}};
        for (const auto& frame : frames) {
            // A negative index means there is no preview of that name. It must be ruled out before
            // At() is called with it.
            const std::int32_t index = editor.Previews().GetPreviewIndex(frame.image);
            QVERIFY(index >= 0);
            const QImage preview = ToQImage(editor.Previews().Images().At(index));
            // Whole: the picture's own size inside its frame, and the frame inside the dialog.
            const QRect picture(frame.can.geometry().topLeft(), preview.size());
            QVERIFY(frame.can.geometry().contains(picture));
            QVERIFY(h.dialog.rect().contains(picture));
            // Under its own list's description box, nothing between them.
            const QRect description = h.Box(frame.description).geometry();
            QVERIFY(picture.top() >= description.bottom());
            // The gap to the description has to stay under a quarter of the picture's height: for
            // a picture 200 high, under 50.
            QVERIFY(picture.top() - description.bottom() < picture.height() / 4);
            QVERIFY(picture.left() >= description.left() && picture.right() <= description.right());
            // Every pixel drawn is the preview's pixel it stands for.
            int wrong = 0;
            // Goes over the pixels of the screen, not the logical ones: a picture 100 wide has 150
            // columns at a ratio of 1.5.
            for (int y = 0; y < qRound(picture.height() * ratio); ++y) {
                for (int x = 0; x < qRound(picture.width() * ratio); ++x) {
                    const QRgb seen = shot.pixel(qRound(picture.left() * ratio) + x,
                                                 qRound(picture.top() * ratio) + y);
                    // Leads back to the source pixel by cutting off the fraction. At 1.5 the
                    // columns 0, 1, 2 and 3 stand for source columns 0, 0, 1 and 2, so enlarging
                    // has to repeat pixels and not blend them.
                    const QRgb want = preview.pixel(int(x / ratio), int(y / ratio));
                    // Adds 1 for each pixel that differs. Rebuilding both colours with qRgb()
                    // leaves their alpha out of the comparison. The total is checked once after
                    // the loops, so a failure gives one number.
                    wrong += qRgb(qRed(seen), qGreen(seen), qBlue(seen)) !=
                             qRgb(qRed(want), qGreen(want), qBlue(want));
                }
            }
            QCOMPARE(wrong, 0);
        }
    }

    void earlierRostersOpensFromTheContextMenuNamedForScreenReaders() {
        const QString entry = QString::fromUtf8("&Earlier rosters\xE2\x80\xA6");
        Harness h;
        QVERIFY(h.Show());
        QCOMPARE(ContextMenuItem(h, entry).found, true);
        // Without any earlier roster the entry is in the menu but disabled.
        QCOMPARE(ContextMenuItem(h, entry).enabled, false);

        // Written while the dialog is open. The entry has to become enabled in the next menu, so
        // the folder must be looked at again each time.
        std::filesystem::create_directories(h.folder.Path() / "data" / "history");
        std::ofstream(h.folder.Path() / "data" / "history" / "opponent-20261201-120000.txt",
                      std::ios::binary)
            << TestGameFolder::RosterOf({TestGameFolder::Vesper()});
        ModalWatcher watcher;
        QStringList menu;
        // Notes the text of every entry for the check of their order, and triggers the wanted one
        // if it can be chosen.
        watcher.Expect([&menu, &entry](QWidget& window) {
            auto* popup = qobject_cast<QMenu*>(&window);
            QAction* chosen = nullptr;
            for (QAction* action : popup != nullptr ? popup->actions() : QList<QAction*>{}) {
                menu << action->text();
                chosen = action->text() == entry ? action : chosen;
            }
            window.hide();
            if (chosen != nullptr && chosen->isEnabled()) {
                chosen->trigger();
            }
        });
        // Filled inside the window's answer and compared later: a failing QCOMPARE there would
        // leave just the lambda, not the test. The starting values do not match the expected ones,
        // so a window that did not open is noticed.
        struct Read {
            QString title, listName, listDescription, put, cancel;
            QAccessible::Role listRole = QAccessible::NoRole;
            int rows = 0;
        } read;
        watcher.Expect([&read](QWidget& window) {
            auto* list = dialogkit::Control<QListWidget>(window, res::kEarlierRostersList);
            auto* put = dialogkit::Control<QPushButton>(window, res::kOkCommand);
            auto* cancel = dialogkit::Control<QPushButton>(window, res::kCancelCommand);
            if (list == nullptr || put == nullptr || cancel == nullptr) {
                window.close();
                return;
            }
            read.title = window.windowTitle();
            QAccessibleInterface* listAccess = QAccessible::queryAccessibleInterface(list);
            read.listRole = listAccess->role();
            read.listName = listAccess->text(QAccessible::Name);
            read.listDescription = listAccess->text(QAccessible::Description);
            // The children of the accessible list are its rows, so this is the number a screen
            // reader would find.
            read.rows = listAccess->childCount();
            read.put = QAccessible::queryAccessibleInterface(put)->text(QAccessible::Name);
            read.cancel = QAccessible::queryAccessibleInterface(cancel)->text(QAccessible::Name);
            // The newest row is selected already: Enter puts it in place.
            QTest::keyClick(list, Qt::Key_Return);
        });
        const QPoint where(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, where, h.dialog.mapToGlobal(where));
        QApplication::sendEvent(&h.dialog, &event);

        // Before About, as in the window menu on Windows.
        QVERIFY2(menu.indexOf(entry) >= 0 && menu.indexOf(entry) < menu.size() - 2,
                 qPrintable(menu.join(", ")));
        QCOMPARE(read.title, QStringLiteral("Earlier rosters"));
        QCOMPARE(read.listRole, QAccessible::List);
        QCOMPARE(read.listName, QStringLiteral("Earlier rosters"));
        QVERIFY(!read.listDescription.isEmpty());
        QCOMPARE(read.rows, 1);
        QCOMPARE(read.put, QStringLiteral("Put in place"));
        QCOMPARE(read.cancel, QStringLiteral("Cancel"));
        // The chosen roster has replaced the installed list: its single car is all that is left of
        // three.
        QCOMPARE(h.Rows(res::kInstalledList), QStringList{QStringLiteral("Vesper 900")});
        QCOMPARE(watcher.Unexpected(), 0);
    }

    void namedRostersAreNamedForScreenReadersAndWorkedByKeys() {
        const QString entry = QString::fromUtf8("&Named rosters\xE2\x80\xA6");
        Harness h;
        QVERIFY(h.Show());
        ModalWatcher watcher;
        watcher.Expect([&entry](QWidget& window) {
            auto* popup = qobject_cast<QMenu*>(&window);
            QAction* chosen = nullptr;
            for (QAction* action : popup != nullptr ? popup->actions() : QList<QAction*>{}) {
                chosen = action->text() == entry ? action : chosen;
            }
            window.hide();
            if (chosen != nullptr && chosen->isEnabled()) {
                chosen->trigger();
            }
        });
        // The counts start at -1 because 0 is the expected result after deleting; a step that was
        // not reached would otherwise look like a success.
        struct Read {
            QString title, listName, listDescription;
            QStringList buttons;
            QAccessible::Role listRole = QAccessible::NoRole;
            int rowsKept = -1, rowsRenamed = -1, rowsDeleted = -1;
            QString promptTitle, promptLabel, promptName, refusal, renameText, question;
            bool promptFocused = false;
        } read;
        watcher.Expect([&read](QWidget& window) {
            auto* list = dialogkit::Control<QListWidget>(window, res::kNamedRostersList);
            if (list == nullptr) {
                window.close();
                return;
            }
            read.title = window.windowTitle();
            QAccessibleInterface* listAccess = QAccessible::queryAccessibleInterface(list);
            read.listRole = listAccess->role();
            read.listName = listAccess->text(QAccessible::Name);
            read.listDescription = listAccess->text(QAccessible::Description);
            for (const int id : {res::kKeepCurrentButton, res::kRenameButton, res::kDeleteButton,
                                 res::kOkCommand, res::kCancelCommand}) {
                auto* button = dialogkit::Control<QPushButton>(window, id);
                // A missing button adds an empty text instead of being passed over, so the others
                // keep their places in the comparison.
                read.buttons << (button != nullptr
                                     ? QAccessible::queryAccessibleInterface(button)->text(
                                           QAccessible::Name)
                                     : QString());
            }
            // Space on "Keep current as…" opens the prompt; F2 renames (cancelled) and Delete
            // deletes.
            auto* keep = dialogkit::Control<QPushButton>(window, res::kKeepCurrentButton);
            keep->setFocus(Qt::TabFocusReason);
            // Returns after the prompt has been answered and closed. The count read next therefore
            // includes the new roster.
            QTest::keyClick(keep, Qt::Key_Space);
            read.rowsKept = list->count();
            // The list's keys act on its current row. This relies on the roster just kept being
            // the one selected, as no row is clicked here.
            QTest::keyClick(list, Qt::Key_F2);
            read.rowsRenamed = list->count();
            QTest::keyClick(list, Qt::Key_Delete);
            read.rowsDeleted = list->count();
            QTest::keyClick(list, Qt::Key_Escape);
        });
        // Answers run in the order they were queued: menu, list window, name prompt, refusal,
        // rename prompt, question. A new step in the list window needs its answer at the matching
        // place.
        watcher.Expect([&read](QWidget& window) {
            auto* label = dialogkit::Control<QLabel>(window, res::kNamePromptLabel);
            auto* text = dialogkit::Control<QLineEdit>(window, res::kNamePromptText);
            if (label == nullptr || text == nullptr) {
                window.close();
                return;
            }
            read.promptTitle = window.windowTitle();
            read.promptLabel = label->text();
            read.promptName = QAccessible::queryAccessibleInterface(text)->text(QAccessible::Name);
            read.promptFocused = text->hasFocus();
            // Empty: refused in a box, the prompt staying; then a name and Enter.
            QTest::keyClick(text, Qt::Key_Return);
            QTest::keyClicks(text, "Vesper club");
            QTest::keyClick(text, Qt::Key_Return);
        });
        // Comes up during the first Return in the prompt, while that field is still empty.
        watcher.ExpectMessageBox(&read.refusal);
        watcher.Expect([&read](QWidget& window) {
            auto* text = dialogkit::Control<QLineEdit>(window, res::kNamePromptText);
            // Read before Escape, to show that the rename prompt starts out with the present name.
            read.renameText = text != nullptr ? text->text() : QString();
            QTest::keyClick(&window, Qt::Key_Escape);
        });
        watcher.Expect([&read](QWidget& window) {
            auto* box = qobject_cast<QMessageBox*>(&window);
            if (box == nullptr) {
                window.close();
                return;
            }
            // Both parts are joined so the check below finds its words in either of them.
            read.question = box->text() + "\n" + box->informativeText();
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == QStringLiteral("Delete")) {
                    button->click();
                }
            }
        });
        const QPoint where(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, where, h.dialog.mapToGlobal(where));
        QApplication::sendEvent(&h.dialog, &event);

        QCOMPARE(read.title, QStringLiteral("Named rosters"));
        QCOMPARE(read.listRole, QAccessible::List);
        QCOMPARE(read.listName, QStringLiteral("Named rosters"));
        QVERIFY(!read.listDescription.isEmpty());
        QCOMPARE(read.buttons,
                 (QStringList{QStringLiteral("Keep current as"), QStringLiteral("Rename"),
                              QStringLiteral("Delete"), QStringLiteral("Put in place"),
                              QStringLiteral("Close")}));
        QCOMPARE(read.promptTitle, QStringLiteral("Keep current as"));
        QCOMPARE(read.promptLabel, QStringLiteral("Keep the installed cars under the name:"));
        QCOMPARE(read.promptName, QStringLiteral("Name"));
        QVERIFY(read.promptFocused);
        QCOMPARE(read.refusal, QStringLiteral("Type a name first."));
        QCOMPARE(read.rowsKept, 1);
        QCOMPARE(read.renameText, QStringLiteral("Vesper club"));
        // The cancelled rename leaves the one row there; deleting then brings the count to 0.
        QCOMPARE(read.rowsRenamed, 1);
        QVERIFY2(read.question.contains(QStringLiteral("Earlier rosters")),
                 qPrintable(read.question));
        QCOMPARE(read.rowsDeleted, 0);
        QCOMPARE(watcher.Pending(), 0);
        QCOMPARE(watcher.Unexpected(), 0);
        // Keeping, renaming and deleting named rosters must not touch the cars installed now.
        QCOMPARE(h.Rows(res::kInstalledList), kInstalledRows);
    }

    void keepAsKeepsTheChosenEarlierRosterUnderTheNameGiven() {
        Harness h;
        // Written before the dialog is shown, with the stream in binary mode so the roster's line
        // ends stay as they are.
        std::filesystem::create_directories(h.folder.Path() / "data" / "history");
        std::ofstream(h.folder.Path() / "data" / "history" / "opponent-20261201-120000.txt",
                      std::ios::binary)
            << TestGameFolder::RosterOf({TestGameFolder::Vesper()});
        QVERIFY(h.Show());
        ModalWatcher watcher;
        bool clicked = false;
        watcher.Expect([&clicked](QWidget& window) {
            auto* keepAs = dialogkit::Control<QPushButton>(window, res::kKeepAsButton);
            // No row is clicked first: the button has to be usable as the window opens.
            if (keepAs != nullptr && keepAs->isEnabled()) {
                QTest::mouseClick(keepAs, Qt::LeftButton);
                clicked = true;
            }
            // Closes the window in either case, so the command below returns even if the button
            // was missing or disabled.
            window.close();
        });
        QString promptTitle;
        watcher.Expect([&promptTitle](QWidget& window) {
            promptTitle = window.windowTitle();
            if (auto* text = dialogkit::Control<QLineEdit>(window, res::kNamePromptText)) {
                // Put in by insert() because QTest's typing is limited to ASCII and the name has
                // an à.
                text->insert(QString::fromUtf8("Vesper \xC3\xA0 part"));
                QTest::keyClick(text, Qt::Key_Return);
            }
        });
        QString told;
        // Last in the queue: the confirmation comes once the prompt has been accepted.
        watcher.ExpectMessageBox(&told);
        h.dialog.OnSysCommand(res::kEarlierRostersCommand);

        QVERIFY(clicked);
        QCOMPARE(promptTitle, QStringLiteral("Keep as"));
        QCOMPARE(told, QString::fromUtf8("The roster is kept as \xE2\x80\x9CVesper \xC3\xA0 "
                                         "part\xE2\x80\x9D."));
        QCOMPARE(watcher.Pending(), 0);
        QCOMPARE(watcher.Unexpected(), 0);
        // In the roster's own format under a file named after it, the name kept inside.
        QStringList files;
        std::string kept;
        for (const auto& file :
             std::filesystem::directory_iterator(h.folder.Path() / "data" / "rosters")) {
            files << QString::fromStdString(file.path().filename().string());
            // Each round overwrites `kept`, so its content means something just because the count
            // checked below is 1.
            kept = h.folder.Read("data/rosters/" + file.path().filename().string());
        }
        QCOMPARE(files.size(), 1);
        // The à typed as the two UTF-8 bytes C3 A0 is the single byte E0 in the file: the name is
        // stored in a one-byte code page, not in UTF-8.
        QVERIFY2(kept.find("roster name: Vesper \xE0 part") != std::string::npos, kept.c_str());
        QCOMPARE(h.Rows(res::kInstalledList), kInstalledRows);
    }

  private:
    // What one menu entry looked like. With `found` false the other two say nothing, so a test
    // expecting "not checked" does not by itself prove that the entry is there.
    struct MenuItemState {
        bool found = false;
        bool enabled = false;
        bool checked = false;
    };
    // Opens the dialog's context menu and reads item `text`, choosing it when `choose`.
    static MenuItemState ContextMenuItem(Harness& h, const QString& text, bool choose = false) {
        ModalWatcher watcher;
        MenuItemState state;
        watcher.Expect([&](QWidget& window) {
            auto* menu = qobject_cast<QMenu*>(&window);
            QAction* chosen = nullptr;
            for (QAction* action : menu != nullptr ? menu->actions() : QList<QAction*>{}) {
                if (action->text() == text) {
                    // Taken before the entry is triggered, so the state returned is that from
                    // before the choice. Seeing its effect takes a second call.
                    state = {true, action->isEnabled(), action->isChecked()};
                    chosen = action;
                }
            }
            // Closes the menu whether or not an entry is chosen; otherwise it would stay open and
            // hold up the call below.
            window.hide();
            if (choose && chosen != nullptr) {
                chosen->trigger();
            }
        });
        const QPoint where(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, where, h.dialog.mapToGlobal(where));
        // `state` is returned straight afterwards, so the menu has to open and be answered within
        // this call.
        QApplication::sendEvent(&h.dialog, &event);
        return state;
    }
};

GH_REGISTER_UI_TEST(InstallerDialogTest);

}  // namespace gh::qt::uitest

#include "InstallerDialogTest.moc"
