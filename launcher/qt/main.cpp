#include <QByteArray>

#include "BM2launcher.h"
#include "form/LauncherForm.h"
#include "formkit/TApplication.h"

int main(int argc, char** argv) {
    // Prefer X11 where the desktop offers it (Wayland desktops do through XWayland): only
    // there may a program place its window in the middle of the desktop.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }

    formkit::TApplication application(argc, argv);
    const std::string_view title = launcher::LauncherForm().caption;
    application.SetTitle(QString::fromLatin1(title.data(), qsizetype(title.size())));
    application.setDesktopFileName(QStringLiteral("brakmoor2"));
    application.CreateForm(Launcher);
    return application.Run();
}
