#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <optional>

#include "fileio/GameFolder.h"
#include "form/ProgramLookup.h"
#include "launcher/StandInFolder.h"
#include "qt/formkit/GameFile.h"
#include "qt/formkit/Shell.h"
#include "qt/formkit/SoundPlayer.h"
#include "qt/formkit/TLabel.h"

namespace {

// Replaces PATH for one test, so whether wine is "installed" does not depend on the machine.
class PathOverride {
  public:
    // The initializer reads the old PATH before the body overwrites it.
    explicit PathOverride(const QString& path) : m_saved(qgetenv("PATH")) {
        qputenv("PATH", path.toLocal8Bit());
    }
    // As a local object this also restores PATH when a failed QVERIFY returns from the test early.
    ~PathOverride() { qputenv("PATH", m_saved); }
    // A copy would restore PATH a second time, at the end of its own lifetime.
    PathOverride(const PathOverride&) = delete;
    PathOverride& operator=(const PathOverride&) = delete;

  private:
    QByteArray m_saved;
};

// A program of the working directory found and started, as the launcher does for a label.
bool ShellOpen(const QString& file, const QString& parameters = {}) {
    const gh::GameFolder folder(std::filesystem::current_path());
    const std::optional<launcher::ProgramStart> start =
        launcher::FindProgram(folder, file.toStdString(), parameters.toStdString());
    // The optional is tested first because it is empty when no program was found, and
    // dereferencing it then is undefined. False therefore means either not found or not started.
    return start && formkit::StartProgram(*start) == launcher::StartOutcome::Started;
}

// Naming the family and a size in pixels keeps text measurements independent of the desktop's
// default font and its dots per inch.
QFont PinnedFont(int pixelSize) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// its namesake, which then runs once per row. QFETCH finds columns by name and type, so both must
// match the addColumn calls.
class FormKitTest : public QObject {
    Q_OBJECT

  private slots:
    void findsGameFilesIgnoringCase_data();
    void findsGameFilesIgnoringCase();
    void shellOpenStartsProgramsOfTheWorkingDirectory_data();
    void shellOpenStartsProgramsOfTheWorkingDirectory();
    void shellOpenReportsWhatItCannotStart_data();
    void shellOpenReportsWhatItCannotStart();
    void soundPlayerFindsFilesIgnoringCaseAndSkipsMissingOnes();
    void labelSizesItselfKeepingItsAlignedEdge_data();
    void labelSizesItselfKeepingItsAlignedEdge();
    void labelClicksOnlyWhenReleasedOnIt();
};

void FormKitTest::findsGameFilesIgnoringCase_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("windowsPath");
    QTest::addColumn<QString>("expected");  // relative to the folder; empty: not found

    const QString sound = QStringLiteral(".\\data\\SOUND\\Swingout.wav");
    QTest::newRow("same spelling")
        << QStringList{"data/SOUND/Swingout.wav"} << sound << "data/SOUND/Swingout.wav";
    QTest::newRow("other spelling at every level")
        << QStringList{"DATA/sound/SWINGOUT.WAV"} << sound << "DATA/sound/SWINGOUT.WAV";
    // These three names differ only in letter case, so the row needs a file system that keeps them
    // apart.
    QTest::newRow("exact spelling wins over a variant")
        << QStringList{"GORVATH.EXE", "Gorvath.exe", "gorvath.exe"} << QStringLiteral("Gorvath.exe")
        << "Gorvath.exe";
    QTest::newRow("forward slashes and no dot")
        << QStringList{"Data/Sound/Done.wav"} << QStringLiteral("data/sound/done.WAV")
        << "Data/Sound/Done.wav";
    QTest::newRow("missing file") << QStringList{"data/SOUND/Done.wav"} << sound << QString();
    QTest::newRow("missing folder") << QStringList{"data/Done.wav"} << sound << QString();
    QTest::newRow("file where a folder is named")
        << QStringList{"data"} << QStringLiteral("data\\SOUND") << QString();
    // Worked out, this path would name the Gorvath.exe that does exist here, so the empty result
    // comes from the ".." and not from a missing file.
    QTest::newRow("a path leaving the folder is refused")
        << QStringList{"Gorvath.exe", "data/Done.wav"} << QStringLiteral("data\\..\\Gorvath.exe")
        << QString();
    QTest::newRow("a folder is no game file")
        << QStringList{"data/SOUND/Done.wav"} << QStringLiteral("data\\SOUND") << QString();
}

