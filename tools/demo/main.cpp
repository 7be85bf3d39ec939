// make-demo-folder DIR: writes a small game folder of invented data, or restores one it wrote.
#include <QGuiApplication>
#include <exception>
#include <iostream>

#include "demo/DemoFolder.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: make-demo-folder DIR\n"
                     "Writes a small demo game folder into DIR (new or empty), or restores a\n"
                     "folder it wrote before to its fresh state.\n";
        return 2;
    }
    // Drawing the previews needs fonts, not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        gh::demo::MakeDemoFolder(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "make-demo-folder: " << error.what() << '\n';
        return 1;
    }
    std::cout << "Demo game folder ready in " << argv[1] << '\n';
    return 0;
}
