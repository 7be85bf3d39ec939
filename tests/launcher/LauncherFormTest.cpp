#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "launcher/StandInFolder.h"
#include "qt/BM2launcher.h"

namespace {

const QColor kWhite(255, 255, 255);
// Differs from the black colour key by a single step of red, so text in this colour looks black
// yet must not become transparent.
const QColor kHighlight(1, 0, 0);

// Searches the form's children by object name and gives null when no label has that name.
formkit::TLabel* LabelOf(TLauncher& form, const char* name) {
    return form.findChild<formkit::TLabel*>(QString::fromLatin1(name));
}

// The game folder as the launcher expects it: the two sounds, spelt as a Linux copy of the
// game may spell them, and stand-ins for the programs it starts (the car installer as our
// Linux build is named).
void PrepareGameFolder(StandInFolder& folder) {
    // Tests of missing files skip this call and work in an empty folder.
    folder.AddWav(QStringLiteral("DATA/SOUND/SWINGOUT.WAV"));
    folder.AddWav(QStringLiteral("DATA/SOUND/DONE.WAV"));
    folder.AddStandIn(QStringLiteral("Gorvath.exe"));
    folder.AddStandIn(QStringLiteral("Gearhoard"));
    folder.AddStandIn(QStringLiteral("Trackhoard.exe"));
}

// Returns false if the window is not exposed before Qt's timeout, so callers wrap it in QVERIFY
// and stop there.
bool ShowAndWait(TLauncher& form) {
    form.show();
    return QTest::qWaitForWindowExposed(&form);
}

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data runs before its
// namesake and supplies rows, and the namesake then runs once per row, on a new form and folder
// each time.
class LauncherFormTest : public QObject {
    Q_OBJECT

