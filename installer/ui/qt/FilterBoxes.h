#pragma once

#include <functional>
#include <string_view>

#include <QDialog>
#include <QLineEdit>

#include "ui/qt/dialogkit/DialogUnits.h"

namespace gh::qt {

// The filter box of each list (res::kAvailableFilterBox, res::kInstalledFilterBox), made hidden
// with the dialog and shown above its list, which grows shorter, while the list's filter is on.
class FilterBoxes {
  public:
    // `textEdited(listId, utf8)` is told each change the user makes to a box's text.
    FilterBoxes(QDialog& dialog, std::function<void(int, std::string_view)> textEdited);

    // See IDialogHost::ShowFilterBox.
    void Show(int listId, bool shown, dialogkit::BaseUnits units);
    // Puts each list where its filter box leaves room for it, after a layout of the dialog.
    void LayOut(dialogkit::BaseUnits units);
    // The box of list `listId`; the list of a box, 0 for other widgets.
    QLineEdit& BoxOf(int listId) const;
    int ListOf(const QWidget* widget) const;

  private:
    QDialog& dialog_;
    QLineEdit* available_;
    QLineEdit* installed_;
};

}  // namespace gh::qt
