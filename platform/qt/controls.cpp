// The runtime's own controls on Qt widgets: labels, text fields, text areas, push buttons,
// bevel buttons and image viewers.
#include "platform/controls.h"

#include "platform/accessibility.h"
#include "platform/picture.h"
#include "platform/qt_native.h"
#include "platform/runtime_internal.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>

#include <limits>

namespace {

// The font settings of the runtime's own controls, where FontUnit is a single byte.
PropertyTable WithFont(PropertyTable own) {
    // The six font settings are added to the class's own table. MergeProperties then combines the
    // result with the settings every control accepts, so each class table built here also holds
    // those.
    own.insert({{"FontName", PropertyType::Text},
                {"FontSize", PropertyType::Single},
                {"FontUnit", PropertyType::Byte},
                {"Bold", PropertyType::Boolean},
                {"Italic", PropertyType::Boolean},
                {"Underline", PropertyType::Boolean}});
    return MergeProperties(own);
}

// Text alignment: 0 default (left), 1 left, 2 centre, 3 right.
Qt::Alignment HorizontalAlignment(std::int64_t value) {
    // Only 2 and 3 change the alignment. 0, 1 and any other value fall to the default, so 7 or -1
    // align left just as 0 does.
    switch (value) {
    case 2: return Qt::AlignHCenter;
    case 3: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

// Passes mouse presses on a widget to a control's MouseDown event; a handler that returns
// true claims the press, so the widget itself never sees it.
class MouseDownFilter : public QObject {
public:
    // The callback is kept for the filter's lifetime. It returns whether the press was claimed.
    explicit MouseDownFilter(std::function<bool(int, int)> onPress) : onPress_(std::move(onPress)) {}

protected:
    // Only presses are seen, of any button. A double-click's second press arrives as
    // MouseButtonDblClick and so raises nothing.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            // The position is in the watched widget's own coordinates, rounded to whole pixels by
            // toPoint.
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // The callback's result is the filter's result. True stops Qt from delivering the
            // press to the widget, and false lets it through.
            return onPress_(at.x(), at.y());
        }
        // Every other event goes on to the widget unchanged.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(int, int)> onPress_;
};

// The label widget also carries AccessibleControlWidget. Its control member is set by
// DesktopLabel's constructor.
class LabelWidget : public QLabel, public AccessibleControlWidget {};

struct LabelNative : ControlNative {
    LabelNative() : ControlNative(new LabelWidget) {
        label()->setTextFormat(Qt::PlainText); // a label's text is never markup
        // Text starts at the top-left corner. ApplyProperty later changes only the horizontal part
        // and keeps AlignTop.
        label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    QLabel* label() const { return static_cast<QLabel*>(widget.data()); }
    // A label never takes the keyboard focus.
    bool CanTakeFocus() const override { return false; }
    void SetText(const QString& text) override { SetLabelText(label(), text); }
    QString Text() const override { return label()->text(); }
};

struct LineEditNative : ControlNative {
    LineEditNative() : ControlNative(new QLineEdit) {
        // QLineEdit's default maximum length is 32767. The largest int lifts that limit until
        // MaximumCharactersAllowed sets one.
        edit()->setMaxLength(std::numeric_limits<int>::max());
    }
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget.data()); }
    void SetText(const QString& text) override { edit()->setText(text); }
    QString Text() const override { return edit()->text(); }
};

struct TextEditNative : ControlNative {
    TextEditNative() : ControlNative(new QTextEdit) {
        // These defaults give plain text only, Tab moving the focus, and long lines wrapped at the
        // widget's width with no horizontal scroll bar. They are the same states that
        // ApplyProperty sets when AllowTabs and HasHorizontalScrollbar are false.
        edit()->setAcceptRichText(false);
        edit()->setTabChangesFocus(true);
        edit()->setLineWrapMode(QTextEdit::WidgetWidth);
        edit()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    QTextEdit* edit() const { return static_cast<QTextEdit*>(widget.data()); }
    // setPlainText shows any markup in the text literally, whatever AllowStyledText says.
    void SetText(const QString& text) override { edit()->setPlainText(text); }
    QString Text() const override { return edit()->toPlainText(); }
    void SetBackgroundColor(const QColor& color) override {
        ControlNative::SetBackgroundColor(color);
        // A QTextEdit paints its text and background on its viewport, so the widget's palette is
        // copied there after the base call. Without it, a new colour would not show behind the
        // text.
        edit()->viewport()->setPalette(edit()->palette());
    }
};

struct PushButtonNative : ControlNative {
    PushButtonNative() : ControlNative(new QPushButton) {}
    QPushButton* button() const { return static_cast<QPushButton*>(widget.data()); }
};

class ImageViewWidget : public QWidget, public AccessibleControlWidget {
public:
    void setImage(const QImage& image) {
        // The image is stored and a repaint is queued. The new picture shows on the next paint,
        // not at once.
        image_ = image;
        update();
    }
    const QImage& image() const { return image_; }

protected:
    // The picture is drawn at its own size, centred in the viewer.
    void paintEvent(QPaintEvent*) override {
        // An empty image leaves the viewer blank.
        if (image_.isNull()) return;
        QPainter painter(this);
        // The device-independent size divides out the image's pixel ratio. A 200×100 image at
        // ratio 2 counts as 100×50, and in a 300×150 viewer it is drawn at (100, 50). An image
        // larger than the viewer gets negative offsets and is cut equally on both sides.
        const QSizeF size = image_.deviceIndependentSize();
        painter.drawImage(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2),
                          image_);
    }

private:
    QImage image_;
};

struct ImageViewerNative : ControlNative {
    ImageViewerNative() : ControlNative(new ImageViewWidget) {}
    ImageViewWidget* view() const { return static_cast<ImageViewWidget*>(widget.data()); }
    // A click on the viewer does not move the keyboard focus to it.
    bool TakesClickFocus() const override { return false; }
};

// The filter belongs to the widget, so it goes when the control does.
void InstallMouseDown(QWidget* widget, std::function<bool(int, int)> onPress) {
    // Parenting the filter to the widget ties its lifetime to the widget's. The widget's
    // destruction deletes it and the callback it holds.
    auto* filter = new MouseDownFilter(std::move(onPress));
    filter->setParent(widget);
    widget->installEventFilter(filter);
}

} // namespace

