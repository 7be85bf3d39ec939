/*
 * Makes two line edits, hidden at first, that sit above the dialog's two lists, and reports what
 * the user types in them together with the id of the list. Show() turns a box on or off, then
 * LayOut() sizes both lists by which boxes are hidden, and the focus moves to the box or back to
 * its list. Positions come from templates in dialog units and become pixels with the units the
 * caller passes.
 */
#include "ui/qt/FilterBoxes.h"

#include "ui/DialogTemplates.h"
#include "ui/ResourceIds.h"
#include "ui/qt/dialogkit/DialogBuilder.h"

namespace gh::qt {
namespace {

QLineEdit* MakeBox(QDialog& dialog, int listId,
                   const std::function<void(int, std::string_view)>& textEdited) {
    const dialogkit::ControlTemplate place = FilterBoxPlace(listId);
    auto* box = new QLineEdit(&dialog);
    box->setObjectName(QString::number(place.id));
    box->setAccessibleName(QString::fromUtf8(place.accessibleName));
    box->setAccessibleDescription(QString::fromUtf8(place.accessibleDescription));
    box->hide();
    QObject::connect(
        box, &QLineEdit::textEdited, &dialog, [textEdited, listId](const QString& text) {
            // Holds the bytes the view points to; they last only for the call.
            const QByteArray utf8 = text.toUtf8();
            textEdited(listId,
                       std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
        });
    // Tab reaches the box just before its list.
    const std::vector<int>& order = InstallerTabOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == listId) {
            // The row of stops is a ring: the one before the first list in the order is the last
            // control.
            const int before = order[i == 0 ? order.size() - 1 : i - 1];
            QWidget::setTabOrder(dialogkit::FindControl(dialog, before), box);
            QWidget::setTabOrder(box, dialogkit::FindControl(dialog, listId));
        }
    }
    return box;
}

QRect PixelsOf(const dialogkit::ControlTemplate& place, dialogkit::BaseUnits units) {
    return dialogkit::ToPixels(QRect(place.x, place.y, place.cx, place.cy), units);
}

}  // namespace

FilterBoxes::FilterBoxes(QDialog& dialog, std::function<void(int, std::string_view)> textEdited)
    : dialog_(dialog),
      available_(MakeBox(dialog, res::kAvailableList, textEdited)),
      installed_(MakeBox(dialog, res::kInstalledList, textEdited)) {}

QLineEdit& FilterBoxes::BoxOf(int listId) const {
    return listId == res::kInstalledList ? *installed_ : *available_;
}

int FilterBoxes::ListOf(const QWidget* widget) const {
    if (widget == available_) {
        return res::kAvailableList;
    }
    return widget == installed_ ? res::kInstalledList : 0;
}

void FilterBoxes::Show(int listId, bool shown, dialogkit::BaseUnits units) {
    QLineEdit& box = BoxOf(listId);
    if (shown) {
        box.setGeometry(PixelsOf(FilterBoxPlace(listId), units));
        box.show();
    } else {
        box.hide();
        // Clearing from code does not emit textEdited, so the callback does not hear of it.
        box.clear();
    }
    // Must follow show() or hide(), as the layout reads that state.
    LayOut(units);
    if (shown) {
        box.setFocus(Qt::ShortcutFocusReason);
        box.selectAll();
    } else if (QWidget* list = dialogkit::FindControl(dialog_, listId)) {
        list->setFocus(Qt::OtherFocusReason);
    }
}

void FilterBoxes::LayOut(dialogkit::BaseUnits units) {
    for (const int listId : {res::kAvailableList, res::kInstalledList}) {
        QWidget* list = dialogkit::FindControl(dialog_, listId);
        if (list == nullptr) {
            continue;
        }
        // isHidden() tells the box's own state, even while the dialog itself is not on screen yet.
        if (!BoxOf(listId).isHidden()) {
            list->setGeometry(PixelsOf(FilteredListPlace(listId), units));
        } else {
            // The list takes over the box's room and keeps its bottom edge: with the box at y 20
            // and the list at y 34, 100 high, it starts at 20 and is 34 + 100 - 20 = 114 high.
            const dialogkit::ControlTemplate place = FilteredListPlace(listId);
            const dialogkit::ControlTemplate box = FilterBoxPlace(listId);
            list->setGeometry(PixelsOf(
                {place.id, place.kind, "", place.x, box.y, place.cx, place.y + place.cy - box.y, 0},
                units));
        }
    }
}

}  // namespace gh::qt
