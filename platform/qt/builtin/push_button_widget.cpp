// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/builtin/push_button_widget.h"

#include "platform/qt/base/fonts.h"
#include "platform/qt/builtin/recurring_palette.h"
#include "platform/qt/controls/control_native.h"
#include "platform/qt/controls/desktop_control.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

// There are three ways to paint: the style draws the whole button; or the style draws the bevel
// and label with this widget's face painted between them; or the bevel and face are drawn, then a
// shrunk caption.
void PushButtonWidget::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    // The caption's room in the style's button contents, compared with the caption's width in the
    // widget's font.
    option.palette = RecurringPalette(option.palette);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const int width = fontMetrics().horizontalAdvance(text());
    QStylePainter painter(this);
    // With no face of its own and a caption that fits, the style draws everything.
    if (!face_ && width <= contents.width()) {
        painter.drawControl(QStyle::CE_PushButton, option); // as the button draws itself
        return;
    }
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    if (face_) {
        const bool down = isDown() || isChecked();
        painter.setPen(Qt::NoPen);
        // A pressed or checked button shows its face darker; darker(115) divides the colour's
        // value by 1.15, so a value of 230 becomes 200.
        painter.setBrush(down ? face_->darker(115) : *face_);
        painter.drawRect(rect().adjusted(2, 2, -2, -2));
    }
    if (width <= contents.width()) {
        painter.drawControl(QStyle::CE_PushButtonLabel, option);
        return;
    }
    // The caption is drawn over the whole face, in a font just small enough to fit.
    const QRect room = rect().adjusted(3, 1, -3, -1);
    painter.setFont(ShrunkFont(font(), static_cast<double>(room.width()) / std::max(1, width)));
    painter.setPen(option.palette.color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                        QPalette::ButtonText));
    painter.drawText(room, Qt::AlignCenter | Qt::TextSingleLine, text());
}

// Valid only for controls whose native widget is a PushButtonWidget, such as those built on
// DesktopPushButtonControl.
PushButtonWidget* PushButtonOf(const DesktopControl& control) {
    return static_cast<PushButtonWidget*>(control.Native().widget.data());
}
