// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/windows/title_bar.h"

#include "platform/qt/accessibility/roles.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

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
    SetButtons({});
}

void TitleBar::SetButtons(const TitleBarControls& controls) {
    controls_ = controls;
    minimizeButton_->setVisible(controls.minimize);
    maximizeButton_->setVisible(controls.OffersMaximize());
    closeButton_->setVisible(controls.close);
    // Nothing can press a control the window does not show, not even an assistive technology.
    minimizeButton_->setEnabled(controls.minimize);
    maximizeButton_->setEnabled(controls.OffersMaximize());
    closeButton_->setEnabled(controls.close);
    PlaceButtons();
}

// From the right: close, maximise, minimise, as most desktops order them.
void TitleBar::PlaceButtons() {
    int right = width() - kEdgeGap;
    const int top = (height() - kButtonSize) / 2;
    for (QAbstractButton* button : {closeButton_, maximizeButton_, minimizeButton_}) {
        if (button->isHidden()) continue;
        right -= kButtonSize;
        button->move(right, top);
        right -= kButtonGap;
    }
}

void TitleBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceButtons();
}

// The icon at the left, the title centred on the bar (or in the room the controls leave it).
// While the window is not the active one the title fades halfway into the bar, as desktops'
// own bars show it: palettes mostly give inactive text the same colour as active text.
void TitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor bar = TitleBarColor(palette());
    painter.fillRect(rect(), bar);
    const int iconTop = (height() - kIconSize) / 2;
    const QIcon icon = window()->windowIcon();
    if (!icon.isNull()) icon.paint(&painter, QRect(kEdgeGap + 2, iconTop, kIconSize, kIconSize));

    const int reserved = kEdgeGap + 3 * (kButtonSize + kButtonGap);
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
