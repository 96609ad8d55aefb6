// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Text fields and text areas.
#include "platform/qt/controls.h"

#include "platform/core/property_value.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/class_registry.h"
#include "platform/qt/control_native.h"
#include "platform/qt/control_support.h"
#include "platform/qt/qt_support.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QUrl>
#include <QValidator>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// A text input's background is the base its text is written on. The window colour stays the
// one around it: styles draw the input's frame and focus ring from it (Adwaita mixes the frame
// from the window colour), so a white window colour there leaves a white field unframed.
void SetBaseColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, color);
    widget->setPalette(palette);
}

// A single-line field with no limit of the program's own keeps the toolkit's own limit, as a
// platform control would: an unbounded line makes every cursor blink lay out the whole text
// again, so one pasted megabyte keeps a core busy and the undo history holds it for good.
constexpr int kToolkitFieldLimit = 32767;

[[maybe_unused]] const bool kFieldAnnounced =
    AnnounceControlClass(DesktopTextField::kClassName, ClassOrigin::Builtin);
[[maybe_unused]] const bool kAreaAnnounced =
    AnnounceControlClass(DesktopTextArea::kClassName, ClassOrigin::Builtin);

// Keeps every character whole. The field's limit counts UTF-16 units, so a paste or a text cut
// at the limit can end between the two halves of a surrogate pair (an emoji); the half that is
// left would show as "?" and be copied as one. It is removed, with the cut it came from: no
// other change can leave a lone half, since the keyboard and the clipboard give whole ones.
class WholeCharacters : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& text, int& position) const override {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            const bool paired = c.isHighSurrogate()
                                    ? i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
                                : c.isLowSurrogate() ? i > 0 && text.at(i - 1).isHighSurrogate()
                                                     : true;
            if (paired) continue;
            text.remove(i, 1);
            if (position > i) --position;
            --i;
        }
        return Acceptable;
    }
};

