// Opens the installer dialog on a game folder, selects a row on each side and writes a picture of
// the window: gearhoard-shot DIR OUT.png. The two preview frames, which lie outside the dialog as
// it opens, go beside it as OUT-available.png and OUT-installed.png, the dialog with its pictures
// shown (and several cars selected) as OUT-pictures.png, and the About box as OUT-about.png.
#include <cstdio>
#include <filesystem>

#include <QListWidget>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include "ui/ResourceIds.h"
#include "ui/qt/CAboutDlg.h"
#include "ui/qt/CCarCan.h"
#include "ui/qt/CInstallerApp.h"
#include "ui/qt/CInstallerDlg.h"
#include "ui/qt/dialogkit/DialogBuilder.h"

namespace {

void SelectRow(QListWidget* list, int preferred) {
    if (list != nullptr && list->count() > 0) {
        list->setCurrentRow(std::min(preferred, list->count() - 1));
    }
}

bool Save(const QImage& image, const QString& path) {
    if (image.save(path)) {
        return true;
    }
    std::fprintf(stderr, "gearhoard-shot: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    gh::qt::CInstallerApp app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: gearhoard-shot DIR OUT.png\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    // The dialog takes over a choice it finds in the user's settings: none is found here.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());

    gh::qt::CInstallerDlg dialog{std::filesystem::path(argv[1])};
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        std::fprintf(stderr, "gearhoard-shot: the dialog was not shown\n");
    }
    SelectRow(gh::dialogkit::Control<QListWidget>(dialog, gh::res::kAvailableList), 2);
    SelectRow(gh::dialogkit::Control<QListWidget>(dialog, gh::res::kInstalledList), 1);
    QTest::qWait(200);

    QString stem = out;
    if (stem.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        stem.chop(4);
    }
    const bool saved =
        Save(dialog.grab().toImage(), out) &&
        Save(dialog.AvailableCan().grab().toImage(), stem + QStringLiteral("-available.png")) &&
        Save(dialog.InstalledCan().grab().toImage(), stem + QStringLiteral("-installed.png"));
    auto* available = gh::dialogkit::Control<QListWidget>(dialog, gh::res::kAvailableList);
    for (int row = 1; available != nullptr && row < std::min(4, available->count()); ++row) {
        available->item(row)->setSelected(true);
    }
    dialog.OnSysCommand(gh::res::kShowPicturesCommand);
    QTest::qWait(200);
    const bool pictures = Save(dialog.grab().toImage(), stem + QStringLiteral("-pictures.png"));
    dialog.OnSysCommand(gh::res::kShowPicturesCommand);

    gh::qt::CAboutDlg about(&dialog);
    about.show();
    QTest::qWait(100);
    return saved && pictures && Save(about.grab().toImage(), stem + QStringLiteral("-about.png"))
               ? 0
               : 1;
}
