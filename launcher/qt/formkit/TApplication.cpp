#include "qt/formkit/TApplication.h"

#include <QCoreApplication>

namespace formkit {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

TApplication::~TApplication() {
    // Forms are widgets: they must go before the application object does.
    m_forms.clear();
}

void TApplication::SetTitle(const QString& title) {
    setApplicationDisplayName(title);
}

int TApplication::Run() {
    if (m_forms.empty()) {
        return 0;
    }
    m_forms.front()->show();
    return exec();
}

void Terminate() {
    QCoreApplication::exit(0);
}

}  // namespace formkit
