#pragma once

#include <QDialog>

namespace gh::qt {

// The About box (template 100): the program's name and version and our notice.
class CAboutDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace gh::qt