void FormKitTest::findsGameFilesIgnoringCase() {
    QFETCH(QStringList, files);
    QFETCH(QString, windowsPath);
    QFETCH(QString, expected);

    StandInFolder folder;
    QVERIFY(folder.IsValid());
    for (const QString& file : files) {
        folder.AddFile(file, "x");
    }
    const QString found = formkit::FindGameFile(windowsPath);
    if (expected.isEmpty()) {
        QCOMPARE(found, QString());
    } else {
        // The canonical path is empty for a file that does not exist, so this proves the file is
        // there and has the expected spelling, whether the result was relative or absolute.
        QCOMPARE(QFileInfo(found).canonicalFilePath(), folder.FilePath(expected));
    }
}

void FormKitTest::shellOpenStartsProgramsOfTheWorkingDirectory_data() {
    QTest::addColumn<QString>("onDisk");
    QTest::addColumn<bool>("windowsProgram");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QString>("recordedName");
    QTest::addColumn<QString>("recordedArguments");  // "%1": the program's absolute path

    QTest::newRow("script with parameter") << "Gorvath.exe" << false << "Gorvath.exe"
                                           << "-d3d"
                                           << "Gorvath.exe"
                                           << "-d3d";
    QTest::newRow("name in another case") << "gorvath.EXE" << false << "Gorvath.exe"
                                          << ""
                                          << "gorvath.EXE"
                                          << "";
    QTest::newRow("Linux build without .exe") << "Gearhoard" << false << "Gearhoard.exe"
                                              << ""
                                              << "Gearhoard"
                                              << "";
    QTest::newRow("Windows program through wine") << "Trackhoard.exe" << true << "Trackhoard.exe"
                                                  << ""
                                                  << "wine"
                                                  << "%1";
    QTest::newRow("Windows program with parameter through wine")
        << "Gorvath.exe" << true << "Gorvath.exe"
        << "-d3d"
        << "wine"
        << "%1 -d3d";
}

void FormKitTest::shellOpenStartsProgramsOfTheWorkingDirectory() {
    QFETCH(QString, onDisk);
    QFETCH(bool, windowsProgram);
    QFETCH(QString, file);
    QFETCH(QString, parameters);
    QFETCH(QString, recordedName);
    QFETCH(QString, recordedArguments);

    StandInFolder folder;
    QVERIFY(folder.IsValid());
    if (windowsProgram) {
        // The length is given because the bytes contain zeros: without it the array would end
        // after the third byte. The leading MZ marks a Windows executable.
        folder.AddFile(onDisk, QByteArray("MZ\x90\0\3\0\0\0", 8));
    } else {
        folder.AddStandIn(onDisk);
    }
    // wine, when asked for, is a stand-in too; it records the Windows program it was given.
    folder.AddStandIn(QStringLiteral("bin/wine"));
    PathOverride path(folder.FilePath(QStringLiteral("bin")));

    QVERIFY(ShellOpen(file, parameters));
    // Only rows with a placeholder are filled in: "%1 -d3d" becomes the absolute path of
    // Gorvath.exe, a space and -d3d.
    const QString arguments = recordedArguments.contains(QLatin1String("%1"))
                                  ? recordedArguments.arg(folder.FilePath(onDisk))
                                  : recordedArguments;
    // The started program runs on its own, so its record may appear late; the comparison is
    // retried until it holds or times out.
    QTRY_COMPARE(folder.Calls(), QStringList{folder.Call(recordedName, arguments)});
}

void FormKitTest::shellOpenReportsWhatItCannotStart_data() {
    QTest::addColumn<QString>("onDisk");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("file");

    QTest::newRow("no such program")
        << "Gorvath.exe" << QByteArray("#!/bin/sh\n") << "Trackhoard.exe";
    QTest::newRow("Windows program without wine")
        << "Trackhoard.exe" << QByteArray("MZ") << "Trackhoard.exe";
    // The slash makes Gearhoard.exe a folder holding readme, so the name exists but is nothing to
    // run.
    QTest::newRow("a folder of that name")
        << "Gearhoard.exe/readme" << QByteArray("x") << "Gearhoard.exe";
}

void FormKitTest::shellOpenReportsWhatItCannotStart() {
    QFETCH(QString, onDisk);
    QFETCH(QByteArray, content);
    QFETCH(QString, file);

    StandInFolder folder;
    QVERIFY(folder.IsValid());
    folder.AddFile(onDisk, content);
    // Nothing creates this folder, so the search for wine comes up empty even where wine is
    // installed.
    PathOverride path(folder.FilePath(QStringLiteral("no-wine-here")));
    QVERIFY(!ShellOpen(file));
}

