// Runs the dialog's Qt Test classes: `ui_tests CLASS [Qt Test options]` runs one, `ui_tests` all.
#include <QApplication>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include "ui/qt/TestRegistry.h"

namespace gh::qt::uitest {

std::vector<TestClass>& TestClasses() {
    static std::vector<TestClass> classes;
    return classes;
}

}  // namespace gh::qt::uitest

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The choices the dialog keeps go to a folder of the run's own, never the user's settings.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());

    QStringList arguments = QApplication::arguments();
    QString only;
    if (arguments.size() > 1 && !arguments[1].startsWith(u'-')) {
        only = arguments.takeAt(1);
    }
    int failures = 0;
    bool found = false;
    for (const auto& testClass : gh::qt::uitest::TestClasses()) {
        if (!only.isEmpty() && only != QString::fromStdString(testClass.name)) {
            continue;
        }
        found = true;
        auto test = testClass.create();
        failures += QTest::qExec(test.get(), arguments);
    }
    if (!found) {
        qWarning("no test class named %s", qPrintable(only));
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
