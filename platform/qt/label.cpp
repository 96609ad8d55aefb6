// Labels: plain text that may act on a click.
#include "platform/qt/controls.h"

#include "platform/core/property_value.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/class_registry.h"
#include "platform/qt/control_native.h"
#include "platform/qt/control_support.h"
#include "platform/qt/qt_support.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

// Registering the class name as a built-in happens while the file's statics are set up, before any
// label is made; the flag is kept only so that the call runs.
[[maybe_unused]] const bool kAnnounced =
    AnnounceControlClass(DesktopLabel::kClassName, ClassOrigin::Builtin);

// A label that the program acts on a press on can take the keyboard focus; it then shows a
// focus mark and is pressed by Space or Return.
class LabelWidget : public QLabel {
  protected:
    // The label's own painting comes first, so whatever PaintFocusMark draws lands over the text
    // rather than under it.
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        PaintFocusMark(this);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // A key that PressedByKey takes stops here; any other goes on to QLabel's own handling.
        if (!PressedByKey(this, event)) QLabel::keyPressEvent(event);
    }
};

struct LabelNative : ControlNative {
    LabelNative() : ControlNative(new LabelWidget) {
        // A text such as "<b>x</b>" shows its angle brackets as typed.
        label()->setTextFormat(Qt::PlainText); // a label's text is never markup
        // TextAlignment later replaces only the horizontal part of this and keeps the top
        // alignment.
        label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // The cast holds because the constructor hands ControlNative a LabelWidget, which is a QLabel.
    QLabel* label() const { return static_cast<QLabel*>(widget.data()); }
    bool CanTakeFocus() const override { return false; }
    bool TakesClickFocus() const override { return false; }
    void SetText(const QString& text) override { SetLabelText(label(), text); }
    QString Text() const override { return label()->text(); }
};

} // namespace

// The table is built once, on the first call, and WithFont adds the font properties to the label's
// own four.
static const PropertyTable& LabelProperties() {
    static const PropertyTable table = WithFont({{"Text", PropertyType::Text},
                                                 {"TextAlignment", PropertyType::Integer},
                                                 {"Multiline", PropertyType::Boolean},
                                                 {"Selectable", PropertyType::Boolean}});
    return table;
}

// MouseDown passes the label and two integers, and its Boolean result goes back to the widget.
static const EventTable kLabelEvents = {
    {"MouseDown", "( DesktopLabel, Integer, Integer ) as Boolean"}};

DesktopLabel::DesktopLabel()
    : DesktopTextControl(std::string(kClassName), LabelProperties(), kLabelEvents,
                         std::make_unique<LabelNative>()) {
    // The lambda raises MouseDown with the x and y that InstallMouseDown gives it and returns what
    // the event returned.
    InstallMouseDown(Native().widget,
                     [this](int x, int y) { return RaiseEvent("MouseDown", x, y); });
}

// A name not handled here, such as Text or a font property, goes on to DesktopTextControl.
void DesktopLabel::ApplyProperty(const BatchEntry& entry) {
    auto* label = static_cast<QLabel*>(Native().widget.data());
    // HorizontalAlignment turns the integer into the horizontal flag; AlignTop is added again, so
    // a multiline text stays at the top.
    if (entry.name == "TextAlignment")
        label->setAlignment(HorizontalAlignment(IntegerValue(entry.value)) | Qt::AlignTop);
    else if (entry.name == "Multiline")
        label->setWordWrap(BooleanValue(entry.value));
    else if (entry.name == "Selectable")
        label->setTextInteractionFlags(BooleanValue(entry.value) ? Qt::TextSelectableByMouse
                                                                 : Qt::NoTextInteraction);
    else
        DesktopTextControl::ApplyProperty(entry);
}
