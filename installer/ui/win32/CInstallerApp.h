#pragma once

namespace gh::win32 {

// The program: runs the installer's dialog on the working directory, then ends.
class CInstallerApp {
  public:
    // Returns false: the program ends once the dialog has closed.
    bool InitInstance();
};

}  // namespace gh::win32
