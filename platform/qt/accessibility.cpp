#include "platform/qt/accessibility.h"

#include "platform/qt/control_native.h"
#include "platform/qt/desktop_control.h"
#include "platform/qt/qt_support.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QList>
#include <QPointer>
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

// Asked for every object Qt describes; only the runtime's labels and pictures are answered
// here, everything else gets Qt's own description (line edits, text edits, buttons).
// A window is a window to assistive technologies, named by its title, rather than the
// "filler" that a plain widget is.
class WindowAccessible : public QAccessibleWidget {
  public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* RuntimeAccessibleFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->isWindow() && widget->property(kTopLevelWindowProperty).toBool())
        return new WindowAccessible(widget);
    const DesktopControl* control = ControlOf(widget);
    if (!control) return nullptr;
    switch (control->Accessible()) {
    case DesktopControl::AccessibleKind::Label:
        if (auto* label = qobject_cast<QLabel*>(widget)) return new LabelAccessible(label);
        return nullptr;
    case DesktopControl::AccessibleKind::Picture:
        return new PictureAccessible(widget);
    case DesktopControl::AccessibleKind::Toolkit:
        return nullptr;
    }
    return nullptr;
}

} // namespace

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

void InstallAccessibility() { QAccessible::installFactory(&RuntimeAccessibleFactory); }

void NameControlsForAccessibility(const std::vector<DesktopControl*>& controls) {
    std::vector<QLabel*> naming;
    for (DesktopControl* control : controls) {
        QWidget* widget = control->Native().widget;
        if (!widget) continue;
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