// A single-line field that keeps its frame and focus ring in every style. Some styles (Adwaita,
// Breeze) draw a field flat, with neither, when its height leaves less room than their frame
// and the font's line ask for; a 22-pixel field with a 15-pixel font is such a field, and a
// white one on a light window could then not be seen, nor the focus in it. There the frame the
// style draws for a field with room is laid over the field's edge.
class LineEditWidget : public QLineEdit {
  protected:
    void paintEvent(QPaintEvent* event) override {
        QLineEdit::paintEvent(event);
        if (!hasFrame() || FramesEveryField(style())) return;
        QStyleOptionFrame option;
        initStyleOption(&option);
        const qreal ratio = devicePixelRatioF();
        // The style drew its frame itself when the panel has an edge of its own, or when it is
        // the same as for the smallest font. The edge is looked at first: asking for the panel at
        // another font size loads that size's font, which the first frame need not wait for.
        const QImage own = Panel(option, rect(), ratio);
        if (HasEdge(own) || own == Panel(WithFontHeight(option, 1), rect(), ratio)) return;
        const bool whole = ratio == std::floor(ratio);
        const QRectF area = whole ? QRectF(rect()) : WholeDevicePixels();
        const qreal scale = whole ? ratio : 1;
        const QImage framed = Panel(WithFontHeight(option, 1), area, scale);
        const QImage flat = Panel(WithFontHeight(option, 4 * height()), area, scale);
        const int band =
            std::max(1, style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this));
        QPainter painter(this);
        painter.setClipRegion(
            QRegion(rect()).subtracted(QRegion(rect().adjusted(band, band, -band, -band))));
        const QColor window = palette().color(QPalette::Window);
        painter.drawImage(area, EdgeOnly(framed, flat, window));
        // The device pixels the field covers only in part show the window, not a half-tone of
        // the field's face beyond its frame.
        if (!whole) {
            QPainterPath beyond;
            beyond.addRect(QRectF(rect()).adjusted(-1, -1, 1, 1));
            QPainterPath inside;
            inside.addRect(area);
            painter.fillPath(beyond.subtracted(inside), window);
        }
    }

  private:
    // Fusion, the toolkit's own style and the one most desktops get, frames a field of any size:
    // it needs no panel drawn off screen to tell, which for three fields is half a million
    // instructions before the first frame. A style wrapped in a proxy may draw otherwise.
    static bool FramesEveryField(const QStyle* style) {
        return !qobject_cast<const QProxyStyle*>(style) &&
               style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
    }
    // At a fractional scale (125 %) the style's one-pixel line would fall between device pixels
    // and fade to a half-tone, so the frame is drawn at one device pixel per point, on the whole
    // device pixels inside the field.
    QRectF WholeDevicePixels() const {
        const qreal ratio = devicePixelRatioF();
        const QPointF origin = mapTo(window(), QPoint(0, 0));
        const auto inside = [ratio](qreal start, qreal length) {
            const qreal first = std::ceil(start * ratio);
            const qreal end = std::floor((start + length) * ratio);
            return std::pair{first / ratio - start, (end - first) / ratio};
        };
        const auto [left, width] = inside(origin.x(), this->width());
        const auto [top, height] = inside(origin.y(), this->height());
        return {left, top, width, height};
    }
    // The option as for a font of that height, which the style weighs against the field's.
    QStyleOptionFrame WithFontHeight(QStyleOptionFrame option, int pixels) const {
        QFont sized = font();
        sized.setPixelSize(pixels);
        option.fontMetrics = QFontMetrics(sized);
        return option;
    }
    // The panel as the style draws it over the area, in the area's device pixels, at that scale.
    QImage Panel(QStyleOptionFrame option, const QRectF& area, qreal scale) const {
        QImage image((area.size() * devicePixelRatioF()).toSize(),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        option.rect = QRect(QPoint(0, 0), (QSizeF(image.size()) / scale).toSize());
        QPainter painter(&image);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
        return image;
    }
    // Whether the panel's edge, at the middle of its left and top sides, differs from its face.
    static bool HasEdge(const QImage& panel) {
        if (panel.isNull()) return false;
        const QRgb face = panel.pixel(panel.width() / 2, panel.height() / 2);
        return panel.pixel(0, panel.height() / 2) != face ||
               panel.pixel(panel.width() / 2, 0) != face;
    }
    // The pixels of the framed panel that differ from the flat one: its frame and ring, and the
    // window around its rounded corners, and nothing of the face the text lies on.
    static QImage EdgeOnly(QImage framed, const QImage& flat, const QColor& window) {
        for (int y = 0; y < framed.height(); ++y)
            for (int x = 0; x < framed.width(); ++x) {
                const QRgb pixel = framed.pixel(x, y);
                if (pixel == flat.pixel(x, y))
                    framed.setPixel(x, y, 0);
                else if (qAlpha(pixel) < 255)
                    framed.setPixelColor(x, y, BlendedOver(pixel, window));
            }
        return framed;
    }
    static QColor BlendedOver(QRgb premultiplied, const QColor& under) {
        const int cover = 255 - qAlpha(premultiplied);
        const auto channel = [cover](int top, int bottom) { return top + bottom * cover / 255; };
        return QColor(channel(qRed(premultiplied), under.red()),
                      channel(qGreen(premultiplied), under.green()),
                      channel(qBlue(premultiplied), under.blue()));
    }
};

struct LineEditNative : ControlNative {
    LineEditNative() : ControlNative(new LineEditWidget) {
        edit()->setMaxLength(kToolkitFieldLimit);
        edit()->setValidator(new WholeCharacters(edit()));
    }
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget.data()); }
    void SetText(const QString& text) override { edit()->setText(text); }
    QString Text() const override { return edit()->text(); }
    void SetBackgroundColor(const QColor& color) override { SetBaseColor(widget, color); }
};

// A text area whose selection is hidden while it does not have the focus: the highlight is
// painted in the area's own colours then, and in the platform's again once the focus is back.
class TextAreaWidget : public QTextEdit {
  public:
    TextAreaWidget() {
        connect(document(), &QTextDocument::contentsChanged, this, [this] {
            if (!document()->isEmpty()) ApplyPendingFont();
        });
    }

