// The dialogs as laid out from their templates: ids, texts, places in dialog units, tab order.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "ui/DialogTemplates.h"
#include "ui/ResourceIds.h"
#include "ui/qt/CAboutDlg.h"
#include "ui/qt/CCarCan.h"
#include "ui/qt/CInstallerDlg.h"
#include "ui/qt/TestGameFolder.h"
#include "ui/qt/TestRegistry.h"
#include "ui/qt/dialogkit/DialogBuilder.h"

namespace gh::qt::uitest {
namespace {

// Takes the four numbers as a template gives them, in dialog units and not pixels, so a result has
// to pass through dialogkit::ToPixels before it can be compared with a widget's geometry.
QRect Units(int x, int y, int cx, int cy) {
    return QRect(x, y, cx, cy);
}

// Static controls have no id; they are found by their text.
template <class T>
T* ByText(const QWidget& dialog, const QString& text, int nth = 0) {
    // Only direct children are searched, in the order Qt keeps them, so nth depends on the order
    // in which the dialog holds its controls.
    for (T* widget : dialog.findChildren<T*>(Qt::FindDirectChildrenOnly)) {
        QString shown;
        // A QGroupBox has a title and no text(). The choice is made at compile time, so text() is
        // never instantiated for a group box.
        if constexpr (std::is_same_v<T, QGroupBox>) {
            shown = widget->title();
        } else {
            shown = widget->text();
        }
        // The count drops only on a match, because && skips the decrement otherwise. With nth 1
        // and two "Description" labels, the first match compares 1 with 0 and leaves nth at 0, and
        // the second is returned.
        if (shown == text && nth-- == 0) {
            return widget;
        }
    }
    // Reached when fewer than nth + 1 widgets carry the text; callers test the pointer before
    // using it.
    return nullptr;
}

}  // namespace

// Checks the built dialogs against numbers written out here. Expected places are converted with
// base units taken from the dialog's own font, so the comparisons don't depend on which font the
// machine supplies. Where a game folder is needed, it is declared before the dialog, so the dialog
// is destroyed first and the folder outlives it.
class InstallerLayoutTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test pairs this with the slot of the same name without "_data" and runs that slot once
    // for each row. The column names and types must match the QFETCH lines there. Text is compared
    // only for push buttons, so the other rows leave it empty.
    void controlsStandWhereTheTemplatePutsThem_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("units");
        QTest::newRow("Ok") << 1027 << "Ok" << Units(180, 234, 19, 18);
        QTest::newRow("available list") << 1000 << "" << Units(13, 22, 154, 193);
        QTest::newRow("installed list") << 1001 << "" << Units(209, 23, 126, 193);
        QTest::newRow(">") << 1002 << ">" << Units(179, 46, 18, 18);
        QTest::newRow("<") << 1003 << "<" << Units(180, 86, 19, 18);
        QTest::newRow("Down") << 1005 << "Down" << Units(339, 78, 24, 20);
        QTest::newRow("available preview") << 1018 << "" << Units(54, 537, 127, 79);
        QTest::newRow("available description") << 1008 << "" << Units(13, 229, 154, 57);
        QTest::newRow("installed description") << 1009 << "" << Units(209, 229, 154, 57);
        QTest::newRow("Up") << 1006 << "Up" << Units(339, 47, 24, 20);
        QTest::newRow("installed preview") << 1017 << "" << Units(227, 536, 128, 79);
        QTest::newRow("Can") << 1026 << "Can" << Units(180, 260, 19, 18);
    }
    void controlsStandWhereTheTemplatePutsThem() {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(QRect, units);
        TestGameFolder folder;
        CInstallerDlg dialog(folder.Path());
        // Every expected place below is scaled by these units, so they are first checked against
        // the dialog's font.
        QCOMPARE(dialog.Units(), dialogkit::BaseUnitsOf(dialog.font()));

        QWidget* control = dialogkit::FindControl(dialog, id);
        QVERIFY(control != nullptr);
        QCOMPARE(dialogkit::ControlId(*control), id);
        const QRect place = dialogkit::ToPixels(units, dialog.Units());
        // The 192 by 128 size is in pixels and isn't scaled; only the top left corner of a preview
        // row is compared, and its width and height go unused.
        if (qobject_cast<CCarCan*>(control) != nullptr) {
            // A picture frame stands at its place, as large as its picture.
            QCOMPARE(control->geometry(), QRect(place.topLeft(), QSize(192, 128)));
        } else {
            QCOMPARE(control->geometry(), place);
        }
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            QCOMPARE(button->text(), text);
        }
    }

    void staticControlsAndTheDialogItself() {
        TestGameFolder folder;
        CInstallerDlg dialog(folder.Path());
        const dialogkit::BaseUnits units = dialog.Units();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Gearhoard"));
        QCOMPARE(dialog.size(), dialogkit::ToPixels(QSize(377, 294), units));
        QVERIFY(!dialog.windowIcon().isNull());

        const auto* available = ByText<QGroupBox>(dialog, QStringLiteral("Available Cars"));
        const auto* installed = ByText<QGroupBox>(dialog, QStringLiteral("Installed Cars"));
        const auto* leftLabel = ByText<QLabel>(dialog, QStringLiteral("Description"), 0);
        const auto* rightLabel = ByText<QLabel>(dialog, QStringLiteral("Description"), 1);
        // QVERIFY leaves the test on failure, so the four pointers are not null when they are
        // dereferenced below.
        QVERIFY(available && installed && leftLabel && rightLabel);
        QCOMPARE(available->geometry(), dialogkit::ToPixels(Units(7, 7, 168, 283), units));
        QCOMPARE(installed->geometry(), dialogkit::ToPixels(Units(203, 7, 168, 283), units));
        QCOMPARE(leftLabel->geometry(), dialogkit::ToPixels(Units(13, 218, 110, 10), units));
        QCOMPARE(rightLabel->geometry(), dialogkit::ToPixels(Units(209, 218, 104, 10), units));

        // Both preview frames lie below the dialog's bottom edge.
        for (int id : {1017, 1018}) {
            auto* can = dialogkit::Control<CCarCan>(dialog, id);
            QVERIFY(can != nullptr);
            // The previews start at 536 and 537 units down while the dialog is 294 units high.
            QVERIFY(can->y() >= dialog.height());
        }
        // Clicks inside a group box reach the list it frames.
        QWidget* list = dialogkit::FindControl(dialog, 1000);
        // The group box covers the list's whole area, so childAt would return the box if it were
        // stacked above the list. A list view normally answers with its viewport, a child of the
        // list, hence the ancestor test.
        QWidget* hit = dialog.childAt(list->geometry().center());
        QVERIFY(hit == list || list->isAncestorOf(hit));
    }

    void controlsBehaveAsTheirStylesSay() {
        TestGameFolder folder;
        CInstallerDlg dialog(folder.Path());
        for (int id : {1000, 1001}) {
            auto* list = dialogkit::Control<QListView>(dialog, id);
            QVERIFY(list != nullptr);
            // Shift and Ctrl select several rows; a plain click still selects one.
            QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
            QVERIFY(list->uniformItemSizes());
        }
        for (int id : {1008, 1009}) {
            auto* box = dialogkit::Control<QPlainTextEdit>(dialog, id);
            QVERIFY(box != nullptr);
            QVERIFY(box->isReadOnly());
            QCOMPARE(box->lineWrapMode(), QPlainTextEdit::NoWrap);
            QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        }
        QVERIFY(dialogkit::Control<QPushButton>(dialog, 1027)->isDefault());
        QVERIFY(!dialogkit::Control<QPushButton>(dialog, 1026)->isDefault());
    }

    void tabOrderFollowsTheLayoutAndStartsOnOk() {
        TestGameFolder folder;
        CInstallerDlg dialog(folder.Path());
        dialog.show();
        // Qt reports no focus widget until a window of the application is active, so the wait has
        // to come before the focus check.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget(), dialogkit::FindControl(dialog, 1027));

        QList<int> order;
        // Each pass notes the focused control and then tabs on from it, so the tenth Tab leaves
        // the last control and must wrap round to "Ok".
        for (int i = 0; i < 10; ++i) {
            order << dialogkit::ControlId(*QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Down each column, left to right: the available list and its description, the buttons
        // between the lists, the installed list, "Up", "Down" and its description.
        QCOMPARE(order, (QList<int>{1027, 1026, 1001, 1006, 1005, 1009, 1000, 1008, 1002, 1003}));
        QCOMPARE(dialogkit::ControlId(*QApplication::focusWidget()), 1027);
    }

    // A filter box stands over the top of its list, which grows shorter, with or without the
    // pictures, and goes with its filter; it is named for screen readers and comes before its
    // list when tabbing.
    void aFilterBoxStandsAboveItsListWhileItsFilterIsOn() {
        TestGameFolder folder;
        CInstallerDlg dialog(folder.Path());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Turns a template's place into pixels with the units of this dialog.
        const auto pixels = [&](const dialogkit::ControlTemplate& place) {
            return dialogkit::ToPixels(QRect(place.x, place.y, place.cx, place.cy), dialog.Units());
        };
        for (const int listId : {res::kAvailableList, res::kInstalledList}) {
            QWidget* list = dialogkit::FindControl(dialog, listId);
            // Taken before the filter opens, so the last geometry check can show that the list
            // gets its full height back.
            const QRect alone = list->geometry();
            QLineEdit& box = dialog.FilterBox(listId);
            QVERIFY(box.isHidden());
            list->setFocus();
            // Ctrl+L goes to the focused list, and the box that opens must be the one belonging to
            // that list.
            QTest::keyClick(list, Qt::Key_L, Qt::ControlModifier);
            QVERIFY(!box.isHidden());
            QCOMPARE(QApplication::focusWidget(), &box);
            QCOMPARE(box.geometry(), pixels(FilterBoxPlace(listId)));
            QCOMPARE(list->geometry(), pixels(FilteredListPlace(listId)));
            QCOMPARE(box.accessibleName(),
                     QString::fromUtf8(FilterBoxPlace(listId).accessibleName));
            QVERIFY(!box.accessibleDescription().isEmpty());
            QTest::keyClick(&box, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), list);
            // The list must keep its shortened place when the picture setting changes. The command
            // is sent again afterwards so that the next list starts from the same setting.
            dialog.OnSysCommand(res::kShowPicturesCommand);
            QCOMPARE(list->geometry(), pixels(FilteredListPlace(listId)));
            dialog.OnSysCommand(res::kShowPicturesCommand);
            QTest::keyClick(list, Qt::Key_Escape);
            QVERIFY(box.isHidden());
            QCOMPARE(list->geometry(), alone);
            // Escape must close the filter alone and leave the dialog open.
            QVERIFY(dialog.isVisible());
        }
    }

    void aboutBoxFollowsItsTemplate() {
        CAboutDlg about;
        const dialogkit::BaseUnits units = dialogkit::BaseUnitsOf(about.font());
        QCOMPARE(about.windowTitle(), QStringLiteral("About Gearhoard"));
        QCOMPARE(about.size(), dialogkit::ToPixels(QSize(217, 55), units));

        const auto* version = ByText<QLabel>(about, QStringLiteral("Gearhoard Version 1.1"));
        QVERIFY(version != nullptr);
        QCOMPARE(version->geometry(), dialogkit::ToPixels(Units(40, 10, 119, 8), units));
        auto* ok = dialogkit::Control<QPushButton>(about, 1);
        QVERIFY(ok != nullptr);
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(ok->isDefault());
        QCOMPARE(ok->geometry(), dialogkit::ToPixels(Units(178, 7, 32, 14), units));

        // The notice line and the icon, at their places.
        bool notice = false;
        // Both flags stay false if no label stands at the expected corner, so a missing label
        // fails the test just as an empty one does.
        bool icon = false;
        for (const QLabel* label : about.findChildren<QLabel*>()) {
            // Only the corner is compared; the 1 by 1 size merely completes the rectangle and is
            // dropped by topLeft().
            if (label->geometry().topLeft() ==
                dialogkit::ToPixels(Units(40, 25, 1, 1), units).topLeft()) {
                notice = !label->text().isEmpty();
            }
            if (label->geometry().topLeft() ==
                dialogkit::ToPixels(Units(11, 17, 1, 1), units).topLeft()) {
                icon = !label->pixmap().isNull();
            }
        }
        QVERIFY(notice);
        QVERIFY(icon);
    }
};

GH_REGISTER_UI_TEST(InstallerLayoutTest);

}  // namespace gh::qt::uitest

#include "InstallerLayoutTest.moc"
