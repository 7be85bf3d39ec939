#pragma once

#include <QApplication>

namespace gh::qt {

// The installer program: it runs the installer dialog on the game folder, which is the working
// directory, and ends when the dialog closes.
class CInstallerApp : public QApplication {
    Q_OBJECT

  public:
    CInstallerApp(int& argc, char** argv);

    // Runs the dialog modally. Returns false: once the dialog has closed there is nothing left
    // to run, and the program ends.
    bool InitInstance();
};

}  // namespace gh::qt
