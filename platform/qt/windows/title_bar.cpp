// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/windows/title_bar.h"

#include "platform/qt/accessibility/roles.h"
#include "platform/qt/window_system/wayland_shell.h"
#include "platform/qt/windows/desktop_title_bars.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int kButtonSize = 24;
constexpr int kButtonGap = 4;
constexpr int kEdgeGap = 6;
constexpr int kIconSize = 16;

enum class Glyph { Minimize, Maximize, Close };

// A title-bar control: a flat glyph that the pointer lights up. It takes no keyboard focus;
// the keyboard has its own ways to do the same (Ctrl+W, Escape).
class TitleBarButton : public QAbstractButton {
  public:
    TitleBarButton(Glyph glyph, const QString& name, QWidget* parent)
        : QAbstractButton(parent), glyph_(glyph) {
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(name);
        setToolTip(name);
        setFixedSize(kButtonSize, kButtonSize);
        setAttribute(Qt::WA_Hover); // repaints as the pointer comes and goes
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor ink = palette().color(QPalette::WindowText);
        if (isDown() || underMouse()) {
            QColor light = ink;
            light.setAlphaF(isDown() ? 0.25F : 0.12F);
            painter.setPen(Qt::NoPen);
            painter.setBrush(light);
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
        }
        painter.setPen(QPen(ink, 1.4));
        painter.setBrush(Qt::NoBrush);
        const QRectF box = QRectF(rect()).adjusted(7.5, 7.5, -7.5, -7.5);
        switch (glyph_) {
        case Glyph::Minimize:
            painter.drawLine(QPointF(box.left(), box.bottom()), box.bottomRight());
            break;
        case Glyph::Maximize:
            painter.drawRect(box);
            break;
        case Glyph::Close:
            painter.drawLine(box.topLeft(), box.bottomRight());
            painter.drawLine(box.bottomLeft(), box.topRight());
            break;
        }
    }

  private:
    Glyph glyph_;
};

} // namespace

QColor TitleBarColor(const QPalette& palette) {
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    constexpr float kTextShare = 0.07F;
    return QColor::fromRgbF(window.redF() + (text.redF() - window.redF()) * kTextShare,
                            window.greenF() + (text.greenF() - window.greenF()) * kTextShare,
                            window.blueF() + (text.blueF() - window.blueF()) * kTextShare);
}

QPalette DarkTitleBarPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x24, 0x24, 0x24));
    palette.setColor(QPalette::WindowText, Qt::white);
    return palette;
}

TitleBar::TitleBar(QWidget* parent)
    : QWidget(parent),
      minimizeButton_(new TitleBarButton(Glyph::Minimize, QStringLiteral("Minimize"), this)),
      maximizeButton_(new TitleBarButton(Glyph::Maximize, QStringLiteral("Maximize"), this)),
      closeButton_(new TitleBarButton(Glyph::Close, QStringLiteral("Close"), this)) {
    setFixedHeight(kHeight);
    setProperty(kShownChildrenOnlyProperty, true);
    QObject::connect(minimizeButton_, &QAbstractButton::clicked, this,
                     [this] { window()->showMinimized(); });
    QObject::connect(maximizeButton_, &QAbstractButton::clicked, this,
                     [this] { ToggleMaximized(); });
    QObject::connect(closeButton_, &QAbstractButton::clicked, this, [this] {
        if (onClose) onClose();
    });
    window()->installEventFilter(this);
    const DesktopTitleBars& desktop = DesktopTitleBarsNow();
    layout_ = desktop.layout;
    if (desktop.dark) setPalette(DarkTitleBarPalette());
    SetButtons({});
}

void TitleBar::SetCornerRadius(int radius) {
    cornerRadius_ = radius;
    update();
}

QAbstractButton* TitleBar::Button(TitleBarControl control) const {
    switch (control) {
    case TitleBarControl::Minimize:
        return minimizeButton_;
    case TitleBarControl::Maximize:
        return maximizeButton_;
    case TitleBarControl::Close:
        break;
    }
    return closeButton_;
}

