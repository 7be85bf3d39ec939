// Shows the launcher as the program does and saves a screenshot of the desktop around it, so
// the shape of the window is seen as a window manager shows it, not only as the form paints
// itself. Meant for a virtual display:
//
//   xvfb-run -a -s "-screen 0 1024x768x24 -wr" brakmoor2-shot launcher.png [LABEL]
//
// "-wr" gives a white desktop, against which the see-through parts stand out. LABEL (1 to 5)
// highlights that label first, as the pointer entering it does.

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTextStream>

#include "qt/BM2launcher.h"
#include "qt/formkit/TApplication.h"

int main(int argc, char** argv) {
    formkit::TApplication application(argc, argv);
    QTextStream err(stderr);
    if (argc < 2) {
        err << "usage: brakmoor2-shot FILE [LABEL]\n";
        return 2;
    }
    application.SetTitle(QStringLiteral("Brakmoor 2 Launcher"));
    application.CreateForm(Launcher);
    Launcher->show();
    if (!QTest::qWaitForWindowExposed(Launcher)) {
        err << "the launcher window was not shown\n";
        return 1;
    }

    if (argc > 2) {
        const QString name = QStringLiteral("Label%1").arg(QString::fromLocal8Bit(argv[2]));
        auto* label = Launcher->findChild<formkit::TLabel*>(name);
        if (label == nullptr) {
            err << "no label " << name << "\n";
            return 2;
        }
        emit label->MouseEnter();
    }
    QTest::qWait(300);

    const QRect around = Launcher->frameGeometry().adjusted(-20, -20, 20, 20);
    const QPixmap shot =
        Launcher->screen()->grabWindow(0, around.x(), around.y(), around.width(), around.height());
    if (!shot.save(QString::fromLocal8Bit(argv[1]))) {
        err << "cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