    // The area's font is made when the area first needs it: for its first text, or when the
    // keyboard or the mouse first reaches it. Until then it is empty and shows no caret, so
    // nothing it draws depends on its font, and an empty area shown at start-up opens no font
    // face of its own before the window's first frame.
    void SetFontWhenNeeded(FontMaker font) {
        pendingFont_ = std::move(font);
        if (!document()->isEmpty() || hasFocus()) ApplyPendingFont();
    }
    void ApplyPendingFont() {
        if (!pendingFont_) return;
        const FontMaker font = std::move(pendingFont_);
        pendingFont_ = nullptr;
        setFont(font());
    }

    void SetHideSelection(bool hide) {
        hideSelection_ = hide;
        ShowSelection(hasFocus() || !hide);
    }

    // Wrapping at word boundaries costs time that grows with the square of a word's length, so
    // one pasted run of a megabyte without a space would hold the program for minutes. A text
    // with a "word" longer than any real one wraps anywhere instead: it stays usable, and what
    // it shows was not words anyway.
    void WrapAnywhereIfNoWords(const QString& text) {
        if (wordWrapMode() == QTextOption::WrapAnywhere || lineWrapMode() == NoWrap) return;
        qsizetype run = 0;
        for (const QChar c : text) {
            run = c.isSpace() ? 0 : run + 1;
            if (run > kLongestWord) {
                setWordWrapMode(QTextOption::WrapAnywhere);
                return;
            }
        }
    }

    // The toolkit lays out a paragraph and then lets go of what it worked out on the way (its
    // scripts, its line-break opportunities), and works all of it out again for each line it
    // later draws or places the caret in: for a paragraph of megabytes (a long paste) that is a
    // second's work at every blink of the caret and every click. A paragraph that long keeps
    // what was worked out, for about twenty bytes a character; ordinary ones stay as they are.
    void KeepLayoutOfLongParagraphs(int from, int added) {
        QTextDocument* text = document();
        for (QTextBlock block = text->findBlock(from);
             block.isValid() && block.position() <= from + added; block = block.next())
            if (block.length() > kLongParagraph && block.layout())
                block.layout()->setCacheEnabled(true);
    }

