// launcher-clicks LABEL...: shows the real launcher form in the working directory, clicks the
// labels named (Label2, ...) as a player does, and ends; the Wine tests then look at what the
// programs it started recorded. Exit status 2 when a label has no such name.

#include <QApplication>
#include <QTest>

#include "qt/BM2launcher.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    TLauncher launcher;
    launcher.show();
    for (int i = 1; i < argc; ++i) {
        auto* label = launcher.findChild<formkit::TLabel*>(QString::fromLocal8Bit(argv[i]));
        if (label == nullptr) {
            return 2;
        }
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    }
    return 0;
}
