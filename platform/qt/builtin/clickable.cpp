// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/builtin/clickable.h"

#include "platform/qt/controls/control_native.h"
#include "platform/qt/controls/desktop_control.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QWidget>

namespace {

// Passes mouse presses on a widget to a control's MouseDown event; a handler that returns
// true claims the press, so the widget itself never sees it.
class MouseDownFilter : public QObject {
  public:
    explicit MouseDownFilter(std::function<bool(int, int)> onPress)
        : onPress_(std::move(onPress)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Every press raises the event: the second press of a double-click arrives as a
        // double-click event, and it is a press all the same.
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            return onPress_(at.x(), at.y());
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<bool(int, int)> onPress_;
};

} // namespace

// The filter belongs to the widget, so it goes when the control does.
void InstallMouseDown(QWidget* widget, std::function<bool(int, int)> onPress) {
    auto* filter = new MouseDownFilter(std::move(onPress));
    filter->setParent(widget);
    widget->installEventFilter(filter);
}

void PaintFocusMark(QWidget* widget) {
    if (widget->hasFocus()) PaintFocusFrame(widget);
}

void PaintFocusFrame(QWidget* widget) {
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(
        QPen(widget->palette().color(QPalette::Active, QPalette::Highlight), kFocusFrameWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(widget->rect()).adjusted(1, 1, -1, -1));
}

bool PressedByKey(QWidget* widget, const QKeyEvent* event) {
    const int key = event->key();
    if (event->modifiers() & ~Qt::KeypadModifier) return false;
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    DesktopControl* control = ControlOf(widget);
    if (!control || !control->HasHandler("MouseDown")) return false;
    control->PressAtCentre();
    return true;
}
