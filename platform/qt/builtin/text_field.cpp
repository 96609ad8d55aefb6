// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/builtin/text_field.h"

#include "platform/core/property_value.h"
#include "platform/qt/base/class_registry.h"
#include "platform/qt/base/qt_types.h"
#include "platform/qt/builtin/caret_blink.h"
#include "platform/qt/builtin/font_settings.h"
#include "platform/qt/builtin/text_input_support.h"
#include "platform/qt/controls/control_native.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPaintEvent>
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

[[maybe_unused]] const bool kDeclared =
    DeclareControlClass(DesktopTextField::kClassName, ClassOrigin::Builtin);

// A single-line field with no limit of the program's own keeps the toolkit's own limit, as a
// platform control would: an unbounded line makes every cursor blink lay out the whole text
// again, so one pasted megabyte keeps a core busy and the undo history holds it for good.
constexpr int kToolkitFieldLimit = 32767;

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
        // The blink repaints the caret's rectangle, whose edge the toolkit may round outwards.
        const CaretControlPaint timed(this, event->rect(), cursorRect().adjusted(-2, -2, 2, 2));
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
        // At a fractional scale (125 %) the style's one-pixel line would fall between device
        // pixels and fade to a half-tone, so the frame is drawn at one device pixel per point.
        const QRectF area = whole ? QRectF(rect()) : WholeDevicePixelsInside(this);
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
        StopCaretBlinkWhenIdle(edit());
    }
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget.data()); }
    void SetText(const QString& text) override { edit()->setText(text); }
    QString Text() const override { return edit()->text(); }
    void SetBackgroundColor(const QColor& color) override { SetBaseColor(widget, color); }
};

} // namespace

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
