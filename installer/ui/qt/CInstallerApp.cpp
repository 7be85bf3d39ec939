/*
 * Sets the application's identity and look, then runs the installer dialog on the working
 * directory until it closes.
 */
#include "ui/qt/CInstallerApp.h"

#include <filesystem>

#include "ui/AppInfo.h"
#include "ui/qt/AppIcon.h"
#include "ui/qt/CInstallerDlg.h"

namespace gh::qt {

CInstallerApp::CInstallerApp(int& argc, char** argv) : QApplication(argc, argv) {
    // Set before the dialog exists: its default-made QSettings finds the store by organization and
    // application name.
    setApplicationName(QString::fromUtf8(appinfo::kName));
    setApplicationVersion(QString::fromUtf8(appinfo::kVersion));
    setOrganizationName(QString::fromUtf8(appinfo::kOrganization));
    setDesktopFileName(QString::fromUtf8(appinfo::kDesktopFile));
    setWindowIcon(MainIcon());
    // The same raised, bevelled controls on every desktop.
    setStyle(QStringLiteral("Fusion"));
}

bool CInstallerApp::InitInstance() {
    CInstallerDlg dialog(std::filesystem::current_path());
    dialog.exec();
    return false;
}

}  // namespace gh::qt
