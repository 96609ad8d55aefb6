// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/accessibility.h"

#include "platform/qt/accessible_text.h"
#include "platform/qt/control_native.h"
#include "platform/qt/desktop_control.h"
#include "platform/qt/qt_support.h"
#include "platform/qt/runtime_testing.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include <vector>

namespace {

// ---- names from control names

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return IsLower(c) || IsUpper(c); }

// Where a new word starts inside a run of letters and digits: "donateButton", "URLField"
// (before the last capital of an acronym), "Button1", "2Go".
bool StartsWord(std::string_view text, std::size_t i) {
    const char previous = text[i - 1], current = text[i];
    if (IsUpper(current) && (IsLower(previous) || IsDigit(previous))) return true;
    if (IsUpper(current) && IsUpper(previous) && i + 1 < text.size() && IsLower(text[i + 1]))
        return true;
    return (IsDigit(current) && IsLetter(previous)) || (IsLetter(current) && IsDigit(previous));
}

// ---- which label names a field

QRect Place(const DesktopControl* control) {
    const QWidget* widget = control->Native().widget;
    return widget ? widget->geometry() : QRect();
}

bool OverlapHorizontally(const QRect& a, const QRect& b) {
    return a.x() < b.x() + b.width() && b.x() < a.x() + a.width();
}

int Bottom(const QRect& r) { return r.y() + r.height(); }

// The label directly above the field: it overlaps the field horizontally, its bottom is at or
// above the field's top, and no other control that overlaps the field horizontally reaches
// into the gap between them.
DesktopControl* LabelAbove(const DesktopControl* field,
                           const std::vector<DesktopControl*>& controls) {
    const QRect at = Place(field);
    DesktopControl* nearest = nullptr;
    for (DesktopControl* control : controls) {
        const QRect place = Place(control);
        if (!control->NamesFieldBelow() || !OverlapHorizontally(place, at) ||
            Bottom(place) > at.y())
            continue;
        if (!nearest || Bottom(place) > Bottom(Place(nearest))) nearest = control;
    }
    if (!nearest) return nullptr;
    const int gapTop = Bottom(Place(nearest));
    for (DesktopControl* control : controls) {
        if (control == field || control == nearest) continue;
        const QRect place = Place(control);
        if (OverlapHorizontally(place, at) && place.y() < at.y() && Bottom(place) > gapTop)
            return nullptr;
    }
    return nearest;
}

// Kept on a label: the fields it names, so that they follow its text.
class NamedFields : public QObject {
  public:
    explicit NamedFields(QLabel* label) : QObject(label) {}
    QList<QPointer<QWidget>> fields;
};

// Found by its C++ type: without a meta-object of its own, findChild would take any child.
NamedFields* NamedFieldsOf(QLabel* label) {
    for (QObject* child : label->children())
        if (auto* named = dynamic_cast<NamedFields*>(child)) return named;
    return nullptr;
}

QString FallbackName(const QWidget* widget) {
    return ToQString(AccessibleNameFromControlName(ToStdString(widget->objectName())));
}

// The field takes the label's text as its name (its own control name while the label is
// empty), and the label becomes its buddy, which Qt reports as the "labelled by" relation. A
// buddy would turn an "&" in the label's text into a keyboard mnemonic and change what the
// label shows, so a label with an "&" names its field without becoming its buddy.
void NameFromLabel(QLabel* label, const NamedFields& named) {
    const QString text = label->text();
    for (const QPointer<QWidget>& field : named.fields)
        if (field) field->setAccessibleName(text.isEmpty() ? FallbackName(field) : text);
    QWidget* buddy = named.fields.isEmpty() || text.contains(QLatin1Char('&'))
                         ? nullptr
                         : named.fields.front().data();
    if (label->buddy() != buddy) label->setBuddy(buddy);
}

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
        if (const NamedFields* named = NamedFieldsOf(static_cast<QLabel*>(widget())))
            for (const QPointer<QWidget>& field : named->fields)
                if (field)
                    relations.append({QAccessible::queryAccessibleInterface(field.data()),
                                      QAccessible::Labelled});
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

// Asked for every object Qt describes: the runtime's windows, controls and title bars are
// answered here; everything else gets Qt's own description.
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

// ---- announcements

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Before Qt 6.8 there is no announcement event. A notification that appears is what a screen
// reader reads out at once wherever the focus is (Orca speaks its role and name), so the
// message is told as a notification of the window that appears: an object of its own, in no
// window's list of children, that shows nothing and never takes the focus.
class NotificationAccessible : public QAccessibleInterface {
  public:
    NotificationAccessible(QWidget* window, const QString& message)
        : window_(window), message_(message) {}

