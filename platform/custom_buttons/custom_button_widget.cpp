// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/custom_buttons/custom_button_widget.h"

#include "platform/qt/controls/plugin_interface.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>

CustomButtonWidget::CustomButtonWidget(QWidget* parent) : QAbstractButton(parent) {}

void CustomButtonWidget::SetCaption(const QString& caption) {
    // Kept apart from QAbstractButton::text so that a "&" is shown as written and does not
    // register a keyboard shortcut.
    caption_ = caption;
    UpdateAccessibleName();
    updateGeometry();
    update();
}

void CustomButtonWidget::SetAccessibilityLabel(const QString& label) {
    accessibilityLabel_ = label;
    UpdateAccessibleName();
}

void CustomButtonWidget::SetFallbackName(const QString& name) {
    fallbackName_ = name;
    UpdateAccessibleName();
}

// The caption is drawn, not held as QAbstractButton::text, so Qt cannot name the button from
// it by itself.
void CustomButtonWidget::UpdateAccessibleName() {
    if (!accessibilityLabel_.isEmpty())
        setAccessibleName(accessibilityLabel_);
    else if (!caption_.isEmpty())
        setAccessibleName(caption_);
    else
        setAccessibleName(fallbackName_);
}

bool CustomButtonWidget::PaintsDark() const {
    return look_.separateDarkStyle && IsDarkAppearance();
}

const CustomButtonColors& CustomButtonWidget::Colors() const {
    return PaintsDark() ? look_.dark : look_.light;
}

QColor CustomButtonWidget::CurrentFillColor() const {
    const CustomButtonColors& colors = Colors();
    if (!isEnabled()) return colors.disabledButton;
    if (isDown()) return colors.buttonDown;
    if (hovered_ && look_.hasHover) return colors.buttonHover;
    return colors.button;
}

QSize CustomButtonWidget::sizeHint() const {
    const QSize text = fontMetrics().size(Qt::TextSingleLine, caption_);
    return {text.width() + 24, std::max(text.height() + 10, 22)};
}

double CustomButtonWidget::CornerRadius(const QRectF& box) const {
    // The arc size is the diameter of the corner's circle, as for classic round rectangles.
    const double limit = std::min(box.width(), box.height()) / 2;
    return std::clamp(look_.arcSize / 2, 0.0, std::max(limit, 0.0));
}

void CustomButtonWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const CustomButtonColors& colors = Colors();
    if (look_.hasBackColor) painter.fillRect(rect(), look_.backColor);
    PaintBody(painter, colors);
    PaintFocus(painter, colors);
    PaintCaption(painter, colors);
}

void CustomButtonWidget::PaintBody(QPainter& painter, const CustomButtonColors& colors) const {
    // Painting in logical coordinates lets QPainter scale to the device pixel ratio. A 1-px
    // line centred on a half-pixel boundary covers whole pixels at 1× and 2× alike.
    QRectF box(rect());
    if (look_.hasBorder) box.adjust(0.5, 0.5, -0.5, -0.5);
    const double radius = CornerRadius(box);
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    painter.fillPath(path, CurrentFillColor());
    if (!look_.hasBorder) return;
    painter.setPen(QPen(isEnabled() ? colors.border : colors.disabledBorder, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void CustomButtonWidget::PaintFocus(QPainter& painter, const CustomButtonColors& colors) const {
    if (!hasFocus() || focusPolicy() == Qt::NoFocus) return;
    const bool system = PaintsDark() ? look_.darkUseSystemFocusColor : look_.useSystemFocusColor;
    const QColor color = system ? palette().color(QPalette::Highlight) : colors.focus;
    const QRectF ring = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5);
    if (ring.width() <= 0 || ring.height() <= 0) return;
    const double radius = std::max(CornerRadius(ring) - 2, 0.0);
    painter.setPen(QPen(color, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(ring, radius, radius);
}

void CustomButtonWidget::PaintCaption(QPainter& painter, const CustomButtonColors& colors) const {
    if (caption_.isEmpty()) return;
    int horizontal = Qt::AlignHCenter;
    if (look_.captionAlign == 0) horizontal = Qt::AlignLeft;
    if (look_.captionAlign == 1) horizontal = Qt::AlignRight;
    const QRect area =
        rect().adjusted(4, 0, -4, 0).translated(look_.captionDeltaX, look_.captionDeltaY);
    painter.setFont(font());
    painter.setPen(isEnabled() ? colors.text : colors.disabledText);
    painter.drawText(area, horizontal | Qt::AlignVCenter | Qt::TextSingleLine, caption_);
}

void CustomButtonWidget::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CustomButtonWidget::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CustomButtonWidget::changeEvent(QEvent* event) {
    // A switch between light and dark desktops arrives as a palette change.
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange)
        update();
    QAbstractButton::changeEvent(event);
}