  protected:
    // The style draws the frame as a one-pixel line at the area's place in points; at a
    // fractional scale (125 %, 150 %) that place falls between device pixels and the line is
    // lost. There the same line is drawn one device pixel wide, in the colour the style gives
    // it at a whole scale.
    bool event(QEvent* event) override {
        const qreal ratio = devicePixelRatioF();
        if (event->type() != QEvent::Paint || frameShape() == NoFrame || ratio == std::floor(ratio))
            return QTextEdit::event(event);
        // The outermost whole device pixels inside the area, which the viewport leaves free.
        const QPointF origin = mapTo(window(), QPoint(0, 0));
        const auto inside = [ratio](qreal start, qreal length) {
            const qreal first = std::ceil(start * ratio);
            const qreal last = std::floor((start + length) * ratio) - 1;
            return std::pair{(first + 0.5) / ratio - start, (last + 0.5) / ratio - start};
        };
        const auto [left, right] = inside(origin.x(), width());
        const auto [top, bottom] = inside(origin.y(), height());
        QPainter painter(this);
        // The face under the frame too, so no sliver of the window shows between the frame and
        // the text.
        const qreal half = 0.5 / ratio;
        painter.fillRect(
            QRectF(QPointF(left - half, top - half), QPointF(right + half, bottom + half)),
            palette().color(QPalette::Base));
        painter.setPen(QPen(StyleFrameColour(), 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
        return true;
    }
    // A paste or a drop brings its text alone, never its HTML or pictures: HTML can name a local
    // file as a picture (one of /dev/zero is read until memory runs out) and nest tables deeper
    // than the layout can take. Styled text is still what the program itself may set.
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return source && source->hasText();
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (!canInsertFromMimeData(source)) return;
        QMimeData plain;
        plain.setText(source->text());
        WrapAnywhereIfNoWords(plain.text());
        QTextEdit::insertFromMimeData(&plain);
    }
    // Nothing the area shows is ever fetched: an empty resource stands for any picture or style
    // sheet a text might name, so no file or address is opened.
    QVariant loadResource(int, const QUrl&) override { return QVariant(QByteArray()); }
    // Without tabs, Tab only moves the focus; where the window has nowhere else to move it, the
    // focus stays and no tab is typed.
    void keyPressEvent(QKeyEvent* event) override {
        if (tabChangesFocus() && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
            event->accept();
            return;
        }
        QTextEdit::keyPressEvent(event);
    }
    bool viewportEvent(QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
            type == QEvent::ContextMenu || type == QEvent::DragEnter)
            ApplyPendingFont();
        return QTextEdit::viewportEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override {
        ApplyPendingFont();
        ShowSelection(true);
        QTextEdit::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        ShowSelection(!hideSelection_);
        QTextEdit::focusOutEvent(event);
    }

  private:
    // The colour of the frame as the style draws it for this area, sampled from a small one.
    QColor StyleFrameColour() const {
        QStyleOptionFrame option;
        initStyleOption(&option);
        option.rect = QRect(0, 0, 8, 8);
        const QColor base = palette().color(QPalette::Base);
        QImage sample(8, 8, QImage::Format_ARGB32_Premultiplied);
        sample.fill(base);
        QPainter painter(&sample);
        // As QFrame draws it: some styles (Adwaita) draw nothing for the plain frame primitive.
        style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
        painter.end();
        // Some styles (Adwaita) draw the line a pixel inside the rectangle they are given.
        for (int x = 0; x < 4; ++x)
            if (sample.pixelColor(x, 4) != base) return sample.pixelColor(x, 4);
        return sample.pixelColor(0, 4);
    }

    void ShowSelection(bool shown) {
        const QPalette platform = QApplication::palette(this);
        QPalette palette = this->palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Highlight,
                             shown ? platform.color(group, QPalette::Highlight)
                                   : palette.color(group, QPalette::Base));
            palette.setColor(group, QPalette::HighlightedText,
                             shown ? platform.color(group, QPalette::HighlightedText)
                                   : palette.color(group, QPalette::Text));
        }
        setPalette(palette);
        viewport()->setPalette(palette);
    }

    static constexpr qsizetype kLongestWord = 4096;
    static constexpr int kLongParagraph = 65536;
    bool hideSelection_ = false;
    FontMaker pendingFont_;
};

struct TextEditNative : ControlNative {
    TextEditNative() : ControlNative(new TextAreaWidget) {
        edit()->setAcceptRichText(false);
        edit()->setTabChangesFocus(true);
        edit()->document()->setResourceProvider([](const QUrl&) { return QVariant(QByteArray()); });
        QObject::connect(edit()->document(), &QTextDocument::contentsChange, edit(),
                         [area = edit()](int from, int, int added) {
                             area->KeepLayoutOfLongParagraphs(from, added);
                         });
        edit()->setLineWrapMode(QTextEdit::WidgetWidth);
        edit()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    TextAreaWidget* edit() const { return static_cast<TextAreaWidget*>(widget.data()); }
    void SetText(const QString& text) override {
        if (!text.isEmpty()) edit()->ApplyPendingFont(); // before the text is laid out
        edit()->WrapAnywhereIfNoWords(text);
        edit()->setPlainText(text);
    }
    QString Text() const override { return edit()->toPlainText(); }
    void SetFont(const FontMaker& font) override { edit()->SetFontWhenNeeded(font); }
    void SetBackgroundColor(const QColor& color) override {
        SetBaseColor(widget, color);
        edit()->viewport()->setPalette(edit()->palette());
    }
};

} // namespace

static PropertyTable TextInputProperties(PropertyTable own) {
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
    static const PropertyTable table =
        TextInputProperties({{"Hint", PropertyType::Text}, {"Password", PropertyType::Boolean}});
    return table;
}

static const EventTable kTextFieldEvents = {{"TextChanged", "( DesktopTextField )"}};

DesktopTextField::DesktopTextField()
    : DesktopTextControl(std::string(kClassName), TextFieldProperties(), kTextFieldEvents,
                         std::make_unique<LineEditNative>()) {
    auto* edit = static_cast<QLineEdit*>(Native().widget.data());
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this] { RaiseEvent("TextChanged"); });
}

