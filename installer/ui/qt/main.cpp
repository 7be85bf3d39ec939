/*
 * Runs the Qt application; the exit code is 0 whenever InitInstance returns.
 */
#include "ui/qt/CInstallerApp.h"

int main(int argc, char** argv) {
    gh::qt::CInstallerApp app(argc, argv);
    app.InitInstance();
    return 0;
}