// ---- labels

static const PropertyTable& LabelProperties() {
    // A label has no border, read-only or limit settings; besides the font, it takes only these
    // four.
    static const PropertyTable table = WithFont({{"Text", PropertyType::Text},
                                                 {"TextAlignment", PropertyType::Integer},
                                                 {"Multiline", PropertyType::Boolean},
                                                 {"Selectable", PropertyType::Boolean}});
    return table;
}

// The handler gets the press point and returns a Boolean. True claims the press.
static const EventTable kLabelEvents = {
    {"MouseDown", "( DesktopLabel, Integer, Integer ) as Boolean"}};

DesktopLabel::DesktopLabel()
    : DesktopTextControl("DesktopLabel", LabelProperties(), kLabelEvents,
                         std::make_unique<LabelNative>()) {
    // Links the widget back to this control through the member it inherits from
    // AccessibleControlWidget.
    static_cast<LabelWidget*>(_Native().widget.data())->control = this;
    // RaiseEvent's result becomes the filter's result, so a handler returning true keeps the press
    // from the label. For example, that stops a selectable label from starting a selection.
    InstallMouseDown(_Native().widget, [this](int x, int y) { return RaiseEvent("MouseDown", x, y); });
}

void DesktopLabel::ApplyProperty(const BatchEntry& entry) {
    auto* label = static_cast<QLabel*>(_Native().widget.data());
    // Vertical alignment stays at the top, as set in LabelNative's constructor.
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

// ---- text fields and text areas

static PropertyTable TextInputProperties(PropertyTable own) {
    // These are the settings both text fields and text areas take. Each class adds its own before
    // the font settings are merged in.
    own.insert({{"Text", PropertyType::Text},
                {"ReadOnly", PropertyType::Boolean},
                {"HasBorder", PropertyType::Boolean},
                {"MaximumCharactersAllowed", PropertyType::Integer},
                {"Format", PropertyType::Text},
                {"ValidationMask", PropertyType::Text},
                {"TextAlignment", PropertyType::Integer},
                {"AllowSpellChecking", PropertyType::Boolean},
                {"AllowTabs", PropertyType::Boolean},
                {"AllowFocusRing", PropertyType::Boolean}});
    return WithFont(std::move(own));
}

static const PropertyTable& TextFieldProperties() {
    // Built once, on first use, and shared by every text field.
    static const PropertyTable table = TextInputProperties(
        {{"Hint", PropertyType::Text}, {"Password", PropertyType::Boolean}});
    return table;
}

static const EventTable kTextFieldEvents = {{"TextChanged", "( DesktopTextField )"}};

DesktopTextField::DesktopTextField()
    : DesktopTextControl("DesktopTextField", TextFieldProperties(), kTextFieldEvents,
                         std::make_unique<LineEditNative>()) {
    auto* edit = static_cast<QLineEdit*>(_Native().widget.data());
    // textChanged also fires when the program sets the text, not only when the user types. Using
    // the edit as the connection's context ends the connection when the widget is destroyed.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this] { RaiseEvent("TextChanged"); });
}

void DesktopTextField::ApplyProperty(const BatchEntry& entry) {
    auto* edit = static_cast<QLineEdit*>(_Native().widget.data());
    const std::string& name = entry.name;
    if (name == "Hint") edit->setPlaceholderText(ToQString(TextValue(entry.value)));
    else if (name == "HasBorder") edit->setFrame(BooleanValue(entry.value));
    else if (name == "ReadOnly") edit->setReadOnly(BooleanValue(entry.value));
    else if (name == "Password")
        edit->setEchoMode(BooleanValue(entry.value) ? QLineEdit::Password : QLineEdit::Normal);
    else if (name == "MaximumCharactersAllowed") {
        // MaximumCharactersAllowed comes as a 64-bit integer, so it is clamped to fit int. 0 or -5
        // mean no limit (the largest int), 5000000000 also becomes the largest int, and 80 is kept
        // as 80.
        const std::int64_t limit = IntegerValue(entry.value);
        edit->setMaxLength(limit <= 0 || limit > std::numeric_limits<int>::max()
                               ? std::numeric_limits<int>::max()
                               : static_cast<int>(limit));
    } else if (name == "TextAlignment")
        edit->setAlignment(HorizontalAlignment(IntegerValue(entry.value)) | Qt::AlignVCenter);
    else if (name == "AllowFocusRing")
        edit->setAttribute(Qt::WA_MacShowFocusRect, BooleanValue(entry.value));
    else
        DesktopTextControl::ApplyProperty(entry);
}

static const PropertyTable& TextAreaProperties() {
    // Text areas add scrolling, wrapping, styling and line settings to the shared text-input ones.
    static const PropertyTable table =
        TextInputProperties({{"Multiline", PropertyType::Boolean},
                             {"HasVerticalScrollbar", PropertyType::Boolean},
                             {"HasHorizontalScrollbar", PropertyType::Boolean},
                             {"AllowStyledText", PropertyType::Boolean},
                             {"HideSelection", PropertyType::Boolean},
                             {"LineHeight", PropertyType::Double},
                             {"LineSpacing", PropertyType::Double},
                             {"UnicodeMode", PropertyType::Integer}});
    return table;
}

static const EventTable kTextAreaEvents = {{"TextChanged", "( DesktopTextArea )"}};

DesktopTextArea::DesktopTextArea()
    : DesktopTextControl("DesktopTextArea", TextAreaProperties(), kTextAreaEvents,
                         std::make_unique<TextEditNative>()) {
    auto* edit = static_cast<QTextEdit*>(_Native().widget.data());
    // As with the text field, this also fires for text set through SetText.
    QObject::connect(edit, &QTextEdit::textChanged, edit, [this] { RaiseEvent("TextChanged"); });
}

void DesktopTextArea::ApplyProperty(const BatchEntry& entry) {
    auto* edit = static_cast<QTextEdit*>(_Native().widget.data());
    const std::string& name = entry.name;
    if (name == "ReadOnly") {
        const bool readOnly = BooleanValue(entry.value);
        edit->setReadOnly(readOnly);
        // A read-only area still lets the user select and copy with mouse and keyboard.
        if (readOnly)
            edit->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                          Qt::TextSelectableByKeyboard);
    } else if (name == "HasBorder") {
        // StyledPanel draws the style's frame; NoFrame leaves the area borderless.
        edit->setFrameShape(BooleanValue(entry.value) ? QFrame::StyledPanel : QFrame::NoFrame);
    } else if (name == "HasVerticalScrollbar") {
        // AsNeeded shows the bar only while the text is taller than the area.
        edit->setVerticalScrollBarPolicy(BooleanValue(entry.value) ? Qt::ScrollBarAsNeeded
                                                                   : Qt::ScrollBarAlwaysOff);
    } else if (name == "HasHorizontalScrollbar") {
        // Without a horizontal scroll bar long lines wrap, so every line can be read whole.
        const bool has = BooleanValue(entry.value);
        // Both settings move together. True gives a horizontal bar and unwrapped lines, and false
        // gives no bar and lines wrapped at the area's width.
        edit->setHorizontalScrollBarPolicy(has ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        edit->setLineWrapMode(has ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    } else if (name == "AllowStyledText") {
        // This governs only rich text pasted or dropped by the user. SetText always inserts plain
        // text.
        edit->setAcceptRichText(BooleanValue(entry.value));
    } else if (name == "AllowTabs") {
        // When tabs are allowed, Tab inserts a tab character. Otherwise it moves the focus to the
        // next control.
        edit->setTabChangesFocus(!BooleanValue(entry.value));
    } else if (name == "TextAlignment") {
        // The document's default option applies the alignment to every paragraph. Only the
        // horizontal flag is set, since an area's text flows from the top.
        QTextOption option = edit->document()->defaultTextOption();
        option.setAlignment(HorizontalAlignment(IntegerValue(entry.value)));
        edit->document()->setDefaultTextOption(option);
    } else if (name == "AllowFocusRing") {
        edit->setAttribute(Qt::WA_MacShowFocusRect, BooleanValue(entry.value));
    } else {
        DesktopTextControl::ApplyProperty(entry);
    }
}

// ---- what push buttons and bevel buttons share

namespace {

QPushButton* PushButtonOf(const DesktopControl& control) {
    // This is valid only for controls built by DesktopPushButtonControl, whose native widget is a
    // QPushButton.
    return static_cast<QPushButton*>(control._Native().widget.data());
}

} // namespace

DesktopPushButtonControl::DesktopPushButtonControl(std::string className, const PropertyTable& table,
                                                   const EventTable& events)
    : DesktopControl(std::move(className), table, events, std::make_unique<PushButtonNative>()) {
    QPushButton* button = PushButtonOf(*this);
    // Without this, a push button would become the default button whenever it took the focus. Only
    // _ShowAsDefault chooses the default.
    button->setAutoDefault(false);
    // clicked fires for mouse clicks, key presses and the click() call in Press, so each of them
    // raises Pressed.
    QObject::connect(button, &QPushButton::clicked, button, [this] { RaiseEvent("Pressed"); });
}

// The caption is read back from the widget, so it matches whatever was set last, through either
// path.
std::string DesktopPushButtonControl::Caption() const { return ToStdString(PushButtonOf(*this)->text()); }

void DesktopPushButtonControl::Caption(std::string_view value) {
    // The caption is recorded with Remember before the widget shows it.
    Remember("Caption", std::string(value));
    PushButtonOf(*this)->setText(ToQString(value));
}

void DesktopPushButtonControl::Press() { PushButtonOf(*this)->click(); }

void DesktopPushButtonControl::ApplyProperty(const BatchEntry& entry) {
    // A Caption from a settings batch goes to the widget directly.
    if (entry.name == "Caption") PushButtonOf(*this)->setText(ToQString(TextValue(entry.value)));
    else DesktopControl::ApplyProperty(entry);
}

// ---- push buttons

static const PropertyTable& ButtonProperties() {
    // Default and Cancel are read through Flag, as in IsDefault; no widget change for them is made
    // here.
    static const PropertyTable table = WithFont({{"Caption", PropertyType::Text},
                                                 {"Default", PropertyType::Boolean},
                                                 {"Cancel", PropertyType::Boolean},
                                                 {"MacButtonStyle", PropertyType::Integer}});
    return table;
}

static const EventTable kButtonEvents = {{"Pressed", "( DesktopButton )"}};

DesktopButton::DesktopButton()
    : DesktopPushButtonControl("DesktopButton", ButtonProperties(), kButtonEvents) {}

// The value is false when Default was never set.
bool DesktopButton::IsDefault() const { return Flag("Default", false); }

// Only the window's first default button looks like one and takes Return while it has the
// focus; Return elsewhere goes to that button through the window.
void DesktopButton::_ShowAsDefault(bool value) { PushButtonOf(*this)->setDefault(value); }

// ---- bevel buttons

static const PropertyTable& BevelButtonProperties() {
    static const PropertyTable table = WithFont({{"Caption", PropertyType::Text},
                                                 {"HasBackgroundColor", PropertyType::Boolean},
                                                 {"BevelStyle", PropertyType::Integer},
                                                 {"ButtonStyle", PropertyType::Integer},
                                                 {"MenuStyle", PropertyType::Integer},
                                                 {"CaptionAlignment", PropertyType::Integer},
                                                 {"CaptionPosition", PropertyType::Integer},
                                                 {"CaptionDelta", PropertyType::Integer},
                                                 {"IconAlignment", PropertyType::Integer},
                                                 {"IconDeltaX", PropertyType::Integer},
                                                 {"IconDeltaY", PropertyType::Integer},
                                                 {"Value", PropertyType::Boolean},
                                                 {"AllowFocus", PropertyType::Boolean}});
    return table;
}

static const EventTable kBevelButtonEvents = {{"Pressed", "( DesktopBevelButton )"}};

DesktopBevelButton::DesktopBevelButton()
    : DesktopPushButtonControl("DesktopBevelButton", BevelButtonProperties(), kBevelButtonEvents) {}

void DesktopBevelButton::BackgroundColor(const ColorGroup& group) {
    // The group is stored first because ShowBackground reads it back.
    SetBackgroundColorGroup(group);
    ShowBackground();
}

// The background colour shows only while HasBackgroundColor is true.
void DesktopBevelButton::ShowBackground() {
    QWidget* button = _Native().widget;
    // The flag is read through Flag, not from a batch entry. ApplyProperty can therefore call this
    // for HasBackgroundColor without passing the value.
    if (Flag("HasBackgroundColor", false)) {
        // The light or dark colour of the group is chosen by the current appearance.
        _Native().SetBackgroundColor(ToQColor(BackgroundColorGroup().ForAppearance(_IsDarkAppearance())));
    } else {
        QPalette palette = button->palette();
        // With the colour off, the button's Button role gets the style's standard colour again,
        // undoing an earlier custom one.
        palette.setColor(QPalette::Button, button->style()->standardPalette().color(QPalette::Button));
        button->setPalette(palette);
    }
}

void DesktopBevelButton::ApplyProperty(const BatchEntry& entry) {
    // The entry's own value is not used; ShowBackground reads the flag itself.
    if (entry.name == "HasBackgroundColor") ShowBackground();
    else if (entry.name == "Value") PushButtonOf(*this)->setChecked(BooleanValue(entry.value));
    else DesktopPushButtonControl::ApplyProperty(entry);
}

// ---- image viewers

static const PropertyTable& ImageViewerProperties() {
    // The viewer has no settings of its own, only those every control accepts.
    static const PropertyTable table = MergeProperties({});
    return table;
}

static const EventTable kImageViewerEvents = {
    {"MouseDown", "( DesktopImageViewer, Integer, Integer ) as Boolean"}};

DesktopImageViewer::DesktopImageViewer()
    : DesktopControl("DesktopImageViewer", ImageViewerProperties(), kImageViewerEvents,
                     std::make_unique<ImageViewerNative>()) {
    // Links the widget back to this control through the AccessibleControlWidget member, as for
    // labels.
    static_cast<ImageViewWidget*>(_Native().widget.data())->control = this;
    // As with labels, a handler returning true claims the press.
    InstallMouseDown(_Native().widget, [this](int x, int y) { return RaiseEvent("MouseDown", x, y); });
}

DesktopImageViewer::~DesktopImageViewer() = default;

// The same shared picture is returned, not a copy of it.
std::shared_ptr<Picture> DesktopImageViewer::Image() const { return image_; }

void DesktopImageViewer::Image(std::shared_ptr<Picture> picture) {
    image_ = std::move(picture);
    auto* view = static_cast<ImageViewWidget*>(_Native().widget.data());
    // Clearing the picture with null passes an empty image, which paintEvent draws as a blank
    // viewer.
    view->setImage(image_ ? image_->_Native().image : QImage());
}
