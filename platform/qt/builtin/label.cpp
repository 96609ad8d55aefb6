// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Labels: plain text that may act on a click.
#include "platform/qt/builtin/label.h"

#include "platform/core/property_value.h"
#include "platform/qt/accessibility/field_names.h"
#include "platform/qt/base/class_registry.h"
#include "platform/qt/base/fonts.h"
#include "platform/qt/builtin/clickable.h"
#include "platform/qt/builtin/font_settings.h"
#include "platform/qt/controls/control_native.h"

#include <QFocusFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStyle>

#include <algorithm>

namespace {

[[maybe_unused]] const bool kDeclared =
    DeclareControlClass(DesktopLabel::kClassName, ClassOrigin::Builtin);

// The focus mark of a label: a frame around its text, clear of the letters, which sit at the
// label's very edges. It lies on the label's parent, so it may reach outside the label; as a
// focus frame it is no part of the accessibility tree.
class LabelFocusFrame : public QFocusFrame {
  public:
    using QFocusFrame::QFocusFrame;

  protected:
    void paintEvent(QPaintEvent*) override { PaintFocusFrame(this); }
};

// A label in the desktop's default font size shows its whole text whatever that size is: a
// single line that does not fit its box is drawn in a font just small enough to fit, underline
// and descenders included. A label with a font size of its own was laid out for it and keeps
// it. A label that the program acts on a press on can take the keyboard focus; it then
// shows a focus frame and is pressed by Space or Return.
class LabelWidget : public QLabel {
  public:
    ~LabelWidget() override { delete focusFrame_; }

    void ShrinkToFit(bool value) {
        shrinkToFit_ = value;
        update();
    }

    // The text's box with what it draws below the line, in the label's coordinates.
    QRect TextBox() const {
        const QFont drawn = DrawnFont();
        const QFontMetrics metrics(drawn, const_cast<LabelWidget*>(this));
        const int flags = alignment() | (wordWrap() ? Qt::TextWordWrap : 0);
        QRect box = style()->itemTextRect(metrics, contentsRect(), flags, isEnabled(), text());
        box.setBottom(box.top() + LineHeight(metrics, font().underline()) - 1);
        return box;
    }

    void PlaceFocusFrame() {
        if (!hasFocus() || !parentWidget()) {
            if (focusFrame_) focusFrame_->hide();
            return;
        }
        if (!focusFrame_) focusFrame_ = new LabelFocusFrame(parentWidget());
        if (focusFrame_->parentWidget() != parentWidget()) focusFrame_->setParent(parentWidget());
        constexpr int kGap = 2; // between the frame and the letters
        const int reach = kGap + kFocusFrameWidth;
        focusFrame_->setGeometry(
            TextBox().adjusted(-reach, -reach, reach, reach).translated(pos()));
        focusFrame_->raise();
        focusFrame_->show();
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        const QFont drawn = DrawnFont();
        if (drawn == font()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setFont(drawn);
        style()->drawItemText(&painter, contentsRect(),
                              QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                              isEnabled(), text(), foregroundRole());
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (!PressedByKey(this, event)) QLabel::keyPressEvent(event);
    }
    // The focus frame follows whatever moves, sizes, focuses or restyles the label.
    bool event(QEvent* event) override {
        const bool handled = QLabel::event(event);
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            PlaceFocusFrame();
            break;
        case QEvent::Hide:
            if (focusFrame_) focusFrame_->hide();
            break;
        default:
            break;
        }
        return handled;
    }

  private:
    // The height of one line, down to the bottom of its underline where that lies lower.
    static int LineHeight(const QFontMetrics& metrics, bool underlined) {
        // The underline's row lies just below the underline position, the line's thickness
        // down from there.
        const int underline = metrics.underlinePos() + std::max(1, metrics.lineWidth());
        return metrics.ascent() + std::max(metrics.descent(), underlined ? underline : 0);
    }
    // Whether the text fits the label in that font, with that many pixels to spare below.
    bool Fits(const QFont& candidate, int spare) const {
        if (wordWrap()) return true; // a wrapped text takes the lines it needs
        const QFontMetrics metrics(candidate, const_cast<LabelWidget*>(this));
        const QRect room = contentsRect();
        return metrics.horizontalAdvance(text()) <= room.width() &&
               LineHeight(metrics, font().underline()) + spare <= room.height();
    }
    // The label's font, or a smaller one where its text would not fit. A shrunk text keeps a
    // pixel free below it, so that its descenders do not sit on the label's edge.
    QFont DrawnFont() const {
        QFont candidate = font();
        if (!shrinkToFit_ || Fits(candidate, 0)) return candidate;
        const QRect room = contentsRect().adjusted(0, 0, 0, -1);
        for (int step = 0; step < 12 && !Fits(candidate, 1); ++step) {
            const QFontMetrics metrics(candidate, const_cast<LabelWidget*>(this));
            const double wide =
                static_cast<double>(room.width()) / std::max(1, metrics.horizontalAdvance(text()));
            const double high = static_cast<double>(room.height()) /
                                std::max(1, LineHeight(metrics, font().underline()));
            const QFont smaller = ShrunkFont(candidate, std::min({wide, high, 0.95}));
            if (smaller == candidate) break; // already as small as a text may be
            candidate = smaller;
        }
        return candidate;
    }

    QPointer<LabelFocusFrame> focusFrame_;
    bool shrinkToFit_ = true; // the size follows the desktop's until a size of its own is set
};

struct LabelNative : ControlNative {
    LabelNative() : ControlNative(new LabelWidget) {
        label()->setTextFormat(Qt::PlainText); // a label's text is never markup
        label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    QLabel* label() const { return static_cast<QLabel*>(widget.data()); }
    bool CanTakeFocus() const override { return false; }
    bool TakesClickFocus() const override { return false; }
    void SetText(const QString& text) override {
        SetLabelText(label(), text);
        static_cast<LabelWidget*>(label())->PlaceFocusFrame();
    }
    QString Text() const override { return label()->text(); }
};

} // namespace

static const PropertyTable& LabelProperties() {
    static const PropertyTable table = WithFont({{"Text", PropertyType::Text},
                                                 {"TextAlignment", PropertyType::Integer},
                                                 {"Multiline", PropertyType::Boolean},
                                                 {"Selectable", PropertyType::Boolean}});
    return table;
}

static const EventTable kLabelEvents = {
    {"MouseDown", "( DesktopLabel, Integer, Integer ) as Boolean"}};

DesktopLabel::DesktopLabel()
    : DesktopTextControl(std::string(kClassName), LabelProperties(), kLabelEvents,
                         std::make_unique<LabelNative>()) {
    InstallMouseDown(Native().widget,
                     [this](int x, int y) { return RaiseEvent("MouseDown", x, y); });
}

void DesktopLabel::ApplyProperty(const BatchEntry& entry) {
    auto* label = static_cast<QLabel*>(Native().widget.data());
    if (entry.name == "TextAlignment")
        label->setAlignment(HorizontalAlignment(IntegerValue(entry.value)) | Qt::AlignTop);
    else if (entry.name == "Multiline")
        label->setWordWrap(BooleanValue(entry.value));
    else if (entry.name == "FontSize") {
        static_cast<LabelWidget*>(label)->ShrinkToFit(RealValue(entry.value) <= 0);
        DesktopTextControl::ApplyProperty(entry);
    } else if (entry.name == "Selectable")
        label->setTextInteractionFlags(BooleanValue(entry.value) ? Qt::TextSelectableByMouse
                                                                 : Qt::NoTextInteraction);
    else
        DesktopTextControl::ApplyProperty(entry);
}