void DesktopTextField::ApplyProperty(const BatchEntry& entry) {
    auto* edit = static_cast<QLineEdit*>(Native().widget.data());
    const std::string& name = entry.name;
    if (name == "Hint")
        edit->setPlaceholderText(ToQString(TextValue(entry.value)));
    else if (name == "HasBorder")
        edit->setFrame(BooleanValue(entry.value));
    else if (name == "ReadOnly")
        edit->setReadOnly(BooleanValue(entry.value));
    else if (name == "Password")
        edit->setEchoMode(BooleanValue(entry.value) ? QLineEdit::Password : QLineEdit::Normal);
    else if (name == "MaximumCharactersAllowed") {
        const std::int64_t limit = IntegerValue(entry.value);
        edit->setMaxLength(limit <= 0 ? kToolkitFieldLimit
                                      : static_cast<int>(std::min<std::int64_t>(
                                            limit, std::numeric_limits<int>::max())));
    } else if (name == "TextAlignment")
        edit->setAlignment(HorizontalAlignment(IntegerValue(entry.value)) | Qt::AlignVCenter);
    else if (name == "AllowFocusRing")
        edit->setAttribute(Qt::WA_MacShowFocusRect, BooleanValue(entry.value));
    else
        DesktopTextControl::ApplyProperty(entry);
}

static const PropertyTable& TextAreaProperties() {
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
    : DesktopTextControl(std::string(kClassName), TextAreaProperties(), kTextAreaEvents,
                         std::make_unique<TextEditNative>()) {
    auto* edit = static_cast<QTextEdit*>(Native().widget.data());
    QObject::connect(edit, &QTextEdit::textChanged, edit, [this] { RaiseEvent("TextChanged"); });
}

// The hidden selection is painted in the area's own colours, which are set anew.
void DesktopTextArea::FollowAppearance() {
    DesktopTextControl::FollowAppearance();
    static_cast<TextAreaWidget*>(Native().widget.data())
        ->SetHideSelection(Flag("HideSelection", false));
}

void DesktopTextArea::ApplyProperty(const BatchEntry& entry) {
    auto* edit = static_cast<QTextEdit*>(Native().widget.data());
    const std::string& name = entry.name;
    if (name == "ReadOnly") {
        const bool readOnly = BooleanValue(entry.value);
        edit->setReadOnly(readOnly);
        // A read-only area still lets the user select and copy with mouse and keyboard.
        if (readOnly)
            edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    } else if (name == "HasBorder") {
        edit->setFrameShape(BooleanValue(entry.value) ? QFrame::StyledPanel : QFrame::NoFrame);
    } else if (name == "HasVerticalScrollbar") {
        edit->setVerticalScrollBarPolicy(BooleanValue(entry.value) ? Qt::ScrollBarAsNeeded
                                                                   : Qt::ScrollBarAlwaysOff);
    } else if (name == "HasHorizontalScrollbar") {
        // Without a horizontal scroll bar long lines wrap, so every line can be read whole.
        const bool has = BooleanValue(entry.value);
        edit->setHorizontalScrollBarPolicy(has ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        edit->setLineWrapMode(has ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    } else if (name == "HideSelection") {
        static_cast<TextAreaWidget*>(edit)->SetHideSelection(BooleanValue(entry.value));
    } else if (name == "AllowStyledText") {
        edit->setAcceptRichText(BooleanValue(entry.value));
    } else if (name == "AllowTabs") {
        edit->setTabChangesFocus(!BooleanValue(entry.value));
    } else if (name == "TextAlignment") {
        QTextOption option = edit->document()->defaultTextOption();
        option.setAlignment(HorizontalAlignment(IntegerValue(entry.value)));
        edit->document()->setDefaultTextOption(option);
    } else if (name == "AllowFocusRing") {
        edit->setAttribute(Qt::WA_MacShowFocusRect, BooleanValue(entry.value));
    } else {
        DesktopTextControl::ApplyProperty(entry);
    }
}
