/*
 * Turns a dialog template into Qt widgets on a QDialog. BuildDialog sets the font, measures the
 * base units from it, and then makes each control through the caller's factory or CreateDefault
 * before Configure and SetAccessibility apply its style, text and screen-reader names. Each widget
 * carries its id and its place in the template as dynamic properties, and its id as object name
 * too; FindControl, ControlId and ApplyLayout depend on these marks. ApplyLayout also needs the
 * base units that BuildDialog returned.
 */
#include "ui/qt/dialogkit/DialogBuilder.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVariant>
#include <cstddef>

namespace gh::dialogkit {
namespace {

constexpr const char* kIdProperty = "controlId";
// Its place in the template, which controls without an id are known by.
constexpr const char* kIndexProperty = "controlIndex";
// Set by SetAccessibility and read by PictureAccessible, which sees only the object and not its
// template.
constexpr const char* kPictureProperty = "showsPicture";
// The size the dialog manager gives an icon control, whatever size the template asks for.
constexpr int kIconSide = 32;

bool Has(unsigned style, unsigned flag) {
    return (style & flag) != 0;
}

// Static texts take "&" as the mark of a mnemonic unless told not to; "&&" stands for "&".
QString StaticText(const ControlTemplate& control) {
    const QString text = QString::fromUtf8(control.text);
    if (Has(control.style, kNoPrefix)) {
        return text;
    }
    QString shown;
    // Drops a mark and keeps the character after it: "&Name" gives "Name" and "R&&D" gives "R&D".
    // A lone "&" at the very end has nothing to mark and stays.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

// The parent owns the new widget. The classes made here are the ones Configure casts to, so a kind
// changed in one place must be changed in the other.
QWidget* CreateDefault(const ControlTemplate& control, QWidget* parent) {
    switch (control.kind) {
        case ControlKind::PushButton:
            return new QPushButton(parent);
        case ControlKind::ListBox:
            return new QListWidget(parent);
        case ControlKind::Edit:
            if (!Has(control.style, kMultiLine)) {
                return new QLineEdit(parent);
            }
            return new QPlainTextEdit(parent);
        case ControlKind::GroupBox:
            return new QGroupBox(parent);
        case ControlKind::StaticText:
        case ControlKind::Icon:
            return new QLabel(parent);
        case ControlKind::BlackFrame:
            return new QFrame(parent);
    }
    return new QWidget(parent);
}

// A bar the style asks for appears only when the content overflows; without the style it stays
// hidden even then.
Qt::ScrollBarPolicy ScrollBar(unsigned style, unsigned flag) {
    return Has(style, flag) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
}

void SetBorder(QFrame& frame, unsigned style) {
    if (Has(style, kBorder)) {
        frame.setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    } else {
        frame.setFrameStyle(QFrame::NoFrame);
    }
}

// The text goes in with its "&" marks, since Qt's buttons read mnemonics themselves. Auto-default
// lets Enter press whichever button has the focus; kDefault picks the button for when the focus is
// elsewhere.
void ConfigureButton(QPushButton& button, const ControlTemplate& control) {
    button.setText(QString::fromUtf8(control.text));
    button.setAutoDefault(true);
    button.setDefault(Has(control.style, kDefault));
}

// Takes the base class QListView, so that a factory may supply a view with a model of its own.
void ConfigureListBox(QListView& list, const ControlTemplate& control) {
    list.setSelectionMode(Has(control.style, kExtendedSelection)
                              ? QAbstractItemView::ExtendedSelection
                              : QAbstractItemView::SingleSelection);
    // A list view over a model of its own keeps the model's order.
    if (auto* widget = qobject_cast<QListWidget*>(&list)) {
        widget->setSortingEnabled(Has(control.style, kSort));
    }
    // Qt then measures one row and uses its height for the rest, so rows of differing heights
    // would be laid out wrongly.
    list.setUniformItemSizes(true);
    list.setVerticalScrollBarPolicy(ScrollBar(control.style, kVScroll));
    list.setHorizontalScrollBarPolicy(ScrollBar(control.style, kHScroll));
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetBorder(list, control.style);
}

void ConfigureEdit(QPlainTextEdit& edit, const ControlTemplate& control) {
    edit.setReadOnly(Has(control.style, kReadOnly));
    if (edit.isReadOnly()) {
        // Read-only mode by itself leaves out selection by keyboard. This must follow setReadOnly,
        // which resets the interaction flags.
        edit.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    // Text that may scroll sideways keeps its long lines; otherwise it wraps at the widget's edge.
    edit.setLineWrapMode(Has(control.style, kAutoHScroll) ? QPlainTextEdit::NoWrap
                                                          : QPlainTextEdit::WidgetWidth);
    edit.setVerticalScrollBarPolicy(ScrollBar(control.style, kVScroll));
    edit.setHorizontalScrollBarPolicy(ScrollBar(control.style, kHScroll));
    // Tab moves on to the next control instead of typing a tab character.
    edit.setTabChangesFocus(true);
    edit.setPlainText(QString::fromUtf8(control.text));
    SetBorder(edit, control.style);
}

void ConfigureLine(QLineEdit& line, const ControlTemplate& control) {
    line.setReadOnly(Has(control.style, kReadOnly));
    line.setFrame(Has(control.style, kBorder));
    line.setText(QString::fromUtf8(control.text));
}

void ConfigureGroupBox(QGroupBox& group, const ControlTemplate& control) {
    group.setTitle(QString::fromUtf8(control.text));
    // A group box only frames its neighbours: clicks go through to them, and it lies beneath.
    group.setAttribute(Qt::WA_TransparentForMouseEvents);
    group.lower();
}

void ConfigureLabel(QLabel& label, const ControlTemplate& control, const QWidget& dialog) {
    // Keeps text that looks like markup from being rendered as rich text.
    label.setTextFormat(Qt::PlainText);
    if (control.kind == ControlKind::Icon) {
        // The pixmap is taken once, here, so the window icon has to be in place before the dialog
        // is built. An icon control's own text is not used.
        label.setPixmap(dialog.windowIcon().pixmap(kIconSide, kIconSide));
        return;
    }
    label.setText(StaticText(control));
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setWordWrap(true);
}

void ConfigureBlackFrame(QFrame& frame) {
    frame.setFrameStyle(QFrame::Box | QFrame::Plain);
    frame.setLineWidth(1);
    QPalette palette = frame.palette();
    // A plain frame is drawn in the WindowText colour, so setting it keeps the line black under
    // any colour theme.
    palette.setColor(QPalette::WindowText, Qt::black);
    frame.setPalette(palette);
}

// Each cast guards against a factory widget of another class: such a widget keeps its place, id
// and focus policy but gets neither the text nor the style of its kind.
void Configure(QWidget& widget, const ControlTemplate& control, const QWidget& dialog) {
    switch (control.kind) {
        case ControlKind::PushButton:
            if (auto* button = qobject_cast<QPushButton*>(&widget)) {
                ConfigureButton(*button, control);
            }
            break;
        case ControlKind::ListBox:
            if (auto* list = qobject_cast<QListView*>(&widget)) {
                ConfigureListBox(*list, control);
            }
            break;
        case ControlKind::Edit:
            // Both edit classes are tried because CreateDefault picks one by kMultiLine and a
            // factory may return either.
            if (auto* edit = qobject_cast<QPlainTextEdit*>(&widget)) {
                ConfigureEdit(*edit, control);
            } else if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
                ConfigureLine(*line, control);
            }
            break;
        case ControlKind::GroupBox:
            if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
                ConfigureGroupBox(*group, control);
            }
            break;
        case ControlKind::StaticText:
        case ControlKind::Icon:
            if (auto* label = qobject_cast<QLabel*>(&widget)) {
                ConfigureLabel(*label, control, dialog);
            }
            break;
        case ControlKind::BlackFrame:
            if (auto* frame = qobject_cast<QFrame*>(&widget)) {
                ConfigureBlackFrame(*frame);
            }
            break;
    }
}

// Qt would present a black frame as a "frame", which screen readers take for a window; one the
// template names holds a picture and is presented as one.
QAccessibleInterface* PictureAccessible(const QString& /*className*/, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->property(kPictureProperty).toBool()) {
        return nullptr;
    }
    return new QAccessibleWidget(widget, QAccessible::Graphic);
}

void SetAccessibility(QWidget& widget, const ControlTemplate& control) {
    const QString name = QString::fromUtf8(control.accessibleName);
    if (control.kind == ControlKind::BlackFrame && !name.isEmpty()) {
        // The static's initializer runs once per process, at the first named black frame, so later
        // frames and dialogs do not install the factory again.
        static const bool factoryInstalled = [] {
            QAccessible::installFactory(PictureAccessible);
            return true;
        }();
        (void)factoryInstalled;
        // Before the name: naming a widget makes Qt create, and keep, its accessible interface.
        widget.setProperty(kPictureProperty, true);
    }
    // An empty name is not set, which leaves screen readers with what Qt derives from the widget
    // itself, such as a button's text.
    if (!name.isEmpty()) {
        widget.setAccessibleName(name);
    }
    const QString description = QString::fromUtf8(control.accessibleDescription);
    if (!description.isEmpty()) {
        widget.setAccessibleDescription(description);
    }
}

// Buttons, lists and edits without a tab stop can still be focused by a click. Other kinds take
// the focus by Tab alone, or not at all.
Qt::FocusPolicy FocusPolicy(const ControlTemplate& control) {
    switch (control.kind) {
        case ControlKind::PushButton:
        case ControlKind::ListBox:
        case ControlKind::Edit:
            return Has(control.style, kTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
        default:
            return Has(control.style, kTabStop) ? Qt::TabFocus : Qt::NoFocus;
    }
}

Qt::WindowFlags WindowFlags(unsigned style) {
    Qt::WindowFlags flags = Has(style, kAppWindow) ? Qt::Window : Qt::Dialog;
    // Turns off Qt's default window decorations, so that the title, system menu and buttons appear
    // only where the style asks for them below.
    flags |= Qt::CustomizeWindowHint;
    if (Has(style, kCaption)) {
        flags |= Qt::WindowTitleHint;
    }
    if (Has(style, kSysMenu)) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (Has(style, kMinimizeBox)) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    return flags;
}

// The control's place in dialog units; it has to pass through ToPixels before a widget can use it.
QRect UnitRect(const ControlTemplate& control) {
    return QRect(control.x, control.y, control.cx, control.cy);
}

}  // namespace

QFont DialogFont(const DialogTemplate& dialogTemplate) {
    QFont font(QString::fromUtf8(dialogTemplate.fontFace), dialogTemplate.pointSize);
    // Steers the system to a sans-serif substitute when the face is not installed.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

BaseUnits BuildDialog(const DialogTemplate& dialogTemplate, QDialog& dialog,
                      const ControlFactory& factory) {
    dialog.setWindowTitle(QString::fromUtf8(dialogTemplate.caption));
    // Changing the flags hides a window that is already visible, so a dialog should be built
    // before it is shown.
    dialog.setWindowFlags(WindowFlags(dialogTemplate.style));
    dialog.setFont(DialogFont(dialogTemplate));
    // Measured after setFont, from the font the dialog really has; every size and place below is
    // computed from these units.
    const BaseUnits units = BaseUnitsOf(dialog.font());
    dialog.setFixedSize(ToPixels(QSize(dialogTemplate.cx, dialogTemplate.cy), units));

    QWidget* previous = nullptr;
    QWidget* firstTabStop = nullptr;
    int index = 0;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        // Both an empty factory and one that returns nullptr lead to the default widget.
        QWidget* widget = factory ? factory(control, &dialog) : nullptr;
        if (widget == nullptr) {
            widget = CreateDefault(control, &dialog);
        }
        widget->setProperty(kIdProperty, control.id);
        // Counts controls without an id too, so the number is the exact position in the template's
        // list that ApplyLayout looks up.
        widget->setProperty(kIndexProperty, index++);
        // Controls without an id get no object name, so FindControl cannot mistake one for
        // another.
        if (control.id != kNoId) {
            widget->setObjectName(QString::number(control.id));
        }
        widget->setFocusPolicy(FocusPolicy(control));
        widget->setGeometry(ToPixels(UnitRect(control), units));
        Configure(*widget, control, dialog);
        SetAccessibility(*widget, control);
        if (control.kind == ControlKind::Icon) {
            // Must follow setGeometry, which has just applied the template's size; the position
            // stays.
            widget->resize(kIconSide, kIconSide);
        }
        // Chains each focusable widget to the one before it, so Tab follows the template's order.
        // Widgets that take no focus are left out of the chain.
        if (widget->focusPolicy() != Qt::NoFocus) {
            if (previous != nullptr) {
                QWidget::setTabOrder(previous, widget);
            }
            previous = widget;
        }
        if (firstTabStop == nullptr && (control.style & kTabStop) != 0) {
            firstTabStop = widget;
        }
    }
    if (firstTabStop != nullptr) {
        // The dialog need not be visible yet: Qt remembers the widget and gives it the focus once
        // the window becomes active.
        firstTabStop->setFocus(Qt::TabFocusReason);
    }
    return units;
}

void ApplyLayout(const DialogTemplate& layout, QDialog& dialog, BaseUnits units) {
    for (QWidget* widget : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        bool built = false;
        const int index = widget->property(kIndexProperty).toInt(&built);
        // Children that BuildDialog did not make lack the property, so toInt reports failure and
        // they stay where they are. A control beyond the end of a shorter layout is left alone as
        // well.
        if (!built || index < 0 || static_cast<std::size_t>(index) >= layout.controls.size()) {
            continue;
        }
        const ControlTemplate& control = layout.controls[static_cast<std::size_t>(index)];
        const QRect place = ToPixels(UnitRect(control), units);
        // An icon takes only its position from the layout, just as when it was built.
        widget->setGeometry(control.kind == ControlKind::Icon
                                ? QRect(place.topLeft(), QSize(kIconSide, kIconSide))
                                : place);
    }
    dialog.setFixedSize(ToPixels(QSize(layout.cx, layout.cy), units));
}

QWidget* FindControl(const QWidget& dialog, int id) {
    // Looks at direct children only, so widgets nested inside a control, such as a list's
    // viewport, cannot match.
    return dialog.findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

int ControlId(const QWidget& control) {
    // A widget that was not built from a template has no such property, which gives an invalid
    // variant.
    const QVariant id = control.property(kIdProperty);
    return id.isValid() ? id.toInt() : kNoId;
}

}  // namespace gh::dialogkit
