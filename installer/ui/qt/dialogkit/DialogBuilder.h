#pragma once

#include <functional>

#include <QDialog>
#include <QFont>
#include <QWidget>

#include "ui/dialogkit/DialogTemplate.h"
#include "ui/qt/dialogkit/DialogUnits.h"

namespace gh::dialogkit {

// Makes a widget for a control the default way does not suit (e.g. a frame that also draws), or
// returns nullptr to leave it to the builder. The builder still gives the widget its place, id,
// text and the style of its kind, so the widget should derive from the class that kind gets:
// QPushButton, QListView (a QListWidget by default), QPlainTextEdit (QLineEdit for an edit that is
// not multi-line), QGroupBox, QLabel or QFrame.
using ControlFactory = std::function<QWidget*(const ControlTemplate& control, QWidget* parent)>;

// The template's font; where the face is not installed the system's substitute stands in, and
// the layout follows whatever font that is.
QFont DialogFont(const DialogTemplate& dialogTemplate);

// Gives `dialog` the template's caption, window style, font and fixed client size, and creates
// its controls as children, in tab order, each named by its id (objectName "1000" and property
// "controlId") and, for screen readers, by the template's accessible name and description (a
// named black frame is presented as a picture). The keyboard focus starts on the first control
// with a tab stop. Returns the base units the layout was computed with.
BaseUnits BuildDialog(const DialogTemplate& dialogTemplate, QDialog& dialog,
                      const ControlFactory& factory = {});

// Moves the controls `dialog` was built with to the places `layout` gives them and gives the
// dialog its client size: `layout` is the template the dialog was built from, or one of the same
// controls in the same order laid out otherwise.
void ApplyLayout(const DialogTemplate& layout, QDialog& dialog, BaseUnits units);

// The control with that id, or nullptr.
QWidget* FindControl(const QWidget& dialog, int id);

template <class T>
T* Control(const QWidget& dialog, int id) {
    return qobject_cast<T*>(FindControl(dialog, id));
}

// The id a control was built with (kNoId for those without one, or for other widgets).
int ControlId(const QWidget& control);

}  // namespace gh::dialogkit