  private slots:
    void formIsABorderlessCentredPictureWindow();
    void labelsStandAsDesignedAndEndAtTheSameEdge_data();
    void labelsStandAsDesignedAndEndAtTheSameEdge();
    void pointerOverALabelHighlightsItWithASound_data();
    void pointerOverALabelHighlightsItWithASound();
    void clickStartsItsProgramAndKeepsTheLauncherOpen_data();
    void clickStartsItsProgramAndKeepsTheLauncherOpen();
    void clickOnXEndsTheLauncherAtOnce();
    void missingProgramsAndSoundsLeaveTheLauncherAsItWas();
    void blackIsSeeThroughAndEverythingElseSolid();
};

void LauncherFormTest::formIsABorderlessCentredPictureWindow() {
    StandInFolder folder;
    // The checks before ShowAndWait hold for a form that has only been constructed; size and
    // position are checked once it is on screen.
    TLauncher form;
    QCOMPARE(form.objectName(), QStringLiteral("Launcher"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Brakmoor 2 Launcher"));
    QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(form.Color(), QColor(Qt::black));
    QVERIFY(form.TransparentColor());
    QCOMPARE(form.TransparentColorValue(), QColor(Qt::black));
    QCOMPARE(form.font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(form.font().pixelSize(), 11);

    QCOMPARE(form.Image1->objectName(), QStringLiteral("Image1"));
    QCOMPARE(form.Image1->geometry(), QRect(5, 5, 360, 440));
    const QImage& picture = form.Image1->Picture();
    QCOMPARE(picture.size(), QSize(360, 440));
    // Without an alpha channel, any transparency has to come from the colour key.
    QVERIFY(!picture.hasAlphaChannel());

    QVERIFY(ShowAndWait(form));
    // The picture plus its margin of 5 on each side: 5 + 360 + 5 by 5 + 440 + 5.
    QCOMPARE(form.size(), QSize(370, 450));
    // The whole screen counts, including any part a panel covers.
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    // QRect::center works in whole pixels, so a difference of one is rounding.
    QVERIFY(qAbs(form.geometry().center().x() - desktop.center().x()) <= 1);
    QVERIFY(qAbs(form.geometry().center().y() - desktop.center().y()) <= 1);
}

void LauncherFormTest::labelsStandAsDesignedAndEndAtTheSameEdge_data() {
    // Names and types here must match the QFETCH lines of the test, and each row must give its
    // values in this order.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("top");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");

    QTest::newRow("Label1") << QByteArray("Label1") << "X" << 16 << "MS Sans Serif" << 19 << false;
    QTest::newRow("Label2") << QByteArray("Label2") << "Glidewrapper" << 280 << "Tahoma" << 13
                            << true;
    QTest::newRow("Label3") << QByteArray("Label3") << "Direct 3D" << 311 << "Tahoma" << 13 << true;
    QTest::newRow("Label4") << QByteArray("Label4") << "Install Cars" << 358 << "Tahoma" << 13
                            << false;
    QTest::newRow("Label5") << QByteArray("Label5") << "Install Tracks" << 389 << "Tahoma" << 13
                            << false;
}

void LauncherFormTest::labelsStandAsDesignedAndEndAtTheSameEdge() {
    QFETCH(QByteArray, name);
    QFETCH(QString, caption);
    QFETCH(int, top);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);

    StandInFolder folder;
    TLauncher form;
    formkit::TLabel* label = LabelOf(form, name.constData());
    QVERIFY(label != nullptr);
    QCOMPARE(label->Caption(), caption);
    // QFont::family returns the family asked for, so this holds even where the font is not
    // installed.
    QCOMPARE(label->font().family(), family);
    QCOMPARE(label->font().pixelSize(), pixelSize);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->FontColor(), kWhite);
    QVERIFY(label->Transparent());
    QVERIFY(label->Alignment() == formkit::TAlignment::RightJustify);

    // Whatever font stands in for the Windows one, the label fits its text and ends at 350.
    const QFontMetrics metrics(label->font());
    QCOMPARE(label->y(), top);
    // The right edge is the fixed one: a caption 60 pixels wide puts x at 290, and a wider one
    // moves x further left.
    QCOMPARE(label->x() + label->width(), 350);
    QCOMPARE(label->size(), QSize(metrics.horizontalAdvance(caption), metrics.height()));
}

void LauncherFormTest::pointerOverALabelHighlightsItWithASound_data() {
    QTest::addColumn<QByteArray>("name");
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5"}) {
        QTest::newRow(name) << QByteArray(name);
    }
}

void LauncherFormTest::pointerOverALabelHighlightsItWithASound() {
    QFETCH(QByteArray, name);

    StandInFolder folder;
    PrepareGameFolder(folder);
    TLauncher form;
    QVERIFY(ShowAndWait(form));
    formkit::TLabel* label = LabelOf(form, name.constData());
    // Attached before the pointer first moves, so that the count starts at zero and misses
    // nothing.
    QSignalSpy sounds(&form.Sounds(), &formkit::TSoundPlayer::Started);

    // Starts from a spot between Label1 and Label2, over no label, so that the next move really
    // enters one.
    QTest::mouseMove(&form, QPoint(100, 200));
    QTest::mouseMove(label, label->rect().center());
    // Retries while events are handled, as the colour need not change within the mouseMove call.
    QTRY_COMPARE(label->FontColor(), kHighlight);
    QCOMPARE(sounds.count(), 1);
    QCOMPARE(sounds.at(0).at(0).toString(),
             folder.FilePath(QStringLiteral("DATA/SOUND/SWINGOUT.WAV")));

    // Moving on over the label neither plays again nor changes anything.
    QTest::mouseMove(label, label->rect().center() + QPoint(1, 1));
    QCOMPARE(sounds.count(), 1);

    // The highlight must not spread to the other four labels.
    for (formkit::TLabel* other : form.findChildren<formkit::TLabel*>()) {
        if (other != label) {
            QCOMPARE(other->FontColor(), kWhite);
        }
    }

    QTest::mouseMove(&form, QPoint(100, 200));
    QTRY_COMPARE(label->FontColor(), kWhite);
    // Still one: leaving a label makes no sound.
    QCOMPARE(sounds.count(), 1);
}

void LauncherFormTest::clickStartsItsProgramAndKeepsTheLauncherOpen_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("arguments");

