// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/accessibility/control_accessibles.h"

#include "platform/qt/accessibility/accessible_text.h"
#include "platform/qt/accessibility/field_names.h"
#include "platform/qt/accessibility/roles.h"
#include "platform/qt/controls/control_native.h"
#include "platform/qt/controls/desktop_control.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>

namespace {

// ---- labels and pictures, which may act on clicks

class ClickableAccessible : public QAccessibleWidget {
  public:
    ClickableAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (Clickable()) names.prepend(pressAction());
        return names;
    }

    // Pressing is a click in the middle of the control: its MouseDown handlers run once.
    void doAction(const QString& action) override {
        if (action != pressAction())
            QAccessibleWidget::doAction(action);
        else if (Clickable() && widget()->isEnabled())
            Control()->PressAtCentre();
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction()) return {};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

  protected:
    DesktopControl* Control() const { return ControlOf(widget()); }
    bool Clickable() const {
        const DesktopControl* control = Control();
        return control && control->HasHandler("MouseDown");
    }
};

// A label is static text, or a link when it looks like one (an underlined font) and acts on
// a click. Its name is its text.
class LabelAccessible : public ClickableAccessible {
  public:
    explicit LabelAccessible(QLabel* label) : ClickableAccessible(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        return IsLink() ? QAccessible::Link : QAccessible::StaticText;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = IsLink();
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto relations = QAccessibleWidget::relations(match);
        if (!(match & QAccessible::Labelled)) return relations;
        for (QWidget* field : FieldsNamedBy(static_cast<QLabel*>(widget())))
            relations.append({QAccessible::queryAccessibleInterface(field), QAccessible::Labelled});
        return relations;
    }

  private:
    bool IsLink() const { return Clickable() && widget()->font().underline(); }
};

// A picture is a graphic, or a button when it acts on a click. Pictures carry no text, so
// the name comes from the control's name: "imgDonate" is "Donate".
class PictureAccessible : public ClickableAccessible {
  public:
    explicit PictureAccessible(QWidget* picture)
        : ClickableAccessible(picture, QAccessible::Graphic) {}

    QAccessible::Role role() const override {
        return Clickable() ? QAccessible::Button : QAccessible::Graphic;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return FallbackName(widget());
        return QAccessibleWidget::text(kind);
    }
};

// ---- buttons

// "Ctrl+Shift+C", as the desktop writes keys.
QString KeysText(const QKeySequence& keys) { return keys.toString(QKeySequence::NativeText); }

// A caption's "&" marks a mnemonic and is not read; "&&" is one "&".
QString WithoutMnemonic(QString caption) {
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (caption[i] == QLatin1Char('&')) caption.remove(i, 1);
    return caption;
}

// Push buttons, bevel buttons and the custom-drawn buttons. The keys that press a button are
// the key bindings of its press action, and its description says what it does and names its
// shortcut, since buttons that are not Tab stops are found by reading, not by Tab.
class ButtonAccessible : public QAccessibleWidget {
  public:
    explicit ButtonAccessible(QWidget* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return WithoutMnemonic(static_cast<QAbstractButton*>(widget())->text());
        if (kind != QAccessible::Description) return QAccessibleWidget::text(kind);
        QString description = widget()->accessibleDescription();
        const QString keys = Key();
        if (keys.isEmpty()) return description;
        if (!description.isEmpty() && !description.endsWith(QLatin1Char('.')))
            description += QLatin1Char('.');
        if (!description.isEmpty()) description += QLatin1Char(' ');
        return description + QStringLiteral("Shortcut: ") + keys;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const auto* button = static_cast<QAbstractButton*>(widget());
        state.pressed = button->isDown();
        state.checkable = button->isCheckable();
        state.checked = button->isChecked();
        if (const auto* push = qobject_cast<const QPushButton*>(button))
            state.defaultButton = push->isDefault();
        return state;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override {
        if (action != pressAction()) return QAccessibleWidget::doAction(action);
        DesktopControl* control = ControlOf(widget());
        if (control && widget()->isEnabled() && widget()->isVisible()) control->Press();
    }

    // The key sits on the press action; none on the others. One key: AT-SPI passes a list as
    // one text, which screen readers split as mnemonic, shortcut and accelerator.
    QStringList keyBindingsForAction(const QString& action) const override {
        const QString key = Key();
        return action == pressAction() && !key.isEmpty() ? QStringList{key} : QStringList();
    }

  private:
    // The button's first shortcut, or Return for the window's default button.
    QString Key() const {
        if (const DesktopControl* control = ControlOf(widget()))
            if (!control->Native().shortcuts.isEmpty())
                return KeysText(control->Native().shortcuts.front());
        const auto* push = qobject_cast<const QPushButton*>(widget());
        return push && push->isDefault() ? KeysText(QKeySequence(Qt::Key_Return)) : QString();
    }
};

// ---- windows

// A window is a window to assistive technologies, named by its title, rather than the
// "filler" that a plain widget is; a window that belongs to another is a dialog, whose texts
// a screen reader reads when it opens.
class WindowAccessible : public QAccessibleWidget {
  public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    QAccessible::Role role() const override {
        return widget()->property(kDialogWindowProperty).toBool() ? QAccessible::Dialog
                                                                  : QAccessible::Window;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(kind);
    }
};

// A widget of the runtime's own whose hidden children are not there for assistive
// technologies: the title bar's controls that a window does not show.
class ShownChildrenAccessible : public QAccessibleWidget {
  public:
    explicit ShownChildrenAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::TitleBar) {}

    int childCount() const override { return static_cast<int>(Shown().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> shown = Shown();
        return index >= 0 && index < shown.size()
                   ? QAccessible::queryAccessibleInterface(shown[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? static_cast<int>(Shown().indexOf(child->object())) : -1;
    }

  private:
    QList<QWidget*> Shown() const {
        QList<QWidget*> shown;
        for (QObject* object : widget()->children())
            if (auto* child = qobject_cast<QWidget*>(object); child && !child->isHidden())
                shown.append(child);
        return shown;
    }
};

} // namespace

QAccessibleInterface* RuntimeAccessibleFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->isWindow() && widget->property(kTopLevelWindowProperty).toBool())
        return new WindowAccessible(widget);
    if (widget && widget->property(kShownChildrenOnlyProperty).toBool())
        return new ShownChildrenAccessible(widget);
    const DesktopControl* control = ControlOf(widget);
    if (!control) return nullptr;
    switch (control->Accessible()) {
    case DesktopControl::AccessibleKind::Label:
        if (auto* label = qobject_cast<QLabel*>(widget)) return new LabelAccessible(label);
        return nullptr;
    case DesktopControl::AccessibleKind::Picture:
        return new PictureAccessible(widget);
    case DesktopControl::AccessibleKind::Button:
        if (qobject_cast<QAbstractButton*>(widget)) return new ButtonAccessible(widget);
        return nullptr;
    case DesktopControl::AccessibleKind::Text:
        return NewTextAccessible(widget);
    case DesktopControl::AccessibleKind::Toolkit:
        return nullptr;
    }
    return nullptr;
}

void DescribeByRuntime(QWidget* widget) {
    const DesktopControl* control = ControlOf(widget);
    if (!control || control->Accessible() == DesktopControl::AccessibleKind::Toolkit) return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    const bool runtimes = dynamic_cast<ClickableAccessible*>(iface) ||
                          dynamic_cast<ButtonAccessible*>(iface) || IsTextAccessible(iface);
    if (iface && !runtimes) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}