    bool isValid() const override { return !window_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return window_ ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? message_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

  private:
    QPointer<QWidget> window_;
    const QString message_;
};

// A window's last notifications. Each message is a notification of its own: a screen reader
// reads an object's name when it comes to the event, and drops an event that a later one from
// the same object makes obsolete, so a reused one would lose the bill to "copied" when Copy
// follows Calculate at once. The last few stay for a reader that is behind.
class Notifications : public QObject {
  public:
    explicit Notifications(QWidget* window) : QObject(window) {}
    ~Notifications() override {
        for (const QAccessible::Id id : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }

    QAccessibleInterface* Add(QWidget* window, const QString& message) {
        auto* notification = new NotificationAccessible(window, message);
        ids_.append(QAccessible::registerAccessibleInterface(notification));
        if (ids_.size() > kKept) QAccessible::deleteAccessibleInterface(ids_.takeFirst());
        return notification;
    }

  private:
    static constexpr qsizetype kKept = 8;
    QList<QAccessible::Id> ids_;
};

QAccessibleInterface* NewNotification(QWidget* window, const QString& message) {
    Notifications* notifications = nullptr;
    for (QObject* child : window->children())
        if ((notifications = dynamic_cast<Notifications*>(child))) break;
    if (!notifications) notifications = new Notifications(window);
    return notifications->Add(window, message);
}
#endif

AnnouncementObserver announcementObserver = nullptr;

void Announce(QWidget* source, const QString& message) {
    if (!source || message.isEmpty() || (!QAccessible::isActive() && !announcementObserver)) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(source, message);
#else
    QAccessibleEvent event(NewNotification(source->window(), message), QAccessible::ObjectShow);
#endif
    if (announcementObserver) announcementObserver(&event);
    QAccessible::updateAccessibility(&event);
}

// A widget's description may have been asked for while its control was still being built (a
// widget that is hidden or given a text tells assistive technologies at once), before the
// control could say what it is: the toolkit's own description was made then and kept. It goes,
// before any assistive technology has seen the window, for the runtime's own.
void DescribeByRuntime(QWidget* widget) {
    const DesktopControl* control = ControlOf(widget);
    if (!control || control->Accessible() == DesktopControl::AccessibleKind::Toolkit) return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    const bool runtimes = dynamic_cast<ClickableAccessible*>(iface) ||
                          dynamic_cast<ButtonAccessible*>(iface) || IsTextAccessible(iface);
    if (iface && !runtimes) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

} // namespace

void DesktopControl::AccessibilityLabel(std::string_view text) {
    if (QWidget* widget = Native().widget) widget->setAccessibleName(ToQString(text));
}

void DesktopControl::AccessibilityHint(std::string_view text) {
    if (QWidget* widget = Native().widget) widget->setAccessibleDescription(ToQString(text));
}

void DesktopControl::AnnounceForAccessibility(std::string_view message) const {
    Announce(Native().widget, ToQString(message));
}

void ObserveAnnouncements(AnnouncementObserver observer) { announcementObserver = observer; }

std::string AccessibleNameFromControlName(std::string_view name) {
    for (std::string_view prefix : {"lbl", "txt", "btn", "img"})
        if (name.size() > prefix.size() && name.starts_with(prefix) &&
            !IsLower(name[prefix.size()])) {
            name.remove_prefix(prefix.size());
            break;
        }
    std::string words;
    bool separated = false; // an underscore or a space came before
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '_' || c == ' ') {
            separated = !words.empty();
            continue;
        }
        if (!words.empty() && (separated || StartsWord(name, i))) words.push_back(' ');
        separated = false;
        words.push_back(words.empty() && IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c);
    }
    return words;
}

void InstallAccessibility() {
    QAccessible::installFactory(&RuntimeAccessibleFactory);
    CountTextEventsInCharacters();
}

void NameControlsForAccessibility(const std::vector<DesktopControl*>& controls) {
    std::vector<QLabel*> naming;
    for (DesktopControl* control : controls) {
        QWidget* widget = control->Native().widget;
        if (!widget) continue;
        DescribeByRuntime(widget);
        control->UseFallbackName(ToStdString(FallbackName(widget)));
        if (!control->NamedByLabelAbove()) continue;
        DesktopControl* label = LabelAbove(control, controls);
        if (!label) {
            widget->setAccessibleName(FallbackName(widget));
            continue;
        }
        auto* labelWidget = qobject_cast<QLabel*>(label->Native().widget.data());
        if (!labelWidget) continue;
        NamedFields* named = NamedFieldsOf(labelWidget);
        if (!named) {
            named = new NamedFields(labelWidget);
            naming.push_back(labelWidget);
        }
        named->fields.append(widget);
    }
    for (QLabel* label : naming)
        NameFromLabel(label, *NamedFieldsOf(label));
}

void SetLabelText(QLabel* label, const QString& text) {
    // Qt keeps a mnemonic it took from an "&" even after the buddy goes, so the buddy goes
    // before such a text arrives.
    if (text.contains(QLatin1Char('&'))) label->setBuddy(nullptr);
    label->setText(text);
    if (const NamedFields* named = NamedFieldsOf(label)) NameFromLabel(label, *named);
}
