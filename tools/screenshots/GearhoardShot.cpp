// Opens the installer dialog on a game folder, selects a row on each side and writes a picture of
// the window: gearhoard-shot DIR OUT.png. The two preview frames, which lie outside the visible
// dialog, go beside it as OUT-available.png and OUT-installed.png, and the About box as
// OUT-about.png.
#include <cstdio>
#include <filesystem>

#include <QListWidget>
#include <QString>
#include <QTest>

#include "CAboutDlg.h"
#include "CCarCan.h"
#include "CInstallerApp.h"
#include "CInstallerDlg.h"
#include "ResourceIds.h"
#include "dialogkit/DialogBuilder.h"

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
    gh::qt::CAboutDlg about(&dialog);
    about.show();
    QTest::qWait(100);
    return saved && Save(about.grab().toImage(), stem + QStringLiteral("-about.png")) ? 0 : 1;
}
