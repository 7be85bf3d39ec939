// The small pieces between the core and Qt: dialog units, the game's code page, pictures, the
// preview view and the text of a file error.
#include <QFont>
#include <QFontMetrics>
#include <QListView>
#include <QTest>

#include "previews/ImageList.h"
#include "support/MemoryListView.h"
#include "ui/qt/CCarCan.h"
#include "ui/qt/FileErrorReport.h"
#include "ui/qt/GameText.h"
#include "ui/qt/ListBoxView.h"
#include "ui/qt/PictureImage.h"
#include "ui/qt/TestRegistry.h"
#include "ui/qt/dialogkit/DialogUnits.h"

namespace gh::qt::uitest {
namespace {

// Takes the colours in the order they are stored, blue first, which is the reverse of the qRgb
// calls that check them: FlatPicture(0xF0, 0, 0) is blue.
Picture FlatPicture(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    Picture picture;
    for (std::size_t i = 0; i < picture.bgr.size(); i += 3) {
        picture.bgr[i] = blue;
        picture.bgr[i + 1] = green;
        picture.bgr[i + 2] = red;
    }
    return picture;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot named with "_data" supplies the rows for
// the slot of the same name without it. The pairs are matched by name, so both have to be renamed
// together.
class AdaptersTest : public QObject {
    Q_OBJECT

  private slots:
    // With these base units x is units * 6 / 4 and y is units * 13 / 8. The rows mix exact
    // results, halves and fractions just above a half or a whole.
    void dialogUnitsRoundLikeTheDialogManager_data() {
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("pixelsX");
        QTest::addColumn<int>("pixelsY");
        // Base units 6 x 13 (the classic dialog font): halves round away from zero.
        QTest::newRow("zero") << 0 << 0 << 0;
        QTest::newRow("exact") << 4 << 6 << 7;                // 4*13/8 = 6.5 -> 7
        QTest::newRow("half up") << 13 << 20 << 21;           // 19.5 -> 20, 21.125 -> 21
        QTest::newRow("dialog size") << 377 << 566 << 613;    // 565.5 -> 566, 612.625 -> 613
        QTest::newRow("preview frame") << 537 << 806 << 873;  // 805.5 -> 806, 872.625 -> 873
        // Here x is -19.5 and has to become -20. Rounding by adding a half and taking the floor
        // would give -19, so this row tells the two ways apart.
        QTest::newRow("negative") << -13 << -20 << -21;
    }
    void dialogUnitsRoundLikeTheDialogManager() {
        QFETCH(int, units);
        QFETCH(int, pixelsX);
        QFETCH(int, pixelsY);
        const dialogkit::BaseUnits base{6, 13};
        QCOMPARE(dialogkit::ToPixelsX(units, base), pixelsX);
        QCOMPARE(dialogkit::ToPixelsY(units, base), pixelsY);
    }

    // The size is set in pixels, not points, so the measurements do not hang on the resolution of
    // the screen.
    void baseUnitsAverageTheLettersOnly() {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        const QFontMetrics metrics(font);
        const int letters = metrics.horizontalAdvance(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        const dialogkit::BaseUnits units = dialogkit::BaseUnitsOf(font);
        QCOMPARE(units.y, metrics.height());
        // With 52 letters, a difference of 26 is half a pixel for each, so x may be the average
        // rounded either way. A letter width of 338 is an average of 6.5, and both 6 and 7 pass.
        QVERIFY(qAbs(units.x * 52 - letters) <= 26);
        // A larger font scales the whole layout.
        font.setPixelSize(22);
        QVERIFY(dialogkit::BaseUnitsOf(font).x > units.x);
    }

    void gameTextDecodesWindows1252_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("Falcon GT") << QStringLiteral("Falcon GT");
        QTest::newRow("latin-1 half")
            << QByteArray("J\xF6rg M\xFCller") << QStringLiteral(u"J\u00F6rg M\u00FCller");
        QTest::newRow("euro, quotes, dash")
            << QByteArray("\x80 \x93x\x94 \x96") << QStringLiteral(u"\u20AC \u201Cx\u201D \u2013");
        // Windows-1252 gives these five bytes no character. They have to come out as the code
        // points of the same number, not as a replacement character, so that no two of them become
        // alike.
        QTest::newRow("undefined bytes keep their numbers")
            << QByteArray("\x81\x8D\x8F\x90\x9D")
            << QStringLiteral(u"\u0081\u008D\u008F\u0090\u009D");
        // 0x9F is the end of the range that needs a table and becomes U+0178, while 0xFF keeps its
        // number as in Latin-1.
        QTest::newRow("last of 0x80-0x9F")
            << QByteArray("\x9F\xFF") << QStringLiteral(u"\u0178\u00FF");
        // The length of 3 is needed, as QByteArray would otherwise stop at the NUL and hold just
        // "a".
        QTest::newRow("NUL stays") << QByteArray("a\0b", 3)
                                   << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    }
    void gameTextDecodesWindows1252() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // Hands over the size with the pointer, so a NUL inside the bytes does not end the text
        // early.
        QCOMPARE(FromGameText(std::string_view(bytes.constData(), bytes.size())), text);
    }

    // Each "\r\n" becomes a single "\n", the last one included, and the bytes are decoded on the
    // way.
    void summaryLineEndsBecomeLineBreaks() {
        QCOMPARE(SummaryText("Driver: J\xF6rg\r\nCar: X\r\n"),
                 QStringLiteral(u"Driver: J\u00F6rg\nCar: X\n"));
    }

    void picturesKeepEveryPixel() {
        // Three different values, so that swapped colour channels would show.
        Picture picture = FlatPicture(0x10, 0x20, 0x30);
        // The last pixel, at 191, 127, differs from all others. An image turned upside down,
        // mirrored or cut short would not have it there.
        const std::size_t last = Picture::Offset(Picture::kWidth - 1, Picture::kHeight - 1);
        picture.bgr[last] = 0xF0;      // blue
        picture.bgr[last + 1] = 0x50;  // green
        picture.bgr[last + 2] = 0xA0;  // red
        const QImage image = ToQImage(picture);
        QCOMPARE(image.size(), QSize(192, 128));
        QCOMPARE(image.pixel(0, 0), qRgb(0x30, 0x20, 0x10));
        QCOMPARE(image.pixel(191, 127), qRgb(0xA0, 0x50, 0xF0));
    }

    // Index 0 is red and index 1 is blue, so the colour of one pixel tells which picture is drawn.
    void carCanKeepsItsLastPictureUntilAnotherIsShown() {
        ImageList images;
        images.Add(FlatPicture(0x00, 0x00, 0xF0));
        images.Add(FlatPicture(0xF0, 0x00, 0x00));
        CCarCan can;
        // Slightly larger than the picture of 192 x 128, so the pixel at 20, 20 lies well inside
        // it and not on a border.
        can.resize(200, 140);
        QVERIFY(can.ShownPicture().isNull());

        can.ShowImage(&images, 1);
        QCOMPARE(can.ImageIndex(), 1);
        QCOMPARE(can.grab().toImage().pixel(20, 20), qRgb(0x00, 0x00, 0xF0));

        // Both calls have to change nothing: -1 is below the list and 7 is past its two pictures,
        // so index 1 stays.
        can.ShowImage(&images, -1);
        can.ShowImage(&images, 7);  // not in the list
        QCOMPARE(can.ImageIndex(), 1);
        // A repaint draws the kept picture again.
        QCOMPARE(can.grab().toImage().pixel(20, 20), qRgb(0x00, 0x00, 0xF0));

        can.ShowImage(&images, 0);
        QCOMPARE(can.grab().toImage().pixel(20, 20), qRgb(0xF0, 0x00, 0x00));
    }

    void fileErrorTextNamesActionFileAndReason() {
        // The name is given in windows-1252, so the text is right only if it is decoded before it
        // is shown. The reason is not compared word for word, as its wording comes from the
        // system.
        const FileError error = FileError::FromSystem(EACCES, "M\xFCller GT.C2C", "create");
        const QString text = FileErrorText(error);
        QVERIFY2(text.startsWith(QStringLiteral(u"Cannot create M\u00FCller GT.C2C: ")),
                 qPrintable(text));
        QVERIFY(text.endsWith(u'.'));
    }

    // The list view against the stand-in: the same edits leave the same rows and selection,
    // run by run (a few runs) or with the model reset once (many).
    void listViewEditsLeaveWhatTheStandInDoes_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("edit");
        // The scattered rows start at 1 and go in steps of 3, so 20 rows give 7 separate runs and
        // 300 give 100, enough to take in both ways of editing.
        const int rows[] = {20, 300};
        // The place in this list is the number the switch in the test goes by: 0 deletes, 1
        // inserts, 2 rewrites.
        const char* edits[] = {"out", "in", "rewritten"};
        for (const int count : rows) {
            for (int edit = 0; edit < 3; ++edit) {
                QTest::addRow("%d rows, scattered rows %s", count, edits[edit]) << count << edit;
            }
        }
    }
    void listViewEditsLeaveWhatTheStandInDoes() {
        QFETCH(int, rows);
        QFETCH(int, edit);
        // The upper end is left out: every(5, 0, 20) gives 0, 5, 10 and 15.
        const auto every = [](int step, int from, int below) {
            std::vector<int> picked;
            for (int row = from; row < below; row += step) {
                picked.push_back(row);
            }
            return picked;
        };
        // Each seventh name, from the first on, gets a byte outside ASCII, so the comparison also
        // covers decoding: "Car \xE90", then "Car 1".
        const auto cars = [](std::size_t count, const std::string& prefix) {
            std::vector<std::string> names;
            for (std::size_t i = 0; i < count; ++i) {
                names.push_back(prefix + (i % 7 == 0 ? "\xE9" : "") + std::to_string(i));
            }
            return names;
        };
        QListView list;
        list.setSelectionMode(QAbstractItemView::ExtendedSelection);
        ListBoxView view(list, [] {});
        testing::MemoryListView standIn;
        // Both views get the same calls through the same interface, so a difference afterwards can
        // only come from how they carry them out. The casts give the braced list one element type.
        for (IListView* target :
             {static_cast<IListView*>(&view), static_cast<IListView*>(&standIn)}) {
            target->AppendRows(cars(static_cast<std::size_t>(rows), "Car "));
            target->SelectRows(every(5, 0, rows), rows / 2);
            // Of 20 rows these are 1, 4, 7, 10, 13, 16 and 19, and of the selected 0, 5, 10 and 15
            // just row 10 is among them. The edits thus touch selected and unselected rows alike.
            const std::vector<int> scattered = every(3, 1, rows);
            switch (edit) {
                case 0:
                    target->DeleteRowsAt(scattered);
                    break;
                case 1:
                    target->InsertRowsAt(scattered, cars(scattered.size(), "New "));
                    break;
                default:
                    // Four names fewer than there are rows, starting at row 2, so the new names do
                    // not reach the edges of the list.
                    target->ReplaceRows(2, cars(static_cast<std::size_t>(rows) - 4, "Moved "));
                    break;
            }
        }
        QStringList expected;
        for (const std::string& row : standIn.Rows()) {
            expected << FromGameText(row);
        }
        QStringList shown;
        for (int row = 0; row < list.model()->rowCount(); ++row) {
            shown << list.model()->index(row, 0).data().toString();
        }
        QCOMPARE(shown, expected);
        QCOMPARE(view.SelectedRows(), standIn.SelectedRows());
        if (standIn.FocusedRow() >= 0) {
            QCOMPARE(view.FocusedRow(), standIn.FocusedRow());
        }
    }
};

GH_REGISTER_UI_TEST(AdaptersTest);

}  // namespace gh::qt::uitest

#include "AdaptersTest.moc"