void TitleBar::SetButtons(const TitleBarControls& controls) {
    controls_ = controls;
    // Nothing can press a control the window does not show, not even an assistive technology.
    minimizeButton_->setEnabled(controls.minimize);
    maximizeButton_->setEnabled(controls.OffersMaximize());
    closeButton_->setEnabled(controls.close);
    PlaceButtons();
}

// Each end's controls in the desktop's order, from the bar's edge inwards; a control the
// desktop leaves out of its layout is not shown, as on the desktop's own bars.
void TitleBar::PlaceButtons() {
    for (QAbstractButton* button : {minimizeButton_, maximizeButton_, closeButton_})
        button->hide();
    leftRoom_ = PlaceEnd(layout_.left, true);
    rightRoom_ = PlaceEnd(layout_.right, false);
}

int TitleBar::PlaceEnd(const std::vector<TitleBarControl>& controls, bool atLeft) {
    const int top = (height() - kButtonSize) / 2;
    int room = kEdgeGap;
    std::vector<TitleBarControl> fromEdge = controls;
    if (!atLeft) std::reverse(fromEdge.begin(), fromEdge.end());
    for (const TitleBarControl control : fromEdge) {
        QAbstractButton* button = Button(control);
        if (!button->isEnabled()) continue;
        button->move(atLeft ? room : width() - room - kButtonSize, top);
        button->show();
        room += kButtonSize + kButtonGap;
    }
    return room;
}

void TitleBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceButtons();
}

// The icon at the left where no control sits there, the title centred on the bar (or in the
// room the controls leave it). While the window is not the active one the title fades halfway
// into the bar, as desktops' own bars show it: palettes mostly give inactive text the same
// colour as active text.
void TitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor bar = TitleBarColor(palette());
    // Rounded at the top only: the bar's lower corners meet the window's own area.
    const qreal radius = cornerRadius_;
    painter.setClipRect(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(bar);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, radius), radius, radius);
    painter.setClipping(false);
    const int iconTop = (height() - kIconSize) / 2;
    const QIcon icon = window()->windowIcon();
    if (!icon.isNull() && leftRoom_ <= kEdgeGap)
        icon.paint(&painter, QRect(kEdgeGap + 2, iconTop, kIconSize, kIconSize));

    const int reserved = std::max({leftRoom_, rightRoom_, kEdgeGap + kIconSize + kButtonGap});
    QRect room = rect().adjusted(reserved, 0, -reserved, 0);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    const QColor ink = palette().color(QPalette::Active, QPalette::WindowText);
    painter.setPen(window()->isActiveWindow() ? ink
                                              : QColor::fromRgbF((ink.redF() + bar.redF()) / 2,
                                                                 (ink.greenF() + bar.greenF()) / 2,
                                                                 (ink.blueF() + bar.blueF()) / 2));
    const QString title =
        painter.fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, room.width());
    painter.drawText(room, Qt::AlignCenter, title);
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
    // The compositor's own window menu (move, resize, always on top, close...), as on its own
    // bars; the point is given in the window's surface, which the frame fills.
    if (event->button() == Qt::RightButton &&
        ShowWindowMenu(window()->windowHandle(), mapTo(window(), event->position().toPoint())))
        return;
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // The compositor moves the window where it can (Wayland); elsewhere the bar follows the
    // pointer itself.
    QWindow* handle = window()->windowHandle();
    dragging_ = !(handle && handle->startSystemMove());
    dragOffset_ = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
}

void TitleBar::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        window()->move(event->globalPosition().toPoint() - dragOffset_);
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

// A window that may not be maximised keeps its size: a fixed-size window that the compositor
// told to fill the screen would break the protocol and end the program.
void TitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) ToggleMaximized();
}

void TitleBar::ToggleMaximized() {
    if (!controls_.OffersMaximize()) return;
    QWidget* top = window();
    top->setWindowState(top->windowState() ^ Qt::WindowMaximized);
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
    case QEvent::ActivationChange:
    case QEvent::PaletteChange:
        update();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
