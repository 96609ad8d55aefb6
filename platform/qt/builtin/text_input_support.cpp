// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/builtin/text_input_support.h"

#include "platform/core/property_value.h"
#include "platform/qt/builtin/font_settings.h"

#include <QPalette>
#include <QWidget>

#include <cmath>
#include <utility>

PropertyTable TextInputProperties(PropertyTable own) {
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

// A text input's background is the base its text is written on. The window colour stays the
// one around it: styles draw the input's frame and focus ring from it (Adwaita mixes the frame
// from the window colour), so a white window colour there leaves a white field unframed.
void SetBaseColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, color);
    widget->setPalette(palette);
}

QRectF WholeDevicePixelsInside(const QWidget* widget) {
    const qreal ratio = widget->devicePixelRatioF();
    const QPointF origin = widget->mapTo(widget->window(), QPoint(0, 0));
    const auto inside = [ratio](qreal start, qreal length) {
        const qreal first = std::ceil(start * ratio);
        const qreal end = std::floor((start + length) * ratio);
        return std::pair{first / ratio - start, (end - first) / ratio};
    };
    const auto [left, width] = inside(origin.x(), widget->width());
    const auto [top, height] = inside(origin.y(), widget->height());
    return {left, top, width, height};
}
