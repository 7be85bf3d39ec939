#include <QByteArray>

#include <cstdio>
#include <cstring>
#include <string>

#include "form/AppInfo.h"
#include "form/GameSearch.h"
#include "form/LauncherForm.h"
#include "qt/BM2launcher.h"
#include "qt/formkit/TApplication.h"

int main(int argc, char** argv) {
    // For brakmoor2-setup, which sets up the game folders found here: they are found by the
    // launcher's own rules of Wine prefixes, without a window.
    if (argc == 2 && std::strcmp(argv[1], "--find-games") == 0) {
        const std::string found = launcher::FoundGamesText(
            launcher::FindGames(launcher::WineSurroundings::FromEnvironment()));
        std::fwrite(found.data(), 1, found.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    // Prefer X11 where the desktop offers it (Wayland desktops do through XWayland): only
    // there may a program place its window in the middle of the desktop.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }

    formkit::TApplication application(argc, argv);
    const std::string_view title = launcher::LauncherForm().caption;
    application.SetTitle(QString::fromLatin1(title.data(), qsizetype(title.size())));
    application.setDesktopFileName(QString::fromUtf8(launcher::appinfo::kDesktopFile));
    application.CreateForm(Launcher);
    return application.Run();
}