void FormKitTest::soundPlayerFindsFilesIgnoringCaseAndSkipsMissingOnes() {
    StandInFolder folder;
    QVERIFY(folder.IsValid());
    folder.AddWav(QStringLiteral("DATA/Sound/SWINGOUT.WAV"));

    formkit::TSoundPlayer player;
    // The spy must be connected before the first PlayAsync, since it records only signals sent
    // after that.
    QSignalSpy started(&player, &formkit::TSoundPlayer::Started);

    QVERIFY(!player.PlayAsync(QStringLiteral(".\\data\\SOUND\\Done.wav")));
    QCOMPARE(started.count(), 0);

    // The second round shows that a sound already played is announced again.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(player.PlayAsync(QStringLiteral(".\\data\\SOUND\\Swingout.wav")));
    }
    // Nothing waits here, so Started has to be emitted before PlayAsync returns.
    QCOMPARE(started.count(), 2);
    QCOMPARE(started.at(1).at(0).toString(),
             folder.FilePath(QStringLiteral("DATA/Sound/SWINGOUT.WAV")));
}

void FormKitTest::labelSizesItselfKeepingItsAlignedEdge_data() {
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("expectedLeft");  // of the longer caption; -1: right edge kept

    QTest::newRow("right") << int(formkit::TAlignment::RightJustify) << -1;
    // The 20 is the left position given to SetBounds below.
    QTest::newRow("left") << int(formkit::TAlignment::LeftJustify) << 20;
}

void FormKitTest::labelSizesItselfKeepingItsAlignedEdge() {
    QFETCH(int, alignment);
    QFETCH(int, expectedLeft);

    QWidget form;
    formkit::TLabel label(&form);
    label.SetAlignment(formkit::TAlignment(alignment));
    label.setFont(PinnedFont(13));
    label.SetBounds(20, 30, 80, 16);
    label.SetCaption(QStringLiteral("Tracks"));
    // Taken after the first caption has sized the label. QRect::right() is left + width - 1, so
    // the bounds set above end at 20 + 80 - 1 = 99.
    const int right = label.geometry().right();

    for (const int pixelSize : {13, 19}) {
        label.setFont(PinnedFont(pixelSize));
        // A long caption followed by a short one makes the label both grow and shrink at each font
        // size.
        for (const QString& caption : {QStringLiteral("Install Tracks"), QStringLiteral("X")}) {
            label.SetCaption(caption);
            // Measuring with the label's own font keeps the expected size right even if Qt
            // substitutes another family.
            const QFontMetrics metrics(label.font());
            QCOMPARE(label.size(), QSize(metrics.horizontalAdvance(caption), metrics.height()));
            QCOMPARE(label.y(), 30);
            if (expectedLeft < 0) {
                QCOMPARE(label.geometry().right(), right);
            } else {
                QCOMPARE(label.x(), expectedLeft);
            }
        }
    }
}

void FormKitTest::labelClicksOnlyWhenReleasedOnIt() {
    QWidget form;
    form.resize(200, 100);
    formkit::TLabel label(&form);
    label.setFont(PinnedFont(13));
    label.SetBounds(10, 10, 60, 16);
    label.SetCaption(QStringLiteral("Install Cars"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QSignalSpy clicks(&label, &formkit::TLabel::Click);
    // Taken after SetCaption, which resizes the label; the point is in the label's own
    // coordinates.
    const QPoint inside = label.rect().center();
    QTest::mouseClick(&label, Qt::LeftButton, {}, inside);
    QCOMPARE(clicks.count(), 1);

    // The count is cumulative: staying at 1 means that this button added no click.
    QTest::mouseClick(&label, Qt::RightButton, {}, inside);
    QCOMPARE(clicks.count(), 1);

    // Pressed on the label, released beside it: no click, as with a button.
    QTest::mousePress(&label, Qt::LeftButton, {}, inside);
    // The release still goes to the label, as Qt delivers it to the widget that was pressed, but
    // its position lies 30 pixels past the label's width.
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(label.width() + 30, inside.y()));
    QCOMPARE(clicks.count(), 1);
}

// Supplies a main() with the QApplication that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(FormKitTest)
#include "FormKitTest.moc"