    // Label2 and Label3 start the same program and differ only in the argument, so the arguments
    // have to be compared too.
    QTest::newRow("Glidewrapper") << QByteArray("Label2") << "Gorvath.exe"
                                  << "";
    QTest::newRow("Direct 3D") << QByteArray("Label3") << "Gorvath.exe"
                               << "-d3d";
    QTest::newRow("Install Cars") << QByteArray("Label4") << "Gearhoard"
                                  << "";
    QTest::newRow("Install Tracks") << QByteArray("Label5") << "Trackhoard.exe"
                                    << "";
}

void LauncherFormTest::clickStartsItsProgramAndKeepsTheLauncherOpen() {
    QFETCH(QByteArray, name);
    QFETCH(QString, program);
    QFETCH(QString, arguments);

    StandInFolder folder;
    PrepareGameFolder(folder);
    TLauncher form;
    QVERIFY(ShowAndWait(form));
    formkit::TLabel* label = LabelOf(form, name.constData());
    QSignalSpy sounds(&form.Sounds(), &formkit::TSoundPlayer::Started);
    bool ended = false;
    connect(qApp, &QCoreApplication::aboutToQuit, this, [&ended] { ended = true; });

    QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    QTRY_COMPARE(folder.Calls(), QStringList{folder.Call(program, arguments)});
    // The click may bring the hover sound with it, so the number is left open and only the last
    // sound has to be the click's.
    QVERIFY(sounds.count() >= 1);
    QCOMPARE(sounds.last().at(0).toString(),
             folder.FilePath(QStringLiteral("DATA/SOUND/DONE.WAV")));
    QVERIFY(form.isVisible());
    QVERIFY(!ended);
}

void LauncherFormTest::clickOnXEndsTheLauncherAtOnce() {
    StandInFolder folder;
    PrepareGameFolder(folder);
    TLauncher form;
    QVERIFY(ShowAndWait(form));
    QSignalSpy sounds(&form.Sounds(), &formkit::TSoundPlayer::Started);

    // The click runs inside a message loop of its own, standing in for the application's: the
    // loop must end with the click, not when the sound would have ended.
    QEventLoop loop;
    // Queued with a delay of zero, so the click comes only when loop.exec below is running and
    // there is a loop to end.
    QTimer::singleShot(0, &form, [&form] {
        QTest::mouseClick(form.Label1, Qt::LeftButton, {}, form.Label1->rect().center());
    });
    // Keeps a launcher that fails to quit from hanging the test: after ten seconds the loop
    // returns 99 and the comparison with 0 fails.
    QTimer::singleShot(10000, &loop, [&loop] { loop.exit(99); });
    QCOMPARE(loop.exec(), 0);

    QVERIFY(sounds.count() >= 1);
    QCOMPARE(sounds.last().at(0).toString(),
             folder.FilePath(QStringLiteral("DATA/SOUND/DONE.WAV")));
    // The X label starts no program.
    QCOMPARE(folder.Calls(), QStringList());
}

void LauncherFormTest::missingProgramsAndSoundsLeaveTheLauncherAsItWas() {
    StandInFolder folder;
    // PrepareGameFolder is not called, so neither sounds nor programs exist here.
    TLauncher form;
    QVERIFY(ShowAndWait(form));
    QSignalSpy sounds(&form.Sounds(), &formkit::TSoundPlayer::Started);

    // Label1 is left out because clicking it ends the application.
    for (formkit::TLabel* label : {form.Label2, form.Label3, form.Label4, form.Label5}) {
        QTest::mouseMove(label, label->rect().center());
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    }
    // Takes the pointer off the last label, which would otherwise rightly stay highlighted.
    QTest::mouseMove(&form, QPoint(100, 200));
    // Nothing is expected to happen, so there is no condition to wait for; the pause gives a late
    // sound or program time to show up.
    QTest::qWait(200);

    QVERIFY(form.isVisible());
    QCOMPARE(sounds.count(), 0);
    QCOMPARE(folder.Calls(), QStringList());
    for (formkit::TLabel* label : form.findChildren<formkit::TLabel*>()) {
        QCOMPARE(label->FontColor(), kWhite);
    }
}

