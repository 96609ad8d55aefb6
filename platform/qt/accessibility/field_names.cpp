// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/accessibility/field_names.h"

#include "platform/qt/base/qt_types.h"
#include "platform/qt/controls/control_native.h"
#include "platform/qt/controls/desktop_control.h"

#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QWidget>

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

QString FallbackName(const QWidget* widget) {
    return ToQString(AccessibleNameFromControlName(ToStdString(widget->objectName())));
}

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

QList<QWidget*> FieldsNamedBy(QLabel* label) {
    QList<QWidget*> fields;
    if (const NamedFields* named = NamedFieldsOf(label))
        for (const QPointer<QWidget>& field : named->fields)
            if (field) fields.append(field.data());
    return fields;
}