void LauncherFormTest::blackIsSeeThroughAndEverythingElseSolid() {
    StandInFolder folder;
    TLauncher form;
    QVERIFY(ShowAndWait(form));
    // RGB32 gives every pixel full alpha, so black can be told from the three colour bytes alone.
    const QImage picture = form.Image1->Picture().convertToFormat(QImage::Format_RGB32);
    const QList<formkit::TLabel*> labels = form.findChildren<formkit::TLabel*>();

    // Checks every pixel of the form against the colour key, through both the mask (windows
    // without a compositor) and the alpha the form paints (with one). Label pixels are checked
    // by colour: the text is never black, the background around it shows the picture.
    auto check = [&](const char* when) {
        const QImage painted = form.RenderKeyed();
        const QRegion mask = form.mask();
        // The two totals guard against a scan that agrees with itself on a form that is blank or
        // wholly solid.
        int solid = 0;
        int seeThrough = 0;
        for (int y = 0; y < form.height(); ++y) {
            for (int x = 0; x < form.width(); ++x) {
                const QPoint at(x, y);
                // Form pixel (5, 5) is picture pixel (0, 0). Outside the picture the expected
                // colour stays black, which covers the margin.
                const QPoint inPicture = at - form.Image1->pos();
                QRgb expected = qRgb(0, 0, 0);
                if (picture.rect().contains(inPicture)) {
                    expected = picture.pixel(inPicture);
                }
                bool onText = false;
                for (const formkit::TLabel* label : labels) {
                    // Within a label's rectangle, a pixel that differs from the picture counts as
                    // text. Alpha is forced to full on both sides, so only colour decides.
                    if (label->geometry().contains(at) &&
                        (painted.pixel(at) | 0xff000000u) != (expected | 0xff000000u)) {
                        onText = true;
                    }
                }
                const bool black = (expected & 0xffffffu) == 0 && !onText;
                if (black) {
                    ++seeThrough;
                } else {
                    ++solid;
                }
                // A black pixel must be outside the mask with alpha 0, any other inside it with
                // alpha above 0. For a black pixel inside the mask, contains and black are both
                // true, so the first half reports it.
                if (mask.contains(at) == black || (qAlpha(painted.pixel(at)) == 0) != black) {
                    // QFAIL returns from the lambda, so the scan stops at the first wrong pixel
                    // instead of reporting thousands.
                    QFAIL(qPrintable(QStringLiteral("%1: pixel %2,%3 should be %4")
                                         .arg(QLatin1String(when))
                                         .arg(x)
                                         .arg(y)
                                         .arg(black ? "see-through" : "solid")));
                }
            }
        }
        // The margin alone is 5 pixels wide all round; the picture is mostly solid.
        QVERIFY(seeThrough >= 2 * 5 * (370 + 440));
        // More than 79200 of the picture's 158400 pixels.
        QVERIFY(solid > 360 * 440 / 2);
    };

    check("at first");

    // A highlighted label is drawn in 0x000001, next to black but not the key: it stays solid.
    const QImage before = form.RenderKeyed();
    QTest::mouseMove(form.Label4, form.Label4->rect().center());
    QTRY_COMPARE(form.Label4->FontColor(), kHighlight);
    const QImage after = form.RenderKeyed();
    int darkText = 0;
    const QRect text = form.Label4->geometry();
    for (int y = text.top(); y <= text.bottom(); ++y) {
        for (int x = text.left(); x <= text.right(); ++x) {
            // Counts pixels that changed, are fully opaque and are nearly without red. The limit
            // of 40 also lets in smoothed glyph edges, which are blended with the picture.
            if (after.pixel(x, y) != before.pixel(x, y) && qAlpha(after.pixel(x, y)) == 255 &&
                qRed(after.pixel(x, y)) < 40) {
                ++darkText;
            }
        }
    }
    // Proves that the highlighted text was really painted, so the check below has such pixels to
    // judge.
    QVERIFY(darkText > 20);
    check("with a label highlighted");
}

// Supplies main with the application object. The moc include after it is needed because the
// Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(LauncherFormTest)
#include "LauncherFormTest.moc"
